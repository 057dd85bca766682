// Word wrapping, colour suffixes, the page pause, the texts built from names, and the description
// records with their continuation chains.
#include "questor/engine/text_output.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "loaded_game.h"

namespace questor::testing {
namespace {

// Starts each test from a known console: empty, colour 3 and one line counted. Effects 3 to 6 are
// empty fillers that put the continuation target at number 7 and the looping record at number 8.
// Record numbers count from 1, so rooms[0] is record 1 and rooms[1] is record 2.
class TextOutputTest : public LoadedGame {
 protected:
  void SetUp() override {
    Adventure a = small_adventure();
    a.effects = {
        "Effect one.", "Effect two.", "", "", "", "", "The seventh effect.", continued("Loops back.", 8)};
    a.rooms[0].description = continued("A sentence.", 7);
    a.rooms[1].description = continued("Close on.", 7, true);
    ASSERT_TRUE(load(a));
    console_clear(*game);
    console_set_colour(*game, 3);
    game->output_lines = 1;
  }
};

// One text for print_wrapped with all that the call leaves behind: the rows, the current colour
// and the line count.
struct WrapCase {
  std::string label;
  std::string text;
  std::vector<std::string> rows;
  int colour_after;  // 3 unless a suffix or the error line set another
  Real lines;        // counted, after the 1 of the command
  friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << '"' << c.text.substr(0, 30) << '"'; }
};

class WrapTest : public TextOutputTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, WrapsAndColours) {
  const WrapCase& c = GetParam();
  // The text goes in through message_text, and the results are read back from the console and the
  // game's cells, as print_wrapped returns nothing that is looked at here.
  g().message_text = c.text;
  print_wrapped(g());
  EXPECT_EQ(rows(), c.rows);
  EXPECT_EQ(g().console.snapshot().colour(), c.colour_after);
  // The fixture starts the count at 1, so a text that takes two rows must leave 3.
  EXPECT_EQ(g().output_lines, 1 + c.lines);
}

// Exactly the width of the screen, so one letter more or a blank after it lands on the 81st
// character, where the wrapping has to decide.
const std::string A80(80, 'a');
// Takes two lines of the count although it shows as one row, because an empty row follows it.
const std::string ERROR_LINE = "WORD TOO SHORT/LONG ERROR!";

