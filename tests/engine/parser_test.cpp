// The command words and their abbreviations, the split into verb and objects, the refusals and the
// yes/no question.
#include "questor/engine/parser.h"

#include <gtest/gtest.h>

#include "loaded_game.h"
#include "questor/startup/text_case.h"

namespace questor::testing {
namespace {

class ParserTest : public LoadedGame {
 protected:
  void SetUp() override { ASSERT_TRUE(load(small_adventure())); }
  Game& g() { return *game; }
  std::string row(int r) { return g().console.snapshot().row_text(r); }
};

struct WordCase {
  std::string typed;
  int command;
  double directions = 10;
};

class CommandWordTest : public LoadedGame, public ::testing::WithParamInterface<WordCase> {};

TEST_P(CommandWordTest, MatchesAtTheStartOrTheEnd) {
  Adventure a = small_adventure();
  a.direction_count = GetParam().directions;
  ASSERT_TRUE(load(a));
  game->verb_word = GetParam().typed;
  match_command_word(*game);
  EXPECT_EQ(game->command_number, GetParam().command) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Words, CommandWordTest,
    ::testing::Values(WordCase{"g", 17}, WordCase{"get", 17}, WordCase{"ex", 16}, WordCase{"i", 33},
                      WordCase{"q", 42}, WordCase{"st", 3}, WordCase{"t", 3}, WordCase{"h", 1},
                      WordCase{"p", 5}, WordCase{"k", 13}, WordCase{"op", 14}, WordCase{"y", 22},
                      WordCase{"l", 18}, WordCase{"sa", 35}, WordCase{"a", 26}, WordCase{"at", 15},
                      WordCase{"nw", 8}, WordCase{"xyzzy", 0}, WordCase{"getx", 0}, WordCase{"ord", 0},
                      // Without the diagonals their words are no commands, but may match the end of others.
                      WordCase{"nw", 0, 6}, WordCase{"sw", 0, 6}, WordCase{"ne", 16, 6},
                      WordCase{"se", 12, 6}),
    [](const auto& info) {
      return info.param.typed + "_" + std::to_string(static_cast<int>(info.param.directions));
    });

struct SplitCase {
  std::string line;
  std::string verb, object, indirect, echo;
};

class SplitTest : public ParserTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, SplitsVerbObjectAndIndirect) {
  const SplitCase& c = GetParam();
  g().input_line = c.line;
  g().message_text = lower_case(c.line);
  console_locate(g(), 5, 16);
  parse_command(g());
  EXPECT_EQ(g().verb_word, c.verb);
  EXPECT_EQ(g().object_phrase, c.object);
  EXPECT_EQ(g().indirect_phrase, c.indirect);
  EXPECT_EQ(row(5), std::string(15, ' ') + c.echo);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(
        SplitCase{"g lamp", "g", "lamp", "", "GET LAMP"},
        SplitCase{"get   Lamp", "get", "lamp", "", "GET LAMP"},
        SplitCase{"put gem in box", "put", "gem", "box", "PUT GEM IN BOX"},
        SplitCase{"get sword from chest", "get", "sword", "chest", "GET SWORD FROM CHEST"},
        SplitCase{"put in box", "put", "in box", "", "PUT IN BOX"},
        SplitCase{"put gem in bag in box", "put", "gem", "bag in box", "PUT GEM IN BAG IN BOX"},
        SplitCase{"give gold to man with hat", "give", "gold", "man with hat", "GIVE GOLD TO MAN WITH HAT"},
        SplitCase{"put coin on shelf in box", "put", "coin", "shelf in box", "PUT COIN ON SHELF IN BOX"},
        SplitCase{"at troll", "a", "troll", "", "ATTACK TROLL"},
        SplitCase{"inventory", "inventory", "", "", "INVENTORY"}));

TEST_F(ParserTest, EchoIsInColourSevenThenCyanAndAnEmptyLine) {
  g().input_line = "get lamp";
  g().message_text = "get lamp";
  console_locate(g(), 3, 16);
  parse_command(g());
  TextScreen s = g().console.snapshot();
  EXPECT_EQ(s.cell(3, 16).colour, 7);
  EXPECT_EQ(s.row_text(4), "");
}

struct InputCase {
  std::string label, typed, previous;
  std::string line, message;
};

class InputTest : public ParserTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTest, TrimsRepeatsAndFoldsTheLine) {
  const InputCase& c = GetParam();
  g().last_command = c.previous;
  g().output_lines = 9;
  console_locate(g(), 4, 1);
  host.type(c.typed + "\n");
  input_command_line(g());
  EXPECT_EQ(g().input_line, c.line);
  EXPECT_EQ(g().last_command, c.line);
  EXPECT_EQ(g().message_text, c.message);
  EXPECT_EQ(g().output_lines, 1);
  std::string shown = "Your command?->" + c.typed;
  EXPECT_EQ(row(4), shown.substr(0, shown.find_last_not_of(' ') + 1));
  // Back on the prompt's row, just after the prompt, for the echo.
  EXPECT_EQ(g().console.snapshot().cursor_row(), 4);
  EXPECT_EQ(console_cursor_column(g()), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputTest,
    ::testing::Values(InputCase{"trimmed_and_folded", "  Get Lamp  ", "north", "Get Lamp", "get lamp"},
                      InputCase{"empty_repeats", "", "Get Lamp", "Get Lamp", "get lamp"},
                      // Blanks are no empty line: nothing is repeated, and nothing is left to repeat.
                      InputCase{"blanks_forget_the_previous", "   ", "north", "", ""}),
    [](const auto& info) { return info.param.label; });

TEST_F(ParserTest, ALineOfBlanksWithNothingToRepeatShowsTheHelpWithoutAnEcho) {
  console_locate(g(), 10, 1);
  host.type("   \nxx");  // the line, then keys for the pause under the help
  input_command_line(g());
  EXPECT_EQ(parse_command(g()), Next::next_turn);
  EXPECT_EQ(g().command_number, 0);
  EXPECT_EQ(row(1), "Movement Commands:");
  EXPECT_EQ(g().console.snapshot().cell(1, 1).colour, 15);
}

TEST_F(ParserTest, ALongLineIsEchoedFromTheRowItEndedOn) {
  // A dark room refuses the command silently, so that only the echo is shown.
  g().room_lit = 0;
  std::string object(70, 'x');
  host.type("put " + object + "\n");
  input_command_line(g());
  EXPECT_EQ(parse_command(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Your command?->put " + object.substr(0, 61));
  EXPECT_EQ(row(2), object.substr(61) + "      PUT");
  EXPECT_EQ(row(3), upper_case(object));
  EXPECT_EQ(row(4), "");
}

TEST_F(ParserTest, DarknessStopsAllButLightAndInventoryBeforeStatus) {
  g().room_lit = 0;
  g().object_phrase = "lamp";
  for (int command = 12; command < 38; ++command) {
    if (command == 18 || command == 33) continue;
    console_clear(g());
    g().command_number = command;
    uint32_t state = g().random.state();
    EXPECT_EQ(dispatch_command(g()), Next::next_turn) << command;
    EXPECT_EQ(row(1), "") << command;
    // The spells are stopped before the casting test draws a number.
    EXPECT_EQ(g().random.state(), state) << command;
    EXPECT_EQ(g().spell_number, 0) << command;
  }
}

TEST_F(ParserTest, TypedCaseOfTheRestIsKeptForSayAndSave) {
  g().input_line = "say   Open Sesame ";
  g().message_text = lower_case(g().input_line);
  parse_command(g());
  EXPECT_EQ(g().input_line, "Open Sesame");
}

TEST_F(ParserTest, RefusalsPrintTheirTexts) {
  struct Case {
    Next (*refusal)(Game&);
    std::string before, shown;
  } cases[] = {{refuse_not_here, "", "You don't have it and it's not here."},
               {refuse_not_carried, ".", "You don't have it."},
               {refuse_not_open, "", "You must first open it."},
               {refuse_that, "", "You can't get that."},
               {refuse_nobody_here, "", "Nobody here by that name!"},
               {refuse_not_needed, "", "You don't need to."},
               {refuse_wearing_it, "", "You're wearing it. REMOVE it first."},
               {refuse_not_understood, "", "I don't follow you."}};
  for (const Case& c : cases) {
    console_clear(g());
    g().command_number = 17;
    g().match_count = 0;
    g().message_text = c.before;
    EXPECT_EQ(c.refusal(g()), Next::next_turn);
    EXPECT_EQ(row(1), c.shown);
    EXPECT_EQ(row(2), "");
  }
}

TEST_F(ParserTest, RefusalAfterTheQuestionPrintsOnlyTheEmptyLine) {
  g().match_count = 2;
  g().output_lines = 1;
  refuse_that(g());
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 2);
  EXPECT_EQ(g().output_lines, 3);
}

TEST_F(ParserTest, RefuseVerbNamesTheCommandAndTheObject) {
  g().command_number = 13;
  g().object_phrase = "water";
  refuse_verb(g());
  EXPECT_EQ(row(1), "You can't drink water.");
}

TEST_F(ParserTest, YesNoAsksUntilTheAnswerBeginsWithYOrN) {
  // Each answer is followed by a key that the question drops after reading the line.
  host.type("maybe\n-\n-  Yes please\n-");
  confirm_attack(g());
  EXPECT_EQ(g().object_phrase, "y");
  EXPECT_EQ(row(1), "Attack non-enemy? (Y/N):maybe");
  EXPECT_EQ(row(2), " (Y/N):");
  EXPECT_EQ(row(3), " (Y/N):  Yes please");
}

TEST_F(ParserTest, ExtinguishNamesTheLight) {
  g().artifacts(1).name = "lamp";
  g().light_source = 1;
  host.type("n\n-");
  confirm_extinguish(g());
  EXPECT_EQ(g().object_phrase, "n");
  EXPECT_EQ(row(1), "Extinguish the lamp (Y/N):n");
}

}  // namespace
}  // namespace questor::testing
