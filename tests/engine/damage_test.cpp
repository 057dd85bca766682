// Damage and death: the health line by the fraction of hardiness lost, the group and plural
// reports, the player's death, a dead member of a group against the last one, and the three ways a
// monster arms itself.
#include "questor/engine/damage.h"

#include <gtest/gtest.h>

#include "loaded_game.h"

namespace questor::testing {
namespace {

// These numbers are positions in the monster list of arena(), counted from 1, so reordering that
// list changes what the tests hit. Number 0 is the player, which is why the tests of the player's
// death write field(0, ...).
constexpr int GOBLIN = 1, OGRE = 2, HOUND = 3;
// Positions in arena()'s artifact list, again from 1. The three weapons come first and in a row,
// because the tests of a dead member depend on their order.
constexpr int CUDGEL = 1, PIKE = 2, HATCHET = 3, CLOAK = 4, RING = 5;

// The last two extra values are dice and sides, which the arming cases use to rank weapons. A
// location of 1 or 2 is a room, while carried_by() puts the weapon in a monster's hands. The type
// can be overridden to make a magic weapon.
Artifact weapon(std::string name, int16_t dice, int16_t sides, int16_t location, int16_t type = WEAPON) {
  return Artifact{.name = std::move(name),
                  .type = type,
                  .weight = 3,
                  .location = location,
                  .extra = {0, CLUB, dice, sides}};
}

// The arena: goblins carrying three weapons and wearing a cloak, a lone ogre, a neutral hound.
Adventure arena() {
  Adventure a;
  a.title = "Arena";
  a.rooms = {Room{"Sand pit", exits_of({}), 1, "Sand and blood."}, Room{"Gate", exits_of({}), 1, "A gate."}};
  // Both the order and the ready weapon matter: the pike is the second of the three, so a test can
  // tell the weapon that belongs to the fallen member from the one the group is using.
  a.artifacts = {weapon("cudgel", 1, 4, carried_by(GOBLIN)), weapon("pike", 1, 6, carried_by(GOBLIN)),
                 weapon("hatchet", 1, 8, carried_by(GOBLIN)),
                 Artifact{.name = "cloak", .type = WEARABLE, .location = worn_by(GOBLIN)},
                 Artifact{.name = "ring", .location = carried_by(OGRE)}};
  // Hardiness 20 makes a fifth exactly 4 points, so the health thresholds fall on the whole
  // numbers 4, 8, 12 and 16.
  a.monsters = {Monster{.name = "goblin", .hardiness = 20, .count = 3, .weapon = PIKE, .reaction = HOSTILE},
                Monster{.name = "ogre", .hardiness = 20, .reaction = HOSTILE},
                Monster{.name = "hound", .hardiness = 20, .reaction = NEUTRAL}};
  return a;
}

class DamageTest : public LoadedGame {
 protected:
  // Returns a reference, so the tests use it both to set up state after loading and to check the
  // result.
  Int16& field(int m, int f) { return g().monsters(m).fields[static_cast<std::size_t>(f)]; }
  Int16& location(int a) { return g().artifacts(a).location(); }
  // Loads first and sets the counters afterwards, so that the values below are the ones the test
  // starts from. A test that changes fields must do so after this call, as another load would
  // replace the game.
  void start(const Adventure& a = arena()) {
    ASSERT_TRUE(load(a));
    g().output_lines = 1;
    // Round figures for the hostile side (1) and the neutral side (2), so that losing one member
    // of hardiness 20 shows as 80 or 30.
    g().side_strength(1) = 100;
    g().side_strength(2) = 50;
  }
  // apply_damage takes its arguments from the game state rather than as parameters. A negative
  // defender asks for the plural report, and zero points ask for a report without a wound.
  void hit(int defender, float damage) {
    g().defender = static_cast<float>(defender);
    g().damage_points = damage;
    apply_damage(g());
  }
};

// ---- the health line ----

struct HealthCase {
  // Becomes the last part of the test's name, so it must be unique in its table and use only
  // letters, digits and underscores.
  std::string label;
  int16_t damage_before;
  float damage_points;
  std::string line;
};

class HealthLineTest : public DamageTest, public ::testing::WithParamInterface<HealthCase> {};

// Checks the line together with its side effects: the damage is added to the field, the monster
// stays in room 1, and the line counter goes from 1 to 3 for the text and the blank line after it.
TEST_P(HealthLineTest, ByTheFifthOfHardinessLost) {
  const HealthCase& c = GetParam();
  start();
  field(OGRE, MonsterField::DAMAGE) = c.damage_before;
  hit(OGRE, c.damage_points);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(colour(1), 3);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(g().output_lines, 3);
  // The sum is kept as it is, even below zero: 2 - 5 leaves -3 in the field, which still reads as
  // perfect health.
  EXPECT_EQ(field(OGRE, MonsterField::DAMAGE), c.damage_before + c.damage_points);
  EXPECT_EQ(field(OGRE, MonsterField::ROOM), 1);
}

// Each threshold belongs to the worse line. With hardiness 20, damage 3 is below one fifth and
// gives good shape, while 4 is exactly one fifth and gives hurting; 8, 12 and 16 start the next
// lines. Cases such as 3 + 4 = 7 show that the total decides, not the latest blow.
INSTANTIATE_TEST_SUITE_P(
    Hardiness20, HealthLineTest,
    ::testing::Values(
        HealthCase{.label = "unhurt_report",
                   .damage_before = 0,
                   .damage_points = 0,
                   .line = "ogre is in perfect health."},
        HealthCase{.label = "healed_below_zero",
                   .damage_before = 2,
                   .damage_points = -5,
                   .line = "ogre is in perfect health."},
        HealthCase{
            .label = "three", .damage_before = 0, .damage_points = 3, .line = "ogre is still in good shape."},
        HealthCase{.label = "four", .damage_before = 0, .damage_points = 4, .line = "ogre is hurting."},
        HealthCase{.label = "seven", .damage_before = 3, .damage_points = 4, .line = "ogre is hurting."},
        HealthCase{.label = "eight", .damage_before = 0, .damage_points = 8, .line = "ogre is in pain."},
        HealthCase{
            .label = "twelve", .damage_before = 0, .damage_points = 12, .line = "ogre is badly injured."},
        HealthCase{.label = "sixteen",
                   .damage_before = 0,
                   .damage_points = 16,
                   .line = "ogre is at death's door, knocking loudly."},
        HealthCase{.label = "nineteen",
                   .damage_before = 10,
                   .damage_points = 9,
                   .line = "ogre is at death's door, knocking loudly."},
        HealthCase{.label = "report_only",
                   .damage_before = 13,
                   .damage_points = 0,
                   .line = "ogre is badly injured."}),
    [](const auto& info) { return info.param.label; });

// A count of 3 puts "One" before the name. Damage 4 of 20 is one fifth, the first hurting value.
TEST_F(DamageTest, AGroupReportsOneMember) {
  start();
  hit(GOBLIN, 4);
  EXPECT_EQ(row(1), "One goblin is hurting.");
}

TEST_F(DamageTest, ThePluralReportNamesNobodyAndLeavesTheMonsterNumber) {
  start();
  field(GOBLIN, MonsterField::DAMAGE) = 12;
  // The minus sign selects the "They are" wording and is gone from defender afterwards, so later
  // code can use it as a monster number. Damage 12 of 20 is three fifths, hence badly injured.
  hit(-GOBLIN, 0);
  EXPECT_EQ(row(1), "They are badly injured.");
  EXPECT_EQ(g().defender, GOBLIN);
  EXPECT_EQ(field(GOBLIN, MonsterField::COUNT), 3);
}

TEST_F(DamageTest, DamageRoundsIntoTheFieldAndWrapsAt16Bits) {
  start();
  // The largest 16-bit hardiness. The unwrapped sum 33000 would exceed it and kill the hound; the
  // expected report of perfect health shows that the stored value, -32536, is the one compared.
  field(HOUND, MonsterField::HARDINESS) = 32767;
  field(HOUND, MonsterField::DAMAGE) = 32000;
  hit(HOUND, 1000.5f);  // 33000.5 rounds to 33000, which keeps its low 16 bits
  EXPECT_EQ(field(HOUND, MonsterField::DAMAGE), 33000 - 65536);
  EXPECT_EQ(row(1), "hound is in perfect health.");
}

// ---- death ----

TEST_F(DamageTest, ThePlayersDeathIsGreenAndOnlyEndsTheGame) {
  start();
  field(0, MonsterField::ROOM) = 1;
  field(0, MonsterField::DAMAGE) = 10;
  // 10 + 5 reaches 15 exactly, and damage equal to hardiness is already death.
  hit(0, 5);  // the default character's hardiness is 15
  EXPECT_EQ(row(1), "Hero is dead!");
  EXPECT_EQ(colour(1), 2);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
  // Unlike a dead monster, the player is not moved out of play and the damage is not cleared. The
  // exit mode alone carries the news to the rest of the game.
  EXPECT_EQ(field(0, MonsterField::ROOM), 1);
  EXPECT_EQ(field(0, MonsterField::DAMAGE), 15);
  // The green of the death line does not leak into later output: the console is back to colour 3.
  EXPECT_EQ(g().console.snapshot().colour(), 3);
}

TEST_F(DamageTest, APlayerCountedAsAGroupDiesAsOne) {
  start();
  // A count above 1 changes the wording to "One Hero", but no next member takes over: the game
  // still ends.
  field(0, MonsterField::COUNT) = 2;
  hit(0, 15);
  EXPECT_EQ(row(1), "One Hero is dead!");
  EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
}

TEST_F(DamageTest, AMonsterOfNoHardinessDiesAtAReport) {
  start();
  field(HOUND, MonsterField::HARDINESS) = 0;
  // Zero damage already equals zero hardiness, so a mere report kills. Room 0 means out of play,
  // and the exit mode stays normal because this is not the player.
  hit(HOUND, 0);
  EXPECT_EQ(row(1), "hound is dead!");
  EXPECT_EQ(field(HOUND, MonsterField::ROOM), 0);
  EXPECT_EQ(g().exit_mode, ExitMode::NORMAL);
}

// ---- a dead member of a group ----

struct MemberCase {
  // The count is the group's size before the blow, and with it the place of the member who dies.
  std::string label;
  int16_t count;
  int fallen;  // the weapon that falls, 0 none
};

class DeadMemberTest : public DamageTest, public ::testing::WithParamInterface<MemberCase> {};

// The member who dies is the last by number, and the weapon at that place among those carried is
// the one to fall. With three goblins that is the third weapon, the hatchet. The damage 7 + 13 =
// 20 kills exactly one of them.
TEST_P(DeadMemberTest, DropsTheWeaponOfItsPlaceUnlessItIsTheReadyOne) {
  const MemberCase& c = GetParam();
  start();
  field(GOBLIN, MonsterField::COUNT) = c.count;
  field(GOBLIN, MonsterField::DAMAGE) = 7;
  hit(GOBLIN, 13);
  EXPECT_EQ(row(1), "One goblin is dead!");
  EXPECT_EQ(colour(1), 2);
  EXPECT_EQ(field(GOBLIN, MonsterField::COUNT), c.count - 1);
  EXPECT_EQ(field(GOBLIN, MonsterField::DAMAGE), 0) << "the next member is unhurt";
  EXPECT_EQ(field(GOBLIN, MonsterField::ROOM), 1);
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), PIKE);
  // Room 1 is where a fallen weapon lands; the others must still be in the group's hands. The
  // cloak is worn and plays no part in the count.
  for (int a : {CUDGEL, PIKE, HATCHET}) EXPECT_EQ(location(a), a == c.fallen ? 1 : carried_by(GOBLIN)) << a;
  EXPECT_EQ(location(CLOAK), worn_by(GOBLIN));
  EXPECT_EQ(g().side_strength(1), 80) << "one member's strength";
}

