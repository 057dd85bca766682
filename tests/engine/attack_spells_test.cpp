// Attacking and the spells: the casting test's odds, messages and tiring, the blast on monsters and
// on doors and containers, battering strengths down, heal, speed, the power spell's outcomes, and
// the attack command's refusals and confirmation.
#include "questor/engine/attack_spells.h"

#include <gtest/gtest.h>

#include <vector>

#include "loaded_game.h"
#include "questor/engine/command.h"
#include "questor/engine/parser.h"
#include "random_states.h"

namespace questor::testing {
namespace {

using enum Command;
// The numbers count from 1 in the order in which armoury() lists the artifacts, so a new artifact
// has to go after the rock and all seven constants must stay in step with the list.
constexpr int OAK_DOOR = 1, IRON_CHEST = 2, GEM = 3, COIN = 4, VASE = 5, LAMP = 6, MOSSY_ROCK = 7;
// Monsters also count from 1 here, because number 0 is the player's own record. The tests read and
// set the hero through monster 0.
constexpr int TROLL = 1, HERMIT = 2, GOLEM = 3;
// This number holds only for an adventure without fillers, since the weapon is placed after
// whatever artifacts the adventure brings.
constexpr int SWORD_ARTIFACT = 8;  // the character's short sword, 1d6, after the adventure's 7

// An armoury with a door, a chest holding two things, a vase, a lamp and a rock that is really a
// golem; a hostile armoured troll and a friendly hermit stand in it.
Adventure armoury(int fillers = 0) {
  Adventure a;
  a.title = "The Armoury";
  // Both rooms name the same oak door in their exits, north from room 1 and south from room 2, so
  // one artifact's state governs both directions.
  a.rooms = {Room{"Armoury", exits_of({.north = through_door(OAK_DOOR)}), 1, "Racks of old blades."},
             Room{"Vault", exits_of({.south = through_door(OAK_DOOR)}), 1, "A bare vault."}};
  // The numbers in the inner braces are the fields that depend on the type, and the last of the
  // four is field 8. For the door they are the room behind it, the key, the closed state and the
  // hidden flag. For the chest the last two are the count of things inside, which must agree with
  // the gem and the coin below, and the capacity of 20.
  a.artifacts = {
      Artifact{"oak door", 30, DOOR, FIXED, 1, {2, 0, 1, 0}, "A heavy oak door."},
      Artifact{"iron chest", 50, CONTAINER, 20, 1, {0, 0, 2, 20}, "A chest bound in iron."},
      Artifact{"gem", 100, ORDINARY, 1, inside(IRON_CHEST), {}, "A red gem."},
      Artifact{"coin", 1, ORDINARY, 1, inside(IRON_CHEST), {}, "A copper coin."},
      Artifact{"vase", 20, BREAKABLE, 3, 1, {}, "A painted vase."},
      Artifact{"lamp", 5, LIGHT_SOURCE, 2, 1, {100}, "A brass lamp."},
      Artifact{"mossy rock", 0, DISGUISED_MONSTER, 50, 1, {GOLEM, 0, 0}, "A rock covered in moss."},
  };
  // Fillers only raise the artifact count. They are appended, so the numbers 1 to 7 keep their
  // meaning, and they lie in room 2, so none of them can answer to a name typed in the armoury.
  for (int k = 0; k < fillers; ++k)
    a.artifacts.push_back(Artifact{"pebble" + std::to_string(k), 0, ORDINARY, 1, 2, {}, "A pebble."});
  // The golem starts in room 0, which is nowhere, and comes into play only when the rock is
  // disturbed. The troll's armour of 5 exceeds the damage rolled in the blast test, so armour
  // being counted by mistake would show there.
  a.monsters = {
      Monster{.name = "troll", .hardiness = 50, .armour = 5, .reaction = HOSTILE, .description = "A troll."},
      Monster{.name = "hermit", .reaction = FRIENDLY, .description = "A ragged hermit."},
      Monster{.name = "golem", .hardiness = 40, .room = 0, .reaction = HOSTILE, .description = "Stone."},
  };
  Character hero = default_character();
  // The middling ability makes both outcomes reachable by choosing the roll. The tests that go
  // through the dispatch depend on it: a roll of 10 casts and leaves 26.
  hero.spell_ability = {50, 50, 50, 50};
  a.character = hero;
  return a;
}

// Shared base of all tests here. A test loads an adventure, puts a command in place, fixes the
// coming dice rolls, calls a handler or the dispatch, and then reads the game state and the screen
// rows.
class AttackSpellsTest : public LoadedGame {
 protected:
  // A fatal failure in here keeps the test body from running, so the tests that rely on this
  // set-up can take the armoury as loaded.
  void SetUp() override { start(armoury()); }
  void start(const Adventure& a) {
    // ASSERT_TRUE is allowed here because the function returns void. On a failed load it leaves
    // start at once, before the settings below are made.
    ASSERT_TRUE(load(a));
    g().room_lit = 1;
    // The line count starts from a known value so that tests can check it exactly: one message and
    // the gap after it bring it from 1 to 3.
    g().output_lines = 1;
  }
  // The rows from the first on, joined as the wrapped text they came from.
  std::string text_from(int first, int last) {
    // The first row is taken even when it is empty. After it, reading stops at the first empty row
    // or at the last row asked for, so a generous limit does no harm when the message is shorter.
    std::string text = row(first);
    for (int r = first + 1; r <= last && !row(r).empty(); ++r) text += " " + row(r);
    return text;
  }
  // A reference is returned, so the same helper serves to prepare a field before the command and
  // to check it afterwards. A plain index works as well as a named one, which the strength test
  // uses for field 8.
  Int16& field(int artifact_number, int f) { return g().artifacts(artifact_number).fields[f]; }
  // Monster 0 is the player, so this also reaches the hero's damage, agility, hardiness and
  // weapon.
  Int16& monster(int m, int f) { return g().monsters(m).fields[f]; }
  void command(Command which, std::string object = "") {
    // This stands in for typed input. It does not set the spell number, so a test that calls
    // check_spell directly must do that itself, while the dispatch tests leave it to the dispatch.
    g().command_number = number_of(which);
    g().object_phrase = std::move(object);
  }
  // Each draw pairs the sides of a die with the result wanted, in the order the code will roll
  // them. If a handler starts to roll in another order or with other dice, the lists in the tests
  // have to change with it. Rolls beyond the end of the list are not controlled.
  void rolls(const std::vector<Draw>& draws) { g().random.set_state(state_giving(draws)); }
};

// ---- the casting test ----

struct CastCase {
  // The label becomes part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  std::string label;
  // The current ability is the one that tires with each cast. The base is the lasting one, which
  // can grow but does not tire. Both rolls are of a hundred-sided die.
  int current, base, roll, growth_roll;
  bool cast;
  // These are given for failed casts too, where both must equal the starting values: in these
  // cases a failure neither tires the caster nor teaches anything.
  int current_after, base_after;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CastCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const CastCase& c, std::ostream* os) {
  *os << c.label;
}

// The parameter interface is mixed in rather than derived from TestWithParam, because the fixture
// already has GoogleTest's Test as a base and must not get a second one.
class CheckSpellTest : public AttackSpellsTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CheckSpellTest, OddsTiringAndGrowth) {
  const CastCase& c = GetParam();
  g().spell_ability(Spell::SPEED) = static_cast<Int16>(c.current);
  // The eight ability slots hold the four current values first and the four base values after
  // them, so the base of a spell lies four places beyond its current value.
  g().spell_ability(Spell::SPEED + 4) = static_cast<Int16>(c.base);
  command(SPEED);
  // check_spell takes the spell from here, and the command number set above does not replace it.
  g().spell_number = Spell::SPEED;
  // The first roll decides the cast and the second the growth. Both are listed for each case, also
  // where the cast is to fail.
  rolls({{100, c.roll}, {100, c.growth_roll}});
  check_spell(g());
  // The verdict comes back in chance as 1 or 0 and not as a return value.
  EXPECT_EQ(g().chance, c.cast ? 1 : 0);
  EXPECT_EQ(g().spell_ability(Spell::SPEED), c.current_after);
  EXPECT_EQ(g().spell_ability(Spell::SPEED + 4), c.base_after);
  if (!c.cast) {
    EXPECT_EQ(row(1), "Nothing happened.");
    EXPECT_EQ(g().output_lines, 3) << "the line and a gap";
  } else if (c.base_after > c.base) {
    EXPECT_EQ(row(1), "Hero's ability to cast SPEED just increased!");
    EXPECT_EQ(colour(1), 2);
  } else {
    EXPECT_EQ(row(1), "") << "a successful cast is silent";
  }
}

// A cast leaves half the current ability plus 1, with halves rounded to the even number. From 75
// that is 38.5, giving 38; from 77 it is 39.5, giving 40; and from 1 it is 1.5, so a very low
// ability rises to 2. Growth adds 2 to the base without a cap at 100, hence 99 to 101, while a
// base of 100 can't be beaten by any roll. An ability or base of 0 fails even on rolls of 1 and 2,
// which would otherwise cast.
INSTANTIATE_TEST_SUITE_P(Odds, CheckSpellTest,
                         ::testing::Values(
                             // The ability must lie above the roll; 1 to 4 always cast; 95 and up never do.
                             CastCase{.label = "above_the_roll",
                                      .current = 75,
                                      .base = 100,
                                      .roll = 74,
                                      .growth_roll = 50,
                                      .cast = true,
                                      .current_after = 38,
                                      .base_after = 100},
                             CastCase{.label = "at_the_roll_fails",
                                      .current = 75,
                                      .base = 100,
                                      .roll = 75,
                                      .growth_roll = 50,
                                      .cast = false,
                                      .current_after = 75,
                                      .base_after = 100},
                             CastCase{.label = "halves_round_to_even",
                                      .current = 77,
                                      .base = 100,
                                      .roll = 50,
                                      .growth_roll = 50,
                                      .cast = true,
                                      .current_after = 40,
                                      .base_after = 100},
                             CastCase{.label = "low_roll_casts_for_ability_1",
                                      .current = 1,
                                      .base = 100,
                                      .roll = 4,
                                      .growth_roll = 50,
                                      .cast = true,
                                      .current_after = 2,
                                      .base_after = 100},
                             CastCase{.label = "roll_5_needs_the_ability",
                                      .current = 1,
                                      .base = 100,
                                      .roll = 5,
                                      .growth_roll = 50,
                                      .cast = false,
                                      .current_after = 1,
                                      .base_after = 100},
                             CastCase{.label = "roll_94_casts",
                                      .current = 100,
                                      .base = 100,
                                      .roll = 94,
                                      .growth_roll = 50,
                                      .cast = true,
                                      .current_after = 51,
                                      .base_after = 100},
                             CastCase{.label = "roll_95_fails",
                                      .current = 100,
                                      .base = 100,
                                      .roll = 95,
                                      .growth_roll = 50,
                                      .cast = false,
                                      .current_after = 100,
                                      .base_after = 100},
                             CastCase{.label = "roll_99_fails",
                                      .current = 200,
                                      .base = 100,
                                      .roll = 99,
                                      .growth_roll = 50,
                                      .cast = false,
                                      .current_after = 200,
                                      .base_after = 100},
                             CastCase{.label = "no_ability_always_fails",
                                      .current = 0,
                                      .base = 50,
                                      .roll = 1,
                                      .growth_roll = 50,
                                      .cast = false,
                                      .current_after = 0,
                                      .base_after = 50},
                             CastCase{.label = "no_base_always_fails",
                                      .current = 50,
                                      .base = 0,
                                      .roll = 2,
                                      .growth_roll = 50,
                                      .cast = false,
                                      .current_after = 50,
                                      .base_after = 0},
                             // The second roll lets the base grow when it lies above it.
                             CastCase{.label = "growth_roll_above_base",
                                      .current = 60,
                                      .base = 60,
                                      .roll = 10,
                                      .growth_roll = 61,
                                      .cast = true,
                                      .current_after = 31,
                                      .base_after = 62},
                             CastCase{.label = "growth_roll_at_base",
                                      .current = 60,
                                      .base = 60,
                                      .roll = 10,
                                      .growth_roll = 60,
                                      .cast = true,
                                      .current_after = 31,
                                      .base_after = 60},
                             CastCase{.label = "base_99_grows_to_101",
                                      .current = 90,
                                      .base = 99,
                                      .roll = 10,
                                      .growth_roll = 100,
                                      .cast = true,
                                      .current_after = 46,
                                      .base_after = 101},
                             CastCase{.label = "base_100_never_grows",
                                      .current = 90,
                                      .base = 100,
                                      .roll = 10,
                                      .growth_roll = 100,
                                      .cast = true,
                                      .current_after = 46,
                                      .base_after = 100}),
                         [](const auto& info) { return info.param.label; });

// The highest roll does more than fail: it sets the current ability to 0. The base in the slot
// four places on is untouched, so the loss is confined to the value used during play.
TEST_F(AttackSpellsTest, ARollOf100ForgetsTheSpellForGood) {
  g().spell_ability(Spell::BLAST) = 80;
  command(BLAST);
  g().spell_number = Spell::BLAST;
  rolls({{100, 100}});
  check_spell(g());
  EXPECT_EQ(g().chance, 0);
  EXPECT_EQ(g().spell_ability(Spell::BLAST), 0);
  EXPECT_EQ(g().spell_ability(Spell::BLAST + 4), 50) << "the base stays";
  // The message is longer than a screen row, so it is compared after joining the three rows it
  // wraps over.
  EXPECT_EQ(text_from(1, 3),
            "The strain of attempting to cast BLAST overloads your brain and you forget it completely for "
            "the rest of this adventure.");
  EXPECT_EQ(colour(1), 2);
  // Forgotten: the next try fails whatever the roll.
  rolls({{100, 1}});
  // A roll of 1 would cast for an ability as low as 1, so a failure here shows that an ability of
  // 0 is tested ahead of the low rolls.
  check_spell(g());
  EXPECT_EQ(g().chance, 0);
}

TEST_F(AttackSpellsTest, AFailedCastThroughTheDispatchCostsATurnAndRunsNoHandler) {
  // The hero is hurt first so that the healing handler, had it run, would have left a visible
  // change.
  g().monsters(0).fields[MonsterField::DAMAGE] = 5;
  command(HEAL);
  // 97 lies in the range from 95 up that fails whatever the ability, and it stays short of 100,
  // which would wipe the spell out.
  rolls({{100, 97}});
  EXPECT_EQ(dispatch_command(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Nothing happened.");
  EXPECT_EQ(monster(0, MonsterField::DAMAGE), 5);
}

TEST_F(AttackSpellsTest, AForgottenSpellThroughTheDispatchCostsATurnAndDoesNothing) {
  command(SPEED);
  rolls({{100, 100}});
  EXPECT_EQ(dispatch_command(g()), Next::monsters_turn);
  EXPECT_EQ(g().spell_ability(Spell::SPEED), 0);
  // Agility 12 is the unchanged starting value. Had the speed handler run, it would have doubled
  // to 24 and speed_turns would be above 0.
  EXPECT_EQ(monster(0, MonsterField::AGILITY), 12);
  EXPECT_EQ(g().speed_turns, 0);
  EXPECT_EQ(row(1).rfind("The strain of attempting to cast SPEED", 0), 0u) << row(1);
}

// The casting test comes before the handler looks for its target, so the cost of the cast is paid
// even though the handler then refuses and gives the player another command without a monsters'
// turn.
TEST_F(AttackSpellsTest, HealingNobodyHereIsRefusedAfterTheCastTiredTheCaster) {
  command(HEAL, "ghost");
  // 10 is below the ability of 50, so the spell works and 50 tires to 26. The 1 is not above the
  // base of 50, so no growth message takes row 1 from the refusal.
  rolls({{100, 10}, {100, 1}});
  EXPECT_EQ(dispatch_command(g()), Next::next_turn);
  EXPECT_EQ(g().spell_ability(Spell::HEAL), 26);
  EXPECT_EQ(row(1), "Nobody here by that name!");
}

// ---- blast ----

TEST_F(AttackSpellsTest, BlastIgnoresTheMonstersArmour) {
  // The handler is called directly, as in the other blast tests, so no casting test is made and
  // the dice listed are those of the damage alone.
  command(BLAST, "troll");
  rolls({{5, 1}, {5, 2}});
  EXPECT_EQ(verb_blast(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "ZAP! Direct hit!");
  EXPECT_EQ(colour(1), 14);
  // The handler leaves 2 and 5 in these two shared variables, the same figures as the two
  // five-sided dice it rolls. Code that runs after a blast can't count on their earlier contents.
  EXPECT_EQ(g().door_destination, 2);
  EXPECT_EQ(g().spell_number, 5);
  EXPECT_EQ(g().artifact_index, 0) << "no armour multiplier";
  EXPECT_EQ(g().defender, TROLL);
  // The dice give 1 + 2 = 3 and all of it lands. With the armour of 5 taken off, nothing would be
  // left.
  EXPECT_EQ(monster(TROLL, MonsterField::DAMAGE), 3) << "armour 5 takes nothing off";
  EXPECT_EQ(row(3), "troll is still in good shape.");
}

TEST_F(AttackSpellsTest, BlastOnAFriendAsksFirstAndNoLeavesItAlone) {
  // The answer is queued before the call because the handler reads the keyboard while it runs.
  keys.type("n\n");
  command(BLAST, "hermit");
  EXPECT_EQ(verb_blast(g()), Next::next_turn);
  EXPECT_EQ(row(1).rfind("Attack non-enemy? (Y/N):", 0), 0u) << row(1);
  EXPECT_EQ(monster(HERMIT, MonsterField::REACTION), FRIENDLY);
  EXPECT_EQ(monster(HERMIT, MonsterField::DAMAGE), 0);
  // The question takes row 1 and a gap row 2, so the zap would have stood on row 3.
  EXPECT_EQ(row(3), "") << "no zap";
}

// A neutral monster that is attacked after a yes turns hostile and the player is told. A friend
// takes one step less, to neutral and without a message, as the attack test further down shows.
TEST_F(AttackSpellsTest, BlastOnANeutralMonsterMakesItAngry) {
  // The hermit is created friendly, so the reaction is changed after loading to start the test one
  // step further on.
  monster(HERMIT, MonsterField::REACTION) = NEUTRAL;
  keys.type("y\n");
  command(BLAST, "hermit");
  rolls({{5, 1}, {5, 1}});
  EXPECT_EQ(verb_blast(g()), Next::monsters_turn);
  EXPECT_EQ(monster(HERMIT, MonsterField::REACTION), HOSTILE);
  EXPECT_EQ(row(3), "hermit gets angry!");
  EXPECT_EQ(colour(3), 2);
  // The question and the anger each take a line and a gap, which moves the zap from row 1 to row
  // 5.
  EXPECT_EQ(row(5), "ZAP! Direct hit!");
}

// No dice are fixed because a breakable thing has no strength to wear down: one hit destroys it
// whatever the roll. Destroyed things go to room 0.
TEST_F(AttackSpellsTest, BlastingTheVaseBreaksItToBits) {
  command(BLAST, "vase");
  EXPECT_EQ(verb_blast(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "ZAP! Direct hit!");
  EXPECT_EQ(row(3), "You blast it to bits!");
  EXPECT_EQ(colour(3), 2);
  EXPECT_EQ(artifact(VASE).location(), 0);
}

// ---- doors and containers ----

struct StrengthCase {
  std::string label;
  int artifact_number;
  // The state means closed for a door and open for a chest, so a shut door has 1 and a shut chest
  // 0. Values from 1000 up are a strength that has to be beaten down. A key of 0 means unlocked,
  // and 5, 3 and -1 stand for cases that resist.
  int state, key;
  std::vector<Draw> dice;  // two of 5 for a blast
  int fillers;             // artifacts added to the 7: 43 make 50, 93 make 100
  std::string line;        // the line after the zap ("" when none)
  int state_after;         // when not broken
  bool broken;
};
void PrintTo(const StrengthCase& c, std::ostream* os) {
  *os << c.label;
}

const std::string DOOR_BROKE = "The oak door smashes to pieces!";
const std::string CHEST_BROKE = "The iron chest smashes to pieces!";
// Besides being the expected text, this marks the cases in which no zap is printed: the test
// compares the case's line with it to decide which rows to look at.
const std::string LOCKED = "Nothing happens.";

class BlastStrengthTest : public AttackSpellsTest, public ::testing::WithParamInterface<StrengthCase> {
 protected:
  // The inherited set-up would load the plain armoury, but each case needs its own number of
  // artifacts, so it is switched off and the body calls start itself.
  void SetUp() override {}
};

TEST_P(BlastStrengthTest, WornDownOrBroken) {
  const StrengthCase& c = GetParam();
  start(armoury(c.fillers));
  // The two kinds keep state and key in different fields. Picking the indexes once lets the rest
  // of the test treat them alike.
  bool chest = c.artifact_number == IRON_CHEST;
  int state_field = chest ? ArtifactField::CONTAINER_OPEN : ArtifactField::DOOR_CLOSED;
  int key_field = chest ? ArtifactField::CONTAINER_KEY : ArtifactField::DOOR_KEY;
  field(c.artifact_number, state_field) = static_cast<Int16>(c.state);
  field(c.artifact_number, key_field) = static_cast<Int16>(c.key);
  // Both values are nonzero beforehand so that the clearing of this field on breaking can be seen,
  // and its survival when the thing holds.
  field(c.artifact_number, 8) = chest ? 20 : 1;  // the chest's capacity, the door hidden
  command(BLAST, chest ? "iron chest" : "oak door");
  rolls(c.dice);
  EXPECT_EQ(verb_blast(g()), Next::monsters_turn);
  // A refusal stands on row 1 in place of the zap. Otherwise row 3 has the breaking message, or is
  // empty when the strength was only lowered.
  if (c.line == LOCKED) {
    EXPECT_EQ(row(1), c.line);
  } else {
    EXPECT_EQ(row(1), "ZAP! Direct hit!");
    EXPECT_EQ(row(3), c.line);
  }
  if (c.broken) {
    // Breaking leaves a thing open, which is 1 in the chest's field and 0 in the door's.
    EXPECT_EQ(field(c.artifact_number, state_field), chest ? 1 : 0) << "open";
    // The key value -2 is the mark of something broken. It is what a later command has to go by,
    // since an open state alone would look like an ordinary open door or chest.
    EXPECT_EQ(field(c.artifact_number, key_field), -2);
    EXPECT_EQ(field(c.artifact_number, 8), 0) << "not hidden, holds nothing";
    EXPECT_EQ(artifact(c.artifact_number).fields[ArtifactField::VALUE], 0);
  } else {
    EXPECT_EQ(field(c.artifact_number, state_field), c.state_after);
    EXPECT_EQ(field(c.artifact_number, key_field), c.key);
    EXPECT_EQ(field(c.artifact_number, 8), chest ? 20 : 1);
  }
}

// A strength breaks when it has come down to 1000 or less. 1010 hit for 9 leaves 1001 and holds;
// hit for 10 it reaches 1000 and breaks. With 50 artifacts or fewer, 150 and 999 count as 900
// more, so 150 becomes 1050 and a hit of 4 leaves 1046, and 999 becomes 1899 and a hit of 2 leaves
// 1897. With 100 artifacts 150 is left alone and is merely locked, as is a state of 1 in either
// size. A strength of 1000 or more can be worn down even when there is a key.
INSTANTIATE_TEST_SUITE_P(Strengths, BlastStrengthTest,
                         ::testing::Values(StrengthCase{.label = "unlocked_closed_door",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 1,
                                                        .key = 0,
                                                        .dice = {{5, 1}, {5, 1}},
                                                        .fillers = 0,
                                                        .line = DOOR_BROKE,
                                                        .state_after = 0,
                                                        .broken = true},
                                           StrengthCase{.label = "locked_door",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 1,
                                                        .key = 5,
                                                        .dice = {},
                                                        .fillers = 0,
                                                        .line = LOCKED,
                                                        .state_after = 1,
                                                        .broken = false},
                                           StrengthCase{.label = "door_that_will_not_open",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 1,
                                                        .key = -1,
                                                        .dice = {},
                                                        .fillers = 0,
                                                        .line = LOCKED,
                                                        .state_after = 1,
                                                        .broken = false},
                                           StrengthCase{.label = "strong_locked_door_worn_down",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 1500,
                                                        .key = 5,
                                                        .dice = {{5, 3}, {5, 4}},
                                                        .fillers = 0,
                                                        .line = "",
                                                        .state_after = 1493,
                                                        .broken = false},
                                           StrengthCase{.label = "ten_above_hit_for_nine",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 1010,
                                                        .key = 0,
                                                        .dice = {{5, 5}, {5, 4}},
                                                        .fillers = 0,
                                                        .line = "",
                                                        .state_after = 1001,
                                                        .broken = false},
                                           StrengthCase{.label = "ten_above_hit_for_ten",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 1010,
                                                        .key = 0,
                                                        .dice = {{5, 5}, {5, 5}},
                                                        .fillers = 0,
                                                        .line = DOOR_BROKE,
                                                        .state_after = 0,
                                                        .broken = true},
                                           StrengthCase{.label = "exactly_1000_breaks",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 1000,
                                                        .key = 5,
                                                        .dice = {{5, 1}, {5, 1}},
                                                        .fillers = 0,
                                                        .line = DOOR_BROKE,
                                                        .state_after = 0,
                                                        .broken = true},
                                           StrengthCase{.label = "small_adventure_raises_150",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 150,
                                                        .key = 5,
                                                        .dice = {{5, 2}, {5, 2}},
                                                        .fillers = 43,
                                                        .line = "",
                                                        .state_after = 1046,
                                                        .broken = false},
                                           StrengthCase{.label = "large_adventure_keeps_150",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 150,
                                                        .key = 5,
                                                        .dice = {},
                                                        .fillers = 93,
                                                        .line = LOCKED,
                                                        .state_after = 150,
                                                        .broken = false},
                                           StrengthCase{.label = "raise_stops_at_999",
                                                        .artifact_number = OAK_DOOR,
                                                        .state = 999,
                                                        .key = 5,
                                                        .dice = {{5, 1}, {5, 1}},
                                                        .fillers = 0,
                                                        .line = "",
                                                        .state_after = 1897,
                                                        .broken = false},
                                           StrengthCase{.label = "locked_chest",
                                                        .artifact_number = IRON_CHEST,
                                                        .state = 0,
                                                        .key = 3,
                                                        .dice = {},
                                                        .fillers = 0,
                                                        .line = LOCKED,
                                                        .state_after = 0,
                                                        .broken = false},
                                           StrengthCase{.label = "unlocked_chest",
                                                        .artifact_number = IRON_CHEST,
                                                        .state = 0,
                                                        .key = 0,
                                                        .dice = {{5, 1}, {5, 1}},
                                                        .fillers = 0,
                                                        .line = CHEST_BROKE,
                                                        .state_after = 1,
                                                        .broken = true}),
                         [](const auto& info) { return info.param.label; });

TEST_F(AttackSpellsTest, ABrokenChestSpillsWhatItHeld) {
  // The last word of the name is enough to find the chest. It is unlocked in the armoury, so it
  // breaks on any roll and no dice are fixed.
  command(BLAST, "chest");
  EXPECT_EQ(verb_blast(g()), Next::monsters_turn);
  // The contents move to the room the player is in, and the count and capacity drop to 0 with
  // them. A thing left inside the broken chest would be out of reach.
  EXPECT_EQ(artifact(GEM).location(), 1);
  EXPECT_EQ(artifact(COIN).location(), 1);
  EXPECT_EQ(field(IRON_CHEST, ArtifactField::CONTAINER_ITEM_COUNT), 0);
  EXPECT_EQ(field(IRON_CHEST, ArtifactField::CONTAINER_CAPACITY), 0);
  // Once broken, it stays broken.
  command(ATTACK, "chest");
  EXPECT_EQ(verb_attack(g()), Next::monsters_turn);
  // The blast has used rows 1 and 3 with a gap after each, so this answer comes on row 5. It still
  // costs a turn.
  EXPECT_EQ(row(5), "You already broke it!");
}

TEST_F(AttackSpellsTest, AttackingADoorHitsItWithTheReadyWeapon) {
  field(OAK_DOOR, ArtifactField::DOOR_CLOSED) = 1010;
  command(ATTACK, "oak door");
  // A single roll is listed: against a door there is no roll to hit, and the damage of the short
  // sword is the whole hit.
  rolls({{6, 4}});
  EXPECT_EQ(verb_attack(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Wham! You hit the oak door!");
  EXPECT_EQ(colour(1), 2);
  EXPECT_EQ(field(OAK_DOOR, ArtifactField::DOOR_CLOSED), 1006) << "one die of six sides";
  // The next hit of 6 breaks it.
  rolls({{6, 6}});
  // The command is not set again, so this second attack relies on the object phrase still naming
  // the door. 1006 less 6 is 1000, which is low enough to break.
  verb_attack(g());
  EXPECT_EQ(row(5), "The oak door smashes to pieces!");
  EXPECT_EQ(field(OAK_DOOR, ArtifactField::DOOR_CLOSED), 0);
}

TEST_F(AttackSpellsTest, AnUnlockedClosedDoorBreaksAtTheFirstHit) {
  // The door is made hidden to show that breaking it also reveals it. Being hidden does not stop
  // the player from attacking it by name.
  field(OAK_DOOR, ArtifactField::DOOR_HIDDEN) = 1;
  command(ATTACK, "oak door");
  rolls({{6, 1}});
  EXPECT_EQ(verb_attack(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Wham! You hit the oak door!");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "The oak door smashes to pieces!");
  EXPECT_EQ(colour(3), 2);
  EXPECT_EQ(field(OAK_DOOR, ArtifactField::DOOR_CLOSED), 0) << "open";
  EXPECT_EQ(field(OAK_DOOR, ArtifactField::DOOR_KEY), -2);
  EXPECT_EQ(field(OAK_DOOR, ArtifactField::DOOR_HIDDEN), 0);
  EXPECT_EQ(field(OAK_DOOR, ArtifactField::VALUE), 0);
}

TEST_F(AttackSpellsTest, ALockedDoorIsNotHitAndNothingIsRolled) {
  // Any positive key number locks the door. The lamp is merely a handy artifact number to put
  // there.
  field(OAK_DOOR, ArtifactField::DOOR_KEY) = LAMP;
  command(ATTACK, "oak door");
  // An unusual colour is set beforehand so that the test can tell a message that keeps the current
  // colour from one that sets its own.
  console_set_colour(g(), 5);
  // Each roll changes the generator's state, so an equal state afterwards proves that none was
  // made.
  uint32_t before = g().random.state();
  EXPECT_EQ(verb_attack(g()), Next::monsters_turn);
  EXPECT_EQ(g().random.state(), before);
  EXPECT_EQ(row(1), "Nothing happens.");
  EXPECT_EQ(colour(1), 5) << "in the colour in force";
  EXPECT_EQ(g().output_lines, 3) << "the line and a gap";
  EXPECT_EQ(field(OAK_DOOR, ArtifactField::DOOR_CLOSED), 1);
}

TEST_F(AttackSpellsTest, AttackingTheVaseHacksIt) {
  // The result is the same as for a blast, but the wording is that of a weapon and no line comes
  // before it.
  command(ATTACK, "vase");
  EXPECT_EQ(verb_attack(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "You hack it to bits!");
  EXPECT_EQ(artifact(VASE).location(), 0);
}

// ---- the attack command ----

TEST_F(AttackSpellsTest, WithoutAReadyWeaponNothingIsAskedFor) {
  // -1 stands for no ready weapon. This is tested before the object is looked at: the phrase is
  // empty here and no keys are queued, yet the refusal comes without a question.
  monster(0, MonsterField::WEAPON) = -1;
  command(ATTACK);
  EXPECT_EQ(verb_attack(g()), Next::next_turn);
  EXPECT_EQ(row(1), "You must first READY a weapon!");
}

// A thing that can't sensibly be attacked and a name that fits nothing both return to the prompt
// without giving the monsters a turn, unlike the attempts on locked or broken things.
TEST_F(AttackSpellsTest, RefusalsOfTheAttack) {
  command(ATTACK, "lamp");
  EXPECT_EQ(verb_attack(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Why would you attack a lamp?");
  command(ATTACK, "dragon");
  EXPECT_EQ(verb_attack(g()), Next::next_turn);
  EXPECT_EQ(row(3), "Nobody here by that name!");
  EXPECT_EQ(artifact(LAMP).location(), 1);
}

TEST_F(AttackSpellsTest, AnEmptyObjectIsAskedFor) {
  keys.type("dragon\n");
  command(ATTACK);
  EXPECT_EQ(verb_attack(g()), Next::next_turn);
  // The typed word is echoed on the same row as the prompt, directly after the question mark, so
  // the row holds both.
  EXPECT_EQ(row(1), "Attack who or what?dragon");
  EXPECT_EQ(row(3), "Nobody here by that name!");
}

TEST_F(AttackSpellsTest, AFriendTurnsNeutralThenAngry) {
  // The three attacks share one game, and each starts from the reaction the one before it left.
  // First a refusal changes nothing, then a yes makes the friend neutral, then another yes makes
  // the neutral hermit hostile.
  keys.type("n\n");
  command(ATTACK, "hermit");
  EXPECT_EQ(verb_attack(g()), Next::next_turn);
  EXPECT_EQ(row(1).rfind("Attack non-enemy? (Y/N):", 0), 0u) << row(1);
  EXPECT_EQ(monster(HERMIT, MonsterField::REACTION), FRIENDLY);

  keys.type("y\n");
  command(ATTACK, "hermit");
  // The dice are not fixed here, so the result of the blow is open. The test asks only that the
  // attack was not refused.
  EXPECT_NE(verb_attack(g()), Next::next_turn);
  EXPECT_EQ(monster(HERMIT, MonsterField::REACTION), NEUTRAL);
  // All rows are searched because the text of an uncontrolled blow can vary in length and the
  // first question is still on the screen.
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r).find("gets angry"), std::string::npos) << "row " << r;
  EXPECT_EQ(g().side_strength(2), 10) << "the side strengths follow the change";
  // Attacker 0 is the player. These two show that the command went on to strike a blow after the
  // confirmation.
  EXPECT_EQ(g().attacker, 0);
  EXPECT_EQ(g().blow_number, 1);

  // Clearing puts the next question back on row 1, so that the anger can be expected on row 3
  // exactly.
  console_clear(g());
  keys.type("y\n");
  command(ATTACK, "hermit");
  verb_attack(g());
  EXPECT_EQ(monster(HERMIT, MonsterField::REACTION), HOSTILE);
  EXPECT_EQ(row(3), "hermit gets angry!");
}

TEST_F(AttackSpellsTest, AMonsterIsAttackedBeforeAThingOfTheSameName) {
  // With this name both the lamp and the troll answer to the phrase. If things were searched
  // first, the command would end in the refusal that the last check looks for.
  artifact(LAMP).name = "troll lamp";
  command(ATTACK, "troll");
  rolls({{3, 1}, {100, 50}});
  EXPECT_EQ(verb_attack(g()), Next::monsters_turn);
  EXPECT_EQ(g().monster_index, TROLL);
  EXPECT_EQ(row(1).rfind("Hero ", 0), 0u) << "the blow is struck: " << row(1);
  EXPECT_EQ(text_from(1, 5).find("Why would"), std::string::npos);
}

// The rock's first field holds the number of the monster it hides. Attacking it removes the rock,
// brings that monster into the player's room and then goes on with the monster as the target, all
// in one command.
TEST_F(AttackSpellsTest, AttackingTheMossyRockWakesTheGolem) {
  command(ATTACK, "mossy rock");
  // The blow against the golem is not controlled, so only a refusal is ruled out.
  EXPECT_NE(verb_attack(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Mossy rock is alive!");
  EXPECT_EQ(artifact(MOSSY_ROCK).location(), 0);
  EXPECT_EQ(monster(GOLEM, MonsterField::ROOM), 1);
  EXPECT_EQ(g().monster_index, GOLEM);
  EXPECT_EQ(g().attacker, 0);
}

TEST_F(AttackSpellsTest, BlastingTheMossyRockZapsTheGolem) {
  command(BLAST, "rock");
  // The golem is hostile by nature, so no question is asked and the first rolls are the damage: 2
  // + 2 = 4.
  rolls({{5, 2}, {5, 2}});
  EXPECT_EQ(verb_blast(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Mossy rock is alive!");
  EXPECT_EQ(row(3), "ZAP! Direct hit!");
  EXPECT_EQ(monster(GOLEM, MonsterField::DAMAGE), 4);
}

TEST_F(AttackSpellsTest, APlayerKilledByTheOwnBlowLeavesTheAdventure) {
  // A fumble roll of 96 to 99 turns an ordinary weapon on its user; hardiness 1 does not survive it.
  monster(0, MonsterField::HARDINESS) = 1;
  monster(0, MonsterField::DAMAGE) = 0;
  command(ATTACK, "troll");
  // The 98 is the fumble roll, and the last entry is the sword's own die, whose 6 far exceeds the
  // hardiness of 1.
  rolls({{3, 1}, {100, 98}, {100, 97}, {6, 6}});
  // The player's death must take precedence over the usual monsters' turn, or play would go on
  // with a dead hero.
  EXPECT_EQ(verb_attack(g()), Next::leave_adventure);
  EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
}

// ---- heal, speed and power ----

TEST_F(AttackSpellsTest, HealWithoutAnObjectHealsThePlayer) {
  monster(0, MonsterField::DAMAGE) = 8;
  command(HEAL);
  // The handler is called without the casting test, so the value is put there by hand to show that
  // a leftover does not disturb the choice of the player as target.
  g().match_count = 6;  // as the spell check leaves it
  // Healing is one roll of a twelve-sided die taken off the damage: 8 - 6 = 2.
  rolls({{12, 6}});
  EXPECT_EQ(verb_heal(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Hero's health improves!");
  EXPECT_EQ(monster(0, MonsterField::DAMAGE), 2);
  EXPECT_EQ(g().defender, 0);
  EXPECT_EQ(g().damage_points, 0);
  // The health report follows on the very next row, with no gap after the improvement line.
  EXPECT_EQ(row(2), "Hero is still in good shape.");
}

// The roll of 12 is far more than the 3 points of damage, and the result stops at 0. The target is
// a hostile troll, so healing is not restricted to friends.
TEST_F(AttackSpellsTest, HealNeverLeavesDamageBelowZero) {
  monster(TROLL, MonsterField::DAMAGE) = 3;
  command(HEAL, "troll");
  rolls({{12, 12}});
  EXPECT_EQ(verb_heal(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "troll's health improves!");
  EXPECT_EQ(monster(TROLL, MonsterField::DAMAGE), 0);
  EXPECT_EQ(g().defender, TROLL);
  EXPECT_EQ(row(2), "troll is in perfect health.");
}

// With no damage there is nothing to take off, so both the roll and the improvement line are
// skipped. The cast still costs a turn.
TEST_F(AttackSpellsTest, HealingAnUnhurtTargetOnlyReportsItsHealth) {
  command(HEAL, "hermit");
  uint32_t before = g().random.state();
  EXPECT_EQ(verb_heal(g()), Next::monsters_turn);
  EXPECT_EQ(g().random.state(), before) << "nothing rolled";
  EXPECT_EQ(row(1), "hermit is in perfect health.");
  EXPECT_EQ(g().defender, HERMIT);
}

TEST_F(AttackSpellsTest, SpeedDoublesAgilityOnceAndAddsTurns) {
  // Each cast adds a ten-sided roll plus 10 to the turns: 3 + 10 = 13, and then 13 + 10 + 10 = 33.
  rolls({{10, 3}, {10, 10}});
  EXPECT_EQ(verb_speed(g()), Next::monsters_turn);
  EXPECT_EQ(monster(0, MonsterField::AGILITY), 24);
  EXPECT_EQ(g().speed_turns, 13);
  EXPECT_EQ(row(1), "You can feel the new agility flowing through you!");
  EXPECT_EQ(colour(1), 2);
  // The second cast finds speed turns still running. It lengthens the effect but must leave
  // agility alone, or repeated casting would multiply it without limit.
  verb_speed(g());
  EXPECT_EQ(monster(0, MonsterField::AGILITY), 24) << "not doubled again while it lasts";
  EXPECT_EQ(g().speed_turns, 33);
}

struct PowerCase {
  int roll;
  // The same string is expected both in the game state and inside the quotation marks on the
  // screen.
  std::string second_text;  // "" for the sonic boom
};
void PrintTo(const PowerCase& c, std::ostream* os) {
  *os << "roll " << c.roll;
}

class PowerSpellTest : public AttackSpellsTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerSpellTest, TheRollPicksTheMessage) {
  const PowerCase& c = GetParam();
  // The marker shows whether the handler wrote to the text. A sonic boom must leave it as it was,
  // while a cookie replaces it.
  g().power_second_text = "untouched";
  rolls({{100, c.roll}});
  EXPECT_EQ(verb_power(g()), Next::monsters_turn);
  EXPECT_EQ(colour(1), 2);
  if (c.second_text.empty()) {
    EXPECT_EQ(row(1), "You hear a loud sonic boom which echoes all around you!");
    EXPECT_EQ(g().power_second_text, "untouched");
    return;
  }
  EXPECT_EQ(g().power_second_text, c.second_text);
  // The limit of five rows leaves room for either message. Joining stops by itself at the empty
  // row after the text.
  EXPECT_EQ(text_from(1, 5),
            "A fortune cookie appears in mid-air and explodes! The smoking paper left behind reads, \"" +
                c.second_text + "\" How strange...");
}

const std::string CARRY_TEXT =
    "YOU SUDDENLY FIND YOU CANNOT CARRY ALL OF THE ITEMS YOU ARE CARRYING, AND THEY ALL FALL TO THE GROUND.";
const std::string TUNNEL_TEXT = "THE SECTION OF TUNNEL YOU ARE IN COLLAPSES AND YOU DIE.";

// The rolls sit at both ends of each band: 51 to 100 gives the boom, 26 to 50 the tunnel text and
// 1 to 25 the carrying text. A limit moved by one would fail a case.
INSTANTIATE_TEST_SUITE_P(Rolls, PowerSpellTest,
                         ::testing::Values(PowerCase{.roll = 100, .second_text = ""},
                                           PowerCase{.roll = 51, .second_text = ""},
                                           PowerCase{.roll = 50, .second_text = TUNNEL_TEXT},
                                           PowerCase{.roll = 26, .second_text = TUNNEL_TEXT},
                                           PowerCase{.roll = 25, .second_text = CARRY_TEXT},
                                           PowerCase{.roll = 1, .second_text = CARRY_TEXT}),
                         [](const auto& info) { return "roll_" + std::to_string(info.param.roll); });

// The roll of 10 picks the message that says everything carried falls to the ground. The checks
// show that it is only words: the weight is unchanged, the sword is still carried, which is
// location -1, and the adventure goes on.
TEST_F(AttackSpellsTest, PowerChangesNothingButTheScreen) {
  rolls({{100, 10}});
  Real carried = g().weight_carried;
  verb_power(g());
  EXPECT_EQ(g().weight_carried, carried);
  EXPECT_EQ(artifact(SWORD_ARTIFACT).location(), -1);
  EXPECT_EQ(g().exit_mode, ExitMode::NORMAL);
}

}  // namespace
}  // namespace questor::testing
