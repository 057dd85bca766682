// Whole screens, row by row with their colours: the help screen and a first room display; and
// the start of a turn: the timed effects, the room display's own items and the debug line.
#include <gtest/gtest.h>

#include "case_names.h"
#include "loaded_game.h"
#include "questor/authoring/adventure_writer.h"
#include "questor/engine/turn_loop.h"
#include "test_host.h"

namespace questor::testing {
namespace {

// One expected row of a screen. The text is compared whole, so blanks inside it count and trailing
// ones must match what row_text gives.
struct Row {
  std::string text;
  int colour;  // of every character that is not a blank; -1 for an empty row, 0 not checked
};

// The rows from first_row on; every other row of the screen is empty.
void expect_screen(const TextScreen& screen, const std::vector<Row>& rows, int first_row = 1) {
  // Runs over the whole screen and not just the given rows, so that stray output above or below
  // them fails too. With first_row 10, row 9 gives i = -1 and falls back to the empty row, row 10
  // gives i = 0 and takes rows[0].
  for (int r = 1; r <= TextScreen::ROWS; ++r) {
    int i = r - first_row;
    Row want = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : Row{"", -1};
    EXPECT_EQ(screen.row_text(r), want.text) << "row " << r;
    // An empty text runs this loop zero times, so the -1 of an empty row is not compared with a
    // cell. Blanks are left out because their colour cannot be seen.
    for (std::size_t c = 0; c < want.text.size(); ++c)
      if (want.text[c] != ' ' && want.colour != 0) {
        EXPECT_EQ(screen.cell(r, static_cast<int>(c) + 1).colour, want.colour)
            << "row " << r << " column " << c + 1;
      }
  }
}

// Gives the first screen whose top row is exactly first_row, or null if there is none, so callers
// assert before they use it. The pointer goes into run.screens and is good only as long as the run
// lives.
const TextScreen* screen_starting(const GameRun& run, const std::string& first_row) {
  for (const TextScreen& s : run.screens)
    if (s.row_text(1) == first_row) return &s;
  return nullptr;
}

// The smallest world with something to show of each kind: a lit room 1, an artifact lying in it
// and a friendly monster standing in it. The expected rows below repeat these names and
// descriptions letter by letter, so a change here must be made there too.
Adventure one_room() {
  Adventure a;
  a.title = "One room";
  a.rooms = {Room{"Smithy", {}, 1, "Soot blackens every wall of the smithy."}};
  a.artifacts = {Artifact{"tongs", 2, ORDINARY, 2, 1, {}, "Long iron tongs."}};
  a.monsters = {
      Monster{.name = "smith", .room = 1, .reaction = FRIENDLY, .description = "A smith at her anvil."}};
  return a;
}

TEST(Screens, HelpScreen) {
  TempFolder folder;
  write_adventure(one_room(), folder.path());
  // The blank gets past the screen that comes before the first room display, and the rest is the
  // command. The second word shows that HELP is still recognised with something after it.
  GameRun run = run_game(folder.path(), " help me\nx");
  const TextScreen* help = screen_starting(run, "Movement Commands:");
  ASSERT_NE(help, nullptr);
  // Builds a row of words in zones of 14 columns, so words start at columns 1, 15, 29 and so on.
  // Each word but the last is padded to the end of its zone: "NORTH" grows to 14 characters and
  // "SOUTH" follows at column 15. The last stays bare, since the expected rows carry no trailing
  // blanks.
  auto zones = [](std::vector<std::string> words) {
    std::string row;
    for (std::size_t i = 0; i < words.size(); ++i) {
      row += words[i];
      if (i + 1 < words.size()) row.resize((i + 1) * 14, ' ');
    }
    return row;
  };
  expect_screen(*help, {{"Movement Commands:", 15},
                        {zones({"NORTH", "SOUTH", "EAST", "WEST", "UP", "DOWN"}), 12},
                        {zones({"NE", "NW", "SE", "SW", "FLEE"}), 12},
                        {"", -1},
                        {"Artifact Manipulation:", 15},
                        {zones({"CLOSE", "DRINK", "DROP", "EAT", "EXAMINE", "GET"}), 12},
                        {zones({"LIGHT", "OPEN", "PUT", "READ", "READY", "REMOVE"}), 12},
                        {zones({"USE", "WEAR"}), 12},
                        {"", -1},
                        {"Interactive:", 15},
                        {zones({"ATTACK", "BLAST", "FREE", "GIVE", "HEAL", "REQUEST"}), 12},
                        {"SMILE", 12},
                        {"", -1},
                        {"Miscellaneous:", 15},
                        {zones({"INVENTORY", "LOOK", "SAY", "SPEED", "POWER", "STATUS"}), 12},
                        {zones({"HINTS", "SAVE", "RESTORE", "QUIT", "QUIT HALL"}), 12},
                        {"", -1},
                        {"New commands: (None)", 0},
                        {"", -1},
                        {"", -1},
                        {"[MORE]", 3}});
  // Row 18 has two colours, which one Row cannot express; it therefore carries colour 0 above and
  // is checked here. "New commands: " takes 14 characters, so column 15 is the opening parenthesis
  // of "(None)".
  EXPECT_EQ(help->cell(18, 1).colour, 2);
  EXPECT_EQ(help->cell(18, 15).colour, 7);
}

TEST(Screens, HelpScreenWithSixDirections) {
  TempFolder folder;
  Adventure a = one_room();
  a.direction_count = 6;
  write_adventure(a, folder.path());
  GameRun run = run_game(folder.path(), " help\nx");
  const TextScreen* help = screen_starting(run, "Movement Commands:");
  ASSERT_NE(help, nullptr);
  // With six directions the four diagonal ones drop out of the list, and FLEE moves up to the
  // first zone of row 3.
  EXPECT_EQ(help->row_text(3), "FLEE");
}

TEST(Screens, FirstRoomDisplay) {
  TempFolder folder;
  write_adventure(one_room(), folder.path());
  GameRun run = run_game(folder.path(), " ");
  // An assertion and not an expectation, because the next statement indexes screen 1 and would
  // read past the end of a shorter list. The 15 rows given there fill rows 10 to 24.
  ASSERT_GE(run.screens.size(), 2u);
  // The game begins with the cursor on row 24, so the display scrolls up from the bottom.
  expect_screen(run.screens[1],
                {{"", -1},
                 {"Smithy", 12},
                 {"", -1},
                 {"Soot blackens every wall of the smithy.", 12},
                 {"", -1},
                 {"A smith at her anvil.", 12},
                 {"", -1},
                 {"smith is here.", 12},
                 {"", -1},
                 {"Long iron tongs.", 12},
                 {"", -1},
                 {"You see tongs.", 12},
                 {"", -1},
                 {"", -1},
                 {"Your command?->", 12}},
                10);
}

// ---- the start of a turn ----

// A dark cave with a burning lamp carried; a chest and two embedded gems for the listings.
Adventure lamp_cave(int16_t turns) {
  Adventure a;
  a.title = "Lamp";
  // The 0 makes the room dark, where one_room has a 1, so everything seen here depends on the
  // lamp. The order of the artifacts matters: the tests address the lamp as artifact 1 and the
  // chest as artifact 2.
  a.rooms = {Room{"Cave", {}, 0, "A damp cave."}};
  a.artifacts = {Artifact{"lamp", 5, LIGHT_SOURCE, 1, CARRIED, {turns}, "A tin lamp."},
                 Artifact{"chest", 5, CONTAINER, 10, 1, {0, 0, 0, 5}, "A wooden chest."},
                 Artifact{"opal", 50, ORDINARY, 1, embedded_in(1), {5}, "An opal."},
                 Artifact{"jet", 50, ORDINARY, 1, embedded_in(1), {}, "A bead of jet."}};
  return a;
}

// Puts the game where a turn is about to begin, with the lamp lit, and leaves the call under test
// to each case. Nothing typed is needed for this, as the state is written straight into the game.
class TurnStart : public LoadedGame {
 protected:
  // Can be called again within one test: it loads a fresh game and clears the console, so rows()
  // then holds only what came after. A failed load leaves this function but not the test that
  // called it, because ASSERT_TRUE only returns from the function it stands in.
  void start(int16_t turns) {
    ASSERT_TRUE(load(lamp_cave(turns)));
    console_clear(g());
    console_set_colour(g(), 3);
    g().output_lines = 1;
    g().current_room = 1;
    g().light_source = 1;
    g().room_lit = 1;
  }
  // The counter of the lamp itself, whatever artifact light_source points to. The debug line test
  // relies on that when it makes the chest the light.
  Int16& turns() { return g().artifacts(1).fields[ArtifactField::LIGHT_TURNS]; }
};

struct BurnCase {
  int16_t turns_before, turns_after;
  std::string line;  // "" when nothing is printed
  friend void PrintTo(const BurnCase& c, std::ostream* os) { *os << c.turns_before << " turns"; }
};

class BurnTest : public TurnStart, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurnTest, LowersTheTurnsAndWarns) {
  const BurnCase& c = GetParam();
  start(c.turns_before);
  g().artifact_index = 1;
  // A marker that shows whether the call touched the suffix at all.
  g().message_suffix = "kept";
  // In none of these cases does the light go out; the last turn, from 1 to 0, is tested through
  // next_turn below.
  EXPECT_FALSE(burn_light_source(g()));
  EXPECT_EQ(turns(), c.turns_after);
  // An empty screen gives no rows at all, so silence is expected as an empty list and not as a
  // list with one empty string.
  EXPECT_EQ(rows(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
  if (!c.line.empty()) {
    EXPECT_EQ(colour(1), 2);
  }
  // The suffix is overwritten whenever a light that stays lit burns down.
  if (c.turns_before == -1)
    EXPECT_EQ(g().message_suffix, "kept");
  else
    EXPECT_NE(g().message_suffix, "kept");
}

// Pairs of cases on both sides of each limit. Starting from 21 turns nothing is said, from 20 down
// to 11 the lamp grows dim, and from 10 on it is almost out; the count before the burn decides. A
// count of -1 stays as it is and gives no warning. The names go through name_of_number because a
// test name cannot hold a minus sign.
INSTANTIATE_TEST_SUITE_P(
    Turns, BurnTest,
    ::testing::Values(BurnCase{.turns_before = 20, .turns_after = 19, .line = "The lamp grows dim!"},
                      BurnCase{.turns_before = 11, .turns_after = 10, .line = "The lamp grows dim!"},
                      BurnCase{.turns_before = 10, .turns_after = 9, .line = "The lamp is almost out!"},
                      BurnCase{.turns_before = 2, .turns_after = 1, .line = "The lamp is almost out!"},
                      BurnCase{.turns_before = 21, .turns_after = 20, .line = ""},
                      BurnCase{.turns_before = -1, .turns_after = -1, .line = ""}),
    [](const auto& info) { return "turns_" + name_of_number(info.param.turns_before); });

TEST_F(TurnStart, LightGoingOutStartsTheTurnAgainInTheDark) {
  // One turn is left, so this turn's burn takes it to 0. The room must then be shown as dark
  // within the same call, before the prompt.
  start(1);
  EXPECT_THROW(next_turn(g()), ProgramEnd);  // at the prompt, with no key typed
  EXPECT_EQ(rows(), (std::vector<std::string>{"", "The lamp goes out.", "", "", "It's too dark to see.", "",
                                              "Your command?->"}));
  EXPECT_EQ(colour(2), 2);
  EXPECT_EQ(colour(5), 8);
  EXPECT_EQ(colour(7), 12);
  EXPECT_EQ(g().light_source, 0);
  EXPECT_EQ(g().room_lit, 0);
  EXPECT_EQ(turns(), 0);
  // The dark room is not marked visited.
  EXPECT_EQ(g().rooms(1).fields[RoomField::VISITED], 0);
}

TEST_F(TurnStart, SpeedSpellExpiresHalvingTheAgilityToEven) {
  // The pairs tell rounding to even from other ways of halving: 15 gives 7.5 and becomes 8, while
  // 13 gives 6.5 and becomes 6 and 5 gives 2.5 and becomes 2. Cutting off would turn 15 into 7,
  // and rounding halves up would turn 13 into 7.
  for (auto [before, after] : {std::pair<Int16, Int16>{15, 8}, {13, 6}, {5, 2}}) {
    start(-1);
    g().speed_turns = 1;
    g().monsters(0).fields[MonsterField::AGILITY] = before;
    expire_speed_spell(g());
    EXPECT_EQ(g().monsters(0).fields[MonsterField::AGILITY], after);
    EXPECT_EQ(g().speed_turns, 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Your speed spell has expired!"}));
  }
  // With two turns left the spell has not run out yet, so the agility must stay whole.
  g().speed_turns = 2;
  g().monsters(0).fields[MonsterField::AGILITY] = 20;
  expire_speed_spell(g());
  EXPECT_EQ(g().monsters(0).fields[MonsterField::AGILITY], 20);
}

TEST_F(TurnStart, SpellAbilitiesRecoverTowardsTheirBase) {
  start(-1);
  // Blast 10 of 15, heal 4 of 50, speed 25 of 40, power 30 above its base of 20.
  for (auto [s, current, base] : {std::tuple{1, 10, 15}, {2, 4, 50}, {3, 25, 40}, {4, 30, 20}}) {
    g().spell_ability(s) = static_cast<Int16>(current);
    // Current abilities are in places 1 to 4 and the base of each lies four places higher: spell 2
    // is at 2, its base at 6.
    g().spell_ability(s + 4) = static_cast<Int16>(base);
  }
  std::vector<std::vector<Int16>> seen;
  // Five turns bring blast and speed to their base; the sixth shows that they stop there.
  for (int turn = 0; turn < 6; ++turn) {
    recover_spell_abilities(g());
    seen.push_back({g().spell_ability(1), g().spell_ability(2), g().spell_ability(3), g().spell_ability(4)});
  }
  // The figures agree with growth by a tenth, rounded and held at the base: 25 gives 27.5 and
  // becomes 28, and 37 gives 40.7 but stops at 40. Heal stays at 4 because 4.4 rounds back to 4.
  // Power starts above its base and drops to 20 at once.
  EXPECT_EQ(seen, (std::vector<std::vector<Int16>>{{11, 4, 28, 20},
                                                   {12, 4, 31, 20},
                                                   {13, 4, 34, 20},
                                                   {14, 4, 37, 20},
                                                   {15, 4, 40, 20},
                                                   {15, 4, 40, 20}}));
}

TEST_F(TurnStart, OwnItemsHaveNoDescriptionAndClosedContainersNoContents) {
  start(-1);
  // The first number after the adventure's own artifacts, which here belongs to the short sword.
  // Its listing has a wording of its own and no description before it.
  Real sword = g().adventure_artifact_count + 1;
  g().artifacts(sword).location() = 1;
  // Read before the room is shown, to prove below that the display leaves the mark of such an item
  // alone.
  Int16 seen = g().artifacts(sword).fields[ArtifactField::SEEN];
  describe_room(g());
  EXPECT_EQ(rows(), (std::vector<std::string>{"Cave", "", "A damp cave.", "", "A wooden chest.", "",
                                              "You see chest.", "", "Your short sword is here."}));
  EXPECT_EQ(g().console.snapshot().cursor_row(), 12);  // two empty lines, then the prompt
  EXPECT_EQ(g().artifacts(sword).fields[ArtifactField::SEEN], seen);
}

struct GroupCase {
  int16_t count;
  std::string line;
  friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.count << " in the group"; }
};

class GroupListingTest : public LoadedGame, public ::testing::WithParamInterface<GroupCase> {};

// A group of two or more is listed by its count; one (or a count below it) by the name alone.
TEST_P(GroupListingTest, ListsTheMonsterByItsGroupCount) {
  ASSERT_TRUE(load(one_room()));
  console_clear(g());
  g().current_room = 1;
  // Marked as seen, so that the description is skipped and the listing is the only line on the
  // screen.
  g().monsters(1).fields[MonsterField::SEEN] = 1;
  g().monsters(1).fields[MonsterField::COUNT] = GetParam().count;
  list_room_monsters(g());
  EXPECT_EQ(rows(), std::vector<std::string>{GetParam().line});
}

INSTANTIATE_TEST_SUITE_P(Counts, GroupListingTest,
                         ::testing::Values(GroupCase{.count = 3, .line = "3 smiths are here."},
                                           GroupCase{.count = 2, .line = "2 smiths are here."},
                                           GroupCase{.count = 1, .line = "smith is here."},
                                           GroupCase{.count = 0, .line = "smith is here."}),
                         [](const auto& info) { return "count_" + name_of_number(info.param.count); });

TEST_F(TurnStart, DebugLineNamesTheEmbeddedArtifactsAndKeepsTheLightBurning) {
  start(30);
  g().debug_view = 1;
  // The light is artifact 2 here; artifact 1 as the light is not topped up.
  g().artifacts(2).fields[ArtifactField::LIGHT_TURNS] = 7;
  // The burning light gains a turn from the debug line, 7 becoming 8, which makes up for the one a
  // turn burns. The field is read by artifact number, so the chest serves as a light here although
  // it is a container.
  g().light_source = 2;
  show_room_number(g());
  EXPECT_EQ(rows(), (std::vector<std::string>{"(Room 1)   opal   jet"}));
  EXPECT_EQ(colour(1), 8);
  // The line is printed in colour 8, but the colour left for later output is 12.
  EXPECT_EQ(g().console.snapshot().colour(), 12);
  EXPECT_EQ(g().artifacts(2).fields[ArtifactField::LIGHT_TURNS], 8);
  g().light_source = 1;
  show_room_number(g());
  EXPECT_EQ(turns(), 30);
}

}  // namespace
}  // namespace questor::testing