// Count 3 drops the third weapon. Count 2 points at the pike, which is ready and so stays with the
// survivors. Count 4 points past the three weapons carried, so nothing falls.
INSTANTIATE_TEST_SUITE_P(
    Groups, DeadMemberTest,
    ::testing::Values(MemberCase{.label = "third_drops_the_hatchet", .count = 3, .fallen = HATCHET},
                      MemberCase{.label = "second_keeps_the_ready_pike", .count = 2, .fallen = 0},
                      MemberCase{.label = "fourth_has_no_weapon", .count = 4, .fallen = 0}),
    [](const auto& info) { return info.param.label; });

TEST_F(DamageTest, AnUnarmedGroupDropsNothing) {
  start();
  // A dropped weapon n is remembered as -(n + 1), here -4 for the hatchet. The count is 3, so an
  // armed group would lose the hatchet at this blow, but a negative ready weapon stops the drop.
  field(GOBLIN, MonsterField::WEAPON) = -(HATCHET + 1);
  hit(GOBLIN, 20);
  EXPECT_EQ(field(GOBLIN, MonsterField::COUNT), 2);
  EXPECT_EQ(location(HATCHET), carried_by(GOBLIN));
}

// ---- the last member ----

struct LastCase {
  // The two weapon values are the group's WEAPON field before and after the last death: above 0 a
  // ready weapon, 0 natural weapons, below 0 none ready.
  std::string label;
  int16_t weapon_before, weapon_after;
};