// The cases circle the 81st character. A blank there lets a word fill all 80 columns: 40 letters,
// a blank and 39 letters make 80, and the next blank is the cut. If the first 81 characters hold
// no blank, as with 81 letters, there is nowhere to cut and the error line is printed. A suffix
// counts only with text before it, an opening brace and a number from 1 to 15; otherwise it is
// printed as it stands.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    ::testing::Values(
        WrapCase{.label = "eighty_letters_fill_the_row",
                 .text = A80,
                 .rows = {A80},
                 .colour_after = 3,
                 .lines = 1},
        WrapCase{.label = "word_longer_than_a_row_is_an_error",
                 .text = A80 + "a",
                 .rows = {ERROR_LINE},
                 .colour_after = 3,
                 .lines = 2},
        WrapCase{.label = "long_word_goes_to_the_next_row",
                 .text = "a " + A80,
                 .rows = {"a", A80},
                 .colour_after = 3,
                 .lines = 2},
        WrapCase{.label = "word_after_a_full_row",
                 .text = A80 + " b",
                 .rows = {A80, "b"},
                 .colour_after = 3,
                 .lines = 2},
        WrapCase{.label = "empty_text_is_an_error",
                 .text = "",
                 .rows = {ERROR_LINE},
                 .colour_after = 3,
                 .lines = 2},
        WrapCase{.label = "suffix_sets_the_colour",
                 .text = "one two{14}",
                 .rows = {"one two"},
                 .colour_after = 14,
                 .lines = 1},
        WrapCase{
            .label = "suffix_alone_is_text", .text = "{14}", .rows = {"{14}"}, .colour_after = 3, .lines = 1},
        // 1 and 15 are the edges of the colours a suffix may name; 0 and 16 lie outside.
        WrapCase{.label = "colour_15_is_honoured",
                 .text = "abc{15}",
                 .rows = {"abc"},
                 .colour_after = 15,
                 .lines = 1},
        WrapCase{.label = "colour_01_is_honoured",
                 .text = "abc{01}",
                 .rows = {"abc"},
                 .colour_after = 1,
                 .lines = 1},
        WrapCase{.label = "colour_16_is_text",
                 .text = "abc{16}",
                 .rows = {"abc{16}"},
                 .colour_after = 3,
                 .lines = 1},
        WrapCase{.label = "colour_00_is_text",
                 .text = "abc{00}",
                 .rows = {"abc{00}"},
                 .colour_after = 3,
                 .lines = 1},
        WrapCase{.label = "blank_before_one_digit",
                 .text = "abc{ 9}",
                 .rows = {"abc"},
                 .colour_after = 9,
                 .lines = 1},
        WrapCase{.label = "parenthesis_is_no_suffix",
                 .text = "abc(12}",
                 .rows = {"abc(12}"},
                 .colour_after = 3,
                 .lines = 1},
        // The last blank in the first 81 characters cuts; the rest loses its leading blanks.
        WrapCase{.label = "last_blank_in_81_cuts",
                 .text = std::string(40, 'a') + " " + std::string(39, 'b') + " cc",
                 .rows = {std::string(40, 'a') + " " + std::string(39, 'b'), "cc"},
                 .colour_after = 3,
                 .lines = 2},
        // A rest made only of blanks ends the text.
        WrapCase{.label = "rest_of_blanks_ends_the_text",
                 .text = A80 + "      ",
                 .rows = {A80},
                 .colour_after = 3,
                 .lines = 1}),
    [](const auto& info) { return info.param.label; });

// The cut position and the suffix's number stay in the working cells after the call.
TEST_F(TextOutputTest, WrappingLeavesItsWorkingCells) {
  // The position of the cut, counted from 1, is expected in loop_index and the number of the
  // suffix in target_index.
  struct Cells {
    std::string text;
    Real cut, colour;
  };
  for (const Cells& c :
       {Cells{.text = std::string(40, 'a') + " " + std::string(50, 'b') + "{14}", .cut = 41, .colour = 14},
        Cells{.text = A80 + "a", .cut = 0, .colour = 99}, Cells{.text = "abc(12}", .cut = 99, .colour = 0}}) {
    // 99 marks a cell that the call did not write. The first text writes both: 40 letters put the
    // cutting blank at 41, and the suffix gives 14. The 81 letters leave a cut of 0, for no blank
    // found, and do not reach the suffix. The short text needs no cut, and its false suffix leaves
    // 0.
    g().loop_index = 99;
    g().target_index = 99;
    g().message_text = c.text;
    print_wrapped(g());
    EXPECT_EQ(g().loop_index, c.cut) << c.text;
    EXPECT_EQ(g().target_index, c.colour) << c.text;
  }
}

TEST_F(TextOutputTest, ErrorLineIsInColourFifteenThenThree) {
  g().message_text = A80 + "x";
  print_wrapped(g());
  EXPECT_EQ(colour(1, 1), 15);
  console_print(g(), "next", true);
  // Row 3 and not row 2, since the error line leaves an empty row behind it. From there on the
  // colour is 3 again.
  EXPECT_EQ(colour(3, 1), 3);
}

