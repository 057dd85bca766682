// Leaving the adventure: the question at the way out, the settling of armour and weapons, the
// sale and its prices, the weapons above four, the quit command in both forms, the death menu
// with its three ways on, and the whole program ending after the way out.
#include "questor/engine/leaving.h"

#include <gtest/gtest.h>

#include <memory>

#include "loaded_game.h"
#include "questor/engine/parser.h"
#include "questor/engine/saved_games.h"
#include "questor/platform/text_case.h"
#include "questor/startup/adventure_main.h"

namespace questor::testing {
namespace {

// The key that ends a [MORE] pause.
const std::string PAUSE = ".";

// Questions read a whole line and need the Enter added here; the [MORE] pauses take the single key
// PAUSE without it.
std::string answer(const std::string& line) {
  return line + "\n";
}

// The default hero brings a short sword, which becomes an artifact numbered after the listed ones.
// Emptying the weapons keeps it out of the count of weapons and out of the sale, so a test sees
// only the things it lists.
Character unarmed() {
  Character c = default_character();
  c.weapons = {};
  return c;
}

// A gatehouse with the way out to the west, and a character without weapons or armour.
Adventure leaving_adventure(std::vector<Artifact> artifacts, Character hero = unarmed()) {
  Adventure a;
  a.title = "The Gate";
  // Rooms and artifacts are numbered from 1 in the order of their lists, so the Gatehouse is room
  // 1 and the first thing passed in is location(1) in the tests. The west exit is the one the
  // whole-program test walks through.
  a.rooms = {Room{"Gatehouse", exits_of({.north = 2, .west = WAY_OUT}), 1, "A portcullis, raised."},
             Room{"Yard", exits_of({.south = 1}), 1, "Cobbles."}};
  a.artifacts = std::move(artifacts);
  a.character = hero;
  return a;
}

// By default a thing is ordinary and carried, which is what the sale looks for. What the four
// extra numbers hold depends on the type: for a weapon the last two are dice and sides, while for
// the containers below the second is 1 when open and 0 when locked.
Artifact thing(std::string name, int16_t value, int16_t type = ORDINARY, int16_t location = CARRIED,
               std::array<int16_t, 4> extra = {}) {
  return Artifact{
      .name = std::move(name), .value = value, .type = type, .location = location, .extra = extra};
}

// The value is fixed at 10, so each weapon sold adds 10 to a total when charisma gives no bonus.
// The default dice and sides show as (1D6) in the weapon list.
Artifact weapon(std::string name, int16_t location = CARRIED, int16_t dice = 1, int16_t sides = 6) {
  return thing(std::move(name), 10, WEAPON, location, {0, SWORD, dice, sides});
}

// Drives the leaving code on a game loaded from a freshly described adventure. Keys are queued
// before the call that reads them, since nothing can be typed while it runs; when a question finds
// the queue empty, the call ends with ProgramEnd.
class LeavingTest : public LoadedGame {
 protected:
  // Returns void because ASSERT_TRUE may only stand in a function that does. Tests that need their
  // own gold, charisma or spell turns set them after this call, since loading fills the game from
  // the adventure.
  void start(const Adventure& a) {
    ASSERT_TRUE(load(a));
    g().output_lines = 1;
  }
  // Runs one command as if the player had entered it. The line is handed over twice, as typed and
  // in lower case, and the answers to questions the command asks go in typed, with their own line
  // ends.
  Next play(const std::string& line, const std::string& typed = "") {
    keys.type(typed);
    g().input_line = line;
    g().message_text = lower_case(line);
    return parse_command(g());
  }
  Int16 location(int n) { return g().artifacts(n).location(); }
  // Leaves alive through the way out, answering y.
  Next leave(const std::string& between = "") {
    // The keys follow the order in which leaving reads them: the pause before the question, y with
    // Enter, whatever the choice of surplus weapons needs, and the pause after the sale. The exit
    // mode must be NORMAL, since DEAD leads to the death menu without a question.
    keys.type(PAUSE + answer("y") + between + PAUSE);
    g().exit_mode = ExitMode::NORMAL;
    return leave_adventure(g());
  }
};

// ---- the way out ----

TEST_F(LeavingTest, DecliningToLeaveChangesNothing) {
  // The carried weapon matters here: settling would take it out of play, to location 0, so finding
  // it still CARRIED shows that the answer is read before anything is settled.
  start(leaving_adventure({thing("gem", 10), weapon("axe")}));
  g().speed_turns = 3;
  // An agility of 15 would become 8 if the speed spell were ended, so the unchanged 15 below tells
  // the two courses apart.
  g().monsters(0).fields[MonsterField::AGILITY] = 15;
  keys.type(PAUSE + answer("n"));
  EXPECT_EQ(leave_adventure(g()), Next::next_turn);
  EXPECT_TRUE(screen_shows("Leave this adventure? (Y/N):n"));
  EXPECT_EQ(location(1), CARRIED);
  EXPECT_EQ(location(2), CARRIED);
  EXPECT_EQ(g().gold, 100);
  EXPECT_EQ(g().speed_turns, 3) << "the speed spell runs on";
  EXPECT_EQ(g().monsters(0).fields[MonsterField::AGILITY], 15);
}

TEST_F(LeavingTest, SaleListsTheLootAndPaysForIt) {
  // Five things are carried and bring 10 + 0 + 7 + 3 + 2 = 22; the statue lies in room 1 and would
  // add 500 if place were ignored. Coins, with a small final s, takes "are", while GLASS in
  // capitals takes "is".
  start(leaving_adventure({thing("gem", 10), thing("wine", 0, DRINKABLE, CARRIED, {0, 0, 1, 0}),
                           thing("coins", 7), thing("GLASS", 3),
                           thing("bread", 2, EDIBLE, CARRIED, {0, 0, 1, 0}),
                           thing("statue", 500, ORDINARY, 1)}));
  EXPECT_EQ(leave(), Next::end_play);
  EXPECT_EQ(g().exit_mode, ExitMode::NORMAL);
  EXPECT_EQ(row(1), "You deliver your goods to Sam Tallowby, the local buyer for such things. He");
  EXPECT_EQ(row(2), "examines your items and pays you what they are worth...");
  EXPECT_EQ(row(3), "");
  // Each thing takes its own row and a blank one, from row 4 on, and one more blank comes before
  // the total. With n things the total stands in row 5 + 2n: row 15 for these five, row 7 where a
  // single thing is sold.
  EXPECT_EQ(row(4), "Gem is worth 10 gold pieces.");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "Wine (empty) is worth nothing.");
  EXPECT_EQ(row(8), "Coins are worth 7 gold pieces.");
  EXPECT_EQ(row(10), "GLASS is worth 3 gold pieces.");
  EXPECT_EQ(row(12), "Bread is worth 2 gold pieces.") << "an empty edible has no mark";
  EXPECT_EQ(row(13), "");
  EXPECT_EQ(row(14), "");
  EXPECT_EQ(row(15), "He pays you 22 gold pieces total.");
  EXPECT_FALSE(screen_shows("Statue")) << "only what is carried is sold";
  EXPECT_EQ(g().console.snapshot().cell(15, 1).colour, 2);
  EXPECT_EQ(g().gold, 122);
  EXPECT_EQ(location(1), CARRIED) << "the buyer pays; the things stay where they are";
}

// One sale of a single gem: the charisma, type, value and gold that go in, then the price line,
// the total line and the gold expected after it. Gold is a float so that a case can start with a
// fraction.
struct PriceCase {
  std::string label;
  Int16 charisma;
  int16_t type;
  int16_t value;
  float gold_before;
  std::string line;
  std::string total;
  float gold_after;
};

// Takes the helpers of LeavingTest and adds the parameter, so each price case starts from its own
// loaded game.
class PriceTest : public LeavingTest, public ::testing::WithParamInterface<PriceCase> {};

// Calls the sale directly, without the question and the settling. That is why one pause is enough,
// and why the case of type WEAPON is sold and not kept.
TEST_P(PriceTest, CharismaBonusAndRounding) {
  const PriceCase& c = GetParam();
  start(leaving_adventure({thing("gem", c.value, c.type)}));
  g().charisma = c.charisma;
  g().gold = c.gold_before;
  keys.type(PAUSE);
  EXPECT_EQ(sell_carried_items(g()), Next::end_play);
  EXPECT_EQ(row(4), c.line);
  EXPECT_EQ(row(7), c.total);
  EXPECT_EQ(g().gold, c.gold_after);
}

// The figures fit a bonus of 5 percent at charisma 16 and 10 percent at 21, with halves rounded
// away from zero: at 16, 10 gives 10.5 and so 11, and -10 gives -11; at 21, 25 gives 27.5 and so
// 28. A negative price reads "nothing" but still lowers the total, 100 - 11 = 89. Gold stops at 0,
// as 3 - 5 shows, and loses its fraction even when the total is 0. The labels become test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Prices, PriceTest,
                         ::testing::Values(PriceCase{.label = "charisma_15_no_bonus",
                                                     .charisma = 15,
                                                     .type = ORDINARY,
                                                     .value = 10,
                                                     .gold_before = 100,
                                                     .line = "Gem is worth 10 gold pieces.",
                                                     .total = "He pays you 10 gold pieces total.",
                                                     .gold_after = 110},
                                           PriceCase{.label = "charisma_16_half_rounds_up",
                                                     .charisma = 16,
                                                     .type = ORDINARY,
                                                     .value = 10,
                                                     .gold_before = 0,
                                                     .line = "Gem is worth 11 gold pieces.",
                                                     .total = "He pays you 11 gold pieces total.",
                                                     .gold_after = 11},
                                           PriceCase{.label = "charisma_16_five",
                                                     .charisma = 16,
                                                     .type = ORDINARY,
                                                     .value = 5,
                                                     .gold_before = 0,
                                                     .line = "Gem is worth 5 gold pieces.",
                                                     .total = "He pays you 5 gold pieces total.",
                                                     .gold_after = 5},
                                           PriceCase{.label = "charisma_16_thirty",
                                                     .charisma = 16,
                                                     .type = ORDINARY,
                                                     .value = 30,
                                                     .gold_before = 0,
                                                     .line = "Gem is worth 32 gold pieces.",
                                                     .total = "He pays you 32 gold pieces total.",
                                                     .gold_after = 32},
                                           PriceCase{.label = "charisma_16_negative",
                                                     .charisma = 16,
                                                     .type = ORDINARY,
                                                     .value = -10,
                                                     .gold_before = 100,
                                                     .line = "Gem is worth nothing.",
                                                     .total = "He pays you -11 gold pieces total.",
                                                     .gold_after = 89},
                                           PriceCase{.label = "charisma_21_five",
                                                     .charisma = 21,
                                                     .type = ORDINARY,
                                                     .value = 5,
                                                     .gold_before = 0,
                                                     .line = "Gem is worth 6 gold pieces.",
                                                     .total = "He pays you 6 gold pieces total.",
                                                     .gold_after = 6},
                                           PriceCase{.label = "charisma_21_ten",
                                                     .charisma = 21,
                                                     .type = ORDINARY,
                                                     .value = 10,
                                                     .gold_before = 0,
                                                     .line = "Gem is worth 11 gold pieces.",
                                                     .total = "He pays you 11 gold pieces total.",
                                                     .gold_after = 11},
                                           PriceCase{.label = "charisma_21_twenty_five",
                                                     .charisma = 21,
                                                     .type = WEAPON,
                                                     .value = 25,
                                                     .gold_before = 0,
                                                     .line = "Gem is worth 28 gold pieces.",
                                                     .total = "He pays you 28 gold pieces total.",
                                                     .gold_after = 28},
                                           PriceCase{.label = "untyped_has_no_bonus",
                                                     .charisma = 21,
                                                     .type = UNTYPED,
                                                     .value = 10,
                                                     .gold_before = 0,
                                                     .line = "Gem is worth 10 gold pieces.",
                                                     .total = "He pays you 10 gold pieces total.",
                                                     .gold_after = 10},
                                           PriceCase{.label = "one_gold_piece",
                                                     .charisma = 10,
                                                     .type = ORDINARY,
                                                     .value = 1,
                                                     .gold_before = 0,
                                                     .line = "Gem is worth 1 gold piece.",
                                                     .total = "He pays you 1 gold pieces total.",
                                                     .gold_after = 1},
                                           PriceCase{.label = "gold_never_below_zero",
                                                     .charisma = 10,
                                                     .type = ORDINARY,
                                                     .value = -5,
                                                     .gold_before = 3,
                                                     .line = "Gem is worth nothing.",
                                                     .total = "He pays you -5 gold pieces total.",
                                                     .gold_after = 0},
                                           PriceCase{.label = "gold_keeps_its_whole_part",
                                                     .charisma = 10,
                                                     .type = ORDINARY,
                                                     .value = 0,
                                                     .gold_before = 10.75f,
                                                     .line = "Gem is worth nothing.",
                                                     .total = "He pays you 0 gold pieces total.",
                                                     .gold_after = 10}),
                         [](const auto& info) { return info.param.label; });