class LastMemberTest : public DamageTest, public ::testing::WithParamInterface<LastCase> {};

TEST_P(LastMemberTest, LeavesPlayAsAWholeGroupWithItsThingsOnTheFloor) {
  const LastCase& c = GetParam();
  start();
  // The player is moved to room 2 while the goblins' own room is left alone, which shows that the
  // belongings fall in the current room.
  g().current_room = 2;
  // Only the current count is lowered. The size loaded was 3, and that is what the count must
  // return to after the death.
  field(GOBLIN, MonsterField::COUNT) = 1;
  field(GOBLIN, MonsterField::WEAPON) = c.weapon_before;
  hit(GOBLIN, 25);
  EXPECT_EQ(row(1), "goblin is dead!");
  EXPECT_EQ(field(GOBLIN, MonsterField::ROOM), 0);
  EXPECT_EQ(field(GOBLIN, MonsterField::COUNT), 3);
  EXPECT_EQ(field(GOBLIN, MonsterField::DAMAGE), 0);
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), c.weapon_after);
  // Worn things fall as well as carried ones, and the ready weapon is no exception here. The ring
  // proves that another monster's belongings are left alone.
  for (int a : {CUDGEL, PIKE, HATCHET, CLOAK}) EXPECT_EQ(location(a), 2) << a;
  EXPECT_EQ(location(RING), carried_by(OGRE));
  EXPECT_EQ(g().side_strength(1), 80);
}