TEST_F(TextOutputTest, PagePauseComesAtTwentyCountedLines) {
  g().output_lines = 19;
  // No two of these words fit into one row, so the call prints three rows.
  g().message_text = std::string(60, 'x') + " " + std::string(60, 'y') + " " + std::string(60, 'z');
  keys.type("a");
  print_wrapped(g());
  EXPECT_EQ(rows(),
            (std::vector<std::string>{std::string(60, 'x'), std::string(60, 'y'), std::string(60, 'z')}));
  // The first row raises the count from 19 to 20, and the pause sets it back to 0; the other two
  // rows bring it to 2. The pause therefore comes in the middle of a text and not only at its end.
  EXPECT_EQ(g().output_lines, 2);
  EXPECT_EQ(keys.untaken(), "") << "the pause waited for the key";
}

TEST_F(TextOutputTest, PagePauseClearsTheScreenWithOptionFour) {
  // With this option on, the key that ends the pause also wipes the screen, taking the old line
  // and the one just printed with it. The count is 0 because the pause came after the last row.
  g().option_flag(4) = 1;
  g().output_lines = 19;
  console_print(g(), "old line", true);
  keys.type("a");
  g().message_text = "counted";
  print_wrapped(g());
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(g().output_lines, 0);
}

TEST_F(TextOutputTest, MoreIsOverwrittenWhereItStood) {
  // The first text brings the count to 19 and the second to 20, so the pause falls between the
  // second and the third. The third must then stand directly below the second, with no trace of
  // the prompt and no gap.
  g().output_lines = 18;
  keys.type("a");
  g().message_text = "first";
  print_wrapped(g());
  g().message_text = "second";
  print_wrapped(g());
  g().message_text = "third";
  print_wrapped(g());
  EXPECT_EQ(rows(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TextOutputTest, ContinuationPrintsAnEmptyLineThenTheEffect) {
  // Room 1 is continued with effect 7, so the chain leads from the room texts into the effect
  // texts.
  g().record_number = 1;
  print_room_description(g());
  EXPECT_EQ(rows(), (std::vector<std::string>{"A sentence.", "", "The seventh effect."}));
}

TEST_F(TextOutputTest, ContinuationWithoutGapFollowsOnTheNextLine) {
  // Room 2 is continued with the same effect, but its marker asks for no empty line between the
  // two.
  g().record_number = 2;
  print_room_description(g());
  EXPECT_EQ(rows(), (std::vector<std::string>{"Close on.", "The seventh effect."}));
}

// One effect record with its marker written out, and the rows that the record and its chain give.
struct RecordCase {
  std::string label;
  std::string record;
  std::vector<std::string> rows;
  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << '"' << c.record << '"'; }
};

class RecordTest : public TextOutputTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, PrintsTheRecordAndItsChain) {
  // Replaces the fixture's game by one with just two effects: the case is record 2, and record 1
  // is a plain text for it to lead to. This also puts record 9 beyond the end. The console is
  // cleared again after the load, so only the record's rows are compared.
  Adventure a = small_adventure();
  a.effects = {"Effect one.", GetParam().record};
  ASSERT_TRUE(load(a));
  console_clear(g());
  g().record_number = 2;
  print_effect_text(g());
  EXPECT_EQ(rows(), GetParam().rows);
}

// A marker needs something before it to count as one, so "*001" alone is printed. In "**001" the
// marker is found but no text is left, which gives the wrapping error for an empty text, and the
// chain still goes on to effect 1. Blanks at the end of a record are dropped, while those at its
// start are kept as an indent.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordTest,
    ::testing::Values(
        RecordCase{.label = "marker_alone_is_text", .record = "*001", .rows = {"*001"}},
        RecordCase{.label = "nothing_before_the_marker_is_an_error",
                   .record = "**001",
                   .rows = {ERROR_LINE, "", "Effect one."}},
        RecordCase{.label = "chain_past_the_last_record",
                   .record = "Far off.*009",
                   .rows = {"Far off.", "", "BAD RECORD ERROR: 9"}},
        RecordCase{.label = "trailing_blanks_dropped", .record = "  Indented.  ", .rows = {"  Indented."}}),
    [](const auto& info) { return info.param.label; });

