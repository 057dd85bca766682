// Tests of the text screen's rules: operations in, rows and cursor out. The fit rule, the pending
// wrap, print zones, scrolling of rows 1 to 24, row 25 by locate only, and erasing back.
#include "questor/platform/text_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen_rows.h"

namespace questor {
namespace {

using testing::Cursor;
using testing::Row;
using testing::rows_text;
using testing::run_of;

using Step = std::function<void(TextScreen&)>;

// Each call prints one item, and the fit rule judges each item as a whole. Two print steps can
// therefore give other rows than one step with the joined text.
Step print(std::string text) {
  return [text](TextScreen& s) { s.print(text); };
}
Step new_line() {
  return [](TextScreen& s) { s.new_line(); };
}
// The zones are 14 columns wide and start at columns 1, 15, 29, 43, 57 and 71.
Step zone() {
  return [](TextScreen& s) { s.next_zone(); };
}
// The assertion makes a refused position fail the test, so a mistyped case does not carry on
// unnoticed. It leaves only this step; the steps after it still run. Refused positions have their
// own test, LocateOffTheScreen.
Step locate(int row, int column) {
  return [row, column](TextScreen& s) { ASSERT_TRUE(s.locate(row, column)); };
}
// Moves the cursor back one place as well as blanking the character there.
Step erase() {
  return [](TextScreen& s) { s.erase_back(); };
}
Step clear() {
  return [](TextScreen& s) { s.clear(); };
}
// "line 1" to "line n", each ended.
Step numbered_lines(int n) {
  // The last line is ended too, so 24 lines cause a line end on row 24 and with it a scroll. To
  // fill row 24 without scrolling, use 23 lines and print the last one on its own.
  return [n](TextScreen& s) {
    for (int k = 1; k <= n; ++k) {
      s.print("line " + std::to_string(k));
      s.new_line();
    }
  };
}
std::vector<Row> numbered_rows(int first_row, int first_line, int last_line) {
  std::vector<Row> rows;
  for (int k = first_line; k <= last_line; ++k) rows.push_back({first_row++, "line " + std::to_string(k)});
  return rows;
}

struct ScreenCase {
  std::string name;
  std::vector<Step> steps;
  // These must run from top to bottom, as the screen's own text does. A row that holds text but is
  // not listed makes the comparison fail, so stray output is caught too.
  std::vector<Row> rows;
  // Two numbers mean that no wrap is pending. With a pending wrap the row given is already the
  // next one while the column is still 80: a full row 1 reads {2, 80, true}. Row 24 is the
  // exception and keeps its own number.
  Cursor cursor;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class TextScreenRules : public ::testing::TestWithParam<ScreenCase> {};

// The steps of a case share one new screen, which starts blank with the cursor at row 1, column 1,
// so each step sees what the earlier ones left.
TEST_P(TextScreenRules, GiveTheRowsAndTheCursor) {
  TextScreen screen;
  for (const Step& step : GetParam().steps) step(screen);
  EXPECT_EQ(rows_text(screen), rows_text(GetParam().rows));
  EXPECT_EQ(testing::cursor_of(screen), GetParam().cursor);
}

std::string case_name(const ::testing::TestParamInfo<ScreenCase>& info) {
  return info.param.name;
}

// An item goes to the next row if it does not fit in what is left of this one. After 70 characters
// an item of 10 just fits and ends in column 80; after 75 an item of 6 would need 81 columns and
// moves down. An item of 100 fits on no row: from column 1 it is written at once and wraps as 80
// and 20, but from column 2 it first moves to a new row. An empty item does not even carry out a
// pending wrap.
INSTANTIATE_TEST_SUITE_P(
    FitRule, TextScreenRules,
    ::testing::Values(ScreenCase{.name = "ItemThatFitsTheRestOfTheRowStaysOnIt",
                                 .steps = {print(run_of(70)), print("0123456789")},
                                 .rows = {{1, run_of(70) + "0123456789"}},
                                 .cursor = {2, 80, true}},
                      ScreenCase{.name = "ItemTooLongForTheRestOfTheRowStartsTheNextRow",
                                 .steps = {print(run_of(75)), print("012345")},
                                 .rows = {{1, run_of(75)}, {2, "012345"}},
                                 .cursor = {2, 7}},
                      ScreenCase{.name = "ItemLongerThanARowFromColumn1WrapsWhereItStands",
                                 .steps = {print(run_of(100, 'b'))},
                                 .rows = {{1, run_of(80, 'b')}, {2, run_of(20, 'b')}},
                                 .cursor = {2, 21}},
                      ScreenCase{.name = "ItemLongerThanARowAfterALineEndWrapsWhereItStands",
                                 .steps = {print("x"), new_line(), print(run_of(90, 'b'))},
                                 .rows = {{1, "x"}, {2, run_of(80, 'b')}, {3, run_of(10, 'b')}},
                                 .cursor = {3, 11}},
                      ScreenCase{.name = "ItemLongerThanARowFromColumn2StartsTheNextRow",
                                 .steps = {print("x"), print(run_of(100, 'b'))},
                                 .rows = {{1, "x"}, {2, run_of(80, 'b')}, {3, run_of(20, 'b')}},
                                 .cursor = {3, 21}},
                      ScreenCase{.name = "AnEmptyItemMovesNothing",
                                 .steps = {print(run_of(80)), print("")},
                                 .rows = {{1, run_of(80)}},
                                 .cursor = {2, 80, true}}),
    case_name);

// A character in column 80 does not start the next row by itself; the move waits for what comes
// next. A line end or a zone step uses up the waiting move, so no blank row appears between the
// full row and "b". Locate cancels it. On row 24 the scroll waits as well: the full row stays on
// 24 until "b" arrives, then moves to 23, and "top" is pushed off row 1.
INSTANTIATE_TEST_SUITE_P(PendingWrap, TextScreenRules,
                         ::testing::Values(ScreenCase{.name = "CharacterInColumn80HoldsTheCursorThere",
                                                      .steps = {locate(3, 75), print("abcdef")},
                                                      .rows = {{3, run_of(74, ' ') + "abcdef"}},
                                                      .cursor = {4, 80, true}},
                                           ScreenCase{.name = "NextItemStartsTheNextRow",
                                                      .steps = {print(run_of(80)), print("b")},
                                                      .rows = {{1, run_of(80)}, {2, "b"}},
                                                      .cursor = {2, 2}},
                                           ScreenCase{.name = "LineEndEndsOnlyTheFullRow",
                                                      .steps = {print(run_of(80)), new_line(), print("b")},
                                                      .rows = {{1, run_of(80)}, {2, "b"}},
                                                      .cursor = {2, 2}},
                                           ScreenCase{.name = "NextZoneGoesToColumn1OfTheNextRow",
                                                      .steps = {print(run_of(80)), zone(), print("b")},
                                                      .rows = {{1, run_of(80)}, {2, "b"}},
                                                      .cursor = {2, 2}},
                                           ScreenCase{.name = "LocateDropsIt",
                                                      .steps = {print(run_of(80)), locate(5, 10), print("b")},
                                                      .rows = {{1, run_of(80)}, {5, run_of(9, ' ') + "b"}},
                                                      .cursor = {5, 11}},
                                           ScreenCase{.name = "OnRow24TheCursorRowStays24",
                                                      .steps = {locate(24, 1), print(run_of(80))},
                                                      .rows = {{24, run_of(80)}},
                                                      .cursor = {24, 80, true}},
                                           ScreenCase{.name = "OnRow24TheNextCharacterScrolls",
                                                      .steps = {print("top"), locate(24, 1),
                                                                print(run_of(80)), print("b")},
                                                      .rows = {{23, run_of(80)}, {24, "b"}},
                                                      .cursor = {24, 2}}),
                         case_name);

// A zone step goes to the next zone start and always moves: after "ab" the cursor goes from column
// 3 to 15, and after 14 characters it is already on 15 and goes to 29. After 72 characters it is
// at column 73, inside the last zone, so the step goes to column 1 of the next row, which on row
// 24 means a scroll.
INSTANTIATE_TEST_SUITE_P(Zones, TextScreenRules,
                         ::testing::Values(ScreenCase{.name = "FromColumn1ToColumn15",
                                                      .steps = {zone(), print("b")},
                                                      .rows = {{1, run_of(14, ' ') + "b"}},
                                                      .cursor = {1, 16}},
                                           ScreenCase{.name = "FromInsideAZoneToTheNextZone",
                                                      .steps = {print("ab"), zone(), print("c")},
                                                      .rows = {{1, "ab" + run_of(12, ' ') + "c"}},
                                                      .cursor = {1, 16}},
                                           ScreenCase{.name = "FromAZoneStartToTheNextZone",
                                                      .steps = {print(run_of(14)), zone(), print("c")},
                                                      .rows = {{1, run_of(14) + run_of(14, ' ') + "c"}},
                                                      .cursor = {1, 30}},
                                           ScreenCase{
                                               .name = "FiveZonesReachColumn71",
                                               .steps = {zone(), zone(), zone(), zone(), zone(), print("x")},
                                               .rows = {{1, run_of(70, ' ') + "x"}},
                                               .cursor = {1, 72}},
                                           ScreenCase{.name = "FromTheLastZoneToTheNextRow",
                                                      .steps = {print(run_of(72)), zone(), print("b")},
                                                      .rows = {{1, run_of(72)}, {2, "b"}},
                                                      .cursor = {2, 2}},
                                           ScreenCase{.name = "FromTheLastZoneOfRow24Scrolls",
                                                      .steps = {locate(24, 1), print(run_of(72)), zone()},
                                                      .rows = {{23, run_of(72)}},
                                                      .cursor = {24, 1}}),
                         case_name);

INSTANTIATE_TEST_SUITE_P(Scrolling, TextScreenRules,
                         ::testing::Values(ScreenCase{.name = "LineEndsFillRows1To24",
                                                      .steps = {numbered_lines(23), print("line 24")},
                                                      .rows = numbered_rows(1, 1, 24),
                                                      .cursor = {24, 8}},
                                           ScreenCase{.name = "LineEndOnRow24MovesRows1To24Up",
                                                      .steps = {numbered_lines(24)},
                                                      .rows = numbered_rows(1, 2, 24),
                                                      .cursor = {24, 1}},
                                           ScreenCase{.name = "LineEndsNeverReachRow25",
                                                      .steps = {numbered_lines(30)},
                                                      .rows = numbered_rows(1, 8, 30),
                                                      .cursor = {24, 1}},
                                           ScreenCase{.name = "WrapOnRow24Scrolls",
                                                      .steps = {locate(24, 1), print(run_of(85))},
                                                      .rows = {{23, run_of(80)}, {24, run_of(5)}},
                                                      .cursor = {24, 6}},
                                           ScreenCase{.name = "Row25StaysWhereItIs",
                                                      .steps = {locate(25, 1), print("status"), locate(24, 1),
                                                                print("last"), new_line()},
                                                      .rows = {{23, "last"}, {25, "status"}},
                                                      .cursor = {24, 1}}),
                         case_name);

// A 0 means "keep the present value" and is not a position. Two line ends lead to row 3, so
// locate(0, 10) goes to column 10 of row 3. After "abc" the cursor is at column 4, so locate(7, 0)
// puts x in column 4 of row 7. Clearing also blanks row 25, which scrolling leaves alone.
INSTANTIATE_TEST_SUITE_P(
    Locate, TextScreenRules,
    ::testing::Values(ScreenCase{.name = "ReachesRow25",
                                 .steps = {locate(25, 1), print("status")},
                                 .rows = {{25, "status"}},
                                 .cursor = {25, 7}},
                      ScreenCase{.name = "Row0KeepsTheRow",
                                 .steps = {new_line(), new_line(), locate(0, 10), print("x")},
                                 .rows = {{3, run_of(9, ' ') + "x"}},
                                 .cursor = {3, 11}},
                      ScreenCase{.name = "Column0KeepsTheColumn",
                                 .steps = {print("abc"), locate(7, 0), print("x")},
                                 .rows = {{1, "abc"}, {7, "   x"}},
                                 .cursor = {7, 5}},
                      ScreenCase{.name = "ClearBlanksEveryRowAndGoesHome",
                                 .steps = {locate(25, 1), print("x"), locate(10, 5), print("y"), clear()},
                                 .rows = {},
                                 .cursor = {1, 1}}),
    case_name);

// With a wrap pending, the character to erase is the one in column 80 of the full row, and
// afterwards the cursor stands on that column with no wrap pending. From row 2, the first erase
// removes "b" and reaches column 1, and the second goes back up to column 80 of row 1. Printing
// "Y" there fills the row again and brings the pending wrap back. At the top left there is nothing
// before the cursor, so nothing changes.
INSTANTIATE_TEST_SUITE_P(
    EraseBack, TextScreenRules,
    ::testing::Values(ScreenCase{.name = "ErasesTheCharacterBeforeTheCursor",
                                 .steps = {print("abc"), erase()},
                                 .rows = {{1, "ab"}},
                                 .cursor = {1, 3}},
                      ScreenCase{.name = "WithAPendingWrapErasesColumn80",
                                 .steps = {print(run_of(79) + "Z"), erase()},
                                 .rows = {{1, run_of(79)}},
                                 .cursor = {1, 80}},
                      ScreenCase{.name = "FromColumn1ErasesColumn80OfTheRowAbove",
                                 .steps = {print(run_of(79) + "Z"), print("b"), erase(), erase()},
                                 .rows = {{1, run_of(79)}},
                                 .cursor = {1, 80}},
                      ScreenCase{.name = "ThenTypingRefillsColumn80",
                                 .steps = {print(run_of(79) + "Z"), print("b"), erase(), erase(), print("Y")},
                                 .rows = {{1, run_of(79) + "Y"}},
                                 .cursor = {2, 80, true}},
                      ScreenCase{.name = "AtRow1Column1DoesNothing",
                                 .steps = {print("abc"), locate(1, 1), erase()},
                                 .rows = {{1, "abc"}},
                                 .cursor = {1, 1}}),
    case_name);

struct Position {
  std::string name;
  int row;
  int column;
};
void PrintTo(const Position& p, std::ostream* os) {
  *os << p.name;
}

class LocateOffTheScreen : public ::testing::TestWithParam<Position> {};

// Starts away from the home position, so that a failed locate which reset the cursor or changed
// just one coordinate would show. Printing "x" at row 3, column 5 leaves the cursor at column 6,
// which must still hold after the refusal.
TEST_P(LocateOffTheScreen, FailsAndMovesNothing) {
  TextScreen screen;
  screen.locate(3, 5);
  screen.print("x");
  EXPECT_FALSE(screen.locate(GetParam().row, GetParam().column));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(testing::cursor_of(screen), (Cursor{3, 6}));
}

// The limits are 25 rows and 80 columns, and negative numbers are refused, unlike 0. The last case
// pairs a bad row with a column of 0: keeping the column does not excuse the row.
INSTANTIATE_TEST_SUITE_P(Cases, LocateOffTheScreen,
                         ::testing::Values(Position{.name = "Row26", .row = 26, .column = 1},
                                           Position{.name = "Column81", .row = 1, .column = 81},
                                           Position{.name = "NegativeRow", .row = -1, .column = 1},
                                           Position{.name = "NegativeColumn", .row = 1, .column = -1},
                                           Position{.name = "Row26KeepingTheColumn", .row = 26, .column = 0}),
                         [](const ::testing::TestParamInfo<Position>& info) { return info.param.name; });

}  // namespace
}  // namespace questor
