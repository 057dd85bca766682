// The three ends of the sample adventure as a player meets them: the game hands over to the
// gaming system's main program beside it, with no error screen, and afterwards the sample's hero
// is back and the next start plays the adventure again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "prompted_keys.h"
#include "samples/demo/sample_folder.h"
#include "test_host.h"

namespace questor::testing {
namespace {

namespace fs = std::filesystem;

// Plays the commands and answers every other question so that the adventure ends: yes, the first
// weapon offered for sale, and giving up after a death. After the last command the keys end.
class EndingPlayer {
 public:
  explicit EndingPlayer(std::vector<std::string> commands) : commands_(std::move(commands)) {}
  std::optional<std::string> operator()(Question question) {
    if (++answers_ > 1000) return std::nullopt;  // a question that keeps coming ends the run
    switch (question) {
      case Question::command:
        if (next_ == commands_.size()) return std::nullopt;
        return commands_[next_++];
      case Question::yes_no:
        return std::string("y");
      case Question::death_choice:
        return std::string("3");
      case Question::weapon_to_sell:
        return std::string("1");
      case Question::other_key:
        return std::string(" ");
      default:
        return std::string();
    }
  }

 private:
  std::vector<std::string> commands_;
  std::size_t next_ = 0;
  int answers_ = 0;
};

struct Played {
  int exit_code = -1;
  std::string transcript;
};

Played play(const fs::path& folder, std::vector<std::string> commands) {
  EndingPlayer player(std::move(commands));
  PromptedKeys keys(std::ref(player));
  std::ostringstream transcript;
  Played played;
  played.exit_code = play_prompted(folder, keys, transcript);
  played.transcript = transcript.str();
  return played;
}

// The game does not wait for the program it starts: the hero comes back a moment later.
bool wait_for(const TempFolder& folder, const std::string& name) {
  for (int i = 0; i < 500 && !folder.exists(name); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return folder.exists(name);
}

struct EndingCase {
  std::string label;
  std::vector<std::string> commands;
  std::string end_line;  // the line that shows which end was reached
  // The hero to play in place of the shipped one: the sample's own hero seldom dies in it.
  std::optional<Character> hero{};
};

void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << c.label;
}

// Too weak to win a fight with the hound.
Character frail_hero() {
  return {.name = "Frail Fenn",
          .hardiness = 5,
          .agility = 5,
          .weapons = {{{.name = "stick", .weapon_class = CLUB}}}};
}

class SampleEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(SampleEnding, HandsOverAndTheNextStartPlaysAgain) {
  TempFolder folder;
  demo::write_sample(folder.path());
  const std::string shipped_hero = folder.read("NEW-MEAT");
  if (GetParam().hero) write_file(folder.path() / "NEW-MEAT", character_record(*GetParam().hero));

  Played ended = play(folder.path(), GetParam().commands);
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_NE(ended.transcript.find(GetParam().end_line), std::string::npos) << ended.transcript;
  EXPECT_EQ(ended.transcript.find("PROGRAM ERROR"), std::string::npos) << ended.transcript;
  ASSERT_TRUE(wait_for(folder, "NEW-MEAT")) << "the hero is not back";
  EXPECT_EQ(folder.read("NEW-MEAT"), shipped_hero);

  Played next = play(folder.path(), {"status"});
  EXPECT_EQ(next.exit_code, 0);
  EXPECT_NE(next.transcript.find("Hit any key to begin."), std::string::npos) << next.transcript;
  EXPECT_NE(next.transcript.find("Reed Gate"), std::string::npos) << next.transcript;
  EXPECT_NE(next.transcript.find("YSOLDE BRANNOCK"), std::string::npos) << next.transcript;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SampleEnding,
    ::testing::Values(EndingCase{.label = "leaving_with_the_loot",
                                 .commands = {"north", "north", "west", "open sea chest", "get tin lantern",
                                              "remove pouch of coins from sea chest", "east", "south",
                                              "south", "south"},
                                 .end_line = "You successfully ride off into the sunset."},
                      EndingCase{.label = "quitting_to_the_hall",
                                 .commands = {"quit hall"},
                                 .end_line = "Return to the Main Hall?"},
                      EndingCase{.label = "giving_up_after_death",
                                 .commands = {"attack grey hound", "attack grey hound", "attack grey hound",
                                              "attack grey hound", "attack grey hound", "attack grey hound",
                                              "attack grey hound", "attack grey hound", "attack grey hound",
                                              "attack grey hound"},
                                 .end_line = "Give up, accept death",
                                 .hero = frail_hero()}),
    [](const auto& info) { return info.param.label; });

// Runs the folder's "OPR_SA" there, as the game starts it, with its standard output on a terminal
// or on a pipe, and returns what it wrote there.
std::string run_stand_in(const fs::path& folder, bool terminal) {
  int reader = -1, writer = -1;
  if (terminal) {
    reader = posix_openpt(O_RDWR | O_NOCTTY);
    if (reader < 0 || grantpt(reader) != 0 || unlockpt(reader) != 0) return "no terminal";
    writer = open(ptsname(reader), O_RDWR | O_NOCTTY);
  } else {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    reader = ends[0];
    writer = ends[1];
  }
  pid_t child = fork();
  if (child == 0) {
    dup2(writer, STDOUT_FILENO);
    if (chdir(folder.c_str()) == 0) execl("./OPR_SA", "OPR_SA", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  waitpid(child, &status, 0);
  // The terminal's far end stays open until it has been read, so that nothing written is lost.
  if (!terminal) close(writer);
  std::string output;
  char bytes[256];
  pollfd ready{.fd = reader, .events = POLLIN, .revents = 0};
  while (poll(&ready, 1, 100) > 0) {
    ssize_t got = read(reader, bytes, sizeof bytes);
    if (got <= 0) break;
    output.append(bytes, static_cast<std::size_t>(got));
  }
  if (terminal) close(writer);
  close(reader);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    output += "[exit status " + std::to_string(status) + "]";
  return output;
}

TEST(SampleStandIn, SaysItsOneLineOnlyToATerminal) {
  TempFolder folder;
  demo::write_sample(folder.path());
  const std::string shipped_hero = folder.read("NEW-MEAT");

  fs::remove(folder.path() / "NEW-MEAT");
  EXPECT_EQ(run_stand_in(folder.path(), true),
            "Your hero is back in the Main Hall; the next start plays the adventure again.\r\n");
  EXPECT_EQ(folder.read("NEW-MEAT"), shipped_hero);

  // A transcript piped on from the headless program stays as the game wrote it.
  fs::remove(folder.path() / "NEW-MEAT");
  EXPECT_EQ(run_stand_in(folder.path(), false), "");
  EXPECT_EQ(folder.read("NEW-MEAT"), shipped_hero);
}

}  // namespace
}  // namespace questor::testing
