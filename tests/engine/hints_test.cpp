// The hint menu: its numbered questions, the choice and its odd forms, the answers one record at a
// time with "Another? (Y/N):" between them, colours, clearing the screen, and an adventure without
// hints.
#include "questor/engine/hints.h"

#include <gtest/gtest.h>

#include "loaded_game.h"

namespace questor::testing {
namespace {

// Builds the smallest adventure that loads for these tests: one lit room and the hints given. The
// hints come by value and are moved in, so a caller can pass a temporary or the result of
// numbered_hints.
Adventure with_hints(std::vector<Hint> hints) {
  Adventure a;
  a.title = "Riddles";
  a.rooms = {Room{"Library", exits_of({}), 1, "Books to the ceiling."}};
  a.hints = std::move(hints);
  return a;
}

// The texts count from 1, as the menu does, so the text itself tells which entry was shown: typing
// 12 must bring up "Answer 12.". With n of 0 the list is empty.
std::vector<Hint> numbered_hints(int n) {
  std::vector<Hint> hints;
  for (int k = 1; k <= n; ++k)
    hints.push_back(Hint{"Question " + std::to_string(k) + "?", {"Answer " + std::to_string(k) + "."}});
  return hints;
}

class HintsTest : public LoadedGame {
 protected:
  // Finds the topmost row that equals the text as a whole; a row that merely contains it does not
  // count. Rows start at 1, so 0 can stand for "not on the screen", and callers must rule it out
  // before they reckon with neighbouring rows.
  int row_of(const std::string& text) {
    for (int r = 1; r <= 25; ++r)
      if (row(r) == text) return r;
    return 0;
  }
  // The assertion leaves only this function when loading fails, not the test that called it. The
  // line count is set by hand so that each test starts paging from the same point.
  void start(const Adventure& a) {
    ASSERT_TRUE(load(a));
    g().output_lines = 1;
  }
  // Plays the command with the keys typed; the hint file lies in the adventure's folder.
  Next hints(std::string_view typed) {
    // The keys must be queued before the command runs, since it reads them while it is running and
    // nobody can type in between.
    keys.type(typed);
    return verb_hints(g());
  }
  // What the command left of the typed keys.
  std::string left_over_keys() { return keys.untaken(); }
};

TEST_F(HintsTest, TheMenuNumbersStandRightAlignedAndAChoiceShowsItsAnswer) {
  start(with_hints(numbered_hints(12)));
  EXPECT_EQ(hints("12\n"), Next::next_turn);
  EXPECT_EQ(row(1), "Your question?");
  EXPECT_EQ(row(2), "");
  // The numbers end in column 5: four blanks before a single digit, three before two digits. With
  // twelve questions the list fills rows 3 to 14, which puts the choice in row 16 and the answer
  // in row 20.
  EXPECT_EQ(row(3), "    1- Question 1?");
  EXPECT_EQ(row(11), "    9- Question 9?");
  EXPECT_EQ(row(12), "   10- Question 10?");
  EXPECT_EQ(row(14), "   12- Question 12?");
  EXPECT_EQ(row(15), "");
  EXPECT_EQ(row(16), "Your choice?:12");
  EXPECT_EQ(row(17), "");
  EXPECT_EQ(row(18), "Question 12?");
  EXPECT_EQ(colour(18), 2);
  EXPECT_EQ(row(19), "");
  EXPECT_EQ(row(20), "Answer 12.");
  EXPECT_EQ(colour(20), 3);
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 23);
  EXPECT_FALSE(g().files.slot(1).open) << "the hint file is closed again";
  EXPECT_EQ(left_over_keys(), "");
}

struct ChoiceCase {
  std::string label;
  int hint_count;
  std::string typed;
  // Numbered from 1 like the menu, which leaves 0 free for a refused choice.
  int shown;  // the hint whose answer is shown; 0 none
};

class HintChoiceTest : public HintsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(HintChoiceTest, OnlyANumberOfTheMenuIsAnswered) {
  const ChoiceCase& c = GetParam();
  start(with_hints(numbered_hints(c.hint_count)));
  EXPECT_EQ(hints(c.typed + "\n"), Next::next_turn);
  // Every answer is looked for, not just the expected one, so a second answer shown by mistake
  // fails as well. For a refused choice no k equals 0 and all of them must be absent.
  for (int k = 1; k <= c.hint_count; ++k)
    EXPECT_EQ(row_of("Answer " + std::to_string(k) + ".") != 0, k == c.shown) << "hint " << k;
  if (c.shown == 0) {
    // The command ends at once: nothing after the empty line that follows the choice.
    int choice_row = row_of("Your choice?:" + c.typed);
    // Without this stop a missing choice row would give 0, and the cursor would be compared with
    // row 2, which says nothing.
    ASSERT_NE(choice_row, 0);
    EXPECT_EQ(g().console.snapshot().cursor_row(), choice_row + 2);
  }
  EXPECT_EQ(left_over_keys(), "");
}

// A menu with a single hint is more lenient than a longer one: both 1 and 2 bring up hint 1, and 3
// is refused. With three hints 2.9 is taken as 2, while 4 lies past the end and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintChoiceTest,
    ::testing::Values(ChoiceCase{.label = "single_one", .hint_count = 1, .typed = "1", .shown = 1},
                      ChoiceCase{.label = "single_two", .hint_count = 1, .typed = "2", .shown = 1},
                      ChoiceCase{.label = "single_three", .hint_count = 1, .typed = "3", .shown = 0},
                      ChoiceCase{.label = "single_zero", .hint_count = 1, .typed = "0", .shown = 0},
                      ChoiceCase{.label = "single_negative", .hint_count = 1, .typed = "-1", .shown = 0},
                      ChoiceCase{.label = "single_empty", .hint_count = 1, .typed = "", .shown = 0},
                      ChoiceCase{.label = "single_word", .hint_count = 1, .typed = "troll", .shown = 0},
                      ChoiceCase{.label = "two_as_typed", .hint_count = 2, .typed = "2", .shown = 2},
                      ChoiceCase{.label = "fraction_floors", .hint_count = 3, .typed = "2.9", .shown = 2},
                      ChoiceCase{.label = "leading_blanks", .hint_count = 3, .typed = "  3", .shown = 3},
                      ChoiceCase{.label = "past_the_last", .hint_count = 3, .typed = "4", .shown = 0}),
    [](const auto& info) { return info.param.label; });

