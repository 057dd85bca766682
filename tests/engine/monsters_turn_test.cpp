// The monsters' turn: who tests its courage and flees, how a flight is told and what it changes,
// whom each blow goes at and how many blows a group strikes, the end at the player's death, and
// the re-arming once no hostile is left.
#include "questor/engine/monsters_turn.h"

#include <gtest/gtest.h>

#include <vector>

#include "loaded_game.h"
#include "questor/engine/movement.h"
#include "random_states.h"

namespace questor::testing {
namespace {

// A roll out of 1 can give nothing but 1, so this entry fits every generator state. It holds the
// place of a roll whose result does not matter, such as the flee roll of a monster with courage 0.
constexpr Draw ANY{1, 1};

// Monster numbers follow the order of the list in warren(), counted from 1 because record 0 is the
// player. Groups act and are searched for targets in this order, so reordering the list would
// upset the expected rows and targets.
constexpr int GOBLIN = 1, DWARF = 2, ELF = 3, ORC = 4, CAT = 5;
// These follow the order of the artifact list in warren(), again counted from 1. AXE_TWO shows on
// the screen as "hatchet", so a search for "axe" there finds AXE_ONE.
constexpr int ARCH = 1, AXE_ONE = 2, AXE_TWO = 3;
// Rooms count from 1 too, which leaves 0 free to mean out of play.
constexpr int BURROW = 1, TUNNEL = 2, LOFT = 3, PIT = 4;

// Every monster starts out of play; each test brings in the ones it needs. They all strike with
// the plain "attacks " wording and with dice that do no harm, so a blow shows whom it went at.
Adventure warren() {
  Adventure a;
  a.title = "The Warren";
  // No room has an exit at the start. A test opens the ones it needs with set_exits, so a monster
  // cannot run anywhere the test did not name.
  a.rooms = {Room{"Burrow", exits_of({}), 1, "Earth walls."}, Room{"Tunnel", exits_of({}), 1, "Narrow."},
             Room{"Loft", exits_of({}), 1, "Straw."}, Room{"Pit", exits_of({}), 1, "Deep."}};
  // The arch stands in the burrow and its first value is the loft, which is where a flight through
  // it must end. Both axes start in room 0 and stay out of reach until an arming test lays them in
  // the burrow.
  a.artifacts = {Artifact{"arch", 0, DOOR, FIXED, BURROW, {LOFT, 0, 0, 0}, "A way through."},
                 Artifact{"axe", 5, WEAPON, 3, 0, {0, AXE, 1, 6}, "An axe."},
                 Artifact{"hatchet", 5, WEAPON, 3, 0, {0, AXE, 1, 4}, "A hatchet."}};
  // Courage 100 means a group never runs, so tests about blows are not disturbed by a flight
  // unless they lower it. Hardiness 10 makes each member worth 10 points of side strength, so
  // three goblins add 30.
  auto monster = [](std::string name, int16_t reaction) {
    return Monster{.name = name,
                   .hardiness = 10,
                   .agility = 0,
                   .courage = 100,
                   .room = 0,
                   .weapon_use = 1,
                   .natural_dice = 0,
                   .natural_sides = 0,
                   .reaction = reaction,
                   .description = "It moves."};
  };
  // The two hostiles have the friends between them in number, so a friend looking for a target
  // meets the goblin first and the orc last. The cat belongs to neither side.
  a.monsters = {monster("goblin", HOSTILE), monster("dwarf", FRIENDLY), monster("elf", FRIENDLY),
                monster("orc", HOSTILE), monster("cat", NEUTRAL)};
  return a;
}

// Shared ground for all tests of the turn. The order within a test matters: place the groups and
// change their fields, call compute_side_strengths, overwrite a strength if the test wants a false
// one, set the random state last, then run the step. A strength set before the computation would
// be lost.
class MonstersTurnTest : public LoadedGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load(warren()));
    // The player's place is kept twice, in the game and in the room field of monster record 0.
    // Both must say burrow or the groups there would not reliably share a room with the player.
    g().current_room = BURROW;
    g().monsters(0).fields[MonsterField::ROOM] = BURROW;
    g().artifacts(0) = ArtifactRecord{};
    // With a cleared screen the first line a step prints lands in row 1, which is what the row
    // checks below count from.
    console_clear(g());
    // The tests start in colour 3 so that the colour 2 expected of a flight message must have been
    // set by the flight itself.
    console_set_colour(g(), 3);
    // A known start for the line count: a turn that prints one counted line must leave it at 2.
    g().output_lines = 1;
  }
  // Gives a reference into the live record, so the same call serves to set up a field and to check
  // it afterwards.
  Int16& field(int m, int f) { return g().monsters(m).fields[f]; }
  // Count and starting count are set alike, so the group counts as having lost nobody. A test of a
  // thinned group must change the starting count after this call, or it is overwritten.
  void place(int m, int room, int16_t count = 1) {
    field(m, MonsterField::ROOM) = static_cast<Int16>(room);
    field(m, MonsterField::COUNT) = count;
    field(m, MonsterField::STARTING_COUNT) = count;
  }
  void set_exits(int room, const Directions& d) {
    // All ten exits are rewritten, starting at north and relying on the exit fields lying next to
    // each other. Exits from an earlier call do not survive.
    auto exits = exits_of(d);
    for (int i = 0; i < 10; ++i) g().rooms(room).fields[RoomField::EXIT_NORTH + i] = exits[i];
  }
  // Sets the generator so that the next rolls come out as listed. Each entry is the number of
  // sides and the wanted result, so {100, 46} asks for 46 out of 100. The list must match the
  // order in which the step draws, and nothing may draw between this call and the step.
  void rolls(const std::vector<Draw>& draws) { g().random.set_state(state_giving(draws)); }
  std::vector<std::string> rows() {
    std::vector<std::string> all;
    // One snapshot serves all rows, so they belong to the same moment. Row 1 of the screen becomes
    // element 0 of the list.
    TextScreen screen = g().console.snapshot();
    for (int r = 1; r <= 24; ++r) all.push_back(screen.row_text(r));
    return all;
  }
  int rows_holding(const std::string& text) {
    // Counts rows and not occurrences: a text found twice in one row adds 1, and one broken across
    // two rows is not found. Each blow starts its own row, which lets this count blows.
    int n = 0;
    for (const std::string& row : rows()) n += row.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // The first row holding the text, 0 when none does.
  int row_of(const std::string& text) {
    std::vector<std::string> all = rows();
    for (std::size_t r = 0; r < all.size(); ++r)
      if (all[r].find(text) != std::string::npos) return static_cast<int>(r) + 1;
    return 0;
  }
  // Printed when a check on the rows fails, to show what the turn really wrote.
  std::string screen_text() {
    std::string all;
    for (const std::string& row : rows()) all += row + "\n";
    return all;
  }
  // The step takes its monster from monster_index and not from an argument. A group that stands
  // its ground, or the members left behind, go straight on to strike within the same call.
  Next flee_check(int m) {
    g().monster_index = m;
    return monster_flee_check(g());
  }
  // Enters at the blows and skips the courage test, so the first roll drawn is one for the target
  // or the blow and not a flee roll.
  Next attacks(int m) {
    g().monster_index = m;
    return monster_attacks(g());
  }
};

