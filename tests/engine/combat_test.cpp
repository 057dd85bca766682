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

// Variants count from 0 and rolls from 1, so verb(2) asks the three-sided verb draw for a 3, which
// gives "claws" for natural weapons and "stabs" for a sword.
Draw verb(int variant) {
  return {3, variant + 1};
}
// An exact roll out of 100, for cases that sit on a threshold: percent(40) recovers from a fumble,
// percent(41) drops the weapon.
Draw percent(int roll) {
  return {100, roll};
}
// A roll anywhere from lo to hi, both ends included. One random state has to satisfy a whole list
// of draws in order, so a span over which the outcome is the same leaves more states that fit than
// a single value would.
Draw percents(int lo, int hi) {
  return {100, lo, hi};
}
// A verb draw whose result does not matter. It still has to head the list, because a blow draws
// the verb before the hit roll; left out, the later requirements would each land one draw too
// early.
constexpr Draw ANY_VERB{3};

// ---- the pit ----

constexpr int HATCHET = 1, SLING = 2, CUDGEL = 3, PIKE = 4, SABRE = 5, RUNE_BLADE = 6, MAIL = 7,
              SHORT_SWORD = 8;
// Monster 0 is the player, and the goblin and the troll take 1 and 2 from their order in pit().
// The numbers also make up the locations of carried weapons: what the goblin holds lies at -(1 +
// 1) = -2.
constexpr int HERO = 0, GOBLIN = 1, TROLL = 2;
// The colour the caller left set; the monsters' turn leaves 3, a test one of its own.
constexpr int CURRENT = 5;

// Builds a weapon of weight 5 whose extra values after the first are its class, its dice and its
// sides, so the sabre with 2 and 6 rolls 2d6. The first value stays 0, and tests that depend on
// the odds set weapon_odds() themselves.
Artifact weapon(std::string name, int16_t type, int16_t weapon_class, int16_t dice, int16_t sides) {
  return Artifact{
      .name = std::move(name), .type = type, .weight = 5, .extra = {0, weapon_class, dice, sides}};
}

// One room, seven artifacts, two monsters and the player. SetUp loads it anew for each test, which
// then changes the few fields it is about.
Adventure pit() {
  Adventure a;
  a.title = "The Pit";
  a.rooms = {Room{"Pit", exits_of({}), 1, "A fighting pit."}};
  // The order has to match the constants HATCHET to MAIL, since artifacts are numbered from 1 by
  // their place in the list. The hero's short sword is not listed: it comes with the character and
  // takes number 8, right behind these seven, so an artifact added here also moves SHORT_SWORD.
  a.artifacts = {weapon("hatchet", WEAPON, AXE, 1, 6),      weapon("sling", WEAPON, MISSILE, 1, 4),
                 weapon("cudgel", WEAPON, CLUB, 1, 6),      weapon("pike", WEAPON, SPEAR, 1, 8),
                 weapon("sabre", WEAPON, SWORD, 2, 6),      weapon("rune blade", MAGIC_WEAPON, SWORD, 2, 8),
                 Artifact{.name = "mail", .type = WEARABLE}};
  // The health lines and the killing blow are worked out from this hardiness of 40: 39 points of
  // damage and one more make 40 and kill the troll.
  a.monsters = {Monster{.name = "goblin", .hardiness = 40, .reaction = HOSTILE},
                Monster{.name = "troll", .hardiness = 40, .reaction = HOSTILE}};
  Character hero = default_character();  // a short sword of 1d6, odds 10
  // The same 40 points as the monsters have: with 38 already taken, a roll of 2 is enough to kill
  // the hero.
  hero.hardiness = 40;
  hero.agility = 10;
  a.character = hero;
  return a;
}

// One expected screen row. The colour can be left out, as GAP does, since a blank row has no first
// character whose colour would tell anything.
struct Line {
  std::string text;
  int colour = -1;  // of the first character; -1 not checked
};

// Base of the fixtures: it loads the pit, strikes single blows from chosen random states, and
// compares the screen and the random state with what is expected. The number of draws matters as
// much as the text, because one draw more or less changes what is rolled after it.
class CombatTest : public LoadedGame {
 protected:
  // Returns a reference, so the same call sets a monster's field before a blow and reads it
  // afterwards. The player's fields are reached in the same way, as those of monster 0.
  Int16& field(int m, int f) { return g().monsters(m).fields[static_cast<std::size_t>(f)]; }
  void SetUp() override {
    // A failed load ends the setup here, and GoogleTest then skips the test's body instead of
    // running it on a game without monsters.
    ASSERT_TRUE(load(pit()));
    g().current_room = 1;
    // Tests count printed lines from this 1: a miss prints the attack, the miss word and a blank
    // line and leaves 4. The page pause goes by the same count, so a blow that starts at 1 stays
    // far from the end of the page.
    g().output_lines = 1;
    // The fight takes place in room 1, and a dropped weapon has to turn up there: the fumble cases
    // expect its location to be 1.
    field(HERO, MonsterField::ROOM) = 1;
    // Colour 5 differs from the 2, 3, 14 and 15 in which the messages of a blow appear by their
    // own choice, so a row found in 5 was printed in the colour that was already set.
    console_set_colour(g(), CURRENT);
  }
  // The monster carries the weapon and has it ready.
  void arm(int m, int a) {
    // What the player carries has a location of its own, while a monster's is -(m + 1), so
    // arm(GOBLIN, SABRE) puts artifact 5 at -2. Other weapons of the same monster stay where they
    // are, which lets GroupTest give the goblin two.
    artifact(a).location() = m == HERO ? LOCATION_CARRIED : static_cast<Int16>(-(m + 1));
    // A positive number names the ready weapon. The other values used in these tests are 0 for
    // natural weapons, -1 for no weapon, and -(a + 1) for artifact a after it was dropped.
    field(m, MonsterField::WEAPON) = static_cast<Int16>(a);
  }
  // One blow from a state that gives the draws; the state it started from.
  uint32_t blow(int attacker, int defender, const std::vector<Draw>& draws, int blow_number = 1) {
    // The list may be empty: then no roll is asked for, and the start still serves expect_draws()
    // to show that the blow drew nothing.
    uint32_t start = state_giving(draws);
    g().random.set_state(start);
    // Attacker, defender and blow number are handed over in the game itself, as strike_blow()
    // takes nothing else. They are set again for each blow because a blow can change them: when
    // the player's broken weapon hits the player, the defender is left as HERO.
    g().attacker = static_cast<float>(attacker);
    g().defender = static_cast<float>(defender);
    g().blow_number = static_cast<Int16>(blow_number);
    strike_blow(g());
    return start;
  }
  void expect_lines(const std::vector<Line>& lines, int first_row = 1) {
    // The rows are compared in one snapshot taken after the blow, each by its whole text, so an
    // expected "" passes only when the row is blank.
    TextScreen screen = g().console.snapshot();
    for (std::size_t k = 0; k < lines.size(); ++k) {
      int r = first_row + static_cast<int>(k);
      EXPECT_EQ(screen.row_text(r), lines[k].text) << "row " << r;
      if (lines[k].colour >= 0) {
        // Messages such as " +++ A hit!" start with a blank, so the colour is read from the first
        // character that is not one: index 1 of the string is column 2 of the screen. A text
        // without such a character falls back to column 1.
        std::size_t lead = lines[k].text.find_first_not_of(' ');
        int column = lead == std::string::npos ? 1 : static_cast<int>(lead) + 1;
        EXPECT_EQ(screen.cell(r, column).colour, lines[k].colour) << "row " << r;
      }
    }
  }
  // Moves the starting state on by the expected number of draws and compares. This catches an
  // extra draw as well as a missing one, even where the text on the screen comes out right.
  void expect_draws(uint32_t start, std::size_t draws) {
    EXPECT_EQ(g().random.state(), after_draws(start, draws));
  }
};

