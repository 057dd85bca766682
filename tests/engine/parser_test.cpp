// The command words and their abbreviations, the split into verb and objects, the refusals and the
// yes/no question.
#include "questor/engine/parser.h"

#include <gtest/gtest.h>

#include <set>

#include "case_names.h"
#include "loaded_game.h"
#include "questor/engine/command_table.h"
#include "questor/platform/text_case.h"

namespace questor::testing {
namespace {

using enum Command;

// Each test of this fixture starts from a freshly loaded small_adventure(). A failed ASSERT in
// SetUp also keeps the test body from running, so the bodies can rely on a loaded game.
class ParserTest : public LoadedGame {
 protected:
  void SetUp() override { ASSERT_TRUE(load(small_adventure())); }
};

struct WordCase {
  std::string typed;
  Command command;
  // The cases that leave this out run with ten directions, diagonals included. Only the cases
  // about the missing diagonals set it to 6.
  double directions = 10;
};

// Derives from LoadedGame and not from ParserTest, because the number of directions differs from
// case to case and has to be set before the game is loaded.
class CommandWordTest : public LoadedGame, public ::testing::WithParamInterface<WordCase> {};

TEST_P(CommandWordTest, MatchesAtTheStartOrTheEnd) {
  Adventure a = small_adventure();
  a.direction_count = GetParam().directions;
  ASSERT_TRUE(load(a));
  // The matcher is called alone, without parse_command, so the typed word goes straight into
  // verb_word and the result is read from command_number.
  game->verb_word = GetParam().typed;
  match_command_word(*game);
  EXPECT_EQ(game->command_number, number_of(GetParam().command)) << GetParam().typed;
}

// A word may match the start or the end of a command word, and where several fit, the expected one
// is the first in the order of the list in EachCommandIsTheNumberOfItsWord. So "h" is NORTH by its
// end although "heal" and "hints" begin with it, "op" is DROP and not OPEN, and "at" is EAT and
// not ATTACK. A word longer than the command, such as "getx", matches nothing. With six directions
// "ne" falls through to the end of "examine".
INSTANTIATE_TEST_SUITE_P(
    Words, CommandWordTest,
    ::testing::Values(WordCase{.typed = "g", .command = GET}, WordCase{.typed = "get", .command = GET},
                      WordCase{.typed = "ex", .command = EXAMINE},
                      WordCase{.typed = "i", .command = INVENTORY}, WordCase{.typed = "q", .command = QUIT},
                      WordCase{.typed = "st", .command = EAST}, WordCase{.typed = "t", .command = EAST},
                      WordCase{.typed = "h", .command = NORTH}, WordCase{.typed = "p", .command = UP},
                      WordCase{.typed = "k", .command = DRINK}, WordCase{.typed = "op", .command = DROP},
                      WordCase{.typed = "y", .command = READY}, WordCase{.typed = "l", .command = LIGHT},
                      WordCase{.typed = "sa", .command = SAY}, WordCase{.typed = "a", .command = ATTACK},
                      WordCase{.typed = "at", .command = EAT}, WordCase{.typed = "nw", .command = NW},
                      WordCase{.typed = "xyzzy", .command = NONE}, WordCase{.typed = "getx", .command = NONE},
                      WordCase{.typed = "ord", .command = NONE},
                      // Without the diagonals their words are no commands, but may match the end of others.
                      WordCase{.typed = "nw", .command = NONE, .directions = 6},
                      WordCase{.typed = "sw", .command = NONE, .directions = 6},
                      WordCase{.typed = "ne", .command = EXAMINE, .directions = 6},
                      WordCase{.typed = "se", .command = CLOSE, .directions = 6}),
    [](const auto& info) {
      // The number of directions belongs in the name because "nw" is tested twice, as nw_10 and
      // nw_6, and test names must be unique. The cast drops the decimals, whose point is not
      // allowed in a test name.
      return info.param.typed + "_" + std::to_string(static_cast<int>(info.param.directions));
    });

TEST_F(ParserTest, EachCommandIsTheNumberOfItsWord) {
  const std::pair<Command, std::string_view> words[] = {
      {NORTH, "north"},     {SOUTH, "south"},     {EAST, "east"},
      {WEST, "west"},       {UP, "up"},           {DOWN, "down"},
      {NE, "ne"},           {NW, "nw"},           {SE, "se"},
      {SW, "sw"},           {FLEE, "flee"},       {CLOSE, "close"},
      {DRINK, "drink"},     {DROP, "drop"},       {EAT, "eat"},
      {EXAMINE, "examine"}, {GET, "get"},         {LIGHT, "light"},
      {OPEN, "open"},       {PUT, "put"},         {READ, "read"},
      {READY, "ready"},     {REMOVE, "remove"},   {USE, "use"},
      {WEAR, "wear"},       {ATTACK, "attack"},   {BLAST, "blast"},
      {FREE, "free"},       {GIVE, "give"},       {HEAL, "heal"},
      {REQUEST, "request"}, {SMILE, "smile"},     {INVENTORY, "inventory"},
      {LOOK, "look"},       {SAY, "say"},         {SPEED, "speed"},
      {POWER, "power"},     {STATUS, "status"},   {HINTS, "hints"},
      {SAVE, "save"},       {RESTORE, "restore"}, {QUIT, "quit"}};
  // The list has to cover the whole table: a command added to COMMAND_TABLE but not here fails at
  // this line, before the words are compared.
  ASSERT_EQ(std::size(words), COMMAND_TABLE.size());
  for (const auto& [command, word] : words) EXPECT_EQ(g().command_word(number_of(command)), word);
}

struct SplitCase {
  std::string line;
  // The expected echo has the full command word in place of the abbreviation, all in upper case,
  // with runs of blanks reduced to one.
  std::string verb, object, indirect, echo;
};

class SplitTest : public ParserTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, SplitsVerbObjectAndIndirect) {
  const SplitCase& c = GetParam();
  // These two lines stand in for input_command_line: input_line keeps the typed case, and
  // message_text is the same line in lower case.
  g().input_line = c.line;
  g().message_text = lower_case(c.line);
  // Column 16 is where the cursor stands after the 15 characters of "Your command?->". The prompt
  // itself is not printed here, so the row is expected to begin with 15 blanks.
  console_locate(g(), 5, 16);
  parse_command(g());
  EXPECT_EQ(g().verb_word, c.verb);
  EXPECT_EQ(g().object_phrase, c.object);
  EXPECT_EQ(g().indirect_phrase, c.indirect);
  EXPECT_EQ(row(5), std::string(15, ' ') + c.echo);
}

// The first preposition after the object makes the split, and later ones stay in the indirect
// phrase: "put coin on shelf in box" gives "coin" and "shelf in box". One that follows the verb
// directly splits nothing, so "put in box" has the object "in box". With an object, "at" becomes
// the verb "a" and thus ATTACK, while the bare word matches EAT.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(
        SplitCase{.line = "g lamp", .verb = "g", .object = "lamp", .indirect = "", .echo = "GET LAMP"},
        SplitCase{.line = "get   Lamp", .verb = "get", .object = "lamp", .indirect = "", .echo = "GET LAMP"},
        SplitCase{.line = "put gem in box",
                  .verb = "put",
                  .object = "gem",
                  .indirect = "box",
                  .echo = "PUT GEM IN BOX"},
        SplitCase{.line = "get sword from chest",
                  .verb = "get",
                  .object = "sword",
                  .indirect = "chest",
                  .echo = "GET SWORD FROM CHEST"},
        SplitCase{
            .line = "put in box", .verb = "put", .object = "in box", .indirect = "", .echo = "PUT IN BOX"},
        SplitCase{.line = "put gem in bag in box",
                  .verb = "put",
                  .object = "gem",
                  .indirect = "bag in box",
                  .echo = "PUT GEM IN BAG IN BOX"},
        SplitCase{.line = "give gold to man with hat",
                  .verb = "give",
                  .object = "gold",
                  .indirect = "man with hat",
                  .echo = "GIVE GOLD TO MAN WITH HAT"},
        SplitCase{.line = "put coin on shelf in box",
                  .verb = "put",
                  .object = "coin",
                  .indirect = "shelf in box",
                  .echo = "PUT COIN ON SHELF IN BOX"},
        SplitCase{.line = "at troll", .verb = "a", .object = "troll", .indirect = "", .echo = "ATTACK TROLL"},
        SplitCase{
            .line = "inventory", .verb = "inventory", .object = "", .indirect = "", .echo = "INVENTORY"}),
    [](const auto& info) { return words_of(info.param.line); });