// With the 10 percent bonus 32000 becomes 35200, above the 32767 that sixteen bits can hold. The
// error is raised in the middle of the sale, and after the key y the sale goes on: the crown
// counts 0, the ring 5.5 rounded to 6, and 100 becomes 106.
TEST_F(LeavingTest, PriceBeyondSixteenBitsIsErrorSixAndCountsAsNothing) {
  start(leaving_adventure({thing("crown", 32000), thing("ring", 5)}));
  g().charisma = 21;
  keys.type("y" + PAUSE);  // the key that answers the error screen, then the pause
  EXPECT_EQ(sell_carried_items(g()), Next::end_play);
  EXPECT_TRUE(screen_shows("UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 6)"));
  EXPECT_TRUE(screen_shows("Crown is worth nothing."));
  EXPECT_TRUE(screen_shows("He pays you 6 gold pieces total."));
  EXPECT_EQ(g().gold, 106);
}

// Covers the settling as a whole: armour and shield turn back into a code, weapons within reach
// are kept, and containers are emptied one level at a time in the order of the artifact numbers.
// The nine things are listed so that these rules meet, so changing their order changes the result.
TEST_F(LeavingTest, ArmourBecomesTheArmourCodeAndWeaponsAreKept) {
  Character hero = default_character();
  hero.armour_code = 5;  // chain armour (protection 4) and a shield
  // 1 a carried open pouch, 2 a pearl in the bag, 3 a bag in the pouch, 4 a button in the bag,
  // 5 a dagger in the pouch, 6 a locked box, 7 a mace in the box, 8 a worn spear, 9 a worn ring.
  start(leaving_adventure(
      {thing("pouch", 1, CONTAINER, CARRIED, {0, 1, 2, 9}), thing("pearl", 30, ORDINARY, inside(3)),
       thing("bag", 2, CONTAINER, inside(1), {0, 1, 2, 9}), thing("button", 1, ORDINARY, inside(3)),
       weapon("dagger", inside(1)), thing("box", 4, CONTAINER, CARRIED, {0, 0, 1, 9}),
       weapon("mace", inside(6)), weapon("spear", WORN), thing("ring", 8, WEARABLE, WORN)},
      hero));
  // The hero's own things become artifacts too. Nine are listed above, so the short sword gets
  // number 10; the numbers of armour and shield are read from the game.
  const int armour = g().armour_artifact, shield = g().shield_artifact, sword = 10;
  ASSERT_EQ(g().artifacts(armour).name, "chain armor");
  g().speed_turns = 2;
  g().monsters(0).fields[MonsterField::AGILITY] = 13;
  EXPECT_EQ(leave(), Next::end_play);
  // The chain armour and the shield together give back the code the hero came with, and both are
  // then out of play at location 0, so neither is offered for sale.
  EXPECT_EQ(g().armour_code, 5);
  EXPECT_EQ(location(armour), 0);
  EXPECT_EQ(location(shield), 0);
  // Half of 13 is 6.5, which goes to the even 6. The death test halves 15 to 7.5 and expects 8, so
  // the pair tells this rounding from plain cutting or rounding up.
  EXPECT_EQ(g().monsters(0).fields[MonsterField::AGILITY], 6) << "13 halved, ties to even";
  EXPECT_EQ(g().speed_turns, 0);
  // Kept weapons leave play; the mace in the closed box stays where it is.
  for (int w : {5, 8, sword}) EXPECT_EQ(location(w), 0) << w;
  // The box is locked, so what lies in it is not reached: the mace is neither kept nor sold,
  // though the box itself is.
  EXPECT_EQ(location(7), inside(6));
  // The bag comes out of the pouch before the button in it is looked at, but after the pearl.
  EXPECT_EQ(location(2), inside(3));
  // Being CARRIED is what puts the button into the sale. The pearl, number 2, was passed while the
  // bag, number 3, still lay in the pouch, and its 30 gold pieces are missing from the total.
  EXPECT_EQ(location(4), CARRIED);
  for (std::string line :
       {"Pouch is worth 1 gold piece.", "Bag is worth 2 gold pieces.", "Button is worth 1 gold piece.",
        "Box is worth 4 gold pieces.", "Ring is worth 8 gold pieces."})
    EXPECT_TRUE(screen_shows(line)) << line;
  // These are looked for as the sale would print them, with a capital first letter. The armour is
  // searched by its second word, which stays in small letters.
  for (std::string name : {"Pearl", "Dagger", "Mace", "Spear", "Short sword", "armor", "Shield"})
    EXPECT_FALSE(screen_shows(name)) << name;
  EXPECT_FALSE(screen_shows("Lord William Emberquill")) << "three weapons are within the limit";
  // 1 + 2 + 1 + 4 + 8 = 16 on top of 100; the worn ring is sold like the carried things.
  EXPECT_EQ(g().gold, 116);
}