// A group that had a ready weapon ends with -1, having lost it. The dropped-weapon number -13 is
// cleared to 0, and 0 for natural weapons stays 0.
INSTANTIATE_TEST_SUITE_P(
    ReadyWeapon, LastMemberTest,
    ::testing::Values(LastCase{.label = "armed", .weapon_before = PIKE, .weapon_after = -1},
                      LastCase{.label = "dropped_one", .weapon_before = -13, .weapon_after = 0},
                      LastCase{.label = "natural", .weapon_before = 0, .weapon_after = 0}),
    [](const auto& info) { return info.param.label; });

// The loss is taken from the side of the monster's own reaction: 50 - 20 = 30 for the neutrals,
// with the hostile side untouched.
TEST_F(DamageTest, ADeadNeutralLowersTheNeutralSide) {
  start();
  hit(HOUND, 20);
  EXPECT_EQ(g().side_strength(2), 30);
  EXPECT_EQ(g().side_strength(1), 100);
}

// ---- arming ----

struct ArmCase {
  std::string label;
  std::vector<Artifact> artifacts;
  std::vector<int> seen;  // artifacts the player has seen
  int16_t weapon_before;
  std::string line;  // empty: nothing happens
  int armed;         // the weapon readied or picked up, 0 none
  std::vector<int16_t> locations_after;
};

// Keeps the arena's rooms and monsters but swaps in the case's artifacts, numbered from 1 in the
// order given. The tests then arm the ogre alone.
Adventure armoury(std::vector<Artifact> artifacts) {
  Adventure a = arena();
  a.artifacts = std::move(artifacts);
  return a;
}

class ArmTest : public DamageTest, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(ArmTest, TakesBackReadiesOrPicksUp) {
  const ArmCase& c = GetParam();
  start(armoury(c.artifacts));
  // The seen flags are set after loading, because start() brings in a fresh game.
  for (int a : c.seen) g().artifacts(a).fields[ArtifactField::SEEN] = 1;
  field(OGRE, MonsterField::WEAPON) = c.weapon_before;
  g().attacker = OGRE;
  // A marker value. arm_monster reports the weapon it chose through exit_count, so 77 must survive
  // when nothing is chosen.
  g().exit_count = 77;
  arm_monster(g());
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(row(2), "");
  if (!c.line.empty()) {
    EXPECT_EQ(colour(1), 2);
  }
  EXPECT_EQ(field(OGRE, MonsterField::WEAPON), c.armed ? c.armed : c.weapon_before);
  EXPECT_EQ(g().exit_count, c.armed ? c.armed : 77);
  EXPECT_EQ(g().attacker, OGRE);
  for (std::size_t a = 0; a < c.locations_after.size(); ++a)
    EXPECT_EQ(location(static_cast<int>(a) + 1), c.locations_after[a]) << "artifact " << a + 1;
}

constexpr int16_t OGRE_HAS = carried_by(OGRE);