// ---- the odds to hit ----

struct OddsCase {
  std::string label;
  bool player;  // the player strikes the goblin with the short sword; else the goblin the troll
  // Agility counts up to 30 and armour up to 7, and a point of difference is worth 2. An attacker
  // of agility 40 in armour 9 against agility 10 has 2 x (30 - 7 - 10) + 50 = 76. The defender's
  // armour works for the attacker: 12 counts as 7 and turns 50 into 64.
  int16_t agility_a, armour_a, agility_d, armour_d;
  // Half the odds are added to the chance. Odds above 50 count as 30, so 50 adds 25 but 51 adds
  // only 15. Odds below zero are taken as they are: -20 takes off 10.
  std::optional<int16_t> odds;  // the weapon's; none: natural weapons
  // These three matter when the player strikes. The armour costs five times its protection less
  // the expertise, and not less than 0: 5 x 5 - 10 = 15 takes 50 down to 35, while an expertise of
  // 40 leaves it at 50. A sword in hand adds a quarter of the ability, which counts up to 100.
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
  // Odds of 0 still mean a weapon in hand; an empty value leaves the attacker with natural
  // weapons. The player's cases show the difference: with odds 0 an ability of 130 gives 75, while
  // bare-handed an ability of 100 gives a plain 50.
  if (c.odds) {
    arm(attacker, w);
    artifact(w).weapon_odds() = *c.odds;
  } else {
    field(attacker, MonsterField::WEAPON) = 0;
  }
  // Mail, expertise and ability are set for the goblin's blows too. They belong to the game and
  // not to a monster: with 5 points of protection and no expertise the player would pay 25, yet
  // the goblin's chance stays at 50.
  artifact(MAIL).wearable_protection() = c.mail_protection;
  g().armour_artifact = MAIL;
  g().armour_expertise = c.expertise;
  g().weapon_ability(SWORD) = c.ability;
  // Only the verb is laid down. The chance is settled before the hit roll is compared with it, so
  // whatever the blow rolls afterwards leaves the value to be checked as it is.
  blow(attacker, defender, {ANY_VERB});
  EXPECT_EQ(g().chance, c.chance);
}

INSTANTIATE_TEST_SUITE_P(Blows, OddsTest,
                         ::testing::Values(OddsCase{.label = "agility_and_armour_capped",
                                                    .player = false,
                                                    .agility_a = 40,
                                                    .armour_a = 9,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = {},
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 76},
                                           OddsCase{.label = "defenders_armour_capped",
                                                    .player = false,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 12,
                                                    .odds = {},
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 64},
                                           OddsCase{.label = "defenders_agility_capped",
                                                    .player = false,
                                                    .agility_a = 30,
                                                    .armour_a = 0,
                                                    .agility_d = 45,
                                                    .armour_d = 0,
                                                    .odds = {},
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 50},
                                           OddsCase{.label = "odds_60_count_as_30",
                                                    .player = false,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 60,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 65},
                                           OddsCase{.label = "odds_51_count_as_30",
                                                    .player = false,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 51,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 65},
                                           OddsCase{.label = "odds_50",
                                                    .player = false,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 50,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 75},
                                           OddsCase{.label = "odds_minus_20",
                                                    .player = false,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = -20,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 40},
                                           OddsCase{.label = "half_rounds_down_to_even",
                                                    .player = false,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 13,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 56},
                                           OddsCase{.label = "half_rounds_up_to_even",
                                                    .player = false,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 15,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 0,
                                                    .chance = 58},
                                           OddsCase{.label = "no_expertise_or_ability_for_monsters",
                                                    .player = false,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = {},
                                                    .mail_protection = 5,
                                                    .expertise = 0,
                                                    .ability = 130,
                                                    .chance = 50},
                                           OddsCase{.label = "player_ability_quarter",
                                                    .player = true,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 0,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 45,
                                                    .chance = 61},
                                           OddsCase{.label = "player_ability_capped_at_100",
                                                    .player = true,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 0,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 130,
                                                    .chance = 75},
                                           OddsCase{.label = "each_term_rounds_by_itself",
                                                    .player = true,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 13,
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 2,
                                                    .chance = 56},
                                           OddsCase{.label = "armour_beyond_expertise_costs",
                                                    .player = true,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 0,
                                                    .mail_protection = 5,
                                                    .expertise = 10,
                                                    .ability = 0,
                                                    .chance = 35},
                                           OddsCase{.label = "expertise_covers_the_armour",
                                                    .player = true,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 0,
                                                    .mail_protection = 5,
                                                    .expertise = 25,
                                                    .ability = 0,
                                                    .chance = 50},
                                           OddsCase{.label = "more_expertise_gives_nothing_more",
                                                    .player = true,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = 0,
                                                    .mail_protection = 5,
                                                    .expertise = 40,
                                                    .ability = 0,
                                                    .chance = 50},
                                           OddsCase{.label = "player_bare_handed_uses_no_sword_ability",
                                                    .player = true,
                                                    .agility_a = 10,
                                                    .armour_a = 0,
                                                    .agility_d = 10,
                                                    .armour_d = 0,
                                                    .odds = {},
                                                    .mail_protection = 0,
                                                    .expertise = 0,
                                                    .ability = 100,
                                                    .chance = 50}),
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
  // The goblin strikes with natural weapons, so the two agilities alone set the chance. Values
  // below zero are allowed here and are not raised, which is how the cases push the chance under 0
  // and over 100.
  field(GOBLIN, MonsterField::AGILITY) = c.agility_a;
  field(TROLL, MonsterField::AGILITY) = c.agility_d;
  // Nothing is laid down after the hit roll: the damage or the miss word may come out in any way,
  // since only the row with the outcome is read.
  blow(GOBLIN, TROLL, {ANY_VERB, percent(c.roll)});
  EXPECT_EQ(row(2), c.second_line) << "chance " << g().chance;
}