TEST_F(LeavingTest, WithoutArmourTheArmourCodeIsZero) {
  start(leaving_adventure({thing("gem", 1)}));
  // A code left over from before must be overwritten and not kept, so the game starts with a 7
  // that no armour backs.
  g().armour_code = 7;
  EXPECT_EQ(leave(), Next::end_play);
  EXPECT_EQ(g().armour_code, 0);
}

// ---- weapons above four ----

TEST_F(LeavingTest, FourWeaponsAreAllKept) {
  // Four is the largest number that passes without a choice. The weapons go to location 0 before
  // the sale begins, which is why the gem stands in the first row of the list and the total is 5.
  start(
      leaving_adventure({weapon("axe"), weapon("club"), weapon("spear"), weapon("sword"), thing("gem", 5)}));
  EXPECT_EQ(leave(), Next::end_play);
  EXPECT_FALSE(screen_shows("Lord William Emberquill"));
  EXPECT_EQ(row(4), "Gem is worth 5 gold pieces.");
  EXPECT_EQ(row(7), "He pays you 5 gold pieces total.");
  for (int w = 1; w <= 4; ++w) EXPECT_EQ(location(w), 0);
}

// Six weapons mean two sales before the limit of four is met. The first four answers name no entry
// from 1 to 6, and 2 sells the club. Five entries are left, so 6 is now refused, and 2.9, cut to
// 2, sells the sling that moved there.
TEST_F(LeavingTest, WeaponsAboveFourAreSoldOneByOne) {
  start(leaving_adventure(
      {weapon("axe"), weapon("club"), weapon("spear"), weapon("sword"), weapon("flail"), weapon("sling")}));
  // Refused choices show the list again; after the sale of entry 2 the sling (entry 6) takes its
  // place, and 2.9 chooses entry 2 again.
  std::string choices =
      answer("0") + answer("-1") + answer("x") + answer("7") + answer("2") + answer("6") + answer("2.9");
  // The pause at the front is the one before the weapon list; without it the first key of the
  // choices would be spent there.
  EXPECT_EQ(leave(PAUSE + choices), Next::end_play);
  EXPECT_EQ(row(4), "Club is worth 10 gold pieces.");
  EXPECT_EQ(row(6), "Sling is worth 10 gold pieces.");
  EXPECT_EQ(row(9), "He pays you 20 gold pieces total.");
  for (int w : {1, 3, 4, 5}) EXPECT_EQ(location(w), 0) << w;
  // Chosen weapons stay CARRIED and go through the ordinary sale, 10 + 10 = 20, while the four
  // kept ones are at location 0.
  EXPECT_EQ(location(2), CARRIED);
  EXPECT_EQ(location(6), CARRIED);
}

