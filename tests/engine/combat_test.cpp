// One blow of combat with fixed random states: the weapon a member strikes with, the odds to hit,
// the attack verbs, misses and fumbles, the player's ability gains, plain and critical hits, and
// the damage against armour.
#include "questor/engine/combat.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "loaded_game.h"
#include "random_states.h"

namespace questor::testing {
namespace {

Draw verb(int variant) {
  return {3, variant + 1};
}
Draw percent(int roll) {
  return {100, roll};
}
Draw percents(int lo, int hi) {
  return {100, lo, hi};
}
constexpr Draw ANY_VERB{3};

// ---- the pit ----

constexpr int HATCHET = 1, SLING = 2, CUDGEL = 3, PIKE = 4, SABRE = 5, RUNE_BLADE = 6, MAIL = 7,
              SHORT_SWORD = 8;
constexpr int HERO = 0, GOBLIN = 1, TROLL = 2;
// The colour the caller left set; the monsters' turn leaves 3, a test one of its own.
constexpr int CURRENT = 5;

Artifact weapon(std::string name, int16_t type, int16_t weapon_class, int16_t dice, int16_t sides) {
  return Artifact{
      .name = std::move(name), .type = type, .weight = 5, .extra = {0, weapon_class, dice, sides}};
}

Adventure pit() {
  Adventure a;
  a.title = "The Pit";
  a.rooms = {Room{"Pit", exits_of({}), 1, "A fighting pit."}};
  a.artifacts = {weapon("hatchet", WEAPON, AXE, 1, 6),      weapon("sling", WEAPON, MISSILE, 1, 4),
                 weapon("cudgel", WEAPON, CLUB, 1, 6),      weapon("pike", WEAPON, SPEAR, 1, 8),
                 weapon("sabre", WEAPON, SWORD, 2, 6),      weapon("rune blade", MAGIC_WEAPON, SWORD, 2, 8),
                 Artifact{.name = "mail", .type = WEARABLE}};
  a.monsters = {Monster{.name = "goblin", .hardiness = 40, .reaction = HOSTILE},
                Monster{.name = "troll", .hardiness = 40, .reaction = HOSTILE}};
  Character hero = default_character();  // a short sword of 1d6, odds 10
  hero.hardiness = 40;
  hero.agility = 10;
  a.character = hero;
  return a;
}

struct Line {
  std::string text;
  int colour = -1;  // of the first character; -1 not checked
};

class CombatTest : public LoadedGame {
 protected:
  Game& g() { return *game; }
  std::string row(int r) { return g().console.snapshot().row_text(r); }
  Int16& field(int m, int f) { return g().monsters(m).fields[static_cast<std::size_t>(f)]; }
  ArtifactRecord& artifact(int a) { return g().artifacts(a); }
  void SetUp() override {
    ASSERT_TRUE(load(pit()));
    g().current_room = 1;
    g().output_lines = 1;
    field(HERO, MonsterField::ROOM) = 1;
    console_set_colour(g(), CURRENT);
  }
  // The monster carries the weapon and has it ready.
  void arm(int m, int a) {
    artifact(a).location() = m == HERO ? LOCATION_CARRIED : static_cast<Int16>(-(m + 1));
    field(m, MonsterField::WEAPON) = static_cast<Int16>(a);
  }
  // One blow from a state that gives the draws; the state it started from.
  uint32_t blow(int attacker, int defender, const std::vector<Draw>& draws, int blow_number = 1) {
    uint32_t start = state_giving(draws);
    g().random.set_state(start);
    g().attacker = static_cast<float>(attacker);
    g().defender = static_cast<float>(defender);
    g().blow_number = static_cast<Int16>(blow_number);
    strike_blow(g());
    return start;
  }
  void expect_lines(const std::vector<Line>& lines, int first_row = 1) {
    TextScreen screen = g().console.snapshot();
    for (std::size_t k = 0; k < lines.size(); ++k) {
      int r = first_row + static_cast<int>(k);
      EXPECT_EQ(screen.row_text(r), lines[k].text) << "row " << r;
      if (lines[k].colour >= 0) {
        std::size_t lead = lines[k].text.find_first_not_of(' ');
        int column = lead == std::string::npos ? 1 : static_cast<int>(lead) + 1;
        EXPECT_EQ(screen.cell(r, column).colour, lines[k].colour) << "row " << r;
      }
    }
  }
  void expect_draws(uint32_t start, std::size_t draws) {
    EXPECT_EQ(g().random.state(), after_draws(start, draws));
  }
};

// ---- the odds to hit ----

struct OddsCase {
  std::string label;
  bool player;  // the player strikes the goblin with the short sword; else the goblin the troll
  int16_t agility_a, armour_a, agility_d, armour_d;
  std::optional<int16_t> odds;  // the weapon's; none: natural weapons
  int16_t mail_protection, expertise, ability;
  int16_t chance;
};

class OddsTest : public CombatTest, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(OddsTest, ChanceToHit) {
  const OddsCase& c = GetParam();
  int attacker = c.player ? HERO : GOBLIN;
  int defender = c.player ? GOBLIN : TROLL;
  field(attacker, MonsterField::AGILITY) = c.agility_a;
  field(attacker, MonsterField::ARMOUR) = c.armour_a;
  field(defender, MonsterField::AGILITY) = c.agility_d;
  field(defender, MonsterField::ARMOUR) = c.armour_d;
  int w = c.player ? SHORT_SWORD : SABRE;
  if (c.odds) {
    arm(attacker, w);
    artifact(w).weapon_odds() = *c.odds;
  } else {
    field(attacker, MonsterField::WEAPON) = 0;
  }
  artifact(MAIL).wearable_protection() = c.mail_protection;
  g().armour_artifact = MAIL;
  g().armour_expertise = c.expertise;
  g().weapon_ability(SWORD) = c.ability;
  blow(attacker, defender, {ANY_VERB});
  EXPECT_EQ(g().chance, c.chance);
}

INSTANTIATE_TEST_SUITE_P(
    Blows, OddsTest,
    ::testing::Values(
        OddsCase{"agility_and_armour_capped", false, 40, 9, 10, 0, {}, 0, 0, 0, 76},
        OddsCase{"defenders_armour_capped", false, 10, 0, 10, 12, {}, 0, 0, 0, 64},
        OddsCase{"defenders_agility_capped", false, 30, 0, 45, 0, {}, 0, 0, 0, 50},
        OddsCase{"odds_60_count_as_30", false, 10, 0, 10, 0, 60, 0, 0, 0, 65},
        OddsCase{"odds_51_count_as_30", false, 10, 0, 10, 0, 51, 0, 0, 0, 65},
        OddsCase{"odds_50", false, 10, 0, 10, 0, 50, 0, 0, 0, 75},
        OddsCase{"odds_minus_20", false, 10, 0, 10, 0, -20, 0, 0, 0, 40},
        OddsCase{"half_rounds_down_to_even", false, 10, 0, 10, 0, 13, 0, 0, 0, 56},
        OddsCase{"half_rounds_up_to_even", false, 10, 0, 10, 0, 15, 0, 0, 0, 58},
        OddsCase{"no_expertise_or_ability_for_monsters", false, 10, 0, 10, 0, {}, 5, 0, 130, 50},
        OddsCase{"player_ability_quarter", true, 10, 0, 10, 0, 0, 0, 0, 45, 61},
        OddsCase{"player_ability_capped_at_100", true, 10, 0, 10, 0, 0, 0, 0, 130, 75},
        OddsCase{"each_term_rounds_by_itself", true, 10, 0, 10, 0, 13, 0, 0, 2, 56},
        OddsCase{"armour_beyond_expertise_costs", true, 10, 0, 10, 0, 0, 5, 10, 0, 35},
        OddsCase{"expertise_covers_the_armour", true, 10, 0, 10, 0, 0, 5, 25, 0, 50},
        OddsCase{"more_expertise_gives_nothing_more", true, 10, 0, 10, 0, 0, 5, 40, 0, 50},
        OddsCase{"player_bare_handed_uses_no_sword_ability", true, 10, 0, 10, 0, {}, 0, 0, 100, 50}),
    [](const auto& info) { return info.param.label; });

// ---- the hit test ----

struct HitCase {
  std::string label;
  int roll;
  int16_t agility_a, agility_d;  // chance = 2 x (a - d) + 50
  std::string second_line;
};

class HitTest : public CombatTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, RollAgainstChance) {
  const HitCase& c = GetParam();
  field(GOBLIN, MonsterField::AGILITY) = c.agility_a;
  field(TROLL, MonsterField::AGILITY) = c.agility_d;
  blow(GOBLIN, TROLL, {ANY_VERB, percent(c.roll)});
  EXPECT_EQ(row(2), c.second_line) << "chance " << g().chance;
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, HitTest,
    ::testing::Values(HitCase{"roll_3_hits_against_minus_20", 3, -5, 30, " +++ A critical hit!"},
                      HitCase{"roll_4_hits_against_minus_20", 4, -5, 30, " +++ A critical hit!"},
                      HitCase{"roll_5_needs_5", 5, 7, 30, " --- Missed!"},
                      HitCase{"roll_5_hits_6", 5, 8, 30, " +++ A critical hit!"},
                      HitCase{"roll_6_is_plain", 6, 10, 10, " +++ A hit!"},
                      HitCase{"roll_at_chance_hits", 50, 10, 10, " +++ A hit!"},
                      HitCase{"roll_above_chance_misses", 51, 10, 10, " --- Missed!"},
                      HitCase{"roll_96_hits_against_150", 96, 30, -20, " +++ A hit!"},
                      HitCase{"roll_97_misses_against_150", 97, 30, -20, " --- Missed!"}),
    [](const auto& info) { return info.param.label; });

// ---- misses ----

struct MissCase {
  std::string label;
  int16_t defenders_weapon;
  int variant;
  std::string line;
};

class MissTest : public CombatTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissTest, TheMissWordFollowsTheDefendersWeapon) {
  const MissCase& c = GetParam();
  field(TROLL, MonsterField::WEAPON) = c.defenders_weapon;
  // Natural weapons never fumble: 99 is an ordinary miss.
  uint32_t start = blow(GOBLIN, TROLL, {verb(0), percents(97, 100), {2, c.variant + 1}});
  expect_lines({{"goblin lunges at troll...", CURRENT}, {c.line, CURRENT}, {""}});
  EXPECT_EQ(g().output_lines, 4);
  expect_draws(start, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Words, MissTest,
    ::testing::Values(MissCase{"sword_parries", SABRE, 0, " --- Parried!"},
                      MissCase{"sword_second", SABRE, 1, " --- Missed!"},
                      MissCase{"axe_dodges", HATCHET, 0, " --- Dodged!"},
                      MissCase{"club_dodges", CUDGEL, 0, " --- Dodged!"},
                      MissCase{"spear_dodges", PIKE, 0, " --- Dodged!"},
                      MissCase{"missile_misses", SLING, 0, " --- Missed!"},
                      MissCase{"bare_handed", 0, 0, " --- Missed!"},
                      MissCase{"dropped_sword_counts_as_none", -(SABRE + 1), 0, " --- Missed!"},
                      MissCase{"weapon_out_of_play_counts_as_none", 300, 0, " --- Missed!"}),
    [](const auto& info) { return info.param.label; });

// ---- attack verbs ----

struct VerbCase {
  std::string label;
  int weapon;  // 0 natural
  int variant;
  std::string line;
};

class VerbTest : public CombatTest, public ::testing::WithParamInterface<VerbCase> {};

TEST_P(VerbTest, ByWeaponClassAndVariant) {
  const VerbCase& c = GetParam();
  if (c.weapon) arm(GOBLIN, c.weapon);
  blow(GOBLIN, HERO, {verb(c.variant), percents(60, 96)});
  EXPECT_EQ(row(1), c.line);
}

INSTANTIATE_TEST_SUITE_P(Classes, VerbTest,
                         ::testing::Values(VerbCase{"natural_0", 0, 0, "goblin lunges at Hero..."},
                                           VerbCase{"natural_1", 0, 1, "goblin tears at Hero..."},
                                           VerbCase{"natural_2", 0, 2, "goblin claws at Hero..."},
                                           VerbCase{"axe_1", HATCHET, 1, "goblin chops at Hero..."},
                                           VerbCase{"missile_2", SLING, 2, "goblin shoots at Hero..."},
                                           VerbCase{"club_0", CUDGEL, 0, "goblin swings at Hero..."},
                                           VerbCase{"spear_1", PIKE, 1, "goblin lunges at Hero..."},
                                           VerbCase{"spear_2", PIKE, 2, "goblin jabs at Hero..."},
                                           VerbCase{"sword_2", SABRE, 2, "goblin stabs at Hero..."},
                                           VerbCase{"magic_sword_0", RUNE_BLADE, 0,
                                                    "goblin swings at Hero..."}),
                         [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, PlainWordingDrawsNoVerb) {
  field(GOBLIN, MonsterField::WEAPON_USE) = 1;
  // The first draw is the hit roll; the player's short sword parries.
  uint32_t start = blow(GOBLIN, HERO, {percent(90), {2, 1}});
  expect_lines({{"goblin attacks Hero..."}, {" --- Parried!"}, {""}});
  expect_draws(start, 2);
}

// ---- fumbles ----

struct FumbleCase {
  std::string label;
  int weapon;
  int16_t sides;
  std::vector<Draw> draws;  // after the verb and the hit roll: the fumble roll and what follows
  std::vector<Line> lines;  // from row 2
  int16_t location_after;   // of the weapon
  int16_t ready_after;      // the goblin's weapon field
  int16_t sides_after;
  int16_t goblins_damage;
};

constexpr int16_t GOBLIN_HAS = -(GOBLIN + 1);

class FumbleTest : public CombatTest, public ::testing::WithParamInterface<FumbleCase> {};

TEST_P(FumbleTest, Outcome) {
  const FumbleCase& c = GetParam();
  arm(GOBLIN, c.weapon);
  artifact(c.weapon).weapon_sides() = c.sides;
  std::vector<Draw> draws = {ANY_VERB, percents(97, 100)};
  draws.insert(draws.end(), c.draws.begin(), c.draws.end());
  uint32_t start = blow(GOBLIN, HERO, draws);
  expect_lines(c.lines, 2);
  EXPECT_EQ(artifact(c.weapon).location(), c.location_after);
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), c.ready_after);
  EXPECT_EQ(artifact(c.weapon).weapon_sides(), c.sides_after);
  EXPECT_EQ(field(GOBLIN, MonsterField::DAMAGE), c.goblins_damage);
  EXPECT_EQ(field(HERO, MonsterField::DAMAGE), 0);
  expect_draws(start, draws.size());
}

