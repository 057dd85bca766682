// The inventory of the player and of monsters with its tags and container contents, the status
// screen row by row with its colours, and say with its two hidden switches.
#include "questor/engine/inventory_status_say.h"

#include <gtest/gtest.h>

#include "loaded_game.h"
#include "questor/engine/command.h"
#include "questor/platform/runtime_error.h"

namespace questor::testing {
namespace {

using enum Command;

// Fills with blanks up to the width and never cuts; a longer text comes back unchanged. Nested
// calls place the parts of a row: what follows padded_to(text, 40) starts in column 41.
std::string padded_to(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

class InventoryStatusSayTest : public LoadedGame {
 protected:
  // Both ends are included, so rows(1, 17) gives seventeen texts. Expected lists end with empty
  // strings to show that nothing more was printed there.
  std::vector<std::string> rows(int from, int to) {
    std::vector<std::string> out;
    for (int r = from; r <= to; ++r) out.push_back(row(r));
    return out;
  }
  // Colour 3 is set as the starting colour, and the colour checks below measure against it: text
  // that no handler recolours must still be 3.
  void start(const Adventure& a) {
    ASSERT_TRUE(load(a));
    g().output_lines = 1;
    console_set_colour(g(), 3);
  }
  // Calls a handler directly, without the parser, so the fields the parser would fill are set
  // here. The object and the typed line are separate arguments because say looks at both; the
  // other handlers are run with an empty typed line.
  Next run(Next (*handler)(Game&), Command command, std::string object, std::string typed = "") {
    g().command_number = number_of(command);
    g().object_phrase = std::move(object);
    g().input_line = std::move(typed);
    // A test may run several commands on one game. The match results and record 0 are cleared so
    // that a handler cannot find its object through what the command before it left behind.
    g().artifact_index = g().monster_index = g().match_count = 0;
    g().artifacts(0) = ArtifactRecord{};
    return handler(g());
  }
};

// ---- inventory ----

// The player wears a cloak and carries a sword (ready), a lamp (burning), an open chest with a coin
// and a closed box; the neutral troll carries a dagger and wears its ready spiked gauntlet.
Adventure den() {
  Adventure a;
  a.title = "The Den";
  a.rooms = {Room{"Den", exits_of({.north = 2}), 1, "Bones on the floor."},
             Room{"Burrow", exits_of({.south = 1}), 0, "Pitch dark."}};
  // An artifact's number is its place in this list, counted from 1, and other entries refer to it:
  // inside(3) puts the coin in the chest, and the troll's weapon 8 is the gauntlet. Inserting an
  // entry in the middle means changing those numbers and the ones set in SetUp.
  a.artifacts = {
      Artifact{"sword", 20, WEAPON, 3, CARRIED, {0, SWORD, 1, 8}},
      Artifact{"lamp", 5, LIGHT_SOURCE, 1, CARRIED, {100}},
      Artifact{"chest", 5, CONTAINER, 4, CARRIED, {0, 1, 1, 5}},
      Artifact{"coin", 1, ORDINARY, 1, inside(3)},
      Artifact{"box", 5, CONTAINER, 2, CARRIED, {0, 0, 0, 5}},
      Artifact{"cloak", 5, WEARABLE, 2, WORN},
      Artifact{"dagger", 5, WEAPON, 1, carried_by(1), {0, SWORD, 1, 4}},
      Artifact{"spiked gauntlet", 5, WEAPON, 1, worn_by(1), {0, CLUB, 1, 6}},
  };
  // Monsters are numbered from 1 in the same way, so carried_by(1) and worn_by(1) mean the troll.
  // There is one monster for each reaction, and the bat stands in the other room so that it can be
  // asked for in vain.
  a.monsters = {Monster{.name = "troll", .room = 1, .weapon = 8, .reaction = NEUTRAL},
                Monster{.name = "elf", .room = 1, .reaction = FRIENDLY},
                Monster{.name = "bat", .room = 2, .reaction = HOSTILE}};
  Character hero = default_character();
  // The default character brings weapons of its own; they would appear in the inventory after the
  // listed artifacts and shift the rows the tests expect.
  hero.weapons = {};
  hero.gold = 250;
  a.character = hero;
  return a;
}

class InventoryTest : public InventoryStatusSayTest {
 protected:
  void SetUp() override {
    start(den());
    // These are set after loading. Monster 0 is the player, whose ready weapon becomes artifact 1,
    // the sword, and the light source becomes artifact 2, the lamp. Without them neither "[Ready
    // Weapon]" nor "(Providing light)" would be shown.
    g().monsters(0).fields[MonsterField::WEAPON] = 1;
    g().light_source = 2;
    g().room_lit = 1;
  }
};

TEST_F(InventoryTest, ThePlayersWornAndCarriedThingsWithTagsContentsAndGold) {
  EXPECT_EQ(run(verb_inventory, INVENTORY, ""), Next::monsters_turn);
  // What is worn comes first under its own heading, then what is carried. The coin appears only
  // below the open chest that holds it, not as an item of its own, and the closed box shows a note
  // instead of contents.
  EXPECT_EQ(rows(1, 17),
            (std::vector<std::string>{"Hero is wearing:", "", " Cloak", "", "Hero is carrying:", "",
                                      " Sword    [Ready Weapon]", " Lamp    (Providing light)", " Chest",
                                      "(This contains:)", " --- Coin", "", " Box      (Closed)",
                                      "250 gold pieces", "", "Hero is in perfect health.", ""}));
  EXPECT_EQ(colour(7, 2), 3);
  // The tag starts in column 11: a blank, the five letters of "Sword" and four more blanks come
  // before it. For the shorter "Lamp" it is column 10.
  EXPECT_EQ(colour(7, 11), 2) << "the tags are green";
  EXPECT_EQ(colour(8, 10), 2);
  EXPECT_EQ(colour(13, 11), 3) << "the closed note is not a tag";
  EXPECT_EQ(colour(14, 1), 3);
}

TEST_F(InventoryTest, TheInventoryIsSeenInTheDarkToo) {
  // The player is moved by assignment, without entering the room, so the lit flag has to be
  // changed along with it.
  g().current_room = 2;
  g().room_lit = 0;
  EXPECT_EQ(run(verb_inventory, INVENTORY, ""), Next::monsters_turn);
  EXPECT_EQ(row(5), "Hero is carrying:");
}

TEST_F(InventoryTest, ANeutralMonsterOnlyShowsItsReaction) {
  // The troll does carry things, but a neutral monster does not show them; one line gives its
  // reaction. The command still costs a turn.
  EXPECT_EQ(run(verb_inventory, INVENTORY, "troll"), Next::monsters_turn);
  EXPECT_EQ(rows(1, 2), (std::vector<std::string>{"troll ignores you.", ""}));
}

TEST_F(InventoryTest, TheDebugViewListsAnyMonstersThingsWithoutGold) {
  g().debug_view = 1;
  EXPECT_EQ(run(verb_inventory, INVENTORY, "troll"), Next::monsters_turn);
  // Unlike the player's list there is no separate heading for worn things: the gauntlet stands
  // among the rest with both of its tags, the worn one first. No gold row comes before the health
  // line.
  EXPECT_EQ(rows(1, 8), (std::vector<std::string>{"", "troll is carrying:", "", " Dagger",
                                                  " Spiked gauntlet    (Being worn)[Ready Weapon]", "",
                                                  "troll is in perfect health.", ""}));
  // The two searches leave their locations behind, one for what monster 1 carries and one for what
  // it wears, which shows that both were made for the troll.
  EXPECT_EQ(g().search_location, carried_by(1));
  EXPECT_EQ(g().search_location_room, worn_by(1));
}

TEST_F(InventoryTest, AFriendShowsWhatItHasEvenNothing) {
  EXPECT_EQ(run(verb_inventory, INVENTORY, "elf"), Next::monsters_turn);
  // The elf owns nothing, and as a friend it is still listed with heading, "(Nothing)" and health
  // line rather than being passed over.
  EXPECT_EQ(rows(1, 7), (std::vector<std::string>{"", "elf is carrying:", "", " (Nothing)", "",
                                                  "elf is in perfect health.", ""}));
}

TEST_F(InventoryTest, AMonsterNotHereIsRefused) {
  // The bat exists but is in room 2, so it counts as absent. A refusal gives the turn back: the
  // result is next_turn and not monsters_turn.
  EXPECT_EQ(run(verb_inventory, INVENTORY, "bat"), Next::next_turn);
  EXPECT_EQ(row(1), "Nobody here by that name!");
}

TEST_F(InventoryTest, AMonstersInventoryInTheDarkEndsSilently) {
  g().room_lit = 0;
  EXPECT_EQ(run(verb_inventory, INVENTORY, "elf"), Next::next_turn);
  EXPECT_EQ(row(1), "");
  // The cursor has not moved from row 1, so not even an empty line was printed. This differs from
  // the player's own inventory, which works in the dark.
  EXPECT_EQ(g().console.snapshot().cursor_row(), 1);
}

// Uses the base fixture, not InventoryTest, because it loads a changed den of its own and must not
// have the sword and lamp set up for it.
TEST_F(InventoryStatusSayTest, ThePlayerWithNothingAtAll) {
  Adventure a = den();
  a.artifacts.clear();
  a.character->gold = 0;
  start(a);
  EXPECT_EQ(run(verb_inventory, INVENTORY, ""), Next::monsters_turn);
  // With nothing worn the wearing heading is left out altogether, while the carrying heading stays
  // and is followed by "(Nothing)". The gold row is printed even for 0.
  EXPECT_EQ(rows(1, 8), (std::vector<std::string>{"", "Hero is carrying:", "", " (Nothing)", "0 gold pieces",
                                                  "", "Hero is in perfect health.", ""}));
}

// ---- the status screen ----

Adventure status_adventure(Character hero) {
  // A single room with no listed artifacts and no monsters, so what the status screen shows comes
  // from the character passed in and from fields a test changes afterwards.
  Adventure a;
  a.title = "Mirror Hall";
  a.rooms = {Room{"Mirror hall", {}, 1, "Mirrors everywhere."}};
  a.character = std::move(hero);
  return a;
}

Character brunhild() {
  Character hero;
  hero.name = "Brunhild the Bold";
  hero.sex = 1;
  hero.hardiness = 20;
  hero.agility = 14;
  hero.charisma = 15;
  // The spells are in the order of the screen: Blast, Heal, Speed, Power. The weapon abilities
  // below follow the order Axe, Missile, Club, Spear, Sword. All five differ and one is negative,
  // so two exchanged rows or a lost sign would be noticed.
  hero.spell_ability = {75, 100, 50, 0};
  hero.weapon_ability = {5, -10, 20, 15, 35};
  hero.armour_expertise = 25;
  hero.gold = 1234;
  hero.bank_gold = 5000;
  hero.armour_code = 5;  // chain armor and a shield
  return hero;
}

class StatusScreenTest : public InventoryStatusSayTest {
 protected:
  // The screen while the status waits for its key: no key is typed, so the program ends there.
  TextScreen status_screen() {
    // The picture has to be taken this way: once a key is given, verb_status clears the screen and
    // there is nothing left to compare. The exception leaves the game usable, so a test may change
    // a field and call this again for a fresh picture.
    EXPECT_THROW(verb_status(g()), ProgramEnd);
    return g().console.snapshot();
  }
};

TEST_F(StatusScreenTest, TheWholeScreenRowByRowWithItsColours) {
  start(status_adventure(brunhild()));
  // This line must be gone afterwards; it shows that the status starts on a cleared screen and
  // does not write below old text.
  console_print(g(), "left over from the last turn", true);
  // Three values are moved away from their normal state to bring out their colours: damage above
  // 0, Blast at 60 below its base of 75, and agility at 28, twice the 14 of the character, with
  // the speed spell running.
  g().monsters(0).fields[MonsterField::DAMAGE] = 4;
  g().spell_ability(1) = 60;
  g().speed_turns = 5;
  g().monsters(0).fields[MonsterField::AGILITY] = 28;
  TextScreen screen = status_screen();
  // The padded widths fix the columns: "Armor Expertise" starts in column 40, "Gold" in column 24
  // and "In bank" in column 55. The blanks at the end of "shield " and "1234 " are part of the
  // printed text.
  std::string armour_row = padded_to("Armor: Chain armor and shield ", 39) + "Armor Expertise: 25%";
  std::string gold_row = padded_to(padded_to(" Sword.... 35%", 23) + "Gold: 1234 ", 54) + "In bank: 5000";
  std::vector<std::string> want = {
      padded_to(padded_to("BRUNHILD THE BOLD", 40) + "Sex: Female", 53) + "Damage Taken: 4/20",
      "",
      padded_to("Hardiness: 20", 19) + "Agility: 28      Charisma: 15 (+10% Likeability Bonus)",
      "",
      padded_to("Weapon Abilities:", 40) + "Spell Abilities:",
      padded_to(" Axe...... 5%", 41) + "Blast....60% / 75%",
      padded_to(" Missile..-10%", 41) + "Heal....100% / 100%",
      padded_to(" Club..... 20%", 41) + "Speed....50% / 50%",
      padded_to(" Spear.... 15%", 41) + "Power.....0% / 0%",
      gold_row,
      "",
      armour_row,
      "",
      "Weight carried: 30/200 Gronds (One Grond = Ten DOS)"};
  for (int r = 1; r <= 25; ++r) {
    // Rows 1 to 14 come from the list, row 23 holds the pause prompt, and all others must be
    // empty, so stray output anywhere on the screen fails.
    std::string expected = r <= 14 ? want[static_cast<std::size_t>(r - 1)] : r == 23 ? "[MORE]" : "";
    EXPECT_EQ(screen.row_text(r), expected) << "row " << r;
  }
  struct Cell {
    int row, column, colour;
  };
  // The cells lie on both sides of each colour change. In row 1 "Damage Taken: " fills columns 54
  // to 67, so the 4 stands in column 68 in green and the slash after it is back in cyan. In row 6
  // the green runs from 51 to 53, over "60%" alone. Colour 11 marks the name and the hastened
  // agility.
  for (Cell c : {Cell{.row = 1, .column = 1, .colour = 11},  Cell{.row = 1, .column = 17, .colour = 11},
                 Cell{.row = 1, .column = 41, .colour = 3},  Cell{.row = 1, .column = 54, .colour = 3},
                 Cell{.row = 1, .column = 68, .colour = 2},  Cell{.row = 1, .column = 69, .colour = 3},
                 Cell{.row = 3, .column = 1, .colour = 3},   Cell{.row = 3, .column = 20, .colour = 3},
                 Cell{.row = 3, .column = 29, .colour = 11}, Cell{.row = 3, .column = 37, .colour = 3},
                 Cell{.row = 6, .column = 2, .colour = 3},   Cell{.row = 6, .column = 42, .colour = 3},
                 Cell{.row = 6, .column = 50, .colour = 3},  Cell{.row = 6, .column = 51, .colour = 2},
                 Cell{.row = 6, .column = 53, .colour = 2},  Cell{.row = 6, .column = 54, .colour = 3},
                 Cell{.row = 6, .column = 58, .colour = 3},  Cell{.row = 7, .column = 51, .colour = 3},
                 Cell{.row = 7, .column = 54, .colour = 3},  Cell{.row = 10, .column = 24, .colour = 3},
                 Cell{.row = 12, .column = 1, .colour = 3},  Cell{.row = 14, .column = 1, .colour = 3},
                 Cell{.row = 23, .column = 1, .colour = 3}})
    EXPECT_EQ(screen.cell(c.row, c.column).colour, c.colour) << "row " << c.row << " column " << c.column;
}

TEST_F(StatusScreenTest, UnhurtAndUnhastedShowsInCyan) {
  start(status_adventure(brunhild()));
  TextScreen screen = status_screen();
  // String positions count from 0 and screen columns from 1, so position 53 is column 54, and
  // position 19 in row 3 is column 20.
  EXPECT_EQ(screen.row_text(1).substr(53), "Damage Taken: 0/20");
  EXPECT_EQ(screen.cell(1, 68).colour, 3);
  EXPECT_EQ(screen.cell(3, 29).colour, 3);
  EXPECT_EQ(screen.row_text(3).substr(19, 17), "Agility: 14      ");
  EXPECT_EQ(screen.cell(6, 52).colour, 3);
}

// The spell column: the dots and the current ability fill six characters, the ability right after
// the dots; the ability and its "%" are green while below the base of 75.
struct SpellColumnCase {
  std::string label;
  // Only the current ability varies; the base stays at the 75 that brunhild gives, which is the
  // second number in each text.
  Int16 current;
  std::string text, colours;  // row 6 from column 42, and the colour of each of its cells
};

// GoogleTest looks for this function when it prints the parameter of a failing case. With it the
// label is shown instead of the raw bytes of the struct.
void PrintTo(const SpellColumnCase& c, std::ostream* os) {
  *os << c.label;
}

class SpellColumnTest : public StatusScreenTest, public ::testing::WithParamInterface<SpellColumnCase> {};

TEST_P(SpellColumnTest, BlastRow) {
  const SpellColumnCase& c = GetParam();
  start(status_adventure(brunhild()));
  // Set after loading, so that it changes the current ability and leaves the base alone.
  g().spell_ability(1) = c.current;
  TextScreen screen = status_screen();
  EXPECT_EQ(screen.row_text(6).substr(41), c.text);
  std::string colours;
  // Each cell's colour becomes one hexadecimal digit, so colours of 10 and more still take one
  // character and the result lines up with the text. For 33 that is nine 3s for "Blast....", three
  // 2s for "33%" and six 3s for the rest.
  for (int column = 42; column < 42 + static_cast<int>(c.text.size()); ++column)
    colours += "0123456789abcdef"[screen.cell(6, column).colour];
  EXPECT_EQ(colours, c.colours);
}

// More digits mean fewer dots: 5 has five dots, 33 four and 100 three. An ability equal to the
// base is not below it and stays cyan, and 120 is shown as it is, without a limit at 100.
INSTANTIATE_TEST_SUITE_P(Cases, SpellColumnTest,
                         ::testing::Values(SpellColumnCase{.label = "one_digit",
                                                           .current = 5,
                                                           .text = "Blast.....5% / 75%",
                                                           .colours = "333333333322333333"},
                                           SpellColumnCase{.label = "two_digits_below_base",
                                                           .current = 33,
                                                           .text = "Blast....33% / 75%",
                                                           .colours = "333333333222333333"},
                                           SpellColumnCase{.label = "at_base",
                                                           .current = 75,
                                                           .text = "Blast....75% / 75%",
                                                           .colours = "333333333333333333"},
                                           SpellColumnCase{.label = "three_digits",
                                                           .current = 100,
                                                           .text = "Blast...100% / 75%",
                                                           .colours = "333333333333333333"},
                                           SpellColumnCase{.label = "above_a_hundred",
                                                           .current = 120,
                                                           .text = "Blast...120% / 75%",
                                                           .colours = "333333333333333333"}),
                         [](const auto& info) { return info.param.label; });

// One changed character and the one row it affects; the remaining rows are covered by the test of
// the whole screen.
struct StatusCase {
  std::string label;
  Character hero;
  int row;
  std::string text;
};

// Takes the character by value and returns the changed copy, so a case can state only what differs
// from brunhild. The change is a plain function pointer, which means the lambdas passed here
// cannot capture anything.
Character with(Character hero, void (*change)(Character&)) {
  change(hero);
  return hero;
}

class StatusScreenRowTest : public StatusScreenTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusScreenRowTest, Row) {
  const StatusCase& c = GetParam();
  start(status_adventure(c.hero));
  EXPECT_EQ(status_screen().row_text(c.row), c.text);
}

// Armour codes 1 and 5 include the shield, 8 is armour alone and 0 is none. The long name has 39
// characters and keeps 38, so the sex column stays in place. The charisma bonus fits twice the
// distance from 10: 5 gives -10, 10 gives +0 and 15 gives +10, but 30 would give 40 and stops at
// 28. A negative bonus shows its own sign in place of the plus.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusScreenRowTest,
    ::testing::Values(
        StatusCase{.label = "no_armour",
                   .hero = with(brunhild(), [](Character& h) { h.armour_code = 0; }),
                   .row = 12,
                   .text = padded_to("Armor: (none) ", 39) + "Armor Expertise: 25%"},
        StatusCase{.label = "shield_only",
                   .hero = with(brunhild(), [](Character& h) { h.armour_code = 1; }),
                   .row = 12,
                   .text = padded_to("Armor: Shield ", 39) + "Armor Expertise: 25%"},
        StatusCase{.label = "armour_only",
                   .hero = with(brunhild(), [](Character& h) { h.armour_code = 8; }),
                   .row = 12,
                   .text = padded_to("Armor: Magic armor ", 39) + "Armor Expertise: 25%"},
        StatusCase{
            .label = "long_name_is_cut_and_the_row_keeps_its_columns",
            .hero = with(brunhild(),
                         [](Character& h) { h.name = "Wilhelmina Featherstonehaugh-Cholmondel"; }),
            .row = 1,
            .text = padded_to(padded_to("WILHELMINA FEATHERSTONEHAUGH-CHOLMONDE", 40) + "Sex: Female", 53) +
                    "Damage Taken: 0/20"},
        StatusCase{
            .label = "male",
            .hero = with(brunhild(), [](Character& h) { h.sex = 0; }),
            .row = 1,
            .text = padded_to(padded_to("BRUNHILD THE BOLD", 40) + "Sex: Male", 53) + "Damage Taken: 0/20"},
        StatusCase{
            .label = "low_charisma_has_no_plus",
            .hero = with(brunhild(), [](Character& h) { h.charisma = 5; }),
            .row = 3,
            .text = padded_to("Hardiness: 20", 19) + "Agility: 14      Charisma: 5 (-10% Likeability Bonus)"},
        StatusCase{
            .label = "plain_charisma_shows_plus_nought",
            .hero = with(brunhild(), [](Character& h) { h.charisma = 10; }),
            .row = 3,
            .text = padded_to("Hardiness: 20", 19) + "Agility: 14      Charisma: 10 (+0% Likeability Bonus)"},
        StatusCase{.label = "charisma_bonus_stops_at_28",
                   .hero = with(brunhild(), [](Character& h) { h.charisma = 30; }),
                   .row = 3,
                   .text = padded_to("Hardiness: 20", 19) +
                           "Agility: 14      Charisma: 30 (+28% Likeability Bonus)"}),
    [](const auto& info) { return info.param.label; });

TEST_F(StatusScreenTest, AnArmourTextOf39OrMoreIsFollowedDirectly) {
  start(status_adventure(brunhild()));
  g().artifacts(g().armour_artifact).name = "hauberk of the deep";  // 7 + 19 + 5 + 6 + 1 = 38 characters
  EXPECT_EQ(status_screen().row_text(12), "Armor: Hauberk of the deep and shield  Armor Expertise: 25%");
  // One letter more makes 39 characters, the last of them a blank, so no filling is needed and the
  // expertise still starts in column 40. The third name brings the text to 41 characters, and the
  // expertise moves right to column 42 instead of overwriting it.
  g().artifacts(g().armour_artifact).name = "hauberk of the deeps";
  EXPECT_EQ(status_screen().row_text(12), "Armor: Hauberk of the deeps and shield Armor Expertise: 25%");
  g().artifacts(g().armour_artifact).name = "hauberk of the deepest";
  EXPECT_EQ(status_screen().row_text(12), "Armor: Hauberk of the deepest and shield Armor Expertise: 25%");
}

TEST_F(StatusScreenTest, TheDebugViewAddsTheArmourFactorRow) {
  start(status_adventure(brunhild()));
  g().debug_view = 1;
  // Chain armor (4) and a shield (1): -5 - 20 = -25, which 25% expertise makes up for.
  EXPECT_EQ(status_screen().row_text(13), padded_to("", 42) + "Armor Factor: -25  Result = 0");
  // Now only 10 of the 25 are made up for, which leaves -15. The row takes the place of the empty
  // row 13, so the weight stays in row 14.
  g().armour_expertise = 10;
  TextScreen screen = status_screen();
  EXPECT_EQ(screen.row_text(13), padded_to("", 42) + "Armor Factor: -25  Result =-15");
  EXPECT_EQ(screen.row_text(14), "Weight carried: 30/200 Gronds (One Grond = Ten DOS)");
}

TEST_F(StatusScreenTest, AfterTheKeyTheScreenIsClearedAndNoTimePasses) {
  start(status_adventure(brunhild()));
  // One key ends the pause. Because it is there, verb_status returns normally and does not end in
  // ProgramEnd as in status_screen.
  keys.type("a");
  EXPECT_EQ(verb_status(g()), Next::next_turn);
  TextScreen screen = g().console.snapshot();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(screen.row_text(r), "") << "row " << r;
  EXPECT_EQ(screen.cursor_row(), 24);
  // The line count starts again from 0 with the cleared screen, although start had set it to 1.
  EXPECT_EQ(g().output_lines, 0);
}

// ---- say ----

struct SayCase {
  std::string label;
  std::string typed;   // input_line: the text after the command word, as typed
  std::string phrase;  // object_phrase: the same in lower case
  std::vector<std::string> rows;
  Next next;
  // The expected debug_view after the command; together with clearing_after it shows that a phrase
  // moves its own switch and leaves the other one as it was.
  float debug_after;
  int16_t clearing_after;
};

class SayCommandTest : public InventoryStatusSayTest, public ::testing::WithParamInterface<SayCase> {};

TEST_P(SayCommandTest, SaysItOrSwitches) {
  const SayCase& c = GetParam();
  start(status_adventure(default_character()));
  EXPECT_EQ(run(verb_say, SAY, c.phrase, c.typed), c.next);
  std::vector<std::string> want = c.rows;
  // One more empty row is demanded after the expected ones, so a further message directly below
  // them would fail the case.
  want.push_back("");
  EXPECT_EQ(rows(1, static_cast<int>(want.size())), want);
  EXPECT_EQ(g().debug_view, c.debug_after);
  EXPECT_EQ(g().option_flag(4), c.clearing_after);
}

// Seven groups of ten letters, each with its blank, and four letters more make 81 characters. Cut
// to 70 it keeps six groups and "ijkl"; the blanks count too.
const std::string LONG_SPEECH =
    "abcdefghij klmnopqrst uvwxyzabcd efghijklmn opqrstuvwx yzabcdefgh ijklmnopqr stuv";

// The two switches are compared in different ways. The code word must be the whole typed line in
// capitals, so "glim" and "GLIM NOW" are merely spoken. The clearing phrase works in either case,
// since it is matched in its lower-case form. A switch returns next_turn, ordinary speech lets the
// monsters move. The clearing phrase is also spoken aloud before its message; the code word is
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SayCommandTest,
    ::testing::Values(SayCase{.label = "ordinary",
                              .typed = "Hello There",
                              .phrase = "hello there",
                              .rows = {"Okay, \"Hello there\".", ""},
                              .next = Next::monsters_turn,
                              .debug_after = 0,
                              .clearing_after = 0},
                      SayCase{.label = "code_word",
                              .typed = "GLIM",
                              .phrase = "glim",
                              .rows = {"(GLIM = SPOT)", ""},
                              .next = Next::next_turn,
                              .debug_after = 1,
                              .clearing_after = 0},
                      SayCase{.label = "code_word_in_lower_case_is_only_said",
                              .typed = "glim",
                              .phrase = "glim",
                              .rows = {"Okay, \"Glim\".", ""},
                              .next = Next::monsters_turn,
                              .debug_after = 0,
                              .clearing_after = 0},
                      SayCase{.label = "code_word_with_more_is_only_said",
                              .typed = "GLIM NOW",
                              .phrase = "glim now",
                              .rows = {"Okay, \"Glim now\".", ""},
                              .next = Next::monsters_turn,
                              .debug_after = 0,
                              .clearing_after = 0},
                      SayCase{.label = "screen_clearing",
                              .typed = "ka view",
                              .phrase = "ka view",
                              .rows = {"Okay, \"Ka view\".", "", "Screen clearing enabled.", ""},
                              .next = Next::next_turn,
                              .debug_after = 0,
                              .clearing_after = 1},
                      SayCase{.label = "screen_clearing_typed_in_capitals",
                              .typed = "KA VIEW",
                              .phrase = "ka view",
                              .rows = {"Okay, \"Ka view\".", "", "Screen clearing enabled.", ""},
                              .next = Next::next_turn,
                              .debug_after = 0,
                              .clearing_after = 1},
                      SayCase{.label = "cut_to_seventy",
                              .typed = LONG_SPEECH,
                              .phrase = LONG_SPEECH,
                              .rows = {"Okay, \"A" + LONG_SPEECH.substr(1, 69) + "\".", ""},
                              .next = Next::monsters_turn,
                              .debug_after = 0,
                              .clearing_after = 0}),
    [](const auto& info) { return info.param.label; });