TEST_F(LeavingTest, ListedNameLosesOnlyItsTrailingBlanks) {
  start(leaving_adventure(
      {weapon("axe"), weapon("club"), weapon("spear"), weapon("sword"), weapon("morning star of the east")}));
  // A name read back from a saved game is taken whole, a leading blank included.
  g().artifacts(1).name = " axe";
  // No answer to the list's question: the keys run out while it waits.
  keys.type(PAUSE + answer("y") + PAUSE);
  // The helper leave() is not used, as its last pause key would be read by the list's question.
  // Stopping at that question keeps the list on the screen for the checks; the sale would write
  // over it.
  g().exit_mode = ExitMode::NORMAL;
  EXPECT_THROW(leave_adventure(g()), ProgramEnd);
  EXPECT_EQ(row(1), "Your weapons are:");
  EXPECT_EQ(row(3), "        1 :  axe.................(1D6)");
  // The first twenty characters of the name end in the blank after "the", and that blank gives way
  // to a dot. The leading blank of the first entry stays, so trimming both ends would fail row 3.
  EXPECT_EQ(row(7), "        5 : Morning star of the.(1D6)");
}

// ---- the quit command ----

TEST_F(LeavingTest, QuitHall) {
  // The same loaded game serves both answers, so the first must leave the exit mode NORMAL and the
  // game ready for another command. Only y sets QUIT_HALL.
  start(leaving_adventure({thing("gem", 5)}));
  EXPECT_EQ(play("quit hall", answer("n")), Next::next_turn);
  EXPECT_EQ(g().exit_mode, ExitMode::NORMAL);
  EXPECT_EQ(play("quit hall", answer("y")), Next::end_play);
  EXPECT_TRUE(screen_shows("Return to the Main Hall? (Y/N):y"));
  EXPECT_EQ(g().exit_mode, ExitMode::QUIT_HALL);
  EXPECT_EQ(location(1), CARRIED) << "nothing is sold";
}