// ---- the courage test ----

struct CourageCase {
  std::string what;
  // The values the courage test weighs. A count below the starting count means the group has lost
  // members, and hardiness less damage is what a member has left.
  int16_t courage, damage, count, starting_count, hardiness;
  // The wanted result out of 100. The monster runs when it is higher than its courage after all
  // deductions, so a roll equal to that courage still stands.
  int roll;
  bool flees;
};

// Runs one goblin group through a single courage test per case, with everything but the weighed
// values and the roll held the same.
class MonstersCourageTest : public MonstersTurnTest, public ::testing::WithParamInterface<CourageCase> {};

TEST_P(MonstersCourageTest, HurtOrThinnedGroupsRunSooner) {
  const CourageCase& c = GetParam();
  // With one exit open, a flight can end nowhere but in the tunnel, so the room alone tells
  // whether the group ran.
  set_exits(BURROW, {.north = TUNNEL});
  place(GOBLIN, BURROW, c.count);
  // Must follow place(), which has just set the starting count equal to the count.
  field(GOBLIN, MonsterField::STARTING_COUNT) = c.starting_count;
  field(GOBLIN, MonsterField::COURAGE) = c.courage;
  field(GOBLIN, MonsterField::DAMAGE) = c.damage;
  field(GOBLIN, MonsterField::HARDINESS) = c.hardiness;
  compute_side_strengths(g());
  // The flee roll, then the number that flee: all of them.
  rolls({{100, c.roll}, {c.count, c.count}});
  // Both outcomes hand back to the turn in the same way, so the result cannot tell a flight from a
  // stand; the message and the room below do.
  EXPECT_EQ(flee_check(GOBLIN), Next::monsters_turn);
  // The text is cut after "flee" so that it matches both "flees" for one goblin and "flee" for
  // several.
  EXPECT_EQ(rows_holding(" flee"), c.flees ? 1 : 0) << screen_text();
  EXPECT_EQ(field(GOBLIN, MonsterField::ROOM), c.flees ? TUNNEL : BURROW);
}