const Line FUMBLE{"...A fumble!", 2};
const Line GAP{""};

INSTANTIATE_TEST_SUITE_P(
    Table, FumbleTest,
    ::testing::Values(FumbleCase{"recovered",
                                 SABRE,
                                 6,
                                 {percent(40)},
                                 {FUMBLE, {"    Recovered.", 3}, GAP},
                                 GOBLIN_HAS,
                                 SABRE,
                                 6,
                                 0},
                      FumbleCase{"drops_from_41",
                                 SABRE,
                                 6,
                                 {percent(41)},
                                 {FUMBLE, {"goblin drops sabre!", 3}, GAP},
                                 1,
                                 -(SABRE + 1),
                                 6,
                                 0},
                      FumbleCase{"drops_to_80",
                                 SABRE,
                                 6,
                                 {percent(80)},
                                 {FUMBLE, {"goblin drops sabre!", 3}, GAP},
                                 1,
                                 -(SABRE + 1),
                                 6,
                                 0},
                      FumbleCase{"magic_sparks_at_81",
                                 RUNE_BLADE,
                                 8,
                                 {percent(81)},
                                 {FUMBLE, {"Sparks fly from rune blade!", 14}, GAP},
                                 GOBLIN_HAS,
                                 RUNE_BLADE,
                                 8,
                                 0},
                      FumbleCase{"magic_sparks_at_100",
                                 RUNE_BLADE,
                                 8,
                                 {percent(100)},
                                 {FUMBLE, {"Sparks fly from rune blade!", 14}, GAP},
                                 GOBLIN_HAS,
                                 RUNE_BLADE,
                                 8,
                                 0},
                      FumbleCase{"magic_still_drops",
                                 RUNE_BLADE,
                                 8,
                                 {percent(60)},
                                 {FUMBLE, {"goblin drops rune blade!", 3}, GAP},
                                 1,
                                 -(RUNE_BLADE + 1),
                                 8,
                                 0},
                      FumbleCase{"damaged_at_81",
                                 SABRE,
                                 6,
                                 {percent(81)},
                                 {FUMBLE, {" Weapon damaged!", 2}, GAP},
                                 GOBLIN_HAS,
                                 SABRE,
                                 5,
                                 0},
                      FumbleCase{"damaged_at_90",
                                 SABRE,
                                 6,
                                 {percent(90)},
                                 {FUMBLE, {" Weapon damaged!", 2}, GAP},
                                 GOBLIN_HAS,
                                 SABRE,
                                 5,
                                 0},
                      FumbleCase{"one_side_breaks_at_once",
                                 SABRE,
                                 1,
                                 {percent(85), percents(51, 100)},
                                 {FUMBLE, {" Weapon broken!", 15}, GAP},
                                 0,
                                 -1,
                                 0,
                                 0},
                      FumbleCase{"broken_at_91",
                                 SABRE,
                                 6,
                                 {percent(91), percents(51, 100)},
                                 {FUMBLE, {" Weapon broken!", 15}, GAP},
                                 0,
                                 -1,
                                 6,
                                 0},
                      // A weapon of one side hurts its user by its dice, whatever they roll.
                      FumbleCase{"broken_weapon_hits_user",
                                 SABRE,
                                 1,
                                 {percents(91, 95), percents(1, 50), Draw(1), Draw(1)},
                                 {FUMBLE,
                                  {" Weapon broken!", 15},
                                  {"Broken weapon hits user!", 14},
                                  {" +++ A hit!", 3},
                                  {"goblin is still in good shape.", 3},
                                  GAP},
                                 0,
                                 -1,
                                 1,
                                 2},
                      FumbleCase{"hits_user_at_96",
                                 SABRE,
                                 1,
                                 {percent(96), Draw(1), Draw(1)},
                                 {FUMBLE,
                                  {" Weapon hits user!", 14},
                                  {" +++ A hit!", 3},
                                  {"goblin is still in good shape.", 3},
                                  GAP},
                                 GOBLIN_HAS,
                                 SABRE,
                                 1,
                                 2},
                      FumbleCase{"hits_user_critically_at_100",
                                 SABRE,
                                 1,
                                 {percent(100), percents(1, 49), Draw(1), Draw(1)},
                                 {FUMBLE,
                                  {" Weapon hits user!", 14},
                                  {" +++ A critical hit!", 3},
                                  {"goblin is still in good shape.", 3},
                                  GAP},
                                 GOBLIN_HAS,
                                 SABRE,
                                 1,
                                 2}),
    [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, ACriticalHitOnTheUserIsGreen) {
  arm(GOBLIN, SABRE);
  blow(GOBLIN, HERO, {ANY_VERB, percents(97, 100), percent(100), percents(1, 49)});
  EXPECT_EQ(g().console.snapshot().cell(4, 6).colour, 2);
  EXPECT_EQ(g().console.snapshot().cell(4, 2).colour, 3);
}

TEST_F(CombatTest, ThePlayerDropsAFumbledWeaponAndItsWeight) {
  float carried = g().weight_carried;
  ASSERT_EQ(field(HERO, MonsterField::WEAPON), SHORT_SWORD);
  blow(HERO, GOBLIN, {ANY_VERB, percents(97, 100), percents(41, 80)});
  EXPECT_EQ(row(3), "Hero drops short sword!");
  EXPECT_EQ(artifact(SHORT_SWORD).location(), 1);
  EXPECT_EQ(field(HERO, MonsterField::WEAPON), -(SHORT_SWORD + 1));
  EXPECT_EQ(g().weight_carried, carried - 5);
}

TEST_F(CombatTest, ThePlayersBrokenWeaponHitsThePlayerWithoutAGain) {
  artifact(SHORT_SWORD).weapon_sides() = 1;
  uint32_t start =
      blow(HERO, GOBLIN, {ANY_VERB, percents(97, 100), percents(91, 95), percents(1, 50), Draw(1)});
  expect_lines({FUMBLE,
                {" Weapon broken!"},
                {"Broken weapon hits user!"},
                {" *** A hit!"},
                {"Hero is still in good shape."}},
               2);
  EXPECT_EQ(field(HERO, MonsterField::DAMAGE), 1);
  EXPECT_EQ(artifact(SHORT_SWORD).location(), 0);
  EXPECT_EQ(g().defender, HERO);
  EXPECT_EQ(g().weapon_ability(SWORD), 10);
  expect_draws(start, 5);
}

// ---- critical hits ----

struct CriticalCase {
  std::string label;
  int16_t hardiness, damage_before, armour;
  std::vector<Draw> draws;  // K and the die of the hatchet (1d6)
  int16_t damage_after;
  std::string last_line;
};

class CriticalTest : public CombatTest, public ::testing::WithParamInterface<CriticalCase> {};

TEST_P(CriticalTest, ByTheSecondRoll) {
  const CriticalCase& c = GetParam();
  arm(GOBLIN, HATCHET);
  field(TROLL, MonsterField::HARDINESS) = c.hardiness;
  field(TROLL, MonsterField::DAMAGE) = c.damage_before;
  field(TROLL, MonsterField::ARMOUR) = c.armour;
  field(TROLL, MonsterField::AGILITY) = -30;  // sure to be hit by any roll up to 5
  std::vector<Draw> draws = {ANY_VERB, percents(1, 5)};
  draws.insert(draws.end(), c.draws.begin(), c.draws.end());
  uint32_t start = blow(GOBLIN, TROLL, draws);
  expect_lines({{" +++ A critical hit!"}, {c.last_line, 3}}, 2);
  EXPECT_EQ(field(TROLL, MonsterField::DAMAGE), c.damage_after);
  expect_draws(start, draws.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CriticalTest,
    ::testing::Values(
        CriticalCase{"k100_leaves_two_points",
                     20,
                     5,
                     3,
                     {percent(100)},
                     18,
                     "troll is at death's door, knocking loudly."},
        CriticalCase{"k100_on_the_brink_is_turned", 20, 18, 0, {percent(100)}, 18, "  Blow turned!"},
        CriticalCase{
            "k100_past_the_brink_bounces", 20, 19, 2, {percent(100)}, 19, "  Blow bounces off armor!"},
        CriticalCase{
            "k49_ignores_armour", 100, 0, 5, {percent(49), {6, 1}}, 1, "troll is still in good shape."},
        CriticalCase{
            "k50_sides_by_1_5", 100, 0, 0, {percent(50), {9, 9}}, 9, "troll is still in good shape."},
        CriticalCase{
            "k85_sides_by_1_5", 100, 0, 1, {percent(85), {9, 9}}, 8, "troll is still in good shape."},
        CriticalCase{
            "k86_sides_by_2_5", 100, 0, 0, {percent(86), {15, 15}}, 15, "troll is still in good shape."},
        CriticalCase{"k96_sides_by_3_5", 100, 0, 0, {percent(96), {21, 21}}, 21, "troll is hurting."}),
    [](const auto& info) { return info.param.label; });

// ---- the damage roll ----

struct DamageCase {
  std::string label;
  float dice, sides, multiplier;
  int16_t armour;
  std::vector<Draw> draws;
  int16_t damage_after;
  std::string line;
};

class RollDamageTest : public CombatTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RollDamageTest, DiceLessArmour) {
  const DamageCase& c = GetParam();
  field(TROLL, MonsterField::ARMOUR) = c.armour;
  uint32_t start = state_giving(c.draws);
  g().random.set_state(start);
  g().defender = TROLL;
  g().door_destination = c.dice;
  g().spell_number = c.sides;
  g().artifact_index = c.multiplier;
  roll_damage(g());
  expect_lines({{c.line, c.line.starts_with("  Blow") ? CURRENT : 3}, GAP});
  EXPECT_EQ(field(TROLL, MonsterField::DAMAGE), c.damage_after);
  EXPECT_EQ(g().output_lines, 3);
  expect_draws(start, c.draws.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RollDamageTest,
    ::testing::Values(
        DamageCase{"armour_counts", 2, 6, 1, 3, {{6, 4}, {6, 5}}, 6, "troll is still in good shape."},
        DamageCase{"armour_ignored", 2, 6, 0, 3, {{6, 4}, {6, 5}}, 9, "troll is hurting."},
        DamageCase{"armour_not_capped", 2, 6, 1, 10, {{6, 4}, {6, 5}}, 0, "  Blow bounces off armor!"},
        DamageCase{"no_dice_no_draws", 0, 6, 1, 0, {}, 0, "  Blow turned!"},
        DamageCase{"no_dice_below_zero", -2, 6, 1, 0, {}, 0, "  Blow turned!"},
        DamageCase{"negative_armour_adds", 1, 6, 1, -3, {{6, 2}}, 5, "troll is still in good shape."},
        DamageCase{"fractional_sides", 1, 4.5f, 1, 0, {{9, 9}}, 5, "troll is still in good shape."}),
    [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, TheDamageIsARealAfterEveryDie) {
  // Past 2^24 a single-precision sum drops low bits at each die; a wider sum rounded once differs.
  constexpr int DICE = 2000, SIDES = 32767;
  uint32_t state = 12345;
  float sum = 0;
  long long exact = 0;
  for (int die = 0; die < DICE; ++die) {
    state = step(state);
    sum = static_cast<float>(static_cast<long double>(sum) + roll_of(state, SIDES));
    exact += roll_of(state, SIDES);
  }
  ASSERT_NE(static_cast<float>(exact), sum) << "the draws must show the difference";
  g().random.set_state(12345);
  g().defender = TROLL;
  g().door_destination = DICE;
  g().spell_number = SIDES;
  g().artifact_index = 1;
  roll_damage(g());
  EXPECT_EQ(g().damage_points, sum);
  expect_draws(12345, DICE);
}

// ---- the player's ability gains ----

struct GainCase {
  std::string label;
  int16_t ability, expertise, mail_protection;
  Draw first, second, third;  // A and B of 1 .. 100, C of 1 .. 70; C of no sides: not drawn
  int16_t ability_after, expertise_after;
  std::vector<std::string> lines;  // from row 2 up to the hit marker
};

class GainTest : public CombatTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(GainTest, SwordAbilityThenArmourExpertise) {
  const GainCase& c = GetParam();
  g().weapon_ability(SWORD) = c.ability;
  g().armour_expertise = c.expertise;
  artifact(MAIL).wearable_protection() = c.mail_protection;
  g().armour_artifact = MAIL;
  artifact(SHORT_SWORD).weapon_sides() = 1;
  std::vector<Draw> draws = {verb(0), percents(6, 40), c.first, c.second};
  if (c.third.sides) draws.push_back(c.third);
  draws.push_back(Draw(1));  // the short sword's die
  uint32_t start = blow(HERO, GOBLIN, draws);
  std::vector<Line> lines = {{"Hero swings at goblin..."}};
  for (const std::string& text : c.lines) lines.push_back({text, text.empty() ? -1 : 2});
  lines.push_back({" +++ A hit!", 3});
  lines.push_back({"goblin is still in good shape."});
  expect_lines(lines);
  EXPECT_EQ(g().weapon_ability(SWORD), c.ability_after);
  EXPECT_EQ(g().armour_expertise, c.expertise_after);
  EXPECT_EQ(field(GOBLIN, MonsterField::DAMAGE), 1);
  expect_draws(start, draws.size());
}

const std::vector<std::string> BOTH_GAINS = {"", "Hero's sword ability just increased!", "",
                                             "Hero's armour expertise just increased!", ""};
const std::vector<std::string> ABILITY_GAIN = {"", "Hero's sword ability just increased!", ""};
const Draw HIGH = percents(76, 100);
const Draw NONE(0);
const Draw ANY_C(70);

INSTANTIATE_TEST_SUITE_P(
    Table, GainTest,
    ::testing::Values(
        GainCase{"both", 40, 10, 0, percent(76), percent(40), ANY_C, 41, 12, BOTH_GAINS},
        GainCase{"first_roll_75_gains_nothing", 40, 10, 0, percent(75), percents(40, 100), NONE, 40, 10, {}},
        GainCase{"second_roll_below_ability", 40, 10, 0, HIGH, percent(39), NONE, 40, 10, {}},
        GainCase{"ability_100_rises_while_expertise_64", 100, 64, 0, HIGH, percent(100), ANY_C, 101, 65,
                 BOTH_GAINS},
        GainCase{"ability_100_stays_at_expertise_65", 100, 65, 0, HIGH, percent(100), NONE, 100, 65, {}},
        GainCase{"ability_99_rises_at_top_expertise", 99, 65, 0, HIGH, percents(99, 100), ANY_C, 100, 65,
                 ABILITY_GAIN},
        GainCase{"expertise_63_becomes_65", 40, 63, 0, HIGH, percents(40, 100), ANY_C, 41, 65, BOTH_GAINS},
        GainCase{"armour_at_the_third_roll_blocks",
                 40,
                 10,
                 5,
                 HIGH,
                 percents(40, 100),
                 {70, 25},
                 41,
                 10,
                 ABILITY_GAIN},
        GainCase{
            "third_roll_above_armour", 40, 10, 5, HIGH, percents(40, 100), {70, 26}, 41, 12, BOTH_GAINS}),
    [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, TheHitRollIsKeptAcrossTheGain) {
  blow(HERO, GOBLIN, {ANY_VERB, percents(1, 5), HIGH, percents(10, 100), ANY_C, percents(1, 49)});
  EXPECT_EQ(row(3), "Hero's sword ability just increased!");
  EXPECT_EQ(row(5), "Hero's armour expertise just increased!");
  EXPECT_EQ(row(7), " +++ A critical hit!");
  EXPECT_LT(g().roll, 50) << "the critical roll";
}

TEST_F(CombatTest, APagePauseBeforeTheGainDoesNotSpoilItsText) {
  g().output_lines = 18;  // the empty line before the gain fills the page
  keys.type("a");         // the key that ends the page pause
  blow(HERO, GOBLIN, {ANY_VERB, percents(6, 40), HIGH, percents(10, 100), ANY_C, Draw(6)});
  EXPECT_EQ(row(3), "Hero's sword ability just increased!");
  EXPECT_EQ(row(5), "Hero's armour expertise just increased!");
  EXPECT_EQ(g().weapon_ability(SWORD), 11);
}

TEST_F(CombatTest, MonstersDrawNoGainRolls) {
  arm(GOBLIN, SABRE);
  artifact(SABRE).weapon_sides() = 1;
  uint32_t start = blow(GOBLIN, TROLL, {ANY_VERB, percents(6, 50), Draw(1), Draw(1)});
  EXPECT_EQ(row(2), " +++ A hit!");
  EXPECT_EQ(field(TROLL, MonsterField::DAMAGE), 2);
  expect_draws(start, 4);
}

// ---- natural weapons ----

TEST_F(CombatTest, NaturalWeaponsUseTheMonstersOwnDice) {
  field(GOBLIN, MonsterField::NATURAL_DICE) = 2;
  field(GOBLIN, MonsterField::NATURAL_SIDES) = 3;
  field(TROLL, MonsterField::ARMOUR) = 1;
  uint32_t start = blow(GOBLIN, TROLL, {verb(2), percents(6, 52), {3, 3}, {3, 2}});
  expect_lines(
      {{"goblin claws at troll...", CURRENT}, {" +++ A hit!", 3}, {"troll is still in good shape.", 3}, GAP});
  EXPECT_EQ(g().chance, 52) << "armour slows its wearer: the troll's makes it easier to hit";
  EXPECT_EQ(field(TROLL, MonsterField::DAMAGE), 4);
  expect_draws(start, 4);
}

TEST_F(CombatTest, ABlowOnThePlayerIsMarkedWithStars) {
  field(HERO, MonsterField::DAMAGE) = 38;
  blow(GOBLIN, HERO, {ANY_VERB, percent(10), {4, 2}});
  expect_lines({{" *** A hit!", 3}, {"Hero is dead!", 2}, GAP}, 2);
  EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
}

TEST_F(CombatTest, AKillingBlowTakesTheMonsterOut) {
  field(TROLL, MonsterField::DAMAGE) = 39;
  g().side_strength(1) = 80;
  blow(GOBLIN, TROLL, {ANY_VERB, percent(10), {4, 1}});
  EXPECT_EQ(row(3), "troll is dead!");
  EXPECT_EQ(field(TROLL, MonsterField::ROOM), 0);
  EXPECT_EQ(g().side_strength(1), 40);
}

// ---- which weapon a member strikes with ----

class GroupTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // In artifact order the group carries the hatchet, then its ready pike.
    field(GOBLIN, MonsterField::COUNT) = 3;
    arm(GOBLIN, HATCHET);
    arm(GOBLIN, PIKE);
    artifact(HATCHET).weapon_odds() = 20;
    artifact(PIKE).weapon_odds() = 40;
  }
};

struct MemberCase {
  int blow_number;
  int16_t chance;
  std::string line;
};

class MemberWeaponTest : public GroupTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberWeaponTest, ThePlaceInTheGroupPicksTheWeapon) {
  const MemberCase& c = GetParam();
  blow(GOBLIN, TROLL, {verb(0), percent(90)}, c.blow_number);
  EXPECT_EQ(g().chance, c.chance);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), PIKE);
}