TEST_F(LeavingTest, PlainQuitWarnsOnlyWithoutASavedGame) {
  // The names stay the same in the three passes, so the count alone decides: -1 and 0 bring the
  // warning, 1 does not.
  for (int count : {-1, 0, 1}) {
    Adventure a = leaving_adventure({});
    a.game_directory = GameDirectory{count, {"Tower", "(none)", "(none)", "(none)", "(none)"}};
    start(a);
    // "quit the hall" is not the hall: the object must be exactly that word.
    EXPECT_EQ(play("quit the hall", answer("n")), Next::next_turn);
    EXPECT_EQ(screen_shows("[You haven't saved a game yet but your character will be left here should"),
              count < 1)
        << count;
    EXPECT_TRUE(screen_shows("Do you really want to quit? (Y/N):n"));
    EXPECT_FALSE(screen_shows("Return to the Main Hall?"));
  }
}

TEST_F(LeavingTest, PlainQuitEndsTheProgramAndLeavesTheFiles) {
  start(leaving_adventure({thing("gem", 5)}));
  // The two files are written after loading, so what the quit command finds is the directory with
  // one saved game, and it goes straight to the question.
  write_file(folder.path() / "GAME1.SAV", "kept\r\n");
  write_file(folder.path() / "GAMEDIR.DAT", " 1 \r\nTower\r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n");
  // The hero's file is read before quitting, to be compared whole afterwards: a plain quit must
  // leave the character where it is, unlike finishing the adventure, which deletes it.
  std::string character = folder.read("NEW-MEAT");
  std::filesystem::path here = std::filesystem::current_path();
  EXPECT_THROW(play("quit", answer("y")), ProgramEnd);
  // The game moves to the parent folder in its own record of where it is, while the working
  // directory of the process must not change, as the other tests share it. The folders are
  // compared as places on disk, so different spellings of a path still match.
  EXPECT_TRUE(std::filesystem::equivalent(g().files.folder(), folder.path().parent_path()));
  EXPECT_EQ(std::filesystem::current_path(), here);
  EXPECT_EQ(row(1), "") << "the screen is cleared";
  EXPECT_EQ(folder.read("GAME1.SAV"), "kept\r\n");
  EXPECT_EQ(folder.read("GAMEDIR.DAT"), " 1 \r\nTower\r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n");
  EXPECT_EQ(folder.read("NEW-MEAT"), character);
}