// The order is dropped weapon, carried weapon, floor. A dropped mace (-2 stands for number 1) is
// taken back although a better pike lies there. Otherwise weapons rank by dice times sides: 2 x 6
// and 3 x 4 both make 12, so the lower number wins. On the floor the pike's 24 beats the glaive's
// 12, while the halberd's 32 is passed over as unseen. A product of 0 is not chosen.
INSTANTIATE_TEST_SUITE_P(
    ThreeWays, ArmTest,
    ::testing::Values(
        ArmCase{
            .label = "takes_back_its_dropped_weapon",
            .artifacts = {weapon("mace", 1, 4, 1), weapon("pike", 3, 8, 1), weapon("dirk", 2, 6, OGRE_HAS)},
            .seen = {1, 2},
            .weapon_before = -2,
            .line = "ogre picks up mace.",
            .armed = 1,
            .locations_after = {OGRE_HAS, 1, OGRE_HAS}},
        ArmCase{.label = "unseen_dropped_weapon_stays_best_carried_is_readied",
                .artifacts = {weapon("mace", 1, 4, 1), weapon("dirk", 2, 6, OGRE_HAS),
                              weapon("knife", 1, 4, OGRE_HAS)},
                .seen = {},
                .weapon_before = -2,
                .line = "ogre readies dirk.",
                .armed = 2,
                .locations_after = {1, OGRE_HAS, OGRE_HAS}},
        ArmCase{.label = "dropped_weapon_elsewhere_is_not_taken_back",
                .artifacts = {weapon("mace", 1, 4, 2), weapon("pike", 3, 8, 1)},
                .seen = {1, 2},
                .weapon_before = -2,
                .line = "ogre picks up pike.",
                .armed = 2,
                .locations_after = {2, OGRE_HAS}},
        ArmCase{.label = "equal_worth_keeps_the_lower_number",
                .artifacts = {weapon("falchion", 2, 6, OGRE_HAS), weapon("flail", 3, 4, OGRE_HAS)},
                .seen = {},
                .weapon_before = -1,
                .line = "ogre readies falchion.",
                .armed = 1,
                .locations_after = {OGRE_HAS, OGRE_HAS}},
        ArmCase{.label = "carried_before_the_floor",
                .artifacts = {weapon("pike", 3, 8, 1), weapon("knife", 1, 4, OGRE_HAS)},
                .seen = {1},
                .weapon_before = -1,
                .line = "ogre readies knife.",
                .armed = 2,
                .locations_after = {1, OGRE_HAS}},
        ArmCase{
            .label = "the_best_seen_weapon_of_the_room",
            .artifacts = {weapon("knife", 1, 4, 1), weapon("pike", 3, 8, 1), weapon("halberd", 4, 8, 1),
                          weapon("glaive", 2, 6, 1, MAGIC_WEAPON), Artifact{.name = "anvil", .location = 1}},
            .seen = {1, 2, 4, 5},
            .weapon_before = -1,
            .line = "ogre picks up pike.",
            .armed = 2,
            .locations_after = {1, OGRE_HAS, 1, 1, 1}},
        ArmCase{.label = "magic_weapons_count",
                .artifacts = {weapon("knife", 1, 4, 1), weapon("glaive", 2, 6, 1, MAGIC_WEAPON)},
                .seen = {1, 2},
                .weapon_before = -1,
                .line = "ogre picks up glaive.",
                .armed = 2,
                .locations_after = {1, OGRE_HAS}},
        ArmCase{.label = "a_weapon_of_no_dice_is_never_chosen",
                .artifacts = {weapon("hilt", 0, 6, OGRE_HAS), weapon("stub", 4, 0, 1)},
                .seen = {2},
                .weapon_before = -1,
                .line = "",
                .armed = 0,
                .locations_after = {OGRE_HAS, 1}},
        ArmCase{.label = "a_dropped_weapon_number_out_of_play_is_ignored",
                .artifacts = {weapon("knife", 1, 4, OGRE_HAS)},
                .seen = {},
                .weapon_before = -200,
                .line = "ogre readies knife.",
                .armed = 1,
                .locations_after = {OGRE_HAS}},
        ArmCase{.label = "nothing_to_arm_with",
                .artifacts = {weapon("knife", 1, 4, 2)},
                .seen = {1},
                .weapon_before = -1,
                .line = "",
                .armed = 0,
                .locations_after = {2}}),
    [](const auto& info) { return info.param.label; });

TEST_F(DamageTest, AMonsterThatNeverFightsNeverArms) {
  start(armoury({weapon("knife", 1, 4, carried_by(OGRE))}));
  // The value -2 overrides everything else: the ogre carries a usable knife and has nothing ready,
  // yet no line is printed and exit_count keeps its 5.
  field(OGRE, MonsterField::WEAPON_USE) = -2;
  field(OGRE, MonsterField::WEAPON) = -1;
  g().attacker = OGRE;
  g().exit_count = 5;
  arm_monster(g());
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(field(OGRE, MonsterField::WEAPON), -1);
  EXPECT_EQ(g().exit_count, 5);
}

}  // namespace
}  // namespace questor::testing