// The cases come in pairs on either side of a limit. From courage 50, an unhurt monster runs on
// 51; any damage takes off 5, so it runs on 46. Damage 16 of 20 leaves 4 points and takes off
// another 5, so it runs on 41. Hardiness 4 without damage costs 5 for the few points alone, and so
// does a group of 2 that began as 3. Courage 100 is exempt: that goblin is hurt, nearly dead and
// thinned, yet stands on a roll of 100.
INSTANTIATE_TEST_SUITE_P(Rolls, MonstersCourageTest,
                         ::testing::Values(CourageCase{.what = "courage_100_never",
                                                       .courage = 100,
                                                       .damage = 9,
                                                       .count = 1,
                                                       .starting_count = 3,
                                                       .hardiness = 10,
                                                       .roll = 100,
                                                       .flees = false},
                                           CourageCase{.what = "courage_99_on_100",
                                                       .courage = 99,
                                                       .damage = 0,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 10,
                                                       .roll = 100,
                                                       .flees = true},
                                           CourageCase{.what = "courage_99_on_99",
                                                       .courage = 99,
                                                       .damage = 0,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 10,
                                                       .roll = 99,
                                                       .flees = false},
                                           CourageCase{.what = "courage_0_always",
                                                       .courage = 0,
                                                       .damage = 0,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 10,
                                                       .roll = 1,
                                                       .flees = true},
                                           CourageCase{.what = "unhurt_stands_on_50",
                                                       .courage = 50,
                                                       .damage = 0,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 20,
                                                       .roll = 50,
                                                       .flees = false},
                                           CourageCase{.what = "unhurt_flees_on_51",
                                                       .courage = 50,
                                                       .damage = 0,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 20,
                                                       .roll = 51,
                                                       .flees = true},
                                           CourageCase{.what = "hurt_stands_on_45",
                                                       .courage = 50,
                                                       .damage = 1,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 20,
                                                       .roll = 45,
                                                       .flees = false},
                                           CourageCase{.what = "hurt_flees_on_46",
                                                       .courage = 50,
                                                       .damage = 1,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 20,
                                                       .roll = 46,
                                                       .flees = true},
                                           CourageCase{.what = "near_death_stands_on_40",
                                                       .courage = 50,
                                                       .damage = 16,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 20,
                                                       .roll = 40,
                                                       .flees = false},
                                           CourageCase{.what = "near_death_flees_on_41",
                                                       .courage = 50,
                                                       .damage = 16,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 20,
                                                       .roll = 41,
                                                       .flees = true},
                                           CourageCase{.what = "lost_a_member_stands_on_45",
                                                       .courage = 50,
                                                       .damage = 0,
                                                       .count = 2,
                                                       .starting_count = 3,
                                                       .hardiness = 20,
                                                       .roll = 45,
                                                       .flees = false},
                                           CourageCase{.what = "lost_a_member_flees_on_46",
                                                       .courage = 50,
                                                       .damage = 0,
                                                       .count = 2,
                                                       .starting_count = 3,
                                                       .hardiness = 20,
                                                       .roll = 46,
                                                       .flees = true},
                                           CourageCase{.what = "frail_stands_on_45",
                                                       .courage = 50,
                                                       .damage = 0,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 4,
                                                       .roll = 45,
                                                       .flees = false},
                                           CourageCase{.what = "frail_flees_on_46",
                                                       .courage = 50,
                                                       .damage = 0,
                                                       .count = 1,
                                                       .starting_count = 1,
                                                       .hardiness = 4,
                                                       .roll = 46,
                                                       .flees = true}),
                         [](const auto& info) { return info.param.what; });

// ---- fleeing ----

struct FleeCase {
  std::string what;
  int16_t count;
  // The number of members rolled to run, from 1 to count. It is a wish only: without an exit
  // nobody leaves.
  int fleeing;
  Directions exits;
  std::string shown;
  // When the whole group runs, its record moves to the new room and keeps its count. When a part
  // runs, the record stays in the burrow and loses the runaways from its count.
  int16_t count_after, room_after;
  // Given in members; the check multiplies it by the hardiness of 10. It is 0 when no exit was
  // found, since nobody has left.
  int strength_lost;
  bool strikes;  // the members that stay go on to strike
};

// Checks message, colour, count, room and side strength of one flight together, because a flight
// must change them in step.
class MonstersFleeTest : public MonstersTurnTest, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(MonstersFleeTest, TellsWhoRanAndWhere) {
  const FleeCase& c = GetParam();
  set_exits(BURROW, c.exits);
  place(GOBLIN, BURROW, c.count);
  // Courage 0 is below every possible flee roll, so the goblins run whatever the first draw gives.
  field(GOBLIN, MonsterField::COURAGE) = 0;
  compute_side_strengths(g());
  // Taken before the flight so the loss can be checked as a difference.
  Real strength = g().side_strength(1);
  // The first draw is the flee roll, left open, and the second sets how many members run.
  rolls({ANY, {c.count, c.fleeing}});
  // A marker that no group can reach, as one strikes at most five blows. If it is still there
  // afterwards, the step never got as far as striking.
  g().blow_number = 99;
  EXPECT_EQ(flee_check(GOBLIN), Next::monsters_turn);
  EXPECT_EQ(g().console.snapshot().row_text(1), c.shown);
  // Colour 2 against the 3 set at the start shows that the message chose its own colour.
  EXPECT_EQ(g().console.snapshot().cell(1, 1).colour, 2);
  // The row below the message stays empty even when the remaining members strike, so their blows
  // start further down.
  EXPECT_EQ(g().console.snapshot().row_text(2), "");
  EXPECT_EQ(field(GOBLIN, MonsterField::COUNT), c.count_after);
  EXPECT_EQ(field(GOBLIN, MonsterField::ROOM), c.room_after);
  // The strength is lowered at once and not left for a later recount. Two runaways out of three
  // goblins take it from 30 to 10.
  EXPECT_EQ(g().side_strength(1), strength - Real(10 * c.strength_lost));
  EXPECT_EQ(g().blow_number != 99, c.strikes);
  EXPECT_FALSE(g().errors.pending());
}