TEST_F(LeavingTest, PlainQuitWithoutTheDirectoryEndsOnTheErrorScreen) {
  Adventure a = leaving_adventure({});
  // Without a value here no directory file is laid out. The quit command reads it before asking,
  // so error 53 comes first; the key x, unlike y in the price test, ends the program there.
  a.game_directory = std::nullopt;
  start(a);
  EXPECT_THROW(play("quit", "x"), ProgramEnd);
  EXPECT_TRUE(screen_shows("UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 53)"));
  EXPECT_FALSE(screen_shows("Do you really want to quit?"));
  EXPECT_TRUE(folder.exists("NEW-MEAT"));
}

// ---- the death menu ----

TEST_F(LeavingTest, DeathGoesToTheMenuWithTheSpeedSpellEnded) {
  // Dying skips the question, the settling and the sale but still ends the speed spell, so agility
  // goes from 15 to 8 before the menu. The keys are one pause and then the answer 3.
  start(leaving_adventure({thing("gem", 5)}));
  g().exit_mode = ExitMode::DEAD;
  g().speed_turns = 4;
  g().monsters(0).fields[MonsterField::AGILITY] = 15;
  keys.type(PAUSE + "3\n");
  EXPECT_EQ(leave_adventure(g()), Next::end_play);
  EXPECT_FALSE(screen_shows("Leave this adventure?"));
  EXPECT_EQ(row(5), "You have perished. Now what?");
  EXPECT_EQ(row(6), " 1. Restore a saved game");
  EXPECT_EQ(row(7), " 2. Start over");
  EXPECT_EQ(row(8), " 3. Give up, accept death");
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(row(10), "Your choice?3");
  EXPECT_EQ(g().console.snapshot().cell(5, 1).colour, 15);
  EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
  EXPECT_EQ(g().monsters(0).fields[MonsterField::AGILITY], 8);
  EXPECT_EQ(g().speed_turns, 0);
  EXPECT_EQ(location(1), CARRIED) << "nothing is sold";
}