TEST_F(InventoryStatusSayTest, TheCodeWordSwitchesTheDebugViewOnAndOff) {
  start(status_adventure(default_character()));
  run(verb_say, SAY, "glim", "GLIM");
  EXPECT_EQ(g().debug_view, 1);
  EXPECT_EQ(colour(1), 15);
  // The screen is cleared so that the second reply lands in row 1 again. The text is the same both
  // times and only the colour tells the states apart: 15 when switched on, 14 when switched off.
  console_clear(g());
  EXPECT_EQ(run(verb_say, SAY, "glim", "GLIM"), Next::next_turn);
  EXPECT_EQ(row(1), "(GLIM = SPOT)");
  EXPECT_EQ(colour(1), 14);
  EXPECT_EQ(g().debug_view, 0);
}

TEST_F(InventoryStatusSayTest, ThePhraseSwitchesScreenClearingBackOff) {
  start(status_adventure(default_character()));
  g().option_flag(4) = 2;  // anything but 0 counts as on
  EXPECT_EQ(run(verb_say, SAY, "ka view", "ka view"), Next::next_turn);
  EXPECT_EQ(row(3), "Screen clearing disabled.");
  // The flag becomes exactly 0. Had it been toggled by subtracting or flipping one bit, the 2
  // would have turned into some other value that still counts as on.
  EXPECT_EQ(g().option_flag(4), 0);
  EXPECT_EQ(colour(1), 3);
}

TEST_F(InventoryStatusSayTest, TheCodeWordMustFollowTheCommandWord) {
  start(status_adventure(default_character()));
  // The answer to the question is the code word in capitals, but the typed line still reads "say".
  // The answer becomes the object and is spoken like any word, and the debug view stays off.
  keys.type("GLIM\n");
  EXPECT_EQ(run(verb_say, SAY, "", "say"), Next::monsters_turn);
  EXPECT_EQ(row(1), "Say who or what?GLIM");
  EXPECT_EQ(row(3), "Okay, \"Glim\".");
  EXPECT_EQ(g().debug_view, 0);
}

}  // namespace
}  // namespace questor::testing