// Rolls of 3 and 4 hit and a 97 misses whatever the chance; otherwise the roll must not exceed it.
// Agilities -5 and 30 give 2 x (-35) + 50 = -20, and a 4 still hits; 7 and 30 give 4, and a 5
// misses; 30 and -20 give 150, and a 97 misses. A hit with a roll up to 5 is critical, so the 5
// against 6 is critical and the 6 against 50 is plain.
INSTANTIATE_TEST_SUITE_P(Rolls, HitTest,
                         ::testing::Values(HitCase{.label = "roll_3_hits_against_minus_20",
                                                   .roll = 3,
                                                   .agility_a = -5,
                                                   .agility_d = 30,
                                                   .second_line = " +++ A critical hit!"},
                                           HitCase{.label = "roll_4_hits_against_minus_20",
                                                   .roll = 4,
                                                   .agility_a = -5,
                                                   .agility_d = 30,
                                                   .second_line = " +++ A critical hit!"},
                                           HitCase{.label = "roll_5_needs_5",
                                                   .roll = 5,
                                                   .agility_a = 7,
                                                   .agility_d = 30,
                                                   .second_line = " --- Missed!"},
                                           HitCase{.label = "roll_5_hits_6",
                                                   .roll = 5,
                                                   .agility_a = 8,
                                                   .agility_d = 30,
                                                   .second_line = " +++ A critical hit!"},
                                           HitCase{.label = "roll_6_is_plain",
                                                   .roll = 6,
                                                   .agility_a = 10,
                                                   .agility_d = 10,
                                                   .second_line = " +++ A hit!"},
                                           HitCase{.label = "roll_at_chance_hits",
                                                   .roll = 50,
                                                   .agility_a = 10,
                                                   .agility_d = 10,
                                                   .second_line = " +++ A hit!"},
                                           HitCase{.label = "roll_above_chance_misses",
                                                   .roll = 51,
                                                   .agility_a = 10,
                                                   .agility_d = 10,
                                                   .second_line = " --- Missed!"},
                                           HitCase{.label = "roll_96_hits_against_150",
                                                   .roll = 96,
                                                   .agility_a = 30,
                                                   .agility_d = -20,
                                                   .second_line = " +++ A hit!"},
                                           HitCase{.label = "roll_97_misses_against_150",
                                                   .roll = 97,
                                                   .agility_a = 30,
                                                   .agility_d = -20,
                                                   .second_line = " --- Missed!"}),
                         [](const auto& info) { return info.param.label; });

// ---- misses ----

struct MissCase {
  std::string label;
  // Only the number is set; the weapon is not placed with the troll, as the word goes by the
  // field. -(SABRE + 1) = -6 means a sabre that was dropped, and 300 lies beyond the eight
  // artifacts; both count as no weapon.
  int16_t defenders_weapon;
  // The word takes a draw of two sides even when the defender has no weapon that could change it.
  // For a sword, variant 0 parries and variant 1 falls back to the plain "Missed!".
  int variant;
  std::string line;
};

class MissTest : public CombatTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissTest, TheMissWordFollowsTheDefendersWeapon) {
  const MissCase& c = GetParam();
  field(TROLL, MonsterField::WEAPON) = c.defenders_weapon;
  // Natural weapons never fumble: 99 is an ordinary miss.
  uint32_t start = blow(GOBLIN, TROLL, {verb(0), percents(97, 100), {2, c.variant + 1}});
  // A miss picks no colour of its own, so both lines keep the one set before the blow. The blank
  // third row ends the blow.
  expect_lines({{"goblin lunges at troll...", CURRENT}, {c.line, CURRENT}, {""}});
  EXPECT_EQ(g().output_lines, 4);
  // The three draws are the verb, the hit roll and the miss word. With a weapon in hand, a roll of
  // 97 or more would have led to a fumble roll instead.
  expect_draws(start, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Words, MissTest,
    ::testing::Values(
        MissCase{.label = "sword_parries", .defenders_weapon = SABRE, .variant = 0, .line = " --- Parried!"},
        MissCase{.label = "sword_second", .defenders_weapon = SABRE, .variant = 1, .line = " --- Missed!"},
        MissCase{.label = "axe_dodges", .defenders_weapon = HATCHET, .variant = 0, .line = " --- Dodged!"},
        MissCase{.label = "club_dodges", .defenders_weapon = CUDGEL, .variant = 0, .line = " --- Dodged!"},
        MissCase{.label = "spear_dodges", .defenders_weapon = PIKE, .variant = 0, .line = " --- Dodged!"},
        MissCase{.label = "missile_misses", .defenders_weapon = SLING, .variant = 0, .line = " --- Missed!"},
        MissCase{.label = "bare_handed", .defenders_weapon = 0, .variant = 0, .line = " --- Missed!"},
        MissCase{.label = "dropped_sword_counts_as_none",
                 .defenders_weapon = -(SABRE + 1),
                 .variant = 0,
                 .line = " --- Missed!"},
        MissCase{.label = "weapon_out_of_play_counts_as_none",
                 .defenders_weapon = 300,
                 .variant = 0,
                 .line = " --- Missed!"}),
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
  // Weapon 0 is not armed: the goblin then keeps the natural weapons it has after loading.
  if (c.weapon) arm(GOBLIN, c.weapon);
  // A roll of 60 to 96 stays below 97, where an armed goblin would fumble. Nothing after the hit
  // roll is laid down because only the attack sentence is read.
  blow(GOBLIN, HERO, {verb(c.variant), percents(60, 96)});
  EXPECT_EQ(row(1), c.line);
}

// Class and variant choose the word together, and one word can serve two classes: "lunges" is
// variant 0 of natural weapons but variant 1 of a spear. A magic weapon goes by its class, so the
// rune blade swings as a sword.
INSTANTIATE_TEST_SUITE_P(
    Classes, VerbTest,
    ::testing::Values(
        VerbCase{.label = "natural_0", .weapon = 0, .variant = 0, .line = "goblin lunges at Hero..."},
        VerbCase{.label = "natural_1", .weapon = 0, .variant = 1, .line = "goblin tears at Hero..."},
        VerbCase{.label = "natural_2", .weapon = 0, .variant = 2, .line = "goblin claws at Hero..."},
        VerbCase{.label = "axe_1", .weapon = HATCHET, .variant = 1, .line = "goblin chops at Hero..."},
        VerbCase{.label = "missile_2", .weapon = SLING, .variant = 2, .line = "goblin shoots at Hero..."},
        VerbCase{.label = "club_0", .weapon = CUDGEL, .variant = 0, .line = "goblin swings at Hero..."},
        VerbCase{.label = "spear_1", .weapon = PIKE, .variant = 1, .line = "goblin lunges at Hero..."},
        VerbCase{.label = "spear_2", .weapon = PIKE, .variant = 2, .line = "goblin jabs at Hero..."},
        VerbCase{.label = "sword_2", .weapon = SABRE, .variant = 2, .line = "goblin stabs at Hero..."},
        VerbCase{.label = "magic_sword_0",
                 .weapon = RUNE_BLADE,
                 .variant = 0,
                 .line = "goblin swings at Hero..."}),
    [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, PlainWordingDrawsNoVerb) {
  // A weapon use of 1 gives the fixed word "attacks" in place of a drawn verb. A verb draw in
  // front of the hit roll would use up the 90 and shift the miss word.
  field(GOBLIN, MonsterField::WEAPON_USE) = 1;
  // The first draw is the hit roll; the player's short sword parries.
  uint32_t start = blow(GOBLIN, HERO, {percent(90), {2, 1}});
  expect_lines({{"goblin attacks Hero..."}, {" --- Parried!"}, {""}});
  // Only the hit roll and the miss word are drawn, one fewer than for a blow with a drawn verb.
  expect_draws(start, 2);
}

// ---- fumbles ----

struct FumbleCase {
  std::string label;
  int weapon;
  // A single side makes the dice certain, so the sabre's two dice do exactly 2 points to whoever
  // is hit. It is also the case in which a damaged weapon has no side left to lose.
  int16_t sides;
  std::vector<Draw> draws;  // after the verb and the hit roll: the fumble roll and what follows
  std::vector<Line> lines;  // from row 2
  // A weapon that is kept stays at -2 with the goblin, a dropped one lies in room 1, and a broken
  // one goes to 0, out of play.
  int16_t location_after;   // of the weapon
  // After a drop the field holds -(a + 1), which is -6 for the sabre, so it still tells which
  // weapon it was. After a break it holds -1, and nothing of the weapon's number is left.
  int16_t ready_after;      // the goblin's weapon field
  int16_t sides_after;
  int16_t goblins_damage;
};

// The same reckoning as in arm(): -(1 + 1) = -2. Fumbles that leave the weapon with the goblin
// must not change it.
constexpr int16_t GOBLIN_HAS = -(GOBLIN + 1);

class FumbleTest : public CombatTest, public ::testing::WithParamInterface<FumbleCase> {};

TEST_P(FumbleTest, Outcome) {
  const FumbleCase& c = GetParam();
  arm(GOBLIN, c.weapon);
  artifact(c.weapon).weapon_sides() = c.sides;
  // A hit roll from 97 misses at any chance, and with a weapon in hand the next draw is the fumble
  // roll, which is the first of the case's own draws. No miss word is drawn.
  std::vector<Draw> draws = {ANY_VERB, percents(97, 100)};
  draws.insert(draws.end(), c.draws.begin(), c.draws.end());
  uint32_t start = blow(GOBLIN, HERO, draws);
  expect_lines(c.lines, 2);
  EXPECT_EQ(artifact(c.weapon).location(), c.location_after);
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), c.ready_after);
  EXPECT_EQ(artifact(c.weapon).weapon_sides(), c.sides_after);
  EXPECT_EQ(field(GOBLIN, MonsterField::DAMAGE), c.goblins_damage);
  // The hero is the goblin's target but takes nothing from a fumble; when the weapon hits someone,
  // the points go to the goblin.
  EXPECT_EQ(field(HERO, MonsterField::DAMAGE), 0);
  // A broken weapon takes one more roll to see whether it hits its user. That roll counts even
  // when it comes out above 50 and nobody is hit, so it stands in those cases as well.
  expect_draws(start, draws.size());
}

