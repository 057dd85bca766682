// The headless program as a script meets it: keys that act the moment they come.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "headless_child.h"
#include "loaded_game.h"

namespace questor::testing {
namespace {

const std::string PROMPT = "Your command?->";

// The adventure the children play, in a folder of its own.
struct MillFolder {
  MillFolder() { write_adventure(small_adventure(), folder.path()); }
  TempFolder folder;
};

TEST(HeadlessPipeTest, CrIsEnterAtOnceAndAnLfThatFollowsItLaterIsDropped) {
  MillFolder mill;
  HeadlessChild child(mill.folder.path(), Line::PIPE, Line::PIPE);
  child.type("x");
  ASSERT_TRUE(child.wait_for(PROMPT));
  std::size_t typed = child.output().size();
  child.type("look\r");
  ASSERT_TRUE(child.wait_for(PROMPT, typed)) << "the command waited for the key after its CR";
  EXPECT_NE(child.output().find("A muddy yard.", typed), std::string::npos);

  typed = child.output().size();
  child.type("\nlook\r");
  ASSERT_TRUE(child.wait_for(PROMPT, typed));
  EXPECT_EQ(child.output().find("Movement Commands", typed), std::string::npos)
      << "the LF after the CR was an Enter of its own";
  child.close_keys();
  std::optional<int> status = child.wait_end();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
}  // namespace questor::testing