TEST_F(ParserTest, EchoIsInColourSevenThenCyanAndAnEmptyLine) {
  g().input_line = "get lamp";
  g().message_text = "get lamp";
  console_locate(g(), 3, 16);
  parse_command(g());
  TextScreen s = g().console.snapshot();
  EXPECT_EQ(s.cell(3, 16).colour, 7);
  // parse_command has already carried out the command by now, so the blank row has to come from
  // the echo and not from a screen that was left unused.
  EXPECT_EQ(s.row_text(4), "");
}

struct InputCase {
  // The label names the test, since the typed text may be empty or only blanks. The field previous
  // is what last_command holds before the input.
  std::string label, typed, previous;
  std::string line, message;
};

class InputTest : public ParserTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTest, TrimsRepeatsAndFoldsTheLine) {
  const InputCase& c = GetParam();
  g().last_command = c.previous;
  // Any value other than 1 will do: it shows that the input restarts the count of lines.
  g().output_lines = 9;
  console_locate(g(), 4, 1);
  keys.type(c.typed + "\n");
  input_command_line(g());
  EXPECT_EQ(g().input_line, c.line);
  // The line is remembered after trimming but before folding, so a repeated command still has its
  // typed case for say and save.
  EXPECT_EQ(g().last_command, c.line);
  EXPECT_EQ(g().message_text, c.message);
  EXPECT_EQ(g().output_lines, 1);
  std::string shown = "Your command?->" + c.typed;
  // The blanks typed at the end can't be seen in the row's text, so they are cut from the expected
  // text too. The leading ones stay: "  Get Lamp  " is expected as "Your command?->  Get Lamp".
  // For an empty answer the last character that is no blank is the prompt's ">", and the whole
  // prompt remains.
  EXPECT_EQ(row(4), shown.substr(0, shown.find_last_not_of(' ') + 1));
  // Back on the prompt's row, just after the prompt, for the echo.
  EXPECT_EQ(g().console.snapshot().cursor_row(), 4);
  EXPECT_EQ(console_cursor_column(g()), 16);
}

