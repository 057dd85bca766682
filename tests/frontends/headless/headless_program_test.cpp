// The headless program as a person or a script meets it: keys that act the moment they come, from
// a pipe or from a terminal, and a terminal given back as it was however the program ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <thread>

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

// Past the title to the first prompt, the keys typed only once the program waits for them.
bool start_playing(HeadlessChild& child) {
  if (!child.wait_for("Hit any key to begin.")) return false;
  child.type("x");
  return child.wait_for(PROMPT);
}

// The line the terminal shows at the prompt.
std::string prompt_line(const std::string& output) {
  std::vector<std::string> lines = shown_lines(output);
  auto line =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with(PROMPT); });
  return line == lines.end() ? "" : *line;
}

TEST(HeadlessTerminalTest, EachKeyActsAsTypedAndTheLineShowsOnce) {
  MillFolder mill;
  HeadlessChild child(mill.folder.path(), Line::TERMINAL, Line::TERMINAL);
  ASSERT_TRUE(child.wait_for("Hit any key to begin."));
  child.type("x");
  ASSERT_TRUE(child.wait_for(PROMPT)) << "the title waited for Enter";
  child.type("look");
  EXPECT_TRUE(child.wait_for(PROMPT + "look")) << "the keys showed only at Enter";
  std::size_t typed = child.output().size();
  child.type("\r");
  ASSERT_TRUE(child.wait_for(PROMPT, typed));
  // Shown twice, the line would read "looklook", or a line "look" would be shown under it.
  EXPECT_EQ(prompt_line(child.output()), PROMPT + "look");
  std::vector<std::string> lines = shown_lines(child.output());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("look") != std::string::npos; }),
            1)
      << child.output();
  EXPECT_NE(child.output().find("A muddy yard.", typed), std::string::npos);
}

// Keys typed at the prompt and the line the terminal shows for them.
struct EraseCase {
  std::string_view name;
  std::string keys;
  std::string shown;
};

class HeadlessTerminalEraseTest : public ::testing::TestWithParam<EraseCase> {};

TEST_P(HeadlessTerminalEraseTest, BackspaceErasesOnTheTerminal) {
  MillFolder mill;
  HeadlessChild child(mill.folder.path(), Line::TERMINAL, Line::TERMINAL);
  ASSERT_TRUE(start_playing(child));
  // The last key shows that the keys before it were taken.
  child.type(GetParam().keys + "z");
  std::string expected = PROMPT + GetParam().shown + "z";
  EXPECT_TRUE(child.wait_until([&](const std::string& output) { return prompt_line(output) == expected; }))
      << "shown: " << prompt_line(child.output());
}

const std::string DEL = "\x7f";

INSTANTIATE_TEST_SUITE_P(
    Keys, HeadlessTerminalEraseTest,
    ::testing::Values(EraseCase{"last_character", "lookx" + DEL, "look"},
                      EraseCase{"ctrl_h", "lookx\b", "look"},
                      EraseCase{"back_to_empty", "ab" + DEL + DEL, ""},
                      EraseCase{"nothing_to_erase", DEL + DEL, ""},
                      // The prompt takes 15 columns; 65 characters end in column 80.
                      EraseCase{"in_column_80", std::string(65, 'a') + DEL, std::string(64, 'a')},
                      EraseCase{"back_across_a_row", std::string(66, 'a') + DEL + DEL, std::string(64, 'a')}),
    [](const ::testing::TestParamInfo<EraseCase>& info) { return std::string(info.param.name); });

TEST(HeadlessTerminalTest, WithTheOutputElsewhereTheTranscriptStaysPlain) {
  MillFolder mill;
  const std::string keys = "xlookx" + DEL + "\r";
  std::string plain = run_game(mill.folder.path(), keys).transcript;
  HeadlessChild child(mill.folder.path(), Line::TERMINAL, Line::PIPE);
  ASSERT_TRUE(child.wait_for("Hit any key to begin."));
  child.type(keys);
  ASSERT_TRUE(child.wait_for(PROMPT));
  ASSERT_TRUE(child.wait_for(PROMPT, child.output().find(PROMPT) + 1));
  EXPECT_EQ(child.output(), plain);
}

// Cursor and function keys arrive from a terminal as escape sequences; in a line they are ignored,
// as keys without a character are in the window, while Escape alone is a key of its own.
struct TerminalKeyCase {
  std::string_view name;
  std::string keys;
  std::string line;  // what the line at the prompt then shows
};

class HeadlessTerminalKeyTest : public ::testing::TestWithParam<TerminalKeyCase> {};