TEST_F(HintsTest, AnotherIsAskedBetweenRecordsAndOnlyYOrNAnswerIt) {
  start(with_hints({Hint{"Where is the key?", {"Not in the hall.", "Not in the tower.", "Under the mat."}}}));
  // q is passed over.
  EXPECT_EQ(hints("1\nqYy"), Next::next_turn);
  // The rows are counted from the first answer. Each record takes one row and is followed by an
  // empty one, so the three stand at first, first + 2 and first + 4.
  int first = row_of("Not in the hall.");
  ASSERT_NE(first, 0);
  EXPECT_EQ(row(first + 1), "");
  EXPECT_EQ(row(first + 2), "Not in the tower.")
      << "the prompt is blanked and the next record takes its place";
  EXPECT_EQ(row(first + 4), "Under the mat.");
  EXPECT_EQ(row(first + 5), "");
  EXPECT_EQ(row_of("Another? (Y/N):"), 0);
  EXPECT_EQ(left_over_keys(), "") << "exactly two prompts took their keys";
}

TEST_F(HintsTest, NAfterARecordShowsNoMore) {
  start(with_hints({Hint{"Where is the key?", {"Not in the hall.", "Not in the tower.", "Under the mat."}}}));
  EXPECT_EQ(hints("1\nN"), Next::next_turn);
  EXPECT_NE(row_of("Not in the hall."), 0);
  EXPECT_EQ(row_of("Not in the tower."), 0);
  EXPECT_EQ(row_of("Under the mat."), 0);
  // The file must be closed here too, although reading stopped after one of three records.
  EXPECT_FALSE(g().files.slot(1).open);
  EXPECT_EQ(left_over_keys(), "");
}

TEST_F(HintsTest, AHintWithoutRecordsShowsOnlyItsQuestion) {
  // The second hint has a record directly after the empty one, so a command that read a record
  // regardless would show "Never this.".
  start(with_hints({Hint{"Is there a way out?", {}}, Hint{"Second?", {"Never this."}}}));
  EXPECT_EQ(hints("1\n"), Next::next_turn);
  int question = row_of("Is there a way out?");
  ASSERT_NE(question, 0);
  EXPECT_EQ(row(question + 1), "");
  EXPECT_EQ(row(question + 2), "");
  EXPECT_EQ(row_of("Never this."), 0);
  EXPECT_EQ(g().console.snapshot().cursor_row(), question + 3);
}