// An empty answer brings back the previous line in its typed case, and message_text is folded from
// it anew: "Get Lamp" comes back as the line and "get lamp" as the message.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputTest,
    ::testing::Values(InputCase{.label = "trimmed_and_folded",
                                .typed = "  Get Lamp  ",
                                .previous = "north",
                                .line = "Get Lamp",
                                .message = "get lamp"},
                      InputCase{.label = "empty_repeats",
                                .typed = "",
                                .previous = "Get Lamp",
                                .line = "Get Lamp",
                                .message = "get lamp"},
                      // Blanks are no empty line: nothing is repeated, and nothing is left to repeat.
                      InputCase{.label = "blanks_forget_the_previous",
                                .typed = "   ",
                                .previous = "north",
                                .line = "",
                                .message = ""}),
    [](const auto& info) { return info.param.label; });

TEST_F(ParserTest, ALineOfBlanksWithNothingToRepeatShowsTheHelpWithoutAnEcho) {
  // The prompt starts far down the screen, so that finding the help's heading on row 1 can't be a
  // matter of where the cursor happened to be.
  console_locate(g(), 10, 1);
  keys.type("   \nx");  // the line, then the key that ends the pause under the help
  input_command_line(g());
  EXPECT_EQ(parse_command(g()), Next::next_turn);
  EXPECT_EQ(g().command_number, number_of(NONE));
  EXPECT_EQ(row(1), "Movement Commands:");
  EXPECT_EQ(g().console.snapshot().cell(1, 1).colour, 15);
}