// Starts with a space because the cases put "tries" for one or "try" for several before it.
const std::string NO_EXIT = " to flee, but can't find an exit!";

// An exit counts for a whole group only if it leads to another room of the adventure: the way out
// and exits back into the burrow are passed over. A part of a group has no record to move, so for
// it an exit back into the burrow is enough and the runaways still leave the count. When no exit
// is found, the whole group loses its blows, even if just 1 of 3 had tried to run.
INSTANTIATE_TEST_SUITE_P(Flights, MonstersFleeTest,
                         ::testing::Values(FleeCase{.what = "alone",
                                                    .count = 1,
                                                    .fleeing = 1,
                                                    .exits = {.north = TUNNEL},
                                                    .shown = "goblin flees to the north!",
                                                    .count_after = 1,
                                                    .room_after = TUNNEL,
                                                    .strength_lost = 1,
                                                    .strikes = false},
                                           FleeCase{.what = "whole_group_up",
                                                    .count = 3,
                                                    .fleeing = 3,
                                                    .exits = {.up = LOFT},
                                                    .shown = "3 goblins flee upward!",
                                                    .count_after = 3,
                                                    .room_after = LOFT,
                                                    .strength_lost = 3,
                                                    .strikes = false},
                                           FleeCase{.what = "whole_group_down",
                                                    .count = 2,
                                                    .fleeing = 2,
                                                    .exits = {.down = PIT},
                                                    .shown = "2 goblins flee downward!",
                                                    .count_after = 2,
                                                    .room_after = PIT,
                                                    .strength_lost = 2,
                                                    .strikes = false},
                                           FleeCase{.what = "diagonal",
                                                    .count = 1,
                                                    .fleeing = 1,
                                                    .exits = {.ne = TUNNEL},
                                                    .shown = "goblin flees to the ne!",
                                                    .count_after = 1,
                                                    .room_after = TUNNEL,
                                                    .strength_lost = 1,
                                                    .strikes = false},
                                           FleeCase{.what = "through_a_door",
                                                    .count = 1,
                                                    .fleeing = 1,
                                                    .exits = {.east = through_door(ARCH)},
                                                    .shown = "goblin flees to the east!",
                                                    .count_after = 1,
                                                    .room_after = LOFT,
                                                    .strength_lost = 1,
                                                    .strikes = false},
                                           FleeCase{.what = "past_the_way_out",
                                                    .count = 1,
                                                    .fleeing = 1,
                                                    .exits = {.north = WAY_OUT, .south = PIT},
                                                    .shown = "goblin flees to the south!",
                                                    .count_after = 1,
                                                    .room_after = PIT,
                                                    .strength_lost = 1,
                                                    .strikes = false},
                                           FleeCase{.what = "part_of_group",
                                                    .count = 3,
                                                    .fleeing = 2,
                                                    .exits = {.north = TUNNEL},
                                                    .shown = "2 goblins flee!",
                                                    .count_after = 1,
                                                    .room_after = BURROW,
                                                    .strength_lost = 2,
                                                    .strikes = true},
                                           FleeCase{.what = "one_of_group",
                                                    .count = 3,
                                                    .fleeing = 1,
                                                    .exits = {.north = TUNNEL},
                                                    .shown = "1 goblin flees!",
                                                    .count_after = 2,
                                                    .room_after = BURROW,
                                                    .strength_lost = 1,
                                                    .strikes = true},
                                           FleeCase{.what = "no_exit",
                                                    .count = 1,
                                                    .fleeing = 1,
                                                    .exits = {},
                                                    .shown = "goblin tries" + NO_EXIT,
                                                    .count_after = 1,
                                                    .room_after = BURROW,
                                                    .strength_lost = 0,
                                                    .strikes = false},
                                           FleeCase{.what = "group_no_exit",
                                                    .count = 2,
                                                    .fleeing = 2,
                                                    .exits = {},
                                                    .shown = "2 goblins try" + NO_EXIT,
                                                    .count_after = 2,
                                                    .room_after = BURROW,
                                                    .strength_lost = 0,
                                                    .strikes = false},
                                           FleeCase{.what = "one_of_group_no_exit",
                                                    .count = 3,
                                                    .fleeing = 1,
                                                    .exits = {},
                                                    .shown = "1 goblin tries" + NO_EXIT,
                                                    .count_after = 3,
                                                    .room_after = BURROW,
                                                    .strength_lost = 0,
                                                    .strikes = false},
                                           FleeCase{.what = "only_the_way_out",
                                                    .count = 1,
                                                    .fleeing = 1,
                                                    .exits = {.north = WAY_OUT},
                                                    .shown = "goblin tries" + NO_EXIT,
                                                    .count_after = 1,
                                                    .room_after = BURROW,
                                                    .strength_lost = 0,
                                                    .strikes = false},
                                           FleeCase{.what = "only_back_in",
                                                    .count = 1,
                                                    .fleeing = 1,
                                                    .exits = {.north = BURROW, .up = BURROW},
                                                    .shown = "goblin tries" + NO_EXIT,
                                                    .count_after = 1,
                                                    .room_after = BURROW,
                                                    .strength_lost = 0,
                                                    .strikes = false},
                                           FleeCase{.what = "part_of_group_only_back_in",
                                                    .count = 3,
                                                    .fleeing = 1,
                                                    .exits = {.north = BURROW},
                                                    .shown = "1 goblin flees!",
                                                    .count_after = 2,
                                                    .room_after = BURROW,
                                                    .strength_lost = 1,
                                                    .strikes = true}),
                         [](const auto& info) { return info.param.what; });

