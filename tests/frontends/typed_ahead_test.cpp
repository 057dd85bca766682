// Keys typed ahead in the window while the program was busy, which only the window can hold: a wait
// for a key first drops the one that was waiting, and the page reset after a pause or an answer
// drops one more.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "loaded_game.h"
#include "questor/engine/parser.h"
#include "questor/engine/text_output.h"
#include "questor/frontends/window/window_host.h"
#include "questor/startup/adventure_main.h"
#include "questor/startup/error_screen.h"

namespace questor::testing {
namespace {

using namespace std::chrono_literals;

class TypedAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_adventure(small_adventure(), folder.path());
    load_game(game);
  }

  // Runs the routine on a program thread of its own with the keys already waiting in the buffer,
  // as the window thread leaves them; false when it still waits for a key after a while.
  template <class F>
  bool run_with_waiting(const std::vector<Key>& waiting, F routine) {
    for (Key key : waiting) keys.push(key);
    std::future<void> done = std::async(std::launch::async, routine);
    if (done.wait_for(5s) == std::future_status::timeout) {
      keys.request_stop();
      done.wait();
      return false;
    }
    done.get();
    return true;
  }

  bool all_keys_taken() { return !keys.pop().has_value(); }

  TempFolder folder;
  KeyBuffer keys;
  WindowHost host{keys};
  Game game{host, folder.path().string()};
};

struct TitleCase {
  std::string label;
  std::vector<Key> waiting;
  friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.label; }
};

class TitleTypedAheadTest : public TypedAheadTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTypedAheadTest, AKeyTypedWhileLoadingIsDroppedAndTheNextEndsTheWait) {
  RandomSource one_draw;
  one_draw.set_state(game.random.state());
  one_draw.next();
  ASSERT_TRUE(run_with_waiting(GetParam().waiting, [this] { show_title_screen(game); }));
  EXPECT_EQ(game.random.state(), one_draw.state()) << "the second key ends the wait at its first look";
  EXPECT_TRUE(all_keys_taken());
}

INSTANTIATE_TEST_SUITE_P(Keys, TitleTypedAheadTest,
                         ::testing::Values(TitleCase{"characters", {{'a', 0}, {'b', 0}}},
                                           TitleCase{"keys_without_a_character", {{0, 59}, {0, 72}}}),
                         [](const auto& info) { return info.param.label; });

TEST_F(TypedAheadTest, APagePauseDropsAWaitingKeyBeforeAndAfterTheOneThatEndsIt) {
  game.output_lines = 20;
  ASSERT_TRUE(run_with_waiting({{'a', 0}, {'b', 0}, {'c', 0}}, [this] { more_pause(game); }));
  EXPECT_EQ(game.message_suffix, "c") << "the page reset keeps the key it drops";
  EXPECT_EQ(game.output_lines, 0);
  EXPECT_TRUE(all_keys_taken());
}

TEST_F(TypedAheadTest, TheErrorScreenIsAnsweredByTheKeyAfterTheWaitingOne) {
  ASSERT_TRUE(run_with_waiting({{'-', 0}, {'y', 0}}, [this] { program_error_handler(game, 6); }));
  EXPECT_EQ(game.error_reply, "y");
  EXPECT_TRUE(all_keys_taken());
}

TEST_F(TypedAheadTest, AKeyWaitingAfterAnAnsweredLineIsDropped) {
  ASSERT_TRUE(run_with_waiting({{'n', 0}, {13, 0}, {'x', 0}}, [this] { ask_yes_no(game); }));
  EXPECT_EQ(game.object_phrase, "n");
  EXPECT_EQ(game.message_suffix, "x");
  EXPECT_TRUE(all_keys_taken());
}

}  // namespace
}  // namespace questor::testing