TEST_F(ParserTest, ALongLineIsEchoedFromTheRowItEndedOn) {
  // A dark room refuses the command silently, so that only the echo is shown.
  g().room_lit = 0;
  // The prompt and "put " take 19 of the 80 columns, so 61 of the 70 letters fit on the first row
  // and 9 go to the second. The echo starts at column 16 of that second row, after 6 blanks. The
  // object is too long for what is left behind "PUT", and so it moves as a whole to row 3.
  std::string object(70, 'x');
  keys.type("put " + object + "\n");
  input_command_line(g());
  EXPECT_EQ(parse_command(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Your command?->put " + object.substr(0, 61));
  EXPECT_EQ(row(2), object.substr(61) + "      PUT");
  EXPECT_EQ(row(3), upper_case(object));
  EXPECT_EQ(row(4), "");
}

TEST_F(ParserTest, InTheDarkOnlyMovingLightInventoryAndTheCommandsFromStatusOnWork) {
  const std::set<Command> in_the_dark = {NORTH, SOUTH, EAST,  WEST,      UP,     DOWN,  NE,   NW,      SE,
                                         SW,    FLEE,  LIGHT, INVENTORY, STATUS, HINTS, SAVE, RESTORE, QUIT};
  // The comparison goes both ways: a command missing from the set must not work in the dark, and
  // one in the set must.
  for (const CommandEntry& entry : COMMAND_TABLE) {
    EXPECT_EQ(entry.works_in_dark, in_the_dark.contains(entry.command))
        << g().command_word(number_of(entry.command));
  }
}

TEST_F(ParserTest, DarknessStopsTheOthersSilentlyBeforeAnySpellIsCast) {
  g().room_lit = 0;
  // An object is supplied so that a missing one can't be the reason why a command does nothing.
  g().object_phrase = "lamp";
  for (const CommandEntry& entry : COMMAND_TABLE) {
    if (entry.works_in_dark) continue;
    const std::string& word = g().command_word(number_of(entry.command));
    // Cleared for each command, so that an empty row 1 speaks for this command alone.
    console_clear(g());
    g().command_number = number_of(entry.command);
    // Remembered before the dispatch: a single draw would change the state of the generator and so
    // show that the casting test was reached.
    uint32_t state = g().random.state();
    EXPECT_EQ(dispatch_command(g()), Next::next_turn) << word;
    EXPECT_EQ(row(1), "") << word;
    // The spells are stopped before the casting test draws a number.
    EXPECT_EQ(g().random.state(), state) << word;
    EXPECT_EQ(g().spell_number, 0) << word;
  }
}

TEST_F(ParserTest, TypedCaseOfTheRestIsKeptForSayAndSave) {
  g().input_line = "say   Open Sesame ";
  g().message_text = lower_case(g().input_line);
  parse_command(g());
  // The verb, the blanks after it and those at the end are gone, but the capitals are kept. A
  // saved game's name depends on this, as message_text holds only the folded line.
  EXPECT_EQ(g().input_line, "Open Sesame");
}

TEST_F(ParserTest, RefusalsPrintTheirTexts) {
  struct Case {
    Next (*refusal)(Game&);
    // The field before is put into message_text ahead of the call. Only the case of
    // refuse_not_carried passes a text there.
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
    // refuse_that takes its verb from the current command, hence "get" in "You can't get that."
    g().command_number = number_of(GET);
    // With a count of 2 a refusal would print no text at all, as the next test shows.
    g().match_count = 0;
    g().message_text = c.before;
    EXPECT_EQ(c.refusal(g()), Next::next_turn);
    EXPECT_EQ(row(1), c.shown);
    EXPECT_EQ(row(2), "");
  }
}

TEST_F(ParserTest, RefusalAfterTheQuestionPrintsOnlyTheEmptyLine) {
  // A count above one stands for a question already put to the player, after which the text of the
  // refusal is left out. The count of lines still goes from 1 to 3, while the cursor ends on row
  // 2.
  g().match_count = 2;
  g().output_lines = 1;
  refuse_that(g());
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 2);
  EXPECT_EQ(g().output_lines, 3);
}

TEST_F(ParserTest, RefuseVerbNamesTheCommandAndTheObject) {
  g().command_number = number_of(DRINK);
  // The sentence is put together from the command's word and object_phrase: "drink" and "water".
  g().object_phrase = "water";
  refuse_verb(g());
  EXPECT_EQ(row(1), "You can't drink water.");
}

TEST_F(ParserTest, YesNoAsksUntilTheAnswerBeginsWithYOrN) {
  // Three answers: a wrong one, an empty one and a good one with blanks before it. Only the first
  // prompt has the question, the repeated ones just " (Y/N):".
  keys.type("maybe\n\n  Yes please\n");
  confirm_attack(g());
  // The answer is cut to its first letter in lower case and replaces what object_phrase held, so a
  // caller that still needs the object must keep it elsewhere.
  EXPECT_EQ(g().object_phrase, "y");
  EXPECT_EQ(row(1), "Attack non-enemy? (Y/N):maybe");
  EXPECT_EQ(row(2), " (Y/N):");
  EXPECT_EQ(row(3), " (Y/N):  Yes please");
}

TEST_F(ParserTest, ExtinguishNamesTheLight) {
  g().artifacts(1).name = "lamp";
  // light_source is the number of an artifact, and the prompt takes its name from there. The name
  // is set above so that the test doesn't depend on the adventure's own.
  g().light_source = 1;
  keys.type("n\n");
  confirm_extinguish(g());
  EXPECT_EQ(g().object_phrase, "n");
  EXPECT_EQ(row(1), "Extinguish the lamp (Y/N):n");
}

}  // namespace
}  // namespace questor::testing