TEST_F(TextOutputTest, RecordNumberAboveTheFileIsABadRecordInColourFifteen) {
  g().record_number = 57;
  print_room_description(g());
  EXPECT_EQ(rows(), (std::vector<std::string>{"BAD RECORD ERROR: 57"}));
  EXPECT_EQ(colour(1, 1), 15);
  // Unlike the wrapping error, which goes back to colour 3, this one leaves 15 in force for
  // whatever is printed next.
  EXPECT_EQ(g().console.snapshot().colour(), 15);
}

TEST_F(TextOutputTest, ChainThatLoopsEnds) {
  g().output_lines = -1e6;  // no page pauses
  // Effect 8 names itself as its continuation, so without a limit on the chain this call would not
  // return. Only the last row is compared, which keeps the test free of how often the text is
  // repeated.
  g().record_number = 8;
  print_effect_text(g());
  EXPECT_EQ(rows().back(), "Loops back.");
}

// Record numbers below 1 are file errors, which end the program after the error screen.
TEST_F(TextOutputTest, ContinuationToRecordZeroFailsOnceAndEndsTheProgram) {
  Adventure a = small_adventure();
  a.effects = {"Nowhere next.*000"};
  ASSERT_TRUE(load(a));
  console_clear(g());
  // The key has to be waiting before the call, because the error screen comes up inside it.
  keys.type("a");
  g().record_number = 1;
  EXPECT_THROW(print_effect_text(g()), ProgramEnd);
  // The exception ends the run but not the game object, so the screen can still be read as it was
  // left.
  std::vector<std::string> shown = rows();
  EXPECT_EQ(shown[0], "Nowhere next.");
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      std::string(15, ' ') + "UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 63)"),
            shown.end());
  // The text before the failing marker appears once, which shows that the record is not printed
  // again on the way to the error screen.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Nowhere next."), 1);
}

TEST_F(TextOutputTest, NameTexts) {
  // A name ending in s takes the apostrophe alone, in either case of the letter: "JAMES" becomes
  // "JAMES' ". The blank at the end is part of the result, ready for the next word. An empty name
  // is no error and gives "'s ".
  for (auto [name, possessive] : {std::pair<std::string, std::string>{"Thor", "Thor's "},
                                  {"Boris", "Boris' "},
                                  {"Ares", "Ares' "},
                                  {"JAMES", "JAMES' "},
                                  {"", "'s "}}) {
    g().message_text = name;
    append_possessive(g());
    EXPECT_EQ(g().message_text, possessive);
  }
  // The blank is added even to an empty text, and a first character that is no letter stays as it
  // is.
  for (auto [text, capital] :
       {std::pair<std::string, std::string>{"lamp", "Lamp "}, {"", " "}, {"9 lives", "9 lives "}}) {
    g().message_text = text;
    capitalize_text(g());
    EXPECT_EQ(g().message_text, capital);
  }
  g().monsters(1).name = "Grog";
  // monster_possessive takes the name by way of monster_index, so both are set first; message_text
  // needs no preparation, as it is overwritten.
  g().monster_index = 1;
  monster_possessive(g());
  EXPECT_EQ(g().message_text, "Grog's ");
  EXPECT_EQ(g().scratch_number, 1);
}

TEST_F(TextOutputTest, AnnounceIncreaseIsGreen) {
  // The sentence is put together from the name of monster 0 and the suffix, which holds what has
  // increased.
  g().monsters(0).name = "Ysolde";
  g().message_suffix = "sword ability";
  announce_increase(g());
  EXPECT_EQ(rows(), (std::vector<std::string>{"Ysolde's sword ability just increased!"}));
  EXPECT_EQ(colour(1, 1), 2);
  // Green is for this line only: the colour set by the fixture is back afterwards.
  EXPECT_EQ(g().console.snapshot().colour(), 3);
}

}  // namespace
}  // namespace questor::testing
