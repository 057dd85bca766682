// Using and examining artifacts: food and drink that heal, harm or run out, examining things,
// monsters and the room, lighting and putting out lights, reading, and the use command handing an
// artifact on to the command that fits it.
#include "questor/engine/use_examine.h"

#include <gtest/gtest.h>

#include "loaded_game.h"
#include "questor/engine/command.h"

namespace questor::testing {
namespace {

using enum Command;

// A lit larder and a dark vault; the hero (hardiness 15) carries a short sword of his own.
Adventure larder(std::vector<Artifact> artifacts, std::vector<Monster> monsters = {},
                 std::vector<std::string> effects = {}) {
  // The third value of a room is its own light. The three rooms have different ones, 1, 0 and 3,
  // so that a test can tell a room's own light coming back from the 1 that a lit lamp gives.
  Adventure a;
  a.title = "Larder";
  a.rooms = {Room{"Larder", exits_of({.east = 2}), 1, "Hams hang from hooks."},
             Room{"Vault", exits_of({.west = 1}), 0, "Cold stone all around."},
             Room{"Gallery", exits_of({}), 3, "Lamps burn in niches."}};
  a.artifacts = std::move(artifacts);
  a.monsters = std::move(monsters);
  a.effects = std::move(effects);
  return a;
}

// The four extra values mean different things for each artifact type, so callers give them in the
// order their type needs. The description is made from the name, which lets a test predict the
// printed line.
Artifact thing(std::string name, int16_t type, int16_t location, std::array<int16_t, 4> extra = {},
               int16_t weight = 1, int16_t value = 0) {
  return Artifact{.name = name,
                  .value = value,
                  .type = type,
                  .weight = weight,
                  .location = location,
                  .extra = extra,
                  .description = "About the " + name + "."};
}

// Food and drink: healing, portions, open.
Artifact drink(std::string name, int16_t healing, int16_t portions, int16_t open = 1,
               int16_t location = CARRIED) {
  // Weight 2 and value 7 are fixed here, and the consuming cases count on them: value_after is 7
  // until the last portion is gone, and food eaten up from the pack lowers the carried weight from
  // 5 to 3.
  return thing(std::move(name), DRINKABLE, location, {healing, portions, open}, 2, 7);
}
// The third extra value is fixed at 1, so food made here is always open; the closed case is tested
// with a drink.
Artifact food(std::string name, int16_t healing, int16_t portions, int16_t location = CARRIED) {
  return thing(std::move(name), EDIBLE, location, {healing, portions, 1}, 2, 7);
}

// These tests skip the parser: start() loads an adventure and places the hero, command() fills in
// what a typed line would have left, and the verb is then called directly. Its return value tells
// whether the monsters get their turn or the next command is read at once.
class UseExamineTest : public LoadedGame {
 protected:
  // Both accessors return references into the game's own records, so a test can set a value before
  // the call and read the changed one afterwards.
  Int16& field(int n, int f) { return g().artifacts(n).fields[static_cast<std::size_t>(f)]; }
  Int16& damage() { return g().monsters(0).fields[MonsterField::DAMAGE]; }
  // ASSERT_TRUE can only be used in a function returning void, so start() gives nothing back. It
  // replaces room_lit with the room's own light, which means that a test wanting a lamp already
  // burning must set that after calling start().
  void start(const Adventure& a, int room = 1) {
    ASSERT_TRUE(load(a));
    g().current_room = static_cast<Real>(room);
    g().room_lit = g().rooms(room).fields[RoomField::LIGHT];
    g().output_lines = 1;
  }
  // The verbs read the command number as well as the phrase. Refusals show this: "You can't drink"
  // and "You can't eat" come from the same function, verb_drink_eat.
  void command(Command which, std::string phrase) {
    g().command_number = number_of(which);
    g().object_phrase = std::move(phrase);
  }
};

// ---- drinking and eating ----

struct ConsumeCase {
  std::string label;
  Artifact artifact;
  Command command;
  std::string phrase;
  int16_t damage_before;
  std::vector<std::string> lines;  // from row 1
  Next next;
  int16_t damage_after;
  int16_t portions_after;
  int16_t location_after;
  int16_t value_after;
  float weight_after;  // weight_carried starts at 5
};

class ConsumeTest : public UseExamineTest, public ::testing::WithParamInterface<ConsumeCase> {};

TEST_P(ConsumeTest, HealsHarmsAndCountsThePortions) {
  const ConsumeCase& c = GetParam();
  // The artifact under test is number 1 because it is listed first, and the checks below rely on
  // that. The lamp lies in the same room as something that is present but can be neither eaten nor
  // drunk.
  start(larder({c.artifact, thing("lamp", LIGHT_SOURCE, 1, {10})}));
  // The carried weight is set by hand after loading, so the expected 5 or 3 does not depend on
  // what the hero carries.
  g().weight_carried = 5;
  damage() = c.damage_before;
  command(c.command, c.phrase);
  EXPECT_EQ(verb_drink_eat(g()), c.next);
  EXPECT_EQ(rows(static_cast<int>(c.lines.size())), c.lines);
  EXPECT_EQ(damage(), c.damage_after);
  EXPECT_EQ(field(1, ArtifactField::CONSUMABLE_PORTIONS), c.portions_after);
  EXPECT_EQ(artifact(1).location(), c.location_after);
  EXPECT_EQ(field(1, ArtifactField::VALUE), c.value_after);
  EXPECT_EQ(g().weight_carried, c.weight_after);
}

// Healing is subtracted from the damage and stops at 0: 5 - 3 leaves 2, while 3 - 10 leaves 0. A
// negative healing adds, so -4 turns 0 into 4. The venom reaches 33000, which 16 bits hold as
// -32536, and that becomes 0. The last portion sets the value to 0. A drink then stays as an empty
// bottle, but food goes to location 0, and its weight is taken off only if it was carried: 5 - 2 =
// 3, against 5 from the floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsumeTest,
    ::testing::Values(ConsumeCase{.label = "heals",
                                  .artifact = drink("flask", 3, 2),
                                  .command = DRINK,
                                  .phrase = "flask",
                                  .damage_before = 5,
                                  .lines = {"You feel better!", "", "Hero is still in good shape.", ""},
                                  .next = Next::monsters_turn,
                                  .damage_after = 2,
                                  .portions_after = 1,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      ConsumeCase{.label = "healing_stops_at_no_damage",
                                  .artifact = drink("flask", 10, 2),
                                  .command = DRINK,
                                  .phrase = "fla",
                                  .damage_before = 3,
                                  .lines = {"You feel better!", "", "Hero is in perfect health."},
                                  .next = Next::monsters_turn,
                                  .damage_after = 0,
                                  .portions_after = 1,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      ConsumeCase{.label = "last_swallow_leaves_an_empty_bottle",
                                  .artifact = drink("flask", 3, 1),
                                  .command = DRINK,
                                  .phrase = "flask",
                                  .damage_before = 4,
                                  .lines = {"You feel better!", "", "Hero is still in good shape."},
                                  .next = Next::monsters_turn,
                                  .damage_after = 1,
                                  .portions_after = 0,
                                  .location_after = CARRIED,
                                  .value_after = 0,
                                  .weight_after = 5},
                      ConsumeCase{.label = "none_left",
                                  .artifact = drink("flask", 3, 0),
                                  .command = DRINK,
                                  .phrase = "flask",
                                  .damage_before = 4,
                                  .lines = {"There's none left.", "", ""},
                                  .next = Next::monsters_turn,
                                  .damage_after = 4,
                                  .portions_after = 0,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      ConsumeCase{.label = "closed_bottle",
                                  .artifact = drink("wine", 3, 2, 0),
                                  .command = DRINK,
                                  .phrase = "wine",
                                  .damage_before = 4,
                                  .lines = {"You must first open it.", "", ""},
                                  .next = Next::next_turn,
                                  .damage_after = 4,
                                  .portions_after = 2,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      ConsumeCase{.label = "no_healing",
                                  .artifact = drink("water", 0, 2),
                                  .command = DRINK,
                                  .phrase = "water",
                                  .damage_before = 4,
                                  .lines = {"Ok.", "", ""},
                                  .next = Next::monsters_turn,
                                  .damage_after = 4,
                                  .portions_after = 1,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      ConsumeCase{.label = "poison",
                                  .artifact = drink("tonic", -4, 2),
                                  .command = DRINK,
                                  .phrase = "tonic",
                                  .damage_before = 0,
                                  .lines = {"You feel worse!", "", "Hero is hurting."},
                                  .next = Next::monsters_turn,
                                  .damage_after = 4,
                                  .portions_after = 1,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      // The damage is stored before it is tested: harm past the 16 bits wraps
                      // below 0 and so counts as no damage at all.
                      ConsumeCase{.label = "harm_that_wraps_the_damage_clears_it",
                                  .artifact = drink("venom", -32000, 2),
                                  .command = DRINK,
                                  .phrase = "venom",
                                  .damage_before = 1000,
                                  .lines = {"You feel worse!", "", "Hero is in perfect health."},
                                  .next = Next::monsters_turn,
                                  .damage_after = 0,
                                  .portions_after = 1,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      ConsumeCase{.label = "eat_accepts_a_drink",
                                  .artifact = drink("flask", 3, 2),
                                  .command = EAT,
                                  .phrase = "flask",
                                  .damage_before = 5,
                                  .lines = {"You feel better!"},
                                  .next = Next::monsters_turn,
                                  .damage_after = 2,
                                  .portions_after = 1,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      ConsumeCase{
                          .label = "last_bite_from_the_floor",
                          .artifact = food("bread", 2, 1, 1),
                          .command = EAT,
                          .phrase = "bread",
                          .damage_before = 5,
                          .lines = {"You eat it all.", "", "You feel better!", "", "Hero is hurting."},
                          .next = Next::monsters_turn,
                          .damage_after = 3,
                          .portions_after = 0,
                          .location_after = 0,
                          .value_after = 0,
                          .weight_after = 5},
                      ConsumeCase{.label = "last_bite_from_the_pack",
                                  .artifact = food("bread", 0, 1),
                                  .command = EAT,
                                  .phrase = "bread",
                                  .damage_before = 5,
                                  .lines = {"You eat it all.", "", "Ok.", "", ""},
                                  .next = Next::monsters_turn,
                                  .damage_after = 5,
                                  .portions_after = 0,
                                  .location_after = 0,
                                  .value_after = 0,
                                  .weight_after = 3},
                      ConsumeCase{.label = "not_food",
                                  .artifact = drink("flask", 3, 2),
                                  .command = DRINK,
                                  .phrase = "lamp",
                                  .damage_before = 5,
                                  .lines = {"You can't drink lamp.", "", ""},
                                  .next = Next::next_turn,
                                  .damage_after = 5,
                                  .portions_after = 2,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5},
                      ConsumeCase{.label = "nothing_named_is_refused_as_the_verb",
                                  .artifact = drink("flask", 3, 2),
                                  .command = DRINK,
                                  .phrase = "moonbeam",
                                  .damage_before = 5,
                                  .lines = {"You can't drink moonbeam.", "", ""},
                                  .next = Next::next_turn,
                                  .damage_after = 5,
                                  .portions_after = 2,
                                  .location_after = CARRIED,
                                  .value_after = 7,
                                  .weight_after = 5}),
    [](const auto& info) { return info.param.label; });

TEST_F(UseExamineTest, AllEatenUpIsGreenAndTheFoodIsGoneForGood) {
  start(larder({food("bread", 2, 1, 1)}));
  damage() = 5;
  command(EAT, "bread");
  verb_drink_eat(g());
  // Just the line about eating it all is green; the line on how the hero feels, in row 3, is back
  // in colour 3.
  EXPECT_EQ(colour(1), 2);
  EXPECT_EQ(colour(3), 3);
  console_clear(g());
  // The bread is now at location 0 and no longer found. The second attempt gets the same refusal
  // as a name that matches nothing and costs no monsters' turn.
  command(EAT, "bread");
  EXPECT_EQ(verb_drink_eat(g()), Next::next_turn);
  EXPECT_EQ(row(1), "You can't eat bread.");
}

TEST_F(UseExamineTest, APoisonThatReachesTheHardinessKills) {
  start(larder({drink("hemlock", -20, 2)}));
  damage() = 0;
  command(DRINK, "hemlock");
  // Death does not show in the return value, which is the same as after a harmless drink. It is
  // exit_mode that carries it. The damage is stored as the full 20, not held at the hardiness of
  // 15.
  EXPECT_EQ(verb_drink_eat(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "You feel worse!");
  EXPECT_EQ(row(3), "Hero is dead!");
  EXPECT_EQ(damage(), 20);
  EXPECT_EQ(g().exit_mode, ExitMode::DEAD);
}

// ---- examining artifacts ----

TEST_F(UseExamineTest, ExamineShowsTheDescriptionAndMarksItSeen) {
  // The coin is inside artifact 2, the chest, so its location can show whether examining the chest
  // disturbed the contents.
  start(larder({thing("lamp", LIGHT_SOURCE, 1, {10}), thing("chest", CONTAINER, 1, {0, 1, 1, 5}),
                thing("coin", ORDINARY, inside(2))}));
  command(EXAMINE, "lamp");
  EXPECT_EQ(verb_examine(g()), Next::monsters_turn);
  EXPECT_EQ(rows(3), (std::vector<std::string>{"About the lamp.", "", ""}));
  EXPECT_EQ(field(1, ArtifactField::SEEN), 1);
  // Examining shows the description again, and a container only its description.
  console_clear(g());
  command(EXAMINE, "chest");
  verb_examine(g());
  // The two blank rows after the description show that the coin is not listed.
  EXPECT_EQ(rows(3), (std::vector<std::string>{"About the chest.", "", ""}));
  EXPECT_EQ(artifact(3).location(), inside(2));
}

TEST_F(UseExamineTest, AnEmbeddedArtifactIsDescribedOnceAndComesIntoTheRoom) {
  start(larder({thing("loose brick", ORDINARY, embedded_in(1)), thing("rune", ORDINARY, embedded_in(2))}));
  // One word of the name is enough to find the artifact.
  command(EXAMINE, "brick");
  EXPECT_EQ(verb_examine(g()), Next::monsters_turn);
  // The find brings the brick into the room and marks it seen in the same step. The blank rows 2
  // and 3 show that its arrival does not print the description again.
  EXPECT_EQ(rows(3), (std::vector<std::string>{"About the loose brick.", "", ""}));
  EXPECT_EQ(artifact(1).location(), 1);
  EXPECT_EQ(field(1, ArtifactField::SEEN), 1);
  // One embedded in another room is not here at all.
  console_clear(g());
  // The hero is still in room 1 and the rune is embedded in room 2. It gets the answer for an
  // unknown name, and its location must stay as it was, or examining would reveal things from
  // afar.
  command(EXAMINE, "rune");
  verb_examine(g());
  EXPECT_EQ(row(1), "You see nothing special.");
  EXPECT_EQ(artifact(2).location(), embedded_in(2));
}

TEST_F(UseExamineTest, ExaminingAHiddenDoorUncoversIt) {
  start(larder({thing("panel", DOOR, embedded_in(1), {2, 0, 1, 1})}));
  command(EXAMINE, "panel");
  verb_examine(g());
  // A hidden door has two marks to undo: its own hidden field and the embedded location. Both must
  // change together so that the door is visible and stands in the room.
  EXPECT_EQ(field(1, ArtifactField::DOOR_HIDDEN), 0);
  EXPECT_EQ(artifact(1).location(), 1);
  EXPECT_EQ(row(1), "About the panel.");
}

struct PortionsCase {
  std::string label;
  Artifact artifact;
  std::string line;
};

class PortionsTest : public UseExamineTest, public ::testing::WithParamInterface<PortionsCase> {};

// The phrase is the artifact's full name. What is left comes in row 3, below the description, in
// colour 2, and examining a drained bottle still counts as a turn.
TEST_P(PortionsTest, FoodAndDrinkTellWhatIsLeftInGreen) {
  const PortionsCase& c = GetParam();
  start(larder({c.artifact}));
  command(EXAMINE, c.artifact.name);
  EXPECT_EQ(verb_examine(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), c.artifact.description);
  EXPECT_EQ(row(3), c.line);
  EXPECT_EQ(colour(3), 2);
  EXPECT_EQ(row(4), "");
}

// The type chooses the word, swallow for drink and bite for food, and the number chooses the form.
// Only 1 is singular, so an empty flask reads "There are 0 swallows left."
INSTANTIATE_TEST_SUITE_P(
    Cases, PortionsTest,
    ::testing::Values(PortionsCase{"one_swallow", drink("flask", 3, 1), "There is 1 swallow left."},
                      PortionsCase{"swallows", drink("flask", 3, 3), "There are 3 swallows left."},
                      PortionsCase{"empty", drink("flask", 3, 0), "There are 0 swallows left."},
                      PortionsCase{"one_bite", food("bread", 2, 1), "There is 1 bite left."},
                      PortionsCase{"bites", food("bread", 2, 12), "There are 12 bites left."}),
    [](const auto& info) { return info.param.label; });

TEST_F(UseExamineTest, ThePlayersOwnThingsAreNamedNotDescribed) {
  start(larder({thing("lamp", LIGHT_SOURCE, 1, {10})}));
  // The hero's own weapon is numbered after the adventure's artifacts: with one lamp listed, the
  // sword is number 2. The assertion stops the test if that numbering does not hold, before the
  // wrong artifact is moved.
  ASSERT_EQ(artifact(2).name, "short sword");
  artifact(2).location() = CARRIED;
  command(EXAMINE, "sword");
  EXPECT_EQ(verb_examine(g()), Next::monsters_turn);
  EXPECT_EQ(rows(3), (std::vector<std::string>{"This is your short sword.", "", ""}));
  // The line is followed by one empty row, and the cursor waits in row 3. That fixes the spacing,
  // which blank rows alone could not show.
  EXPECT_EQ(cursor_row(), 3);
}

TEST_F(UseExamineTest, AWornArtifactIsFoundAndDescribed) {
  // Worn things have a location value of their own, apart from carried ones, so the search has to
  // accept both.
  start(larder({thing("cloak", WEARABLE, WORN)}));
  command(EXAMINE, "cloak");
  EXPECT_EQ(verb_examine(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "About the cloak.");
}

TEST_F(UseExamineTest, ADisguisedMonsterExaminedComesAliveWithoutAMonstersTurn) {
  // The extra value 1 names the monster that the artifact stands for. That monster starts in room
  // 0, so nothing is there to be met until it is uncovered.
  start(larder({thing("rat", DISGUISED_MONSTER, 1, {1})}, {Monster{.name = "rat", .room = 0}}));
  command(EXAMINE, "rat");
  // Coming alive moves both records: the artifact goes to location 0 and the monster enters the
  // hero's room. The result is next_turn, whereas using such an artifact gives the monsters their
  // turn.
  EXPECT_EQ(verb_examine(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Rat is alive!");
  EXPECT_EQ(artifact(1).location(), 0);
  EXPECT_EQ(g().monsters(1).fields[MonsterField::ROOM], 1);
}

TEST_F(UseExamineTest, TwoMatchesOnlyAsk) {
  // One key lies in the room and the other is carried, so the search has to look at both places
  // before it can call the name unclear.
  start(larder({thing("iron key", ORDINARY, 1), thing("brass key", ORDINARY, CARRIED)}));
  command(EXAMINE, "key");
  EXPECT_EQ(verb_examine(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Do you mean \"iron key\" or \"brass key\"?");
  EXPECT_EQ(row(3), "");
  // Asking is all that happens: neither key is described or marked as seen, and no turn is used.
  EXPECT_EQ(field(1, ArtifactField::SEEN), 0);
}

// ---- examining monsters ----

struct MonsterCase {
  std::string label;
  Monster monster;
  int16_t damage;
  std::string phrase;
  std::vector<std::string> lines;
};

class ExamineMonsterTest : public UseExamineTest, public ::testing::WithParamInterface<MonsterCase> {};

TEST_P(ExamineMonsterTest, ItsDescriptionAndItsHealth) {
  const MonsterCase& c = GetParam();
  // The monster under test is listed first and so is number 1. The ghost exists but is in room 2,
  // which makes it a known name that must not be found from room 1.
  start(larder({thing("lamp", LIGHT_SOURCE, 1, {10})}, {c.monster, Monster{.name = "ghost", .room = 2}}));
  // The damage is set after loading, directly in the monster's record, and compared again after
  // the call.
  g().monsters(1).fields[MonsterField::DAMAGE] = c.damage;
  command(EXAMINE, c.phrase);
  EXPECT_EQ(verb_examine(g()), Next::monsters_turn);
  EXPECT_EQ(rows(static_cast<int>(c.lines.size())), c.lines);
  EXPECT_EQ(g().monsters(1).fields[MonsterField::DAMAGE], c.damage) << "examining hurts nobody";
}

// An unhurt group is spoken of as a whole, but once there is damage the line is about one member,
// since the group has a single damage value. Damage 4 against hardiness 20 reads as hurting. The
// name is found by its plural "goblins" and by its beginning "gob", and it is printed without a
// capital here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExamineMonsterTest,
    ::testing::Values(
        MonsterCase{.label = "single",
                    .monster = Monster{.name = "troll", .hardiness = 20, .description = "A hulking troll."},
                    .damage = 4,
                    .phrase = "troll",
                    .lines = {"A hulking troll.", "", "troll is hurting.", ""}},
        MonsterCase{.label = "unhurt_group_as_a_whole",
                    .monster = Monster{.name = "goblin", .count = 3, .description = "Goblins, grinning."},
                    .damage = 0,
                    .phrase = "goblins",
                    .lines = {"Goblins, grinning.", "", "They are in perfect health.", ""}},
        MonsterCase{
            .label = "hurt_group_by_its_front_member",
            .monster =
                Monster{.name = "goblin", .hardiness = 20, .count = 3, .description = "Goblins, grinning."},
            .damage = 4,
            .phrase = "gob",
            .lines = {"Goblins, grinning.", "", "One goblin is hurting.", ""}},
        MonsterCase{.label = "nothing_here_by_that_name",
                    .monster = Monster{.name = "troll", .description = "A hulking troll."},
                    .damage = 0,
                    .phrase = "ghost",
                    .lines = {"You see nothing special.", "", ""}}),
    [](const auto& info) { return info.param.label; });

// ---- the room ----

struct LookCase {
  std::string label;
  Command command;
  std::string phrase;
  std::string line;
};

class LookTest : public UseExamineTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookTest, TheRoomOrTheThingNamed) {
  const LookCase& c = GetParam();
  start(larder({thing("lamp", LIGHT_SOURCE, 1, {10})}));
  // The room is marked as visited already, so the description that appears is due to the command
  // and not to a first entry.
  g().rooms(1).fields[RoomField::VISITED] = 1;
  command(c.command, c.phrase);
  // The two verbs are separate functions, but they must agree on the result and the rows, so one
  // set of checks serves both.
  Next next = c.command == LOOK ? verb_look(g()) : verb_examine(g());
  EXPECT_EQ(next, Next::monsters_turn);
  EXPECT_EQ(rows(3), (std::vector<std::string>{c.line, "", ""}));
}

// LOOK and EXAMINE overlap: LOOK with no phrase or with "room" shows the room, as EXAMINE does
// with "room", and LOOK with a thing's name describes that thing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookTest,
    ::testing::Values(
        LookCase{.label = "look", .command = LOOK, .phrase = "", .line = "Hams hang from hooks."},
        LookCase{.label = "look_room", .command = LOOK, .phrase = "room", .line = "Hams hang from hooks."},
        LookCase{
            .label = "examine_room", .command = EXAMINE, .phrase = "room", .line = "Hams hang from hooks."},
        LookCase{.label = "look_at_a_thing", .command = LOOK, .phrase = "lamp", .line = "About the lamp."}),
    [](const auto& info) { return info.param.label; });

// ---- lights ----

TEST_F(UseExamineTest, LightingALampInTheDarkLightsTheRoom) {
  start(larder({thing("lamp", LIGHT_SOURCE, CARRIED, {30})}), 2);
  // The vault has no light of its own. Without this check, a room that was lit from the start
  // would let the later test of room_lit pass for the wrong reason.
  ASSERT_EQ(g().room_lit, 0);
  command(LIGHT, "lamp");
  EXPECT_EQ(verb_light(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "You've lit the lamp.");
  EXPECT_EQ(colour(1), 2);
  EXPECT_EQ(row(2), "");
  // light_source holds the number of the burning artifact, here 1, and 0 when none burns. The
  // light in the room and this number are separate cells, and lighting has to set both.
  EXPECT_EQ(g().light_source, 1);
  EXPECT_EQ(g().room_lit, 1);
  EXPECT_EQ(field(1, ArtifactField::LIGHT_TURNS), 30) << "the turns burn from the next turn on";
}

TEST_F(UseExamineTest, ALightNeedNotBeCarriedToBeLit) {
  // The brazier has a fixed weight and stands in the room. Its turns are -1, and it lights all the
  // same, so a light is refused for having exactly 0 turns and not for having fewer than 1.
  start(larder({thing("brazier", LIGHT_SOURCE, 1, {-1}, FIXED)}));
  command(LIGHT, "brazier");
  EXPECT_EQ(verb_light(g()), Next::monsters_turn);
  EXPECT_EQ(g().light_source, 1);
}

TEST_F(UseExamineTest, ALightWithoutTurnsWillNotLight) {
  start(larder({thing("dead torch", LIGHT_SOURCE, CARRIED, {0})}), 2);
  command(LIGHT, "torch");
  // The attempt costs a turn although it fails, unlike trying to light something that is no light
  // source. The dark room and light_source stay at 0.
  EXPECT_EQ(verb_light(g()), Next::monsters_turn);
  EXPECT_EQ(rows(3), (std::vector<std::string>{"It won't light.", "", ""}));
  EXPECT_EQ(g().light_source, 0);
  EXPECT_EQ(g().room_lit, 0);
}

TEST_F(UseExamineTest, LightingASecondLightLeavesTheFirstItsTurns) {
  start(larder({thing("torch", LIGHT_SOURCE, CARRIED, {12}), thing("lamp", LIGHT_SOURCE, CARRIED, {40})}));
  // The torch is made the burning light by hand. There is one cell for the burning light, so
  // lighting the lamp replaces its number without a question, and the torch keeps its 12 turns for
  // later.
  g().light_source = 1;
  command(LIGHT, "lamp");
  verb_light(g());
  EXPECT_EQ(g().light_source, 2);
  EXPECT_EQ(field(1, ArtifactField::LIGHT_TURNS), 12);
}

// light_after is the expected light_source, 0 for none, and lit_after the expected room_lit, which
// after a yes depends on the room the hero stands in.
struct ExtinguishCase {
  std::string label;
  int room;
  std::string answer;
  Int16 light_after;
  Int16 lit_after;
};

class ExtinguishTest : public UseExamineTest, public ::testing::WithParamInterface<ExtinguishCase> {};

TEST_P(ExtinguishTest, TheBurningLightIsPutOutOnlyOnYes) {
  const ExtinguishCase& c = GetParam();
  start(larder({thing("lamp", LIGHT_SOURCE, CARRIED, {30})}), c.room);
  // These two lines imitate a lamp that is already lit. They must come after start(), which would
  // set room_lit to the room's own light again.
  g().light_source = 1;
  g().room_lit = 1;
  // The answer is typed before the call because verb_light reads it while it runs. The same LIGHT
  // command that lights a lamp asks about putting it out when that lamp is the one burning.
  keys.type(c.answer + "\n");
  command(LIGHT, "lamp");
  EXPECT_EQ(verb_light(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Extinguish the lamp (Y/N):" + c.answer);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "") << "putting out the light says nothing more";
  EXPECT_EQ(g().light_source, c.light_after);
  EXPECT_EQ(g().room_lit, c.lit_after);
  EXPECT_EQ(field(1, ArtifactField::LIGHT_TURNS), 30);
}

// After a yes, room_lit goes back to the room's own light instead of plain 0: the vault becomes
// dark with 0, while the gallery shows 3. A no keeps the 1 that was set for the lamp.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtinguishTest,
    ::testing::Values(
        ExtinguishCase{.label = "no", .room = 2, .answer = "n", .light_after = 1, .lit_after = 1},
        ExtinguishCase{
            .label = "yes_in_the_dark", .room = 2, .answer = "y", .light_after = 0, .lit_after = 0},
        ExtinguishCase{.label = "yes_with_the_rooms_own_light",
                       .room = 3,
                       .answer = "y",
                       .light_after = 0,
                       .lit_after = 3}),
    [](const auto& info) { return info.param.label; });

TEST_F(UseExamineTest, OnlyALightSourceLightsAndOnlyWhenHere) {
  start(larder({food("bread", 1, 1), thing("lamp", LIGHT_SOURCE, 2, {10})}));
  // The two refusals differ. Bread is here but of the wrong type, so the verb is refused; the lamp
  // is of the right type but in room 2, so the answer is about where it is. Neither uses a turn.
  command(LIGHT, "bread");
  EXPECT_EQ(verb_light(g()), Next::next_turn);
  EXPECT_EQ(row(1), "You can't light bread.");
  console_clear(g());
  command(LIGHT, "lamp");
  EXPECT_EQ(verb_light(g()), Next::next_turn);
  EXPECT_EQ(row(1), "You don't have it and it's not here.");
  EXPECT_EQ(g().light_source, 0);
}

// ---- reading ----

TEST_F(UseExamineTest, ReadingPrintsTheEffectsInGreenInOrderAndCanBeRepeated) {
  // The first effect continues into a third one: the count still runs over the book's own records.
  start(larder({thing("book", READABLE, CARRIED, {1, 2, 1}), thing("tablet", READABLE, 1, {4, 0, 1})}, {},
               {continued("Chapter one.", 3), "Chapter two.", "A footnote.", "Never read."}));
  // The book's values are first effect 1, count 2, and open. Effect 1 prints and its chain leads
  // to record 3, after which reading has to resume at record 2. Going on from where the chain
  // ended would print record 4, "Never read.", instead.
  command(READ, "book");
  EXPECT_EQ(verb_read(g()), Next::monsters_turn);
  EXPECT_EQ(rows(7),
            (std::vector<std::string>{"Chapter one.", "", "A footnote.", "", "Chapter two.", "", ""}));
  // Row 1 and row 5 are the beginnings of the book's two effects. Checking both shows that the
  // green is still in force for the second, before the current colour returns to 3.
  EXPECT_EQ(colour(1), 2);
  EXPECT_EQ(colour(5), 2);
  EXPECT_EQ(g().console.snapshot().colour(), 3);
  console_clear(g());
  command(READ, "book");
  verb_read(g());
  EXPECT_EQ(row(1), "Chapter one.");
  // A readable thing without effects says nothing.
  console_clear(g());
  command(READ, "tablet");
  // The tablet names effect 4 but has count 0, so that record is not printed. Reading it still
  // takes a turn.
  EXPECT_EQ(verb_read(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "");
}

TEST_F(UseExamineTest, ReadingNeedsSomethingOpenAndReadableHere) {
  // The book's third value is 0, which means closed; the scroll is open but lies in room 2. The
  // bread is at hand and open, so its type is what stands in the way.
  start(larder({thing("book", READABLE, CARRIED, {1, 1, 0}), food("bread", 1, 1),
                thing("scroll", READABLE, 2, {1, 1, 1})},
               {}, {"Never read."}));
  struct {
    std::string phrase, line;
  } cases[] = {{"book", "You must first open it."},
               {"bread", "You can't read bread."},
               {"scroll", "You don't have it and it's not here."}};
  for (const auto& c : cases) {
    // Each refusal is looked for in row 1, so the screen must be emptied between the cases.
    console_clear(g());
    command(READ, c.phrase);
    EXPECT_EQ(verb_read(g()), Next::next_turn) << c.phrase;
    EXPECT_EQ(row(1), c.line) << c.phrase;
  }
}

// ---- use ----

TEST_F(UseExamineTest, UseEatsFood) {
  start(larder({food("bread", 2, 1, 1)}));
  damage() = 3;
  // The command number says USE during the call, yet the outcome is that of eating: the last bite
  // is reported, and healing 2 takes the damage from 3 to 1.
  command(USE, "bread");
  EXPECT_EQ(verb_use(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "You eat it all.");
  EXPECT_EQ(row(3), "You feel better!");
  EXPECT_EQ(damage(), 1);
}

TEST_F(UseExamineTest, UseReadiesAWeapon) {
  start(larder({thing("mace", WEAPON, CARRIED, {0, CLUB, 1, 6})}));
  command(USE, "mace");
  EXPECT_EQ(verb_use(g()), Next::monsters_turn);
  // The hero's weapon field holds the number of the readied artifact, so 1 means the mace and not
  // a count.
  EXPECT_EQ(g().monsters(0).fields[MonsterField::WEAPON], 1);
  EXPECT_EQ(row(2), "Mace readied.");
}

TEST_F(UseExamineTest, UseWearsAWearable) {
  start(larder({thing("helmet", WEARABLE, CARRIED, {0})}));
  command(USE, "helmet");
  EXPECT_EQ(verb_use(g()), Next::monsters_turn);
  // Wearing is a change of location, from CARRIED to WORN; the artifact keeps its number.
  EXPECT_EQ(artifact(1).location(), WORN);
  EXPECT_EQ(row(1), "Helmet worn.");
}

TEST_F(UseExamineTest, UseTakesADisguisedMonsterFirst) {
  start(larder({thing("bats", DISGUISED_MONSTER, 1, {1})}, {Monster{.name = "bats", .room = 0}}));
  command(USE, "bats");
  // A disguised monster that is used is first taken, and the taking is what wakes it. Here the
  // monsters do get their turn, unlike after EXAMINE. The plural name gives "are" in place of
  // "is".
  EXPECT_EQ(verb_use(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "[Taking it first...]");
  EXPECT_EQ(row(2), "Bats are alive!");
  EXPECT_EQ(g().monsters(1).fields[MonsterField::ROOM], 1);
}

TEST_F(UseExamineTest, UseOfAnythingElseAsksForAnotherCommand) {
  start(larder({thing("lamp", LIGHT_SOURCE, CARRIED, {10}), thing("vase", ORDINARY, 2)}));
  command(USE, "lamp");
  // A light source is not passed on to lighting: USE just asks for another command, and that still
  // costs a turn. For the vase, which is in another room, the refusal comes first and costs none.
  EXPECT_EQ(verb_use(g()), Next::monsters_turn);
  EXPECT_EQ(rows(3), (std::vector<std::string>{"Try a different command.", "", ""}));
  console_clear(g());
  command(USE, "vase");
  EXPECT_EQ(verb_use(g()), Next::next_turn);
  EXPECT_EQ(row(1), "You don't have it and it's not here.");
}

}  // namespace
}  // namespace questor::testing