const Line FUMBLE{"...A fumble!", 2};
const Line GAP{""};

// The fumble roll decides: up to 40 recovered, 41 to 80 dropped, 81 to 90 damaged, 91 to 95
// broken, and from 96 the weapon hits its user, critically at 100. A magic weapon drops like
// others but only gives sparks from 81 on. Damage takes one side, 6 to 5; one side becomes 0 and
// the weapon breaks at once. After a break, a further roll of 1 to 50 makes it hit the user.
INSTANTIATE_TEST_SUITE_P(
    Table, FumbleTest,
    ::testing::Values(FumbleCase{.label = "recovered",
                                 .weapon = SABRE,
                                 .sides = 6,
                                 .draws = {percent(40)},
                                 .lines = {FUMBLE, {"    Recovered.", 3}, GAP},
                                 .location_after = GOBLIN_HAS,
                                 .ready_after = SABRE,
                                 .sides_after = 6,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "drops_from_41",
                                 .weapon = SABRE,
                                 .sides = 6,
                                 .draws = {percent(41)},
                                 .lines = {FUMBLE, {"goblin drops sabre!", 3}, GAP},
                                 .location_after = 1,
                                 .ready_after = -(SABRE + 1),
                                 .sides_after = 6,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "drops_to_80",
                                 .weapon = SABRE,
                                 .sides = 6,
                                 .draws = {percent(80)},
                                 .lines = {FUMBLE, {"goblin drops sabre!", 3}, GAP},
                                 .location_after = 1,
                                 .ready_after = -(SABRE + 1),
                                 .sides_after = 6,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "magic_sparks_at_81",
                                 .weapon = RUNE_BLADE,
                                 .sides = 8,
                                 .draws = {percent(81)},
                                 .lines = {FUMBLE, {"Sparks fly from rune blade!", 14}, GAP},
                                 .location_after = GOBLIN_HAS,
                                 .ready_after = RUNE_BLADE,
                                 .sides_after = 8,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "magic_sparks_at_100",
                                 .weapon = RUNE_BLADE,
                                 .sides = 8,
                                 .draws = {percent(100)},
                                 .lines = {FUMBLE, {"Sparks fly from rune blade!", 14}, GAP},
                                 .location_after = GOBLIN_HAS,
                                 .ready_after = RUNE_BLADE,
                                 .sides_after = 8,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "magic_still_drops",
                                 .weapon = RUNE_BLADE,
                                 .sides = 8,
                                 .draws = {percent(60)},
                                 .lines = {FUMBLE, {"goblin drops rune blade!", 3}, GAP},
                                 .location_after = 1,
                                 .ready_after = -(RUNE_BLADE + 1),
                                 .sides_after = 8,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "damaged_at_81",
                                 .weapon = SABRE,
                                 .sides = 6,
                                 .draws = {percent(81)},
                                 .lines = {FUMBLE, {" Weapon damaged!", 2}, GAP},
                                 .location_after = GOBLIN_HAS,
                                 .ready_after = SABRE,
                                 .sides_after = 5,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "damaged_at_90",
                                 .weapon = SABRE,
                                 .sides = 6,
                                 .draws = {percent(90)},
                                 .lines = {FUMBLE, {" Weapon damaged!", 2}, GAP},
                                 .location_after = GOBLIN_HAS,
                                 .ready_after = SABRE,
                                 .sides_after = 5,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "one_side_breaks_at_once",
                                 .weapon = SABRE,
                                 .sides = 1,
                                 .draws = {percent(85), percents(51, 100)},
                                 .lines = {FUMBLE, {" Weapon broken!", 15}, GAP},
                                 .location_after = 0,
                                 .ready_after = -1,
                                 .sides_after = 0,
                                 .goblins_damage = 0},
                      FumbleCase{.label = "broken_at_91",
                                 .weapon = SABRE,
                                 .sides = 6,
                                 .draws = {percent(91), percents(51, 100)},
                                 .lines = {FUMBLE, {" Weapon broken!", 15}, GAP},
                                 .location_after = 0,
                                 .ready_after = -1,
                                 .sides_after = 6,
                                 .goblins_damage = 0},
                      // A weapon of one side hurts its user by its dice, whatever they roll.
                      FumbleCase{.label = "broken_weapon_hits_user",
                                 .weapon = SABRE,
                                 .sides = 1,
                                 .draws = {percents(91, 95), percents(1, 50), Draw(1), Draw(1)},
                                 .lines = {FUMBLE,
                                           {" Weapon broken!", 15},
                                           {"Broken weapon hits user!", 14},
                                           {" +++ A hit!", 3},
                                           {"goblin is still in good shape.", 3},
                                           GAP},
                                 .location_after = 0,
                                 .ready_after = -1,
                                 .sides_after = 1,
                                 .goblins_damage = 2},
                      FumbleCase{.label = "hits_user_at_96",
                                 .weapon = SABRE,
                                 .sides = 1,
                                 .draws = {percent(96), Draw(1), Draw(1)},
                                 .lines = {FUMBLE,
                                           {" Weapon hits user!", 14},
                                           {" +++ A hit!", 3},
                                           {"goblin is still in good shape.", 3},
                                           GAP},
                                 .location_after = GOBLIN_HAS,
                                 .ready_after = SABRE,
                                 .sides_after = 1,
                                 .goblins_damage = 2},
                      FumbleCase{.label = "hits_user_critically_at_100",
                                 .weapon = SABRE,
                                 .sides = 1,
                                 .draws = {percent(100), percents(1, 49), Draw(1), Draw(1)},
                                 .lines = {FUMBLE,
                                           {" Weapon hits user!", 14},
                                           {" +++ A critical hit!", 3},
                                           {"goblin is still in good shape.", 3},
                                           GAP},
                                 .location_after = GOBLIN_HAS,
                                 .ready_after = SABRE,
                                 .sides_after = 1,
                                 .goblins_damage = 2}),
    [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, ACriticalHitOnTheUserIsGreen) {
  arm(GOBLIN, SABRE);
  // The sabre keeps its six sides and its dice are not laid down, since the test reads only the
  // colours of the marker row.
  blow(GOBLIN, HERO, {ANY_VERB, percents(97, 100), percent(100), percents(1, 49)});
  // Row 4 reads " +++ A critical hit!", with the marker from column 2 and the words from column 6.
  // expect_lines() looks at the first character only and would see just the marker's 3, so the 2
  // of the words needs a check of its own.
  EXPECT_EQ(g().console.snapshot().cell(4, 6).colour, 2);
  EXPECT_EQ(g().console.snapshot().cell(4, 2).colour, 3);
}

TEST_F(CombatTest, ThePlayerDropsAFumbledWeaponAndItsWeight) {
  float carried = g().weight_carried;
  // Loading leaves the short sword in the hero's hand, and the rest of the test depends on it, so
  // the test stops here if that is not so.
  ASSERT_EQ(field(HERO, MonsterField::WEAPON), SHORT_SWORD);
  blow(HERO, GOBLIN, {ANY_VERB, percents(97, 100), percents(41, 80)});
  EXPECT_EQ(row(3), "Hero drops short sword!");
  EXPECT_EQ(artifact(SHORT_SWORD).location(), 1);
  // The player's field follows the monsters' rule: -(8 + 1) = -9 for the dropped short sword.
  EXPECT_EQ(field(HERO, MonsterField::WEAPON), -(SHORT_SWORD + 1));
  // The carried weight is a running total, so the drop has to take off the sword's 5 as well as
  // change its location.
  EXPECT_EQ(g().weight_carried, carried - 5);
}

TEST_F(CombatTest, ThePlayersBrokenWeaponHitsThePlayerWithoutAGain) {
  // One side makes the sword's single die a sure 1, so the damage to the hero can be stated
  // exactly.
  artifact(SHORT_SWORD).weapon_sides() = 1;
  uint32_t start =
      blow(HERO, GOBLIN, {ANY_VERB, percents(97, 100), percents(91, 95), percents(1, 50), Draw(1)});
  // The marker is *** and not +++ because it goes by who is hit, not by who struck, and here the
  // two are the same.
  expect_lines({FUMBLE,
                {" Weapon broken!"},
                {"Broken weapon hits user!"},
                {" *** A hit!"},
                {"Hero is still in good shape."}},
               2);
  EXPECT_EQ(field(HERO, MonsterField::DAMAGE), 1);
  EXPECT_EQ(artifact(SHORT_SWORD).location(), 0);
  // The user has become the defender: the damage is dealt to whoever this variable names, so the
  // sword's owner now stands where the goblin stood.
  EXPECT_EQ(g().defender, HERO);
  // A hit on the player's own body brings no gain: the ability keeps its starting 10. The five
  // draws below are the verb, the hit roll, the fumble roll, the roll after the break and one die,
  // with no gain rolls among them.
  EXPECT_EQ(g().weapon_ability(SWORD), 10);
  expect_draws(start, 5);
}

// ---- critical hits ----

struct CriticalCase {
  std::string label;
  // At K = 100 the dice and the armour do not count, only these first two: 20 - 5 - 2 = 13 points
  // bring the troll to 18, two short of death, in spite of armour 3. With 18 already taken 0
  // points remain, with 19 it would be -1, and the damage stays as it was.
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
  // A hit roll of at most 5 makes the hit critical, and only then is K drawn. At K = 100 it is the
  // last draw, as no die is rolled.
  std::vector<Draw> draws = {ANY_VERB, percents(1, 5)};
  draws.insert(draws.end(), c.draws.begin(), c.draws.end());
  uint32_t start = blow(GOBLIN, TROLL, draws);
  // The last line is in 3 even when it is "  Blow turned!", which has no colour of its own: the
  // hit marker before it has left 3 set. RollDamageTest prints no marker and finds the same text
  // in 5.
  expect_lines({{" +++ A critical hit!"}, {c.last_line, 3}}, 2);
  EXPECT_EQ(field(TROLL, MonsterField::DAMAGE), c.damage_after);
  expect_draws(start, draws.size());
}

// K = 49 ignores the armour: a die of 1 does 1 point against armour 5. From 50 the hatchet's six
// sides become 6 x 1.5 = 9, at 86 they are 6 x 2.5 = 15 and at 96 they are 6 x 3.5 = 21. At 85 the
// armour counts, 9 - 1 = 8. The draws name the larger number of sides, so they check the factor
// and not just the sum.
INSTANTIATE_TEST_SUITE_P(
    Table, CriticalTest,
    ::testing::Values(CriticalCase{.label = "k100_leaves_two_points",
                                   .hardiness = 20,
                                   .damage_before = 5,
                                   .armour = 3,
                                   .draws = {percent(100)},
                                   .damage_after = 18,
                                   .last_line = "troll is at death's door, knocking loudly."},
                      CriticalCase{.label = "k100_on_the_brink_is_turned",
                                   .hardiness = 20,
                                   .damage_before = 18,
                                   .armour = 0,
                                   .draws = {percent(100)},
                                   .damage_after = 18,
                                   .last_line = "  Blow turned!"},
                      CriticalCase{.label = "k100_past_the_brink_bounces",
                                   .hardiness = 20,
                                   .damage_before = 19,
                                   .armour = 2,
                                   .draws = {percent(100)},
                                   .damage_after = 19,
                                   .last_line = "  Blow bounces off armor!"},
                      CriticalCase{.label = "k49_ignores_armour",
                                   .hardiness = 100,
                                   .damage_before = 0,
                                   .armour = 5,
                                   .draws = {percent(49), {6, 1}},
                                   .damage_after = 1,
                                   .last_line = "troll is still in good shape."},
                      CriticalCase{.label = "k50_sides_by_1_5",
                                   .hardiness = 100,
                                   .damage_before = 0,
                                   .armour = 0,
                                   .draws = {percent(50), {9, 9}},
                                   .damage_after = 9,
                                   .last_line = "troll is still in good shape."},
                      CriticalCase{.label = "k85_sides_by_1_5",
                                   .hardiness = 100,
                                   .damage_before = 0,
                                   .armour = 1,
                                   .draws = {percent(85), {9, 9}},
                                   .damage_after = 8,
                                   .last_line = "troll is still in good shape."},
                      CriticalCase{.label = "k86_sides_by_2_5",
                                   .hardiness = 100,
                                   .damage_before = 0,
                                   .armour = 0,
                                   .draws = {percent(86), {15, 15}},
                                   .damage_after = 15,
                                   .last_line = "troll is still in good shape."},
                      CriticalCase{.label = "k96_sides_by_3_5",
                                   .hardiness = 100,
                                   .damage_before = 0,
                                   .armour = 0,
                                   .draws = {percent(96), {21, 21}},
                                   .damage_after = 21,
                                   .last_line = "troll is hurting."}),
    [](const auto& info) { return info.param.label; });

// ---- the damage roll ----

struct DamageCase {
  std::string label;
  // The multiplier belongs to the armour and not to the dice: 1 counts it and 0 ignores it. Sides
  // are not whole numbers by necessity, since a critical factor can make a fraction of them: 3 x
  // 1.5 = 4.5.
  float dice, sides, multiplier;
  // There is no limit of 7 here as there is in the odds: armour 10 takes all ten off a roll of 9.
  // Armour below zero adds to the damage.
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
  // roll_damage() takes its input from game variables whose names tell of other uses:
  // door_destination holds the number of dice, spell_number the sides and artifact_index the
  // armour multiplier. These three and the defender have to be set before the call.
  g().door_destination = c.dice;
  g().spell_number = c.sides;
  g().artifact_index = c.multiplier;
  roll_damage(g());
  // A health line brings its own colour 3. The lines that start with "  Blow" take the colour that
  // is set, still 5 because no hit marker came before.
  expect_lines({{c.line, c.line.starts_with("  Blow") ? CURRENT : 3}, GAP});
  EXPECT_EQ(field(TROLL, MonsterField::DAMAGE), c.damage_after);
  // The count goes from 1 to 3: one line on the damage and one blank line, also when the blow does
  // no damage.
  EXPECT_EQ(g().output_lines, 3);
  expect_draws(start, c.draws.size());
}

// Dice of 4 and 5 less armour 3 make 6; with the armour ignored they make 9. Armour -3 turns a 2
// into 5. No dice, or fewer than none, sum to 0 without a draw. The die of 4.5 sides is written as
// a 9 of 9, the top ninth of the range: 4.5 x 8/9 = 4, and counting from 1 gives 5, so it can roll
// above its number of sides.
INSTANTIATE_TEST_SUITE_P(Table, RollDamageTest,
                         ::testing::Values(DamageCase{.label = "armour_counts",
                                                      .dice = 2,
                                                      .sides = 6,
                                                      .multiplier = 1,
                                                      .armour = 3,
                                                      .draws = {{6, 4}, {6, 5}},
                                                      .damage_after = 6,
                                                      .line = "troll is still in good shape."},
                                           DamageCase{.label = "armour_ignored",
                                                      .dice = 2,
                                                      .sides = 6,
                                                      .multiplier = 0,
                                                      .armour = 3,
                                                      .draws = {{6, 4}, {6, 5}},
                                                      .damage_after = 9,
                                                      .line = "troll is hurting."},
                                           DamageCase{.label = "armour_not_capped",
                                                      .dice = 2,
                                                      .sides = 6,
                                                      .multiplier = 1,
                                                      .armour = 10,
                                                      .draws = {{6, 4}, {6, 5}},
                                                      .damage_after = 0,
                                                      .line = "  Blow bounces off armor!"},
                                           DamageCase{.label = "no_dice_no_draws",
                                                      .dice = 0,
                                                      .sides = 6,
                                                      .multiplier = 1,
                                                      .armour = 0,
                                                      .draws = {},
                                                      .damage_after = 0,
                                                      .line = "  Blow turned!"},
                                           DamageCase{.label = "no_dice_below_zero",
                                                      .dice = -2,
                                                      .sides = 6,
                                                      .multiplier = 1,
                                                      .armour = 0,
                                                      .draws = {},
                                                      .damage_after = 0,
                                                      .line = "  Blow turned!"},
                                           DamageCase{.label = "negative_armour_adds",
                                                      .dice = 1,
                                                      .sides = 6,
                                                      .multiplier = 1,
                                                      .armour = -3,
                                                      .draws = {{6, 2}},
                                                      .damage_after = 5,
                                                      .line = "troll is still in good shape."},
                                           DamageCase{.label = "fractional_sides",
                                                      .dice = 1,
                                                      .sides = 4.5f,
                                                      .multiplier = 1,
                                                      .armour = 0,
                                                      .draws = {{9, 9}},
                                                      .damage_after = 5,
                                                      .line = "troll is still in good shape."}),
                         [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, TheDamageIsARealAfterEveryDie) {
  // Past 2^24 a single-precision sum drops low bits at each die; a wider sum rounded once differs.
  constexpr int DICE = 2000, SIDES = 32767;
  // The expected sum is worked out beside the engine from the same starting state, with step() and
  // roll_of() giving the rolls that the engine's dice will show.
  uint32_t state = 12345;
  float sum = 0;
  long long exact = 0;
  for (int die = 0; die < DICE; ++die) {
    state = step(state);
    // The wide addition is exact and only the cast rounds, once for each die. From 16,777,216 on,
    // single-precision numbers are 2 apart, so adding 1 there would change nothing.
    sum = static_cast<float>(static_cast<long double>(sum) + roll_of(state, SIDES));
    exact += roll_of(state, SIDES);
  }
  // Guards the test itself: if rounding once at the end gave the same number, the check below
  // could not tell the two ways apart. The 2000 dice average 16,384 and come to about 32.8
  // million, nearly twice 2^24, so many of the additions have to round.
  ASSERT_NE(static_cast<float>(exact), sum) << "the draws must show the difference";
  g().random.set_state(12345);
  g().defender = TROLL;
  g().door_destination = DICE;
  g().spell_number = SIDES;
  g().artifact_index = 1;
  roll_damage(g());
  // The floats are compared exactly on purpose, as a tolerance would hide the very difference the
  // test is about.
  EXPECT_EQ(g().damage_points, sum);
  expect_draws(12345, DICE);
}

// ---- the player's ability gains ----

struct GainCase {
  std::string label;
  int16_t ability, expertise, mail_protection;
  Draw first, second, third;  // A and B of 1 .. 100, C of 1 .. 70; C of no sides: not drawn
  // The ability rises by 1. The expertise rises by 2 but not past 65, so 63 and 64 both end at 65.
  int16_t ability_after, expertise_after;
  // Blank lines set the gains apart, and two gains share the one between them. Both together take
  // five rows and move the hit marker from row 2 to row 7; one alone moves it to row 5.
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
  // A roll of 6 to 40 hits without being critical, so no critical roll comes between the gain and
  // the die. A and B stand in the list of each case because B is drawn even when A has already
  // failed.
  std::vector<Draw> draws = {verb(0), percents(6, 40), c.first, c.second};
  // C is drawn only after the sword ability has risen, and then even when the expertise is already
  // at 65 and cannot rise. NONE has 0 sides and marks the cases in which it does not come.
  if (c.third.sides) draws.push_back(c.third);
  draws.push_back(Draw(1));  // the short sword's die
  uint32_t start = blow(HERO, GOBLIN, draws);
  std::vector<Line> lines = {{"Hero swings at goblin..."}};
  // Gain messages are in colour 2; for the blank lines between them the colour is left unchecked.
  for (const std::string& text : c.lines) lines.push_back({text, text.empty() ? -1 : 2});
  // The marker comes after the gains: that the blow hits is already settled when the ability is
  // tried, but it is announced only once the gain messages are out.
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
// Any value of A that lets a gain go on; 75 is the highest that does not.
const Draw HIGH = percents(76, 100);
const Draw NONE(0);
// Without armour protection C only has to be above 0, so each of its 70 values lets the expertise
// rise.
const Draw ANY_C(70);

// The ability rises when A is above 75 and B is at least the ability: 40 against 40 gains, 39 does
// not. At 100 it still rises to 101 while the expertise is below 65, but stays once that is 65.
// Then C has to exceed five times the protection: mail of 5 sets 25, so a 25 gives no expertise
// and a 26 does.
INSTANTIATE_TEST_SUITE_P(Table, GainTest,
                         ::testing::Values(GainCase{.label = "both",
                                                    .ability = 40,
                                                    .expertise = 10,
                                                    .mail_protection = 0,
                                                    .first = percent(76),
                                                    .second = percent(40),
                                                    .third = ANY_C,
                                                    .ability_after = 41,
                                                    .expertise_after = 12,
                                                    .lines = BOTH_GAINS},
                                           GainCase{.label = "first_roll_75_gains_nothing",
                                                    .ability = 40,
                                                    .expertise = 10,
                                                    .mail_protection = 0,
                                                    .first = percent(75),
                                                    .second = percents(40, 100),
                                                    .third = NONE,
                                                    .ability_after = 40,
                                                    .expertise_after = 10,
                                                    .lines = {}},
                                           GainCase{.label = "second_roll_below_ability",
                                                    .ability = 40,
                                                    .expertise = 10,
                                                    .mail_protection = 0,
                                                    .first = HIGH,
                                                    .second = percent(39),
                                                    .third = NONE,
                                                    .ability_after = 40,
                                                    .expertise_after = 10,
                                                    .lines = {}},
                                           GainCase{.label = "ability_100_rises_while_expertise_64",
                                                    .ability = 100,
                                                    .expertise = 64,
                                                    .mail_protection = 0,
                                                    .first = HIGH,
                                                    .second = percent(100),
                                                    .third = ANY_C,
                                                    .ability_after = 101,
                                                    .expertise_after = 65,
                                                    .lines = BOTH_GAINS},
                                           GainCase{.label = "ability_100_stays_at_expertise_65",
                                                    .ability = 100,
                                                    .expertise = 65,
                                                    .mail_protection = 0,
                                                    .first = HIGH,
                                                    .second = percent(100),
                                                    .third = NONE,
                                                    .ability_after = 100,
                                                    .expertise_after = 65,
                                                    .lines = {}},
                                           GainCase{.label = "ability_99_rises_at_top_expertise",
                                                    .ability = 99,
                                                    .expertise = 65,
                                                    .mail_protection = 0,
                                                    .first = HIGH,
                                                    .second = percents(99, 100),
                                                    .third = ANY_C,
                                                    .ability_after = 100,
                                                    .expertise_after = 65,
                                                    .lines = ABILITY_GAIN},
                                           GainCase{.label = "expertise_63_becomes_65",
                                                    .ability = 40,
                                                    .expertise = 63,
                                                    .mail_protection = 0,
                                                    .first = HIGH,
                                                    .second = percents(40, 100),
                                                    .third = ANY_C,
                                                    .ability_after = 41,
                                                    .expertise_after = 65,
                                                    .lines = BOTH_GAINS},
                                           GainCase{.label = "armour_at_the_third_roll_blocks",
                                                    .ability = 40,
                                                    .expertise = 10,
                                                    .mail_protection = 5,
                                                    .first = HIGH,
                                                    .second = percents(40, 100),
                                                    .third = {70, 25},
                                                    .ability_after = 41,
                                                    .expertise_after = 10,
                                                    .lines = ABILITY_GAIN},
                                           GainCase{.label = "third_roll_above_armour",
                                                    .ability = 40,
                                                    .expertise = 10,
                                                    .mail_protection = 5,
                                                    .first = HIGH,
                                                    .second = percents(40, 100),
                                                    .third = {70, 26},
                                                    .ability_after = 41,
                                                    .expertise_after = 12,
                                                    .lines = BOTH_GAINS}),
                         [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, TheHitRollIsKeptAcrossTheGain) {
  // Three gain rolls fall between the hit roll and the choice of a critical hit. HIGH is at least
  // 76, so if it took the place of the hit roll of 1 to 5, the hit would come out plain. B may
  // start at 10 because that is the hero's sword ability.
  blow(HERO, GOBLIN, {ANY_VERB, percents(1, 5), HIGH, percents(10, 100), ANY_C, percents(1, 49)});
  EXPECT_EQ(row(3), "Hero's sword ability just increased!");
  EXPECT_EQ(row(5), "Hero's armour expertise just increased!");
  EXPECT_EQ(row(7), " +++ A critical hit!");
  EXPECT_LT(g().roll, 50) << "the critical roll";
}

TEST_F(CombatTest, APagePauseBeforeTheGainDoesNotSpoilItsText) {
  g().output_lines = 18;  // the empty line before the gain fills the page
  // The key has to be waiting before the blow starts: strike_blow() runs to its end in one call,
  // and the test gets no chance to type during the pause.
  keys.type("a");         // the key that ends the page pause
  blow(HERO, GOBLIN, {ANY_VERB, percents(6, 40), HIGH, percents(10, 100), ANY_C, Draw(6)});
  // The gains stand in rows 3 and 5 as they do without a pause, so the pause has neither moved nor
  // changed them.
  EXPECT_EQ(row(3), "Hero's sword ability just increased!");
  EXPECT_EQ(row(5), "Hero's armour expertise just increased!");
  EXPECT_EQ(g().weapon_ability(SWORD), 11);
}

TEST_F(CombatTest, MonstersDrawNoGainRolls) {
  arm(GOBLIN, SABRE);
  // One side for each of the sabre's two dice makes the damage a sure 2.
  artifact(SABRE).weapon_sides() = 1;
  uint32_t start = blow(GOBLIN, TROLL, {ANY_VERB, percents(6, 50), Draw(1), Draw(1)});
  EXPECT_EQ(row(2), " +++ A hit!");
  EXPECT_EQ(field(TROLL, MonsterField::DAMAGE), 2);
  // The four draws are the verb, the hit roll and two dice. The goblin strikes with a sword as the
  // player does, yet A and B are not drawn for it.
  expect_draws(start, 4);
}

// ---- natural weapons ----

TEST_F(CombatTest, NaturalWeaponsUseTheMonstersOwnDice) {
  field(GOBLIN, MonsterField::NATURAL_DICE) = 2;
  field(GOBLIN, MonsterField::NATURAL_SIDES) = 3;
  // The armour counts twice, in opposite ways: it adds 2 x 1 to the goblin's chance, so a roll of
  // 52 still hits, and it takes 1 off the damage, 3 + 2 - 1 = 4.
  field(TROLL, MonsterField::ARMOUR) = 1;
  uint32_t start = blow(GOBLIN, TROLL, {verb(2), percents(6, 52), {3, 3}, {3, 2}});
  expect_lines(
      {{"goblin claws at troll...", CURRENT}, {" +++ A hit!", 3}, {"troll is still in good shape.", 3}, GAP});
  EXPECT_EQ(g().chance, 52) << "armour slows its wearer: the troll's makes it easier to hit";
  EXPECT_EQ(field(TROLL, MonsterField::DAMAGE), 4);
  expect_draws(start, 4);
}

TEST_F(CombatTest, ABlowOnThePlayerIsMarkedWithStars) {
  // Two more points make 40, the hero's hardiness: damage that only equals the hardiness is
  // already death.
  field(HERO, MonsterField::DAMAGE) = 38;
  blow(GOBLIN, HERO, {ANY_VERB, percent(10), {4, 2}});
  expect_lines({{" *** A hit!", 3}, {"Hero is dead!", 2}, GAP}, 2);
  // The player's death is noted in the exit mode and strike_blow() returns as usual, so its caller
  // has to look there to see that the game is over.
  EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
}

TEST_F(CombatTest, AKillingBlowTakesTheMonsterOut) {
  field(TROLL, MonsterField::DAMAGE) = 39;
  // The strength of a side is a running total. The kill takes off the troll's whole hardiness, 80
  // - 40 = 40, and not just the one point of the last blow.
  g().side_strength(1) = 80;
  blow(GOBLIN, TROLL, {ANY_VERB, percent(10), {4, 1}});
  EXPECT_EQ(row(3), "troll is dead!");
  // Room 0 takes the dead troll out of the fight, while its entry among the monsters remains and
  // can still be read.
  EXPECT_EQ(field(TROLL, MonsterField::ROOM), 0);
  EXPECT_EQ(g().side_strength(1), 40);
}

// ---- which weapon a member strikes with ----

class GroupTest : public CombatTest {
 protected:
  void SetUp() override {
    // The base setup has to come first, as it loads the game that the following lines change.
    CombatTest::SetUp();
    // In artifact order the group carries the hatchet, then its ready pike.
    field(GOBLIN, MonsterField::COUNT) = 3;
    // The order of the two calls counts: the second leaves the pike as the ready weapon, while the
    // hatchet stays among the things the goblin carries.
    arm(GOBLIN, HATCHET);
    arm(GOBLIN, PIKE);
    // Different odds make the weapon readable from the chance: the hatchet would give 50 + 10 =
    // 60, the pike 50 + 20 = 70 and natural weapons a plain 50.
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
  // A 90 misses at each of these chances and is too low for a fumble, so no weapon changes hands.
  // With variant 0 a spear "stabs" and natural weapons "lunge", which tells the weapon a second
  // time.
  blow(GOBLIN, TROLL, {verb(0), percent(90)}, c.blow_number);
  EXPECT_EQ(g().chance, c.chance);
  EXPECT_EQ(row(1), c.line);
  // A blow by a later member must not touch the field, since it names the ready weapon of the
  // whole group.
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), PIKE);
}

// The first member has the ready pike and 70. The second and third come out at 50 with "lunges",
// so they strike with natural weapons and not with the hatchet, which would show as 60. The test
// names are made from the blow number, which therefore has to differ from case to case.
INSTANTIATE_TEST_SUITE_P(
    Members, MemberWeaponTest,
    ::testing::Values(MemberCase{.blow_number = 1, .chance = 70, .line = "goblin stabs at troll..."},
                      MemberCase{.blow_number = 2, .chance = 50, .line = "goblin lunges at troll..."},
                      MemberCase{.blow_number = 3, .chance = 50, .line = "goblin lunges at troll..."}),
    [](const auto& info) { return "blow_" + std::to_string(info.param.blow_number); });

TEST_F(GroupTest, ALoneMonsterKeepsItsReadyWeaponAtAnyBlow) {
  // With a count of 1 there is no second member, so blow 2 is struck by the same goblin, still
  // with the pike: 50 + 20 = 70.
  field(GOBLIN, MonsterField::COUNT) = 1;
  blow(GOBLIN, TROLL, {verb(0), percent(90)}, 2);
  EXPECT_EQ(g().chance, 70);
}

// Blows that end before the attack sentence: nothing printed, nothing drawn.
struct SilentCase {
  std::string label;
  // A weapon use of -2 keeps the goblin from striking even with a weapon ready; with 0 it needs a
  // weapon, and with -1 it can also fight bare-handed when it finds none.
  int16_t weapon_use, weapon, count;
  int blow_number;
  std::string line;  // of arming, or empty
  int16_t weapon_after;
};

class SilentBlowTest : public CombatTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentBlowTest, EndsWithoutAStrike) {
  const SilentCase& c = GetParam();
  // The cudgel is only placed with the goblin and not made ready, as arm() would do. A case with
  // -1 in the weapon field sends the goblin looking for a weapon, and this is the one it finds.
  artifact(CUDGEL).location() = GOBLIN_HAS;
  field(GOBLIN, MonsterField::WEAPON_USE) = c.weapon_use;
  field(GOBLIN, MonsterField::WEAPON) = c.weapon;
  field(GOBLIN, MonsterField::COUNT) = c.count;
  uint32_t start = blow(GOBLIN, TROLL, {}, c.blow_number);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), c.weapon_after);
  // Readying a weapon takes no draw either, so a blow spent on it leaves the later rolls of the
  // fight as they were.
  expect_draws(start, 0);
}

