// The error screen: its lines for errors that end the program and for those it goes on after.
#include "questor/startup/error_screen.h"

#include <gtest/gtest.h>

#include "loaded_game.h"

namespace questor::testing {
namespace {

using ErrorScreenTest = LoadedGame;

// The last empty entry is the row that follows the prompt once a key has come, so a run that gets
// no key lacks it. The reply goes between "Hit any key to " and the dots, which leaves one helper
// for both the fatal and the continuing wording.
std::vector<std::string> error_lines(int code, const std::string& reply) {
  return {"",
          std::string(15, ' ') + "UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE " + std::to_string(code) + ")",
          "", std::string(20, ' ') + "Hit any key to " + reply + "...", ""};
}

// The test puts no adventure in the folder, so the start already fails at opening the header. Cell
// (2, 16) is the first letter of the headline, right after its 15 blanks.
TEST_F(ErrorScreenTest, MissingHeaderEndsTheProgramAfterAKey) {
  GameRun run = run_game(folder.path(), "q");
  EXPECT_EQ(lines_of(run.transcript), error_lines(53, "exit to Main Menu"));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.last_screen.cell(2, 16).colour, 15);
}

// With no key in the input the wait ends because the input does, and the transcript stops at the
// prompt.
TEST_F(ErrorScreenTest, ClosingTheWindowAtTheErrorScreenEndsTheProgram) {
  GameRun run = run_game(folder.path(), "");
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> shown = error_lines(53, "exit to Main Menu");
  shown.pop_back();
  EXPECT_EQ(lines_of(run.transcript), shown);
}

TEST_F(ErrorScreenTest, MissingOptionsFileIsFatalToo) {
  write_adventure(small_adventure(), folder.path());
  std::filesystem::remove(folder.path() / "SETTINGS.DAT");
  GameRun run = run_game(folder.path(), "q");
  EXPECT_EQ(lines_of(run.transcript), error_lines(53, "exit to Main Menu"));
}

// The header exists but holds only two of its numbers, so the code is 62 for reading past the end
// and not 53 for a missing file.
TEST_F(ErrorScreenTest, ShortHeaderIsInputPastTheEnd) {
  Adventure a = small_adventure();
  a.name_dat_override = "2\r\n1\r\n";
  write_adventure(a, folder.path());
  GameRun run = run_game(folder.path(), "q");
  EXPECT_EQ(lines_of(run.transcript), error_lines(62, "exit to Main Menu"));
  EXPECT_EQ(run.exit_code, 0);
}

TEST_F(ErrorScreenTest, OverflowingHintNumberContinuesWithTheNextRead) {
  Adventure a = small_adventure();
  write_adventure(a, folder.path());
  // The number 99999 does not fit and stops the first hint's read after its comma. The second hint
  // then takes what is left in order: "3" as its question, "Second?" as a number, which gives 0,
  // and the 4 of "4,2" as its record count.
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
  // The line count and the colour start at values other than 0 and 7, so that the checks below can
  // tell a reset from a value that was never touched.
  g.output_lines = 7;
  console_set_colour(g, 3);
  console_print(g, "before", true);
  // Each of the three bad accesses brings up its own error screen, which waits for a key inside
  // the access, so the key has to be typed beforehand.
  keys.type("a");
  g.rooms(0).name = "nowhere";
  std::string name = g.rooms(99).name;
  EXPECT_EQ(name, "nowhere");
  keys.type("c");
  g.rooms(-1).name = "written";
  EXPECT_EQ(g.rooms(0).name, "nowhere") << "a write out of bounds goes nowhere";
  keys.type("e");
  g.artifacts.field(1, 9) = 77;
  EXPECT_EQ(g.artifacts(1).fields[0], 0);
  EXPECT_EQ(g.output_lines, 0);
  console_print(g, "after", true);
  TextScreen screen = g.console.snapshot();
  EXPECT_EQ(screen.row_text(1), "before");
  EXPECT_EQ(screen.row_text(2), "");
  EXPECT_EQ(screen.row_text(3), std::string(15, ' ') + "UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 9)");
  EXPECT_EQ(screen.row_text(7), "ATTEMPTING TO CONTINUE...");
  // Row 1 holds "before", three error screens of seven rows each fill rows 2 to 22, and the next
  // print lands on row 23.
  EXPECT_EQ(screen.row_text(23), "after");
  EXPECT_EQ(screen.cell(23, 1).colour, 7) << "the game goes on in colour 7";
}

TEST_F(ErrorScreenTest, ErrorWhileTheErrorScreenRunsAsksWhetherToContinue) {
  ASSERT_TRUE(load(small_adventure()));
  Game& g = *game;
  g.errors.set_fallback([&g](int code) { unhandled_error(g, code); });
  // An error screen whose own step fails: the box takes that error, not the screen again.
  int screens = 0;
  g.errors.set_handler([&](int) {
    ++screens;
    g.errors.raise(RuntimeErrorCode::CURSOR_OFF_SCREEN);
    check_events(g);
  });
  keys.type("y");
  g.errors.raise(RuntimeErrorCode::INDEX_OUT_OF_BOUNDS);
  check_events(g);
  EXPECT_EQ(screens, 1);
  // The box names code 5, the error raised inside the handler, and not the index error that
  // started it. A "y" lets check_events return, while the "n" below makes it throw ProgramEnd.
  EXPECT_EQ(message_boxes(), (std::vector<std::string>{"Unhandled Error #5 Continue?"}));
  keys.type("n");
  g.errors.raise(RuntimeErrorCode::INDEX_OUT_OF_BOUNDS);
  EXPECT_THROW(check_events(g), ProgramEnd);
}

}  // namespace
}  // namespace questor::testing