TEST_F(LeavingTest, DeathMenuRestoresASavedGame) {
  start(leaving_adventure({thing("gem", 5)}));
  // The save is made while the hero lives and has 100 gold pieces. Gold and exit mode are spoiled
  // afterwards, so their return can only come from the saved game.
  ASSERT_EQ(play("save 1 Alive"), Next::next_turn);
  g().exit_mode = ExitMode::DEAD;
  g().gold = 0;
  g().object_phrase = "1";  // what the last command left names the slot
  keys.type("1\n");
  // With the slot already named, the restore asks nothing more and one line of keys is enough. The
  // result is enter_room and not next_turn, since the player stands in a room read from the file.
  EXPECT_EQ(death_menu(g()), Next::enter_room);
  EXPECT_EQ(g().exit_mode, ExitMode::NORMAL);
  EXPECT_EQ(g().gold, 100);
}

TEST_F(LeavingTest, DeathMenuStartsOver) {
  start(leaving_adventure({thing("gem", 5)}));
  write_file(folder.path() / "GAME1.SAV", "kept\r\n");
  Game& game = g();
  game.exit_mode = ExitMode::DEAD;
  // Place, gold, room, random state and colour are each moved away from their starting values, so
  // that a value the restart forgets shows up below.
  game.artifacts(1).location() = 2;
  game.gold = 7;
  game.current_room = 2;
  game.random.set_state(12345);
  console_set_colour(game, 15);
  keys.type("2\n");
  // Starting over leaves by an exception, but the game object lives on and is checked and loaded
  // again through the same reference.
  EXPECT_THROW(death_menu(game), RestartProgram);
  EXPECT_EQ(game.random.state(), RandomSource::START_STATE);
  EXPECT_EQ(game.console.snapshot().colour(), 7);
  EXPECT_EQ(game.console.snapshot().row_text(5), "") << "the screen is cleared";
  EXPECT_FALSE(game.errors.handler_armed());
  // An upper bound of -1 means the rooms are gone: the state is emptied, not set back to the
  // adventure's start. Loading then fills it from the files, and the saved game of the dead hero
  // remains usable.
  EXPECT_EQ(game.rooms.upper_bound(), -1);
  EXPECT_EQ(game.exit_mode, 0);
  EXPECT_EQ(game.gold, 0);
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(game.files.slot(n).open) << n;
  // The start-up that follows finds the adventure as its files hold it.
  load_game(game);
  EXPECT_EQ(game.artifacts(1).location(), CARRIED);
  EXPECT_EQ(game.gold, 100);
  EXPECT_EQ(game.current_room, 1);
  EXPECT_EQ(folder.read("GAME1.SAV"), "kept\r\n");
}

// One answer to the death menu, without its Enter, and the way on it must lead to. The outcome
// also decides which keys follow, since a restore or a refusal brings the menu back and needs a
// further answer.
struct ChoiceCase {
  std::string label;
  std::string typed;
  enum Outcome { RESTORE, START_OVER, GIVE_UP, REFUSED } outcome;
};

class DeathChoiceTest : public LeavingTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The answer is searched for as a piece of the text "123", and the place where it is found is the
// choice. Hence 23 counts as 2 and an empty answer, found at the very start, as 1, while 13 is not
// found at all.
TEST_P(DeathChoiceTest, ChoiceIsThePlaceOfTheAnswerInOneTwoThree) {
  const ChoiceCase& c = GetParam();
  start(leaving_adventure({}));
  g().exit_mode = ExitMode::DEAD;
  // An empty phrase names no slot, so the restore has to show its own menu; the test that restores
  // a game sets it to 1 and skips that menu.
  g().object_phrase = "";
  switch (c.outcome) {
    case ChoiceCase::RESTORE:
      // No game is saved: the restore menu is left with 6, and the death menu comes again.
      keys.type(c.typed + "\n" + answer("6") + "3\n");
      EXPECT_EQ(death_menu(g()), Next::end_play);
      break;
    case ChoiceCase::START_OVER:
      keys.type(c.typed + "\n");
      EXPECT_THROW(death_menu(g()), RestartProgram);
      break;
    case ChoiceCase::GIVE_UP:
      keys.type(c.typed + "\n");
      EXPECT_EQ(death_menu(g()), Next::end_play);
      EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
      break;
    case ChoiceCase::REFUSED:
      // The menu comes again, and start over is taken from the next answer.
      keys.type(c.typed + "\n2\n");
      // Had the refused answer been taken as giving up, the call would return and not throw. The
      // exception shows that the menu came again and read the 2.
      EXPECT_THROW(death_menu(g()), RestartProgram);
      break;
  }
  // Only a restore shows the restore menu; looked for in all that was printed, since the death
  // menu clears the screen again after it.
  EXPECT_EQ(transcript.str().find("Saved games:") != std::string::npos, c.outcome == ChoiceCase::RESTORE);
}