// Readying uses up the blow: the field ends at the cudgel and no attack follows. In a group only
// the first member does this; at blow 2 the field is still -1 and the blow simply ends. A ready
// weapon of 400, beyond the artifacts, ends the attacker's blow and stays in the field, while for
// a defender in MissTest such a number just counts as no weapon.
INSTANTIATE_TEST_SUITE_P(Ends, SilentBlowTest,
                         ::testing::Values(SilentCase{.label = "never_strikes",
                                                      .weapon_use = -2,
                                                      .weapon = CUDGEL,
                                                      .count = 1,
                                                      .blow_number = 1,
                                                      .line = "",
                                                      .weapon_after = CUDGEL},
                                           SilentCase{.label = "weapon_beyond_the_artifacts",
                                                      .weapon_use = 0,
                                                      .weapon = 400,
                                                      .count = 1,
                                                      .blow_number = 1,
                                                      .line = "",
                                                      .weapon_after = 400},
                                           SilentCase{.label = "arming_takes_the_blow",
                                                      .weapon_use = 0,
                                                      .weapon = -1,
                                                      .count = 1,
                                                      .blow_number = 1,
                                                      .line = "goblin readies cudgel.",
                                                      .weapon_after = CUDGEL},
                                           SilentCase{
                                               .label = "arming_takes_the_blow_of_a_bare_handed_fighter",
                                               .weapon_use = -1,
                                               .weapon = -1,
                                               .count = 1,
                                               .blow_number = 1,
                                               .line = "goblin readies cudgel.",
                                               .weapon_after = CUDGEL},
                                           SilentCase{.label = "first_member_of_a_group_arms",
                                                      .weapon_use = 0,
                                                      .weapon = -1,
                                                      .count = 3,
                                                      .blow_number = 1,
                                                      .line = "goblin readies cudgel.",
                                                      .weapon_after = CUDGEL},
                                           SilentCase{.label = "later_members_of_an_unarmed_group_wait",
                                                      .weapon_use = 0,
                                                      .weapon = -1,
                                                      .count = 3,
                                                      .blow_number = 2,
                                                      .line = "",
                                                      .weapon_after = -1}),
                         [](const auto& info) { return info.param.label; });

TEST_F(CombatTest, FindingNoWeaponEndsTheBlowUnlessItFightsBareHanded) {
  // Unlike in the silent cases, nothing has been placed with the goblin, so its search for a
  // weapon comes to nothing.
  field(GOBLIN, MonsterField::WEAPON) = -1;
  blow(GOBLIN, TROLL, {});
  // Nothing was printed, which also leaves row 1 free for the sentence of the second blow.
  EXPECT_EQ(row(1), "");

  // The same search fails again, but now the goblin goes on and strikes with natural weapons in
  // the same blow.
  field(GOBLIN, MonsterField::WEAPON_USE) = -1;
  blow(GOBLIN, TROLL, {verb(1), percents(51, 100)});
  EXPECT_EQ(row(1), "goblin tears at troll...");
  // The field stays at -1 and is not set to 0, so the goblin will look for a weapon again at its
  // next blow.
  EXPECT_EQ(field(GOBLIN, MonsterField::WEAPON), -1);
}

}  // namespace
}  // namespace questor::testing