INSTANTIATE_TEST_SUITE_P(Members, MemberWeaponTest,
                         ::testing::Values(MemberCase{1, 70, "goblin stabs at troll..."},
                                           MemberCase{2, 50, "goblin lunges at troll..."},
                                           MemberCase{3, 50, "goblin lunges at troll..."}),
                         [](const auto& info) { return "blow_" + std::to_string(info.param.blow_number); });

TEST_F(GroupTest, ALoneMonsterKeepsItsReadyWeaponAtAnyBlow) {
  field(GOBLIN, MonsterField::COUNT) = 1;
  blow(GOBLIN, TROLL, {verb(0), percent(90)}, 2);
  EXPECT_EQ(g().chance, 70);
}

// Blows that end before the attack sentence: nothing printed, nothing drawn.
struct SilentCase {
  std::string label;
  int16_t weapon_use, weapon, count;
  int blow_number;
  std::string line;  // of arming, or empty
  int16_t weapon_after;
};

class SilentBlowTest : public CombatTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentBlowTest, EndsWithoutAStrike) {
  const SilentCase& c = GetParam();
  artifact(CUDGEL).location() = GOBLIN_HAS;
  field(GOBLIN, MonsterField::WEAPON_USE) = c.weapon_use;
  field(GOBLIN, MonsterField::WEAPON) = c.weapon;
  field(GOBLIN, MonsterField::COUNT) = c.count;
  uint32_t start = blow(GOBLIN, TROLL, {}, c.blow_number);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), c.weapon_after);
  expect_draws(start, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SilentBlowTest,
    ::testing::Values(SilentCase{"never_strikes", -2, CUDGEL, 1, 1, "", CUDGEL},
                      SilentCase{"weapon_beyond_the_artifacts", 0, 400, 1, 1, "", 400},
                      SilentCase{"arming_takes_the_blow", 0, -1, 1, 1, "goblin readies cudgel.", CUDGEL},
                      SilentCase{"arming_takes_the_blow_of_a_bare_handed_fighter", -1, -1, 1, 1,
                                 "goblin readies cudgel.", CUDGEL},
                      SilentCase{"first_member_of_a_group_arms", 0, -1, 3, 1, "goblin readies cudgel.",
                                 CUDGEL},
                      SilentCase{"later_members_of_an_unarmed_group_wait", 0, -1, 3, 2, "", -1}),
    [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, FindingNoWeaponEndsTheBlowUnlessItFightsBareHanded) {
  field(GOBLIN, MonsterField::WEAPON) = -1;
  blow(GOBLIN, TROLL, {});
  EXPECT_EQ(row(1), "");

  field(GOBLIN, MonsterField::WEAPON_USE) = -1;
  blow(GOBLIN, TROLL, {verb(1), percents(51, 100)});
  EXPECT_EQ(row(1), "goblin tears at troll...");
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), -1);
}

}  // namespace
}  // namespace questor::testing