// Blanks are not trimmed, so a 3 with a blank on either side is refused. The labels serve as test
// names here too.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeathChoiceTest,
    ::testing::Values(ChoiceCase{.label = "one", .typed = "1", .outcome = ChoiceCase::RESTORE},
                      ChoiceCase{.label = "empty", .typed = "", .outcome = ChoiceCase::RESTORE},
                      ChoiceCase{.label = "one_two", .typed = "12", .outcome = ChoiceCase::RESTORE},
                      ChoiceCase{.label = "all_three", .typed = "123", .outcome = ChoiceCase::RESTORE},
                      ChoiceCase{.label = "two", .typed = "2", .outcome = ChoiceCase::START_OVER},
                      ChoiceCase{.label = "two_three", .typed = "23", .outcome = ChoiceCase::START_OVER},
                      ChoiceCase{.label = "three", .typed = "3", .outcome = ChoiceCase::GIVE_UP},
                      ChoiceCase{.label = "blank_before", .typed = " 3", .outcome = ChoiceCase::REFUSED},
                      ChoiceCase{.label = "blank_after", .typed = "3 ", .outcome = ChoiceCase::REFUSED},
                      ChoiceCase{.label = "four", .typed = "4", .outcome = ChoiceCase::REFUSED},
                      ChoiceCase{.label = "thirteen", .typed = "13", .outcome = ChoiceCase::REFUSED},
                      ChoiceCase{.label = "word", .typed = "give up", .outcome = ChoiceCase::REFUSED}),
    [](const auto& info) { return info.param.label; });

// ---- the whole program ----

TEST(LeavingProgram, LeavingAliveFinishesTheAdventure) {
  // No loaded game is used here: the whole program runs on a folder of files, from the title to
  // its end, and is judged by its transcript and by what it leaves on disk.
  TempFolder folder;
  Adventure a = leaving_adventure({thing("gem", 12)});
  // The directory claims one saved game and a file stands in its slot, so there is something to
  // clear. The text in that file is no real save, which does not matter as it is only deleted.
  a.game_directory = GameDirectory{1, {"Tower", "(none)", "(none)", "(none)", "(none)"}};
  write_adventure(a, folder.path());
  write_file(folder.path() / "GAME1.SAV", "a saved game\r\n");
  // The title key, the way out, the pause before the question, y, the pause after the sale, and
  // the key for the error screen of the missing OPR_SA.
  GameRun run = run_game(folder.path(), " w\n.y\n..");
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> lines = lines_of(run.transcript);
  // Searches all that was printed, line by line, because later screens clear the earlier ones and
  // the final screen would not hold these texts together.
  auto shows = [&lines](const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows("You successfully ride off into the sunset."));
  EXPECT_TRUE(shows("Leave this adventure? (Y/N):y"));
  EXPECT_TRUE(shows("Gem is worth 12 gold pieces."));
  EXPECT_TRUE(shows("He pays you 12 gold pieces total."));
  EXPECT_TRUE(shows("UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 53)"));
  // Finishing the adventure resets the directory to a count of -1 with five empty names and
  // removes the saved games and the hero, so the finished adventure cannot be resumed. This holds
  // even though starting OPR_SA then fails with error 53, and the exit code is still 0.
  EXPECT_EQ(folder.read("GAMEDIR.DAT"), "-1 \r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n");
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(folder.exists("GAME" + std::to_string(n) + ".SAV")) << n;
  EXPECT_FALSE(folder.exists("NEW-MEAT"));
}

}  // namespace
}  // namespace questor::testing