TEST_P(HeadlessTerminalKeyTest, SequencesAreKeysWithoutACharacter) {
  MillFolder mill;
  HeadlessChild child(mill.folder.path(), Line::TERMINAL, Line::TERMINAL);
  ASSERT_TRUE(child.wait_for("Hit any key to begin."));
  child.type("\x1b[A");
  ASSERT_TRUE(child.wait_for(PROMPT)) << "a cursor key did not end the title's wait";
  child.type(GetParam().keys);
  std::size_t typed = child.output().size();
  child.type("k");
  ASSERT_TRUE(child.wait_for("k", typed));
  EXPECT_EQ(prompt_line(child.output()), PROMPT + GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeadlessTerminalKeyTest,
                         ::testing::Values(TerminalKeyCase{"cursor_keys", "lo\x1b[A\x1b[Do\x1bOB", "look"},
                                           TerminalKeyCase{"editing_keys", "l\x1b[3~oo\x1b[5~", "look"},
                                           TerminalKeyCase{"function_keys", "\x1bOPlo\x1b[15~o", "look"},
                                           TerminalKeyCase{"modified_cursor_key", "loo\x1b[1;5C", "look"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A way the program ends while it plays on a terminal, and how it ends.
struct WayOut {
  std::string_view name;
  bool broken_adventure;  // an empty folder: the error screen, waiting for a key
  std::string keys;       // typed once the program waits
  int signal = 0;         // then sent to it
  int ended_by = 0;       // the signal that ends it; 0 for exit code 0
};

class HeadlessTerminalWayOutTest : public ::testing::TestWithParam<WayOut> {};

TEST_P(HeadlessTerminalWayOutTest, GivesTheTerminalBackAsItWas) {
  const WayOut& way = GetParam();
  MillFolder mill;
  TempFolder empty;
  // Settings of the player's own, which a give-back to common defaults would lose.
  HeadlessChild child(way.broken_adventure ? empty.path() : mill.folder.path(), Line::TERMINAL,
                      Line::TERMINAL, [](termios& t) {
                        t.c_iflag &= ~IXON;
                        t.c_lflag &= ~ECHOCTL;
                        t.c_cc[VERASE] = '\b';
                      });
  if (way.broken_adventure) {
    ASSERT_TRUE(child.wait_for("Hit any key"));
  } else {
    ASSERT_TRUE(start_playing(child));
  }
  termios playing = child.terminal_settings();
  EXPECT_EQ(playing.c_lflag & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ISIG));
  child.type(way.keys);
  if (way.signal != 0) child.signal(way.signal);
  std::optional<int> status = child.wait_end();
  ASSERT_TRUE(status) << "the program did not end";
  if (way.ended_by == 0) {
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
  } else {
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == way.ended_by) << "wait status " << *status;
  }
  termios after = child.terminal_settings(), before = child.settings_before();
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_TRUE(std::equal(std::begin(after.c_cc), std::end(after.c_cc), std::begin(before.c_cc)));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeadlessTerminalWayOutTest,
    ::testing::Values(
        WayOut{"quit", false, "quit\ry\r"}, WayOut{"error_screen", true, "q"},
        WayOut{"ctrl_c_at_the_prompt", false, "\x03"}, WayOut{"ctrl_c_in_a_line", false, "loo\x03"},
        WayOut{"ctrl_c_at_the_error_screen", true, "\x03"},
        WayOut{"ctrl_backslash", false, "\x1c", 0, SIGQUIT}, WayOut{"sigsegv", false, "", SIGSEGV, SIGSEGV},
        WayOut{"sigabrt", false, "", SIGABRT, SIGABRT}, WayOut{"sigbus", false, "", SIGBUS, SIGBUS},
        WayOut{"sigfpe", false, "", SIGFPE, SIGFPE}, WayOut{"sigill", false, "", SIGILL, SIGILL},
        WayOut{"sigterm", false, "", SIGTERM, SIGTERM}, WayOut{"sighup", false, "", SIGHUP, SIGHUP},
        WayOut{"sigpipe", false, "", SIGPIPE, SIGPIPE}, WayOut{"sigalrm", false, "", SIGALRM, SIGALRM}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// Whether the terminal's settings are those given.
bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// Waits until the terminal's settings are as the condition says.
bool settings_become(const HeadlessChild& child, const std::function<bool(const termios&)>& condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition(child.terminal_settings())) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST(HeadlessTerminalTest, CtrlZGivesTheTerminalBackUntilThePlayGoesOn) {
  MillFolder mill;
  HeadlessChild child(mill.folder.path(), Line::TERMINAL, Line::TERMINAL, {}, true);
  ASSERT_TRUE(start_playing(child));
  termios before = child.settings_before();
  child.type("\x1a");
  EXPECT_TRUE(settings_become(child, [&](const termios& t) { return same_settings(t, before); }))
      << "the suspended program keeps the terminal raw";
  child.signal_foreground(SIGCONT);
  EXPECT_TRUE(settings_become(child, [](const termios& t) { return (t.c_lflag & (ICANON | ECHO)) == 0; }))
      << "the play goes on without raw mode";
  child.type("quit\ry\r");
  std::optional<int> status = child.wait_end();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
  EXPECT_TRUE(same_settings(child.terminal_settings(), before));
}

}  // namespace
}  // namespace questor::testing