TEST_F(MonstersTurnTest, FleeingFriendsLowerTheFriendlyStrength) {
  set_exits(BURROW, {.north = TUNNEL});
  place(DWARF, BURROW, 2);
  field(DWARF, MonsterField::COURAGE) = 0;
  compute_side_strengths(g());
  // Side 3 holds the player's own 15 points as well as the friends: two dwarfs of 10 make 35.
  ASSERT_EQ(g().side_strength(3), 15 + 20);
  rolls({ANY, {2, 2}});
  flee_check(DWARF);
  EXPECT_EQ(g().console.snapshot().row_text(1), "2 dwarfs flee to the north!");
  // The dwarfs' 20 points are gone and the player's remain. The hostile side below must not be
  // touched by a friend's flight.
  EXPECT_EQ(g().side_strength(3), 15);
  EXPECT_EQ(g().side_strength(1), 0);
}

// ---- whom the blows go at ----

struct TargetCase {
  std::string what;
  std::vector<int> rolls;  // the rolls drawn for the friends in the room
  std::string shown;
};

// Puts one goblin before the player and two friends, so each roll in a case belongs to the dwarf
// first and then to the elf.
class MonstersHostileTargetTest : public MonstersTurnTest,
                                  public ::testing::WithParamInterface<TargetCase> {};

TEST_P(MonstersHostileTargetTest, FriendsBesideThePlayerMayDrawTheBlow) {
  const TargetCase& c = GetParam();
  place(GOBLIN, BURROW);
  place(DWARF, BURROW);
  place(ELF, BURROW);
  compute_side_strengths(g());
  std::vector<Draw> draws;
  // Only the target rolls are fixed. The rolls of the blow itself are left open, since its line
  // names the target whether or not it hits.
  for (int r : c.rolls) draws.push_back({100, r});
  rolls(draws);
  EXPECT_EQ(attacks(GOBLIN), Next::monsters_turn);
  EXPECT_EQ(g().console.snapshot().row_text(1), c.shown);
}

// A friend who rolls below 20 becomes the target and ends the search, so 19 for the dwarf leaves
// the elf without a roll. From 20 to 34 the friend is picked but the search goes on, and a later
// pick replaces it: 34 then 20 ends with the elf. From 35 up the friend is passed over, so 20 then
// 35 keeps the dwarf, and 35 then 99 leaves the player as the target.
INSTANTIATE_TEST_SUITE_P(
    Rolls, MonstersHostileTargetTest,
    ::testing::Values(
        TargetCase{.what = "first_friend_settles", .rolls = {19}, .shown = "goblin attacks dwarf..."},
        TargetCase{.what = "second_friend_settles", .rolls = {34, 19}, .shown = "goblin attacks elf..."},
        TargetCase{.what = "last_one_drawn", .rolls = {34, 20}, .shown = "goblin attacks elf..."},
        TargetCase{.what = "first_one_drawn", .rolls = {20, 35}, .shown = "goblin attacks dwarf..."},
        TargetCase{.what = "only_the_second", .rolls = {35, 34}, .shown = "goblin attacks elf..."},
        TargetCase{.what = "none_drawn", .rolls = {35, 99}, .shown = "goblin attacks Hero..."}),
    [](const auto& info) { return info.param.what; });

