// The error screen: its lines for errors that end the program and for those it goes on after.
#include "questor/startup/error_screen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "loaded_game.h"
#include "questor/frontends/headless/headless_host.h"
#include "questor/startup/program.h"

namespace questor::testing {
namespace {

using ErrorScreenTest = LoadedGame;

// The five lines the error screen adds to a transcript: a blank, the message after 15 spaces, a
// blank, the prompt after 20 spaces, and an empty line that comes only once a key has answered the
// prompt.
std::vector<std::string> error_lines(int code, const std::string& reply) {
  return {"",
          std::string(15, ' ') + "UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE " + std::to_string(code) + ")",
          "", std::string(20, ' ') + "Hit any key to " + reply + "...", ""};
}

// Nothing is written to the folder first, so the header is absent and the start-up fails with code
// 53. The "q" is the key the error screen waits for.
TEST_F(ErrorScreenTest, MissingHeaderEndsTheProgramAfterAKey) {
  GameRun run = run_game(folder.path(), "q");
  EXPECT_EQ(lines_of(run.transcript), error_lines(53, "exit to Main Menu"));
  EXPECT_EQ(run.exit_code, 0);
  // The message stands on row 2 after 15 spaces, so column 16 holds its first letter; a blank cell
  // would say nothing about the text colour.
  EXPECT_EQ(run.last_screen.cell(2, 16).colour, 15);
}

TEST_F(ErrorScreenTest, ClosingTheWindowAtTheErrorScreenEndsTheProgram) {
  GameRun run = run_game(folder.path(), "");
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> shown = error_lines(53, "exit to Main Menu");
  // With no key to read, the output stops at the prompt, so the closing empty line must not be
  // expected.
  shown.pop_back();
  EXPECT_EQ(lines_of(run.transcript), shown);
}

TEST_F(ErrorScreenTest, MissingOptionsFileIsFatalToo) {
  write_adventure(small_adventure(), folder.path());
  std::filesystem::remove(folder.path() / "SETTINGS.DAT");
  GameRun run = run_game(folder.path(), "q");
  EXPECT_EQ(lines_of(run.transcript), error_lines(53, "exit to Main Menu"));
}

TEST_F(ErrorScreenTest, ShortHeaderIsInputPastTheEnd) {
  Adventure a = small_adventure();
  // The header breaks off after two values, which gives code 62 (input past the end) and not the
  // 53 of an absent file.
  a.name_dat_override = "2\r\n1\r\n";
  write_adventure(a, folder.path());
  GameRun run = run_game(folder.path(), "q");
  EXPECT_EQ(lines_of(run.transcript), error_lines(62, "exit to Main Menu"));
  EXPECT_EQ(run.exit_code, 0);
}

TEST_F(ErrorScreenTest, OverflowingHintNumberContinuesWithTheNextRead) {
  Adventure a = small_adventure();
  write_adventure(a, folder.path());
  // 99999 is too large for a 16-bit integer, whose top is 32767, so the first hint's read fails
  // there with code 6. What is left is "3", "Second?" and "4,2": the second hint takes "3" as its
  // question, "Second?" as a number, which gives 0, and 4 as its count.
  write_file(folder.path() / "HINTDIR.DAT", "2\r\nFirst?\r\n99999,3\r\nSecond?\r\n4,2\r\n");
  // The key typed while the error screen waits answers it.
  keys.type("y");
  ASSERT_TRUE(load_folder());
  Game& g = *game;
  EXPECT_EQ(g.hints(1).first_record(), 0);
  EXPECT_EQ(g.hints(1).record_count(), 0) << "the rest of the failed read is not read";
  // The next read goes on from where the failed one stopped, right after the comma.
  EXPECT_EQ(g.hints(2).question, "3");
  EXPECT_EQ(g.hints(2).first_record(), 0);
  EXPECT_EQ(g.hints(2).record_count(), 4);
  TextScreen screen = g.console.snapshot();
  EXPECT_EQ(screen.row_text(2), std::string(15, ' ') + "UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 6)");
  EXPECT_EQ(screen.row_text(4), std::string(20, ' ') + "Hit any key to try and continue...");
  EXPECT_EQ(screen.row_text(6), "ATTEMPTING TO CONTINUE...");
  EXPECT_EQ(g.error_reply, "y");
}

TEST_F(ErrorScreenTest, IndexOutOfBoundsReadsElementZeroAndGoesOn) {
  ASSERT_TRUE(load(small_adventure()));
  Game& g = *game;
  // Non-zero on purpose: the check for 0 further down then shows that the error screen resets the
  // count.
  g.output_lines = 7;
  console_set_colour(g, 3);
  console_print(g, "before", true);
  // The screen waits for its key inside the faulty access itself, so each key has to be queued
  // before the access that needs it.
  keys.type("a");
  // Marks element 0, so that a read out of bounds can be recognised by the name it returns.
  g.rooms(0).name = "nowhere";
  std::string name = g.rooms(99).name;
  EXPECT_EQ(name, "nowhere");
  keys.type("c");
  g.rooms(-1).name = "written";
  EXPECT_EQ(g.rooms(0).name, "nowhere") << "a write out of bounds goes nowhere";
  keys.type("e");
  // Here the record number is valid and only the field index is out of range; the write must not
  // land in field 0 of that artifact either.
  g.artifacts.field(1, 9) = 77;
  EXPECT_EQ(g.artifacts(1).fields[0], 0);
  EXPECT_EQ(g.output_lines, 0);
  console_print(g, "after", true);
  TextScreen screen = g.console.snapshot();
  EXPECT_EQ(screen.row_text(1), "before");
  EXPECT_EQ(screen.row_text(2), "");
  EXPECT_EQ(screen.row_text(3), std::string(15, ' ') + "UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 9)");
  EXPECT_EQ(screen.row_text(7), "ATTEMPTING TO CONTINUE...");
  // "before" takes row 1 and each of the three error screens moves the output on by seven rows,
  // filling rows 2 to 22, so the next print lands on row 23.
  EXPECT_EQ(screen.row_text(23), "after");
  EXPECT_EQ(screen.cell(23, 1).colour, 7) << "the game goes on in colour 7";
}

TEST_F(ErrorScreenTest, ErrorWhileTheErrorScreenRunsAsksWhetherToContinue) {
  ASSERT_TRUE(load(small_adventure()));
  Game& g = *game;
  g.errors.set_fallback([&g](int code) { unhandled_error(g, code); });
  // An error screen whose own step fails: the box takes that error, not the screen again.
  int screens = 0;
  // Takes the place of the normal error screen. Raising only records the error; check_events
  // delivers it, so the nested call makes the second error arrive while the handler is still
  // running.
  g.errors.set_handler([&](int) {
    ++screens;
    g.errors.raise(RuntimeErrorCode::CURSOR_OFF_SCREEN);
    check_events(g);
  });
  keys.type("y");
  g.errors.raise(RuntimeErrorCode::INDEX_OUT_OF_BOUNDS);
  check_events(g);
  EXPECT_EQ(screens, 1);
  // The box names 5, the error raised inside the handler, not the 9 that started it. Answering "y"
  // lets both calls return, and the handler has run just once.
  EXPECT_EQ(message_boxes(), (std::vector<std::string>{"Unhandled Error #5 Continue?"}));
  keys.type("n");
  g.errors.raise(RuntimeErrorCode::INDEX_OUT_OF_BOUNDS);
  EXPECT_THROW(check_events(g), ProgramEnd);
}

// ---- what a program's main leaves on standard error ----

struct Reported {
  // Neither 0 nor 1, the codes the tests expect, so a run that never set it cannot pass for a
  // finished one.
  int exit_code = -1;
  std::string transcript;
  std::string errors;                 // standard error
  std::vector<std::string> failures;  // what the program was asked to show of a failure
};

// Runs the program as its main does, standard error caught, with the keys typed and the host given
// (a headless one over the keys when none is).
Reported run_reporting(const std::filesystem::path& folder, const std::string& keys,
                       ConsoleHost* host = nullptr) {
  std::istringstream input(keys);
  std::ostringstream output, messages, errors;
  // Built even when the caller passes a host; that host writes elsewhere, so the transcript then
  // stays empty.
  HeadlessHost headless(input, output, messages, {});
  Reported reported;
  std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
  reported.exit_code =
      run_program_reporting(host ? *host : headless, folder.string(), "questor",
                            [&](const std::string& line) { reported.failures.push_back(line); });
  // std::cerr belongs to the whole process and must get its own buffer back before the local
  // stream it points to is destroyed.
  std::cerr.rdbuf(old);
  reported.errors = errors.str();
  reported.transcript = output.str();
  return reported;
}

struct FatalCase {
  std::string label;
  // Damages the adventure after it has been written. A plain function pointer is enough because
  // the lambdas below capture nothing.
  void (*spoil)(const std::filesystem::path& folder);
  std::string keys;
  std::string line;  // after "questor: ", without the folder
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes of the case.
void PrintTo(const FatalCase& c, std::ostream* os) {
  *os << c.label;
}

class FatalErrorLine : public ErrorScreenTest, public ::testing::WithParamInterface<FatalCase> {};

// A game error counts as an ordinary end: the exit code stays 0 and the failure callback is not
// called, while standard error gets one line with the file, the reason and the folder.
TEST_P(FatalErrorLine, NamesTheFileAndTheFolder) {
  const FatalCase& c = GetParam();
  write_adventure(small_adventure(), folder.path());
  c.spoil(folder.path());
  Reported reported = run_reporting(folder.path(), c.keys);
  EXPECT_EQ(reported.exit_code, 0);
  EXPECT_EQ(reported.errors, "questor: " + c.line + " in " + folder.path().string() + "\n");
  EXPECT_TRUE(reported.failures.empty());
}

// The first "x" answers either the error screen of a failed start or the title screen. In "xsave
// 1\rx" it passes the title, the command runs up to "\r", and the last "x" answers the error
// screen.
INSTANTIATE_TEST_SUITE_P(
    Errors, FatalErrorLine,
    ::testing::Values(
        FatalCase{"missing_header", [](const auto& f) { std::filesystem::remove(f / "NAME.DAT"); }, "x",
                  "NAME.DAT: not found"},
        FatalCase{"short_header", [](const auto& f) { write_file(f / "NAME.DAT", "2\r\n1\r\n"); }, "x",
                  "NAME.DAT: ends too early"},
        FatalCase{"missing_directory_at_a_save",
                  [](const auto& f) { std::filesystem::remove(f / "GAMEDIR.DAT"); }, "xsave 1\rx",
                  "GAMEDIR.DAT: not found"},
        FatalCase{"read_only_saved_game",
                  [](const auto& f) {
                    write_file(f / "GAME1.SAV", "an old save\r\n");
                    std::filesystem::permissions(f / "GAME1.SAV", std::filesystem::perms::owner_read);
                  },
                  "xsave 1 Tower\rx", "GAME1.SAV: permission denied"},
        FatalCase{"missing_sibling_at_the_end", [](const auto&) {}, "xquit hall\ry\rx", "OPR_SA: not found"}),
    [](const auto& info) { return info.param.label; });

// The "y" answers the error screen during loading, "x" passes the title screen, and "quit" is
// confirmed by the last "y". Plain "quit" is used because "quit hall" would look for the sibling
// program, which this folder lacks, and leave a line of its own.
TEST_F(ErrorScreenTest, AnErrorThePlayGoesOnAfterLeavesNoLine) {
  write_adventure(small_adventure(), folder.path());
  write_file(folder.path() / "HINTDIR.DAT", "1\r\nFirst?\r\n99999,3\r\n");
  Reported reported = run_reporting(folder.path(), "yxquit\ry");
  EXPECT_EQ(reported.exit_code, 0);
  EXPECT_NE(reported.transcript.find("(CODE 6)"), std::string::npos) << "no error screen was shown";
  EXPECT_EQ(reported.errors, "");
}

// A host that fails as no game error does.
class FailingHost : public HeadlessHost {
 public:
  FailingHost(std::istream& in, std::ostream& out) : HeadlessHost(in, out, out, {}) {}
  // An ordinary exception, not a game error, so it passes by the error screen and reaches the
  // reporting around the program.
  std::optional<Key> poll_key(bool) override { throw std::runtime_error("the keyboard is gone"); }
};

TEST_F(ErrorScreenTest, AFailureOutsideTheGameIsShownAndWrittenToStandardError) {
  write_adventure(small_adventure(), folder.path());
  std::istringstream input;
  std::ostringstream output;
  FailingHost host(input, output);
  Reported reported = run_reporting(folder.path(), "", &host);
  // Unlike a game error this gives exit code 1, and the same text goes both to standard error,
  // with a newline, and to the callback, without one.
  EXPECT_EQ(reported.exit_code, 1);
  EXPECT_EQ(reported.errors, "questor: the keyboard is gone\n");
  EXPECT_EQ(reported.failures, std::vector<std::string>{"questor: the keyboard is gone"});
}

}  // namespace
}  // namespace questor::testing