TEST_F(HintsTest, AColourSuffixHoldsUntilTheNextPromptAndMarkersPrintAsText) {
  // A number in braces at the end of a record sets its colour and is not printed, so the first
  // answer appears in colour 14 without "{14}". After the prompt the next record is back in colour
  // 3. The "*002" is no such suffix and stays in the text.
  start(with_hints({Hint{"Troll?", {"Beware the troll.{14}", "Bring cheese.*002"}},
                    Hint{"Colour?", {"Keep it bright.{13}"}}}));
  hints("1\ny");
  int first = row_of("Beware the troll.");
  ASSERT_NE(first, 0);
  EXPECT_EQ(colour(first), 14);
  EXPECT_EQ(colour(first + 2), 3);
  EXPECT_EQ(row(first + 2), "Bring cheese.*002");
  console_clear(g());
  hints("2\n");
  EXPECT_EQ(g().console.snapshot().colour(), 13) << "the last record's colour stays after the command";
}

TEST_F(HintsTest, ARecordPastTheEndOfTheFileIsTheWordError) {
  start(with_hints({Hint{"How many?", {"Just one."}}}));
  // The count is raised in memory after loading, while the file still holds one record. The y
  // therefore asks for a record that is not there, and the error text takes its place two rows
  // below the first.
  g().hints(1).record_count() = 2;
  hints("1\ny");
  int first = row_of("Just one.");
  ASSERT_NE(first, 0);
  EXPECT_EQ(row(first + 2), "WORD TOO SHORT/LONG ERROR!");
}

TEST_F(HintsTest, WithOption4TheScreenIsClearedAfterTheChoiceAndEachAnswer) {
  Adventure a = with_hints({Hint{"Where is the key?", {"Not in the hall.", "Under the mat."}}});
  // The options are indexed from 0 here, so index 3 is option 4.
  a.options[3] = 1;
  start(a);
  hints("1\ny");
  // The last answer stands in row 1 because the screen was cleared after the first one; the choice
  // and the first answer are gone with it.
  EXPECT_EQ(row(1), "Under the mat.");
  EXPECT_EQ(row_of("Not in the hall."), 0);
  EXPECT_EQ(row_of("Your choice?:1"), 0);
}

TEST_F(HintsTest, ALongMenuPausesWhileItIsListed) {
  start(with_hints(numbered_hints(25)));
  // The key for the pause, then the choice: were there no pause, the line would read "a25".
  EXPECT_EQ(hints("a25\n"), Next::next_turn);
  EXPECT_NE(row_of("Answer 25."), 0);
  EXPECT_EQ(row_of("[MORE]"), 0);
}

TEST_F(HintsTest, AnAdventureWithoutHintsShowsTheErrorScreenAndEnds) {
  start(with_hints({}));
  EXPECT_EQ(hints("x"), Next::next_turn);
  bool error_shown = false;
  // The code is only part of a longer row, so it is searched for inside each row; row_of would
  // need the full text.
  for (int r = 1; r <= 25; ++r) error_shown |= row(r).find("(CODE 9)") != std::string::npos;
  EXPECT_TRUE(error_shown);
  EXPECT_EQ(row_of("Your choice?:"), 0);
  EXPECT_EQ(left_over_keys(), "");
}

TEST_F(HintsTest, ACountBelowOneThatStillGivesAHintOneOffersTheChoice) {
  Adventure a = with_hints({});
  a.counts.hints = 0.75;  // no hint is read, but the table rounds up to hold hint 1
  start(a);
  // The rest rests on the table holding an entry 1; if it did not, the test would stop here rather
  // than fail on a puzzling screen.
  ASSERT_EQ(g().hints.upper_bound(), 1);
  EXPECT_EQ(hints("1\n"), Next::next_turn);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r).find("(CODE"), std::string::npos) << "row " << r;
  int choice = row_of("Your choice?:1");
  ASSERT_NE(choice, 0);
  // The empty question of the chosen hint is the word error; it has no answer records.
  EXPECT_EQ(row(choice + 2), "WORD TOO SHORT/LONG ERROR!");
  EXPECT_FALSE(g().files.slot(1).open);
}

}  // namespace
}  // namespace questor::testing