TEST_F(MonstersTurnTest, WithoutFriendlyStrengthTheHostilesStrikeThePlayer) {
  place(GOBLIN, BURROW);
  place(DWARF, BURROW);
  compute_side_strengths(g());
  // The computed strength is 25, the player's 15 and the dwarf's 10. Setting it back to the
  // player's share says that no friend counts, although the dwarf still stands in the room. It
  // must come after the computation.
  g().side_strength(3) = field(0, MonsterField::HARDINESS);
  // A roll for the dwarf would make it the target.
  rolls({{100, 1}, {100, 1}});
  attacks(GOBLIN);
  EXPECT_EQ(g().console.snapshot().row_text(1), "goblin attacks Hero...");
}

// The other direction: a friend chooses between the goblin and the orc, both hostile and in the
// room.
class MonstersFriendlyTargetTest : public MonstersTurnTest,
                                   public ::testing::WithParamInterface<TargetCase> {};

TEST_P(MonstersFriendlyTargetTest, FriendsStrikeAHostileOfTheRoom) {
  const TargetCase& c = GetParam();
  place(DWARF, BURROW);
  place(GOBLIN, BURROW);
  place(ORC, BURROW);
  compute_side_strengths(g());
  std::vector<Draw> draws;
  for (int r : c.rolls) draws.push_back({100, r});
  rolls(draws);
  EXPECT_EQ(attacks(DWARF), Next::monsters_turn);
  EXPECT_EQ(g().console.snapshot().row_text(1), c.shown);
}

// Each hostile visited becomes the target, whatever it rolls, and a roll below 20 ends the search
// there. So 19 settles on the goblin, while 20 moves on to the orc, which is struck even with a
// roll of 90. Unlike the player, nobody is left to fall back on, so there is no roll that spares
// them all.
INSTANTIATE_TEST_SUITE_P(
    Rolls, MonstersFriendlyTargetTest,
    ::testing::Values(TargetCase{.what = "first_settles", .rolls = {19}, .shown = "dwarf attacks goblin..."},
                      TargetCase{
                          .what = "last_one_visited", .rolls = {20, 90}, .shown = "dwarf attacks orc..."}),
    [](const auto& info) { return info.param.what; });

TEST_F(MonstersTurnTest, FriendsWithoutAHostileInTheRoomStrikeNothing) {
  place(DWARF, BURROW, 3);
  place(GOBLIN, TUNNEL);
  compute_side_strengths(g());
  g().side_strength(1) = 10;  // as if a hostile had been here when the turn began
  // An unchanged generator state afterwards proves that no roll was made, neither for a target nor
  // for a blow.
  uint32_t before = g().random.state();
  EXPECT_EQ(attacks(DWARF), Next::monsters_turn);
  EXPECT_EQ(rows_holding("attacks"), 0) << screen_text();
  EXPECT_EQ(g().random.state(), before);
}

// ---- how many blows ----

struct BlowCountCase {
  std::string what;
  int16_t count;
  // Equal to the count up to five members; larger groups stop there, as the seven goblins show.
  int blows;
};

// Sends groups of different sizes at the player with nobody else in the room, so every blow has
// the same target and the same line.
class MonstersBlowCountTest : public MonstersTurnTest, public ::testing::WithParamInterface<BlowCountCase> {};

TEST_P(MonstersBlowCountTest, EachMemberStrikesOnceUpToFive) {
  const BlowCountCase& c = GetParam();
  field(0, MonsterField::HARDINESS) = 500;  // no blow of the goblins can kill
  place(GOBLIN, BURROW, c.count);
  compute_side_strengths(g());
  // A fixed state keeps the run repeatable; the rolls themselves are not what is tested.
  g().random.set_state(1234);
  EXPECT_EQ(attacks(GOBLIN), Next::monsters_turn);
  // All blows must still be on the screen to be counted, which the limit of five allows.
  EXPECT_EQ(rows_holding("goblin attacks Hero..."), c.blows) << screen_text();
}

INSTANTIATE_TEST_SUITE_P(Groups, MonstersBlowCountTest,
                         ::testing::Values(BlowCountCase{.what = "one", .count = 1, .blows = 1},
                                           BlowCountCase{.what = "two", .count = 2, .blows = 2},
                                           BlowCountCase{.what = "five", .count = 5, .blows = 5},
                                           BlowCountCase{.what = "seven", .count = 7, .blows = 5}),
                         [](const auto& info) { return info.param.what; });

TEST_F(MonstersTurnTest, BlowsEndOnceNoHostileStrengthIsLeft) {
  place(GOBLIN, BURROW, 3);
  place(DWARF, BURROW, 3);
  compute_side_strengths(g());
  // Set after the computation, which would bring back the goblins' 30 points.
  g().side_strength(1) = 0;  // as if the last hostile had just died
  g().random.set_state(99);
  attacks(GOBLIN);
  attacks(DWARF);
  // The strength is looked at after a blow and not before the first, so a group of three strikes
  // once instead of three times. The text stops before the target because the goblin may go at the
  // player or at a dwarf.
  EXPECT_EQ(rows_holding("goblin attacks "), 1) << screen_text();
  EXPECT_EQ(rows_holding("dwarf attacks goblin..."), 1) << screen_text();
}

TEST_F(MonstersTurnTest, AGroupOutOfTheRoomStrikesNothing) {
  place(GOBLIN, TUNNEL, 3);
  // Written by hand as three goblins of 10 points. With hostile strength present, the room is the
  // one thing that can keep the group from striking.
  g().side_strength(1) = 30;
  uint32_t before = g().random.state();
  EXPECT_EQ(attacks(GOBLIN), Next::monsters_turn);
  EXPECT_EQ(rows_holding("attacks"), 0);
  EXPECT_EQ(g().random.state(), before);
}

// ---- the whole turn ----

TEST_F(MonstersTurnTest, ADeadPlayerEndsTheTurnBeforeAnyoneActs) {
  set_exits(BURROW, {.north = TUNNEL});
  place(GOBLIN, BURROW);
  field(GOBLIN, MonsterField::COURAGE) = 0;
  compute_side_strengths(g());
  // The player is dead before the turn starts, and the goblin with courage 0 would run at its
  // first test, so any action would show in its room or in the generator state.
  g().exit_mode = ExitMode::DEAD;
  uint32_t before = g().random.state();
  // The turn leaves the adventure instead of going on to the next command.
  EXPECT_EQ(monsters_turn(g()), Next::leave_adventure);
  EXPECT_EQ(field(GOBLIN, MonsterField::ROOM), BURROW);
  EXPECT_EQ(g().random.state(), before);
  EXPECT_EQ(g().output_lines, 2);  // the empty line it starts with
}

TEST_F(MonstersTurnTest, WithoutHostilesNobodyTestsCourage) {
  set_exits(BURROW, {.north = TUNNEL});
  place(DWARF, BURROW);
  place(GOBLIN, BURROW);
  field(DWARF, MonsterField::COURAGE) = 0;
  field(GOBLIN, MonsterField::COURAGE) = 0;
  compute_side_strengths(g());
  g().side_strength(1) = -5;  // a strength worn below nothing counts as nothing
  uint32_t before = g().random.state();
  EXPECT_EQ(monsters_turn(g()), Next::next_turn);
  // The strength is raised to 0 and not counted afresh: a recount would find the goblin in the
  // room and give 10.
  EXPECT_EQ(g().side_strength(1), 0);
  EXPECT_EQ(rows_holding("flee"), 0);
  // Both monsters have courage 0, so a single courage test would have drawn a roll and sent one
  // off.
  EXPECT_EQ(g().random.state(), before);
}

TEST_F(MonstersTurnTest, NeutralAndAbsentGroupsTakeNoTurn) {
  set_exits(BURROW, {.north = TUNNEL});
  place(CAT, BURROW);
  place(ORC, TUNNEL);
  place(GOBLIN, BURROW, 2);
  // Courage 0 makes the cat and the orc give themselves away: if either were given a turn, it
  // would try to flee and the text would show it. The goblins keep courage 100 and stay to strike.
  field(CAT, MonsterField::COURAGE) = 0;
  field(ORC, MonsterField::COURAGE) = 0;
  compute_side_strengths(g());
  g().side_strength(1) = 999;  // recounted from the room once every group has acted
  g().random.set_state(77);
  EXPECT_EQ(monsters_turn(g()), Next::next_turn);
  EXPECT_EQ(rows_holding("flee"), 0) << screen_text();
  EXPECT_EQ(rows_holding("goblin attacks Hero..."), 2) << screen_text();
  // The false 999 is replaced by two goblins of 10 points. The orc is hostile too, but in the
  // tunnel it does not count.
  EXPECT_EQ(g().side_strength(1), 20);
  EXPECT_EQ(field(ORC, MonsterField::ROOM), TUNNEL);
}

TEST_F(MonstersTurnTest, GroupsActInNumberOrderAndFriendsStillTestCourage) {
  set_exits(BURROW, {.north = TUNNEL});
  place(GOBLIN, BURROW);
  place(DWARF, BURROW);
  field(GOBLIN, MonsterField::COURAGE) = 0;
  field(DWARF, MonsterField::COURAGE) = 0;
  compute_side_strengths(g());
  // Any state would do, since courage 0 runs on every roll and there is a single exit.
  g().random.set_state(4321);
  EXPECT_EQ(monsters_turn(g()), Next::next_turn);
  // The turn opens with an empty line and each flight is followed by another, which puts the
  // goblin in row 2 and the dwarf in row 4.
  EXPECT_EQ(g().console.snapshot().row_text(1), "");
  EXPECT_EQ(g().console.snapshot().row_text(2), "goblin flees to the north!");
  EXPECT_EQ(g().console.snapshot().row_text(4), "dwarf flees to the north!");
  // The goblin's flight had already brought the hostile strength to 0, yet the dwarf still tested
  // its courage. Whether hostiles are there is settled before the groups act and does not stop the
  // later ones.
  EXPECT_EQ(field(DWARF, MonsterField::ROOM), TUNNEL);
  EXPECT_EQ(g().side_strength(1), 0);
  EXPECT_EQ(g().side_strength(3), 15);
}

TEST_F(MonstersTurnTest, ThePlayersDeathEndsTheTurnAtOnce) {
  place(GOBLIN, BURROW, 3);
  place(ORC, BURROW);
  // High agility against the player's 0 lets a roll of 50 hit, and the five dice do at least 5
  // points of damage.
  field(GOBLIN, MonsterField::AGILITY) = 30;
  field(GOBLIN, MonsterField::NATURAL_DICE) = 5;
  field(GOBLIN, MonsterField::NATURAL_SIDES) = 10;
  field(0, MonsterField::AGILITY) = 0;
  // Leaves the player a single point, so the first blow that does harm must kill.
  field(0, MonsterField::DAMAGE) = static_cast<Int16>(field(0, MonsterField::HARDINESS) - 1);
  compute_side_strengths(g());
  // The goblins' courage roll, then a plain hit on the player that the armour cannot stop.
  rolls({ANY, {100, 50}});
  EXPECT_EQ(monsters_turn(g()), Next::leave_adventure);
  EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
  // One blow of the three possible shows that the goblins stop within their own group at the
  // death. The orc, whose number comes later, gets no turn at all.
  EXPECT_EQ(rows_holding("goblin attacks Hero..."), 1) << screen_text();
  EXPECT_EQ(rows_holding("Hero is dead!"), 1) << screen_text();
  EXPECT_EQ(rows_holding("orc"), 0) << screen_text();
}

// ---- re-arming ----

TEST_F(MonstersTurnTest, WithNoHostileLeftUnarmedMonstersArmThemselves) {
  place(CAT, BURROW);
  place(DWARF, TUNNEL);
  // A weapon of -1 marks a monster as unarmed.
  field(CAT, MonsterField::WEAPON) = -1;
  field(DWARF, MonsterField::WEAPON) = -1;
  // Both axes lie in the burrow and are marked as seen, so there is one for each unarmed monster
  // and only the dwarf's absence can keep it from arming.
  for (int a : {AXE_ONE, AXE_TWO}) {
    g().artifacts(a).location() = BURROW;
    g().artifacts(a).fields[ArtifactField::SEEN] = 1;
  }
  compute_side_strengths(g());
  EXPECT_EQ(monsters_turn(g()), Next::next_turn);
  // Row 1 is the empty line the turn starts with.
  EXPECT_EQ(g().console.snapshot().row_text(2), "cat picks up axe.");
  EXPECT_EQ(field(CAT, MonsterField::WEAPON), AXE_ONE);
  // The dwarf is in the tunnel and neither takes a weapon from the burrow nor prints a line.
  EXPECT_EQ(field(DWARF, MonsterField::WEAPON), -1);
  EXPECT_EQ(rows_holding("dwarf"), 0);
}

TEST_F(MonstersTurnTest, NobodyArmsWhileAHostileStands) {
  place(CAT, BURROW);
  place(GOBLIN, BURROW);
  // The cat could arm here, being unarmed beside a seen axe; the goblin, which does not run at
  // courage 100, is what prevents it.
  field(CAT, MonsterField::WEAPON) = -1;
  g().artifacts(AXE_ONE).location() = BURROW;
  g().artifacts(AXE_ONE).fields[ArtifactField::SEEN] = 1;
  compute_side_strengths(g());
  g().random.set_state(555);
  EXPECT_EQ(monsters_turn(g()), Next::next_turn);
  EXPECT_EQ(rows_holding("picks up"), 0) << screen_text();
  // The record is checked as well as the text, so a weapon taken without a message would also be
  // noticed.
  EXPECT_EQ(field(CAT, MonsterField::WEAPON), -1);
}

TEST_F(MonstersTurnTest, OnceTheLastHostileFledTheOthersArm) {
  set_exits(BURROW, {.north = TUNNEL});
  place(GOBLIN, BURROW);
  place(CAT, BURROW);
  // The goblin runs on any roll, so the turn starts with a hostile and ends without one.
  field(GOBLIN, MonsterField::COURAGE) = 0;
  field(CAT, MonsterField::WEAPON) = -1;
  g().artifacts(AXE_ONE).location() = BURROW;
  g().artifacts(AXE_ONE).fields[ArtifactField::SEEN] = 1;
  compute_side_strengths(g());
  g().random.set_state(808);
  EXPECT_EQ(monsters_turn(g()), Next::next_turn);
  EXPECT_EQ(g().console.snapshot().row_text(2), "goblin flees to the north!");
  // The arming happens in the same turn as the flight, because the hostile strength is judged
  // again after the groups have acted. The line stands in row 4, below the empty line that follows
  // the flight.
  EXPECT_EQ(g().console.snapshot().row_text(4), "cat picks up axe.");
}

}  // namespace
}  // namespace questor::testing
