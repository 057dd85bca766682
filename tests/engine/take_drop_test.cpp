// Taking and dropping: the checks of take_artifact in their order, the weights moved with
// containers, dropping the ready weapon and the burning light, and the get and drop commands.
#include "questor/engine/take_drop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "loaded_game.h"
#include "questor/engine/command.h"

namespace questor::testing {
namespace {

using enum Command;

// One room (and a second, dark one) and a strong character with no weapons: the carrying limit is
// 1000 and nothing is ready.
Adventure take_adventure(std::vector<Artifact> artifacts, std::vector<Monster> monsters = {},
                         std::vector<std::string> effects = {}) {
  Adventure a;
  a.title = "Porter";
  a.rooms = {Room{"Store", exits_of({.east = 2}), 1, "Shelves line the walls."},
             Room{"Crawlspace", exits_of({.west = 1}), 0, "A cramped space."}};
  a.artifacts = std::move(artifacts);
  a.monsters = std::move(monsters);
  a.effects = std::move(effects);
  // A hardiness of 100 gives the limit of 1000 that the weights in these tests are built around.
  // The empty weapon list keeps the character's own weapons from being readied or adding weight.
  Character hero = default_character();
  hero.hardiness = 100;
  hero.weapons = {};
  a.character = hero;
  return a;
}

// Makes an artifact without a description, since these tests look at names, weights and places.
// What the extra values mean depends on the type: the last two are the dice and sides of a weapon,
// and the first lets a breakable thing be taken when it is 1.
Artifact item(std::string name, int16_t type, int16_t weight, int16_t location,
              std::array<int16_t, 4> extra = {}) {
  return Artifact{
      .name = std::move(name), .type = type, .weight = weight, .location = location, .extra = extra};
}

class TakeDropTest : public LoadedGame {
 protected:
  // The number of the ready artifact, held in the player's own record, monster 0. It is a
  // reference, so tests can set it as well as read it. Both -1 and 0 count as nothing ready.
  Int16& ready_weapon() { return g().monsters(0).fields[MonsterField::WEAPON]; }
  void start(const Adventure& a) {
    ASSERT_TRUE(load(a));
    // Gives the line counter a known start, so that a test can expect 2 after one printed line and
    // 3 after two.
    g().output_lines = 1;
  }
};

// ---- take_artifact ----

struct TakeCase {
  std::string label;
  Artifact artifact;
  float carried_before;
  std::string line;  // row 1
  bool taken;
  bool gap;  // the refusals that stop before the name end with an empty line
};

class TakeCheckTest : public TakeDropTest, public ::testing::WithParamInterface<TakeCase> {};

// Runs one take and checks the message, the place, the weight and the line count together, so a
// refusal that still moves the artifact or adds its weight fails. inner_index must hold the
// artifact's type after a refusal as well as after a success.
TEST_P(TakeCheckTest, FirstCheckThatAppliesEndsIt) {
  const TakeCase& c = GetParam();
  start(take_adventure({c.artifact}));
  g().weight_carried = c.carried_before;
  g().artifact_index = 1;
  take_artifact(g());
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(g().inner_index, c.artifact.type);
  EXPECT_EQ(artifact(1).location(), c.taken ? -1 : c.artifact.location);
  EXPECT_EQ(g().weight_carried, c.taken ? c.carried_before + c.artifact.weight : c.carried_before);
  // One printed line moves the counter from 1 to 2, and the empty line after an early refusal
  // moves it to 3. The counter and the cursor row have to agree.
  EXPECT_EQ(g().output_lines, c.gap ? 3 : 2);
  EXPECT_EQ(g().console.snapshot().cursor_row(), c.gap ? 3 : 2);
}

// Cases where two refusals apply fix the order of the checks. The urn of 901 is absurd before it
// is breakable. The vase of 800 with 500 carried would pass the limit but is refused as breakable.
// The prisoner of 600 with 500 carried is too heavy before being bound. The limit itself is
// allowed: 900 with 100 carried makes 1000 and is taken, while 101 makes 1001 and is not. A weight
// of 900 is not yet absurd, 901 is.
INSTANTIATE_TEST_SUITE_P(Checks, TakeCheckTest,
                         ::testing::Values(TakeCase{.label = "absurd",
                                                    .artifact = item("boulder", ORDINARY, 901, 1),
                                                    .carried_before = 0,
                                                    .line = "Don't be absurd.",
                                                    .taken = false,
                                                    .gap = true},
                                           TakeCase{.label = "absurd_before_breakable",
                                                    .artifact = item("urn", BREAKABLE, 901, 1),
                                                    .carried_before = 0,
                                                    .line = "Don't be absurd.",
                                                    .taken = false,
                                                    .gap = true},
                                           TakeCase{.label = "fixed",
                                                    .artifact = item("statue", ORDINARY, FIXED, 1),
                                                    .carried_before = 0,
                                                    .line = "You can't get that.",
                                                    .taken = false,
                                                    .gap = true},
                                           TakeCase{.label = "breakable",
                                                    .artifact = item("vase", BREAKABLE, 2, 1),
                                                    .carried_before = 0,
                                                    .line = "Vase is best if left alone.",
                                                    .taken = false,
                                                    .gap = false},
                                           TakeCase{.label = "breakable_before_heavy",
                                                    .artifact = item("vase", BREAKABLE, 800, 1),
                                                    .carried_before = 500,
                                                    .line = "Vase is best if left alone.",
                                                    .taken = false,
                                                    .gap = false},
                                           TakeCase{.label = "breakable_takeable",
                                                    .artifact = item("vase", BREAKABLE, 2, 1, {1}),
                                                    .carried_before = 0,
                                                    .line = "Vase taken.",
                                                    .taken = true,
                                                    .gap = false},
                                           TakeCase{.label = "heavy",
                                                    .artifact = item("anvil", ORDINARY, 900, 1),
                                                    .carried_before = 101,
                                                    .line = "Anvil is too heavy.",
                                                    .taken = false,
                                                    .gap = false},
                                           TakeCase{.label = "heavy_at_the_limit_is_taken",
                                                    .artifact = item("anvil", ORDINARY, 900, 1),
                                                    .carried_before = 100,
                                                    .line = "Anvil taken.",
                                                    .taken = true,
                                                    .gap = false},
                                           TakeCase{.label = "heavy_before_bound",
                                                    .artifact = item("prisoner", BOUND_MONSTER, 600, 1),
                                                    .carried_before = 500,
                                                    .line = "Prisoner is too heavy.",
                                                    .taken = false,
                                                    .gap = false},
                                           TakeCase{.label = "bound",
                                                    .artifact = item("prisoner", BOUND_MONSTER, 60, 1),
                                                    .carried_before = 0,
                                                    .line = "Prisoner must be freed.",
                                                    .taken = false,
                                                    .gap = false},
                                           TakeCase{.label = "from_a_monster",
                                                    .artifact = item("purse", ORDINARY, 1, carried_by(1)),
                                                    .carried_before = 4,
                                                    .line = "Purse taken.",
                                                    .taken = true,
                                                    .gap = false},
                                           TakeCase{.label = "embedded",
                                                    .artifact = item("rune", ORDINARY, 1, embedded_in(1)),
                                                    .carried_before = 0,
                                                    .line = "Rune taken.",
                                                    .taken = true,
                                                    .gap = false}),
                         [](const auto& info) { return info.param.label; });

// The chest of 10 and the gold bar of 7 make 17. The idol's FIXED is a mark and not a weight, so
// adding it would spoil the sum, and the coin lies outside the chest.
TEST_F(TakeDropTest, AContainerBringsItsContentsWeightButNotFixedOnes) {
  start(
      take_adventure({item("chest", CONTAINER, 10, 1, {0, 1, 2, 5}), item("gold bar", ORDINARY, 7, inside(1)),
                      item("bolted idol", ORDINARY, FIXED, inside(1)), item("coin", ORDINARY, 1, 1)}));
  g().artifact_index = 1;
  take_artifact(g());
  EXPECT_EQ(row(1), "Chest taken.");
  EXPECT_EQ(g().weight_carried, 17);
  // take_artifact leaves the combined weight in exit_count, so that variable does not hold a
  // number of exits afterwards.
  EXPECT_EQ(g().exit_count, 17);
  EXPECT_EQ(artifact(2).location(), inside(1)) << "the contents travel inside the chest";
}

// The contents are weighed before the limit is checked: 491 + 10 + 500 is 1001, one too many,
// although the empty chest would fit easily. The refusal leaves the carried weight unchanged.
TEST_F(TakeDropTest, AContainerIsTooHeavyWithItsContents) {
  start(take_adventure(
      {item("chest", CONTAINER, 10, 1, {0, 1, 1, 5}), item("lead", ORDINARY, 500, inside(1))}));
  g().weight_carried = 491;
  g().artifact_index = 1;
  take_artifact(g());
  EXPECT_EQ(row(1), "Chest is too heavy.");
  EXPECT_EQ(g().weight_carried, 491);
}

// Sets up a monster that looks like an artifact. Its first extra value is the number of the
// monster, the second the first effect to show and the third how many effects follow from there.
// The monster waits in room 0, which is nowhere, until it is revealed.
class DisguisedTest : public TakeDropTest {
 protected:
  void start_with(std::string name, std::array<int16_t, 4> extra) {
    Monster m{.name = name, .room = 0, .reaction = NEUTRAL};
    // The coin comes first so that the disguise is artifact 2 while its monster is number 1, and
    // mixing up the two numbers would show. The weight of 901 would be absurd for an ordinary
    // artifact, so the disguise has to be checked before the weight.
    start(take_adventure(
        {item("coin", ORDINARY, 1, 1), item(name, DISGUISED_MONSTER, 901, 1, extra)}, {m},
        {"Nothing stirs.", "They swirl up from the heap.", "Teeth everywhere!", "Never shown."}));
  }
};

TEST_F(DisguisedTest, ComesAliveWithItsEffectsAndJoinsTheRoom) {
  // Starting at effect 2 and showing two of them gives effects 2 and 3. Effects 1 and 4 stand just
  // outside that range, and the loop below checks that neither appears.
  start_with("bats", {1, 2, 2});
  g().artifact_index = 2;
  take_artifact(g());
  std::vector<std::string> rows;
  for (int r = 1; r <= 6; ++r) rows.push_back(row(r));
  EXPECT_EQ(rows[0], "Bats are alive!");
  EXPECT_EQ(colour(1), 15);
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "They swirl up from the heap.");
  EXPECT_EQ(colour(3), 2);
  // The second effect is looked for anywhere in the first six rows, so the spacing between the
  // effects is left open.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Teeth everywhere!"), rows.end());
  for (int r = 1; r <= 10; ++r) {
    EXPECT_NE(row(r), "Never shown.");
    EXPECT_NE(row(r), "Nothing stirs.");
  }
  EXPECT_EQ(g().inner_index, DISGUISED_MONSTER);
  // The disguise goes to room 0 as the monster enters room 1, so the two are not in the room
  // together. Nothing is added to the carried weight.
  EXPECT_EQ(artifact(2).location(), 0);
  EXPECT_EQ(g().monsters(1).fields[MonsterField::ROOM], 1);
  EXPECT_EQ(g().side_strength(2), 10) << "the strengths are counted with the monster in the room";
  EXPECT_EQ(g().weight_carried, 0);
}

// A first effect of 0 means none, even with a count of 3. A name that does not end in s takes "is"
// where bats took "are". The cursor on row 3 shows that one empty line follows the message.
TEST_F(DisguisedTest, ASingleOneIsAliveAndWithoutAFirstEffectNothingIsShown) {
  start_with("Rat", {1, 0, 3});
  g().artifact_index = 2;
  take_artifact(g());
  EXPECT_EQ(row(1), "Rat is alive!");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 3);
}

// The notice is printed before the attempt, so it appears even when the take ends in a surprise.
// Location 0 afterwards tells a caller that the artifact was not taken, so it has to look at the
// location before going on.
TEST_F(DisguisedTest, TakingItFirstRevealsItAndTheCallerFindsItGone) {
  start_with("bats", {1, 0, 0});
  g().artifact_index = 2;
  take_it_first(g());
  EXPECT_EQ(row(1), "[Taking it first...]");
  EXPECT_EQ(row(2), "Bats are alive!");
  EXPECT_EQ(artifact(2).location(), 0);
}

// For the carried rope not even the notice is printed, which leaves row 1 free for the hook. The
// notice and the taken message then move the line counter from 1 to 3.
TEST_F(TakeDropTest, TakeItFirstDoesNothingWhenCarriedAndTakesOtherwise) {
  start(take_adventure({item("rope", ORDINARY, 2, CARRIED), item("hook", ORDINARY, 1, 1)}));
  g().artifact_index = 1;
  take_it_first(g());
  EXPECT_EQ(row(1), "");
  g().artifact_index = 2;
  take_it_first(g());
  EXPECT_EQ(row(1), "[Taking it first...]");
  EXPECT_EQ(row(2), "Hook taken.");
  EXPECT_EQ(artifact(2).location(), -1);
  EXPECT_EQ(g().output_lines, 3);
}

// ---- drop_artifact ----

TEST_F(TakeDropTest, DroppingTheReadyWeaponLeavesNoneReady) {
  start(take_adventure({item("dagger", WEAPON, 2, CARRIED, {0, 5, 1, 4}), item("axe", WEAPON, 4, CARRIED)}));
  g().weight_carried = 6;
  ready_weapon() = 1;
  // The axe goes first, while the dagger is ready, so an unconditional reset of the ready weapon
  // would fail at the first check. The weights then run from 6 to 2 to 0.
  g().artifact_index = 2;
  drop_artifact(g());
  EXPECT_EQ(ready_weapon(), 1) << "another weapon dropped leaves the ready one";
  g().artifact_index = 1;
  drop_artifact(g());
  EXPECT_EQ(ready_weapon(), -1);
  EXPECT_EQ(row(1), "Axe dropped.");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Dagger dropped.");
  EXPECT_EQ(artifact(1).location(), 1);
  EXPECT_EQ(g().weight_carried, 0);
}

// The first drop takes off 2 for the sack and 6 for the flour, so 10 becomes 2. The flour keeps
// its place inside the sack, which lets the second drop take off 8 again.
TEST_F(TakeDropTest, DroppingAContainerTakesOffItsContentsAndNeverBelowZero) {
  start(take_adventure(
      {item("sack", CONTAINER, 2, CARRIED, {0, 1, 1, 5}), item("flour", ORDINARY, 6, inside(1))}));
  g().weight_carried = 10;
  g().artifact_index = 1;
  drop_artifact(g());
  EXPECT_EQ(g().weight_carried, 2);
  EXPECT_EQ(artifact(2).location(), inside(1));
  g().artifact_index = 1;
  // The sack is put back in hand without adding its weight, so the second drop would give 2 - 8 =
  // -6. The result is held at 0.
  artifact(1).location() = CARRIED;
  drop_artifact(g());
  EXPECT_EQ(g().weight_carried, 0);
}

TEST_F(TakeDropTest, DroppingTheBurningLightPutsItOutAfterTheDrop) {
  start(take_adventure({item("lantern", LIGHT_SOURCE, 3, CARRIED, {50})}));
  // Room 2 has no light of its own. In the lit first room, losing the lantern would not have to
  // leave the character in the dark, and room_lit could not be expected to fall to 0.
  g().current_room = 2;
  g().light_source = 1;
  g().room_lit = 1;
  g().artifact_index = 1;
  drop_artifact(g());
  // The drop is reported before the light goes out, with an empty line between. The lantern must
  // still land in the current room, 2.
  EXPECT_EQ(row(1), "Lantern dropped.");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "The lantern goes out.");
  EXPECT_EQ(g().light_source, 0);
  EXPECT_EQ(g().room_lit, 0);
  EXPECT_EQ(artifact(1).location(), 2);
}

// ---- the drop command ----

TEST_F(TakeDropTest, DropAllRecountsTheWeightFromWhatIsWornAndStillCarried) {
  start(take_adventure({item("dagger", WEAPON, 2, CARRIED, {0, 5, 1, 4}), item("cloak", WEARABLE, 3, WORN),
                        item("coin", ORDINARY, 1, CARRIED), item("rock", ORDINARY, 5, 1)}));
  // The true weight at the start is 6, so subtracting the dropped 2 and 1 from 99 would leave 96.
  // Counting again gives 3, the worn cloak alone. The rock on the floor is not part of the count.
  g().weight_carried = 99;  // stale: drop all does not trust it
  ready_weapon() = 1;
  g().command_number = number_of(DROP);
  g().object_phrase = "all";
  EXPECT_EQ(verb_drop(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Dagger dropped.");
  EXPECT_EQ(row(3), "Coin dropped.");
  // Each message is followed by an empty line and the list ends with one more, so the prompt
  // position is row 6.
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 6);
  EXPECT_EQ(artifact(1).location(), 1);
  EXPECT_EQ(artifact(2).location(), WORN);
  EXPECT_EQ(artifact(3).location(), 1);
  EXPECT_EQ(g().weight_carried, 3);
  EXPECT_EQ(ready_weapon(), -1);
}

// Worn things do not count as carried for drop, yet both gloves match the phrase. The question is
// therefore followed by the refusal, and next_turn means the monsters do not act.
TEST_F(TakeDropTest, DropOfTwoWornMatchesAsksAndThenSaysYouDontHaveIt) {
  start(take_adventure({item("left glove", WEARABLE, 1, WORN), item("right glove", WEARABLE, 1, WORN)}));
  g().command_number = number_of(DROP);
  g().object_phrase = "glove";
  EXPECT_EQ(verb_drop(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Do you mean \"left glove\" or \"right glove\"?");
  EXPECT_EQ(row(3), "You don't have it.");
}

// With two carried matches the question stands alone, and neither gem may be dropped on a guess.
// As above, asking does not give the monsters a turn.
TEST_F(TakeDropTest, DropOfTwoCarriedMatchesOnlyAsks) {
  start(take_adventure({item("red gem", ORDINARY, 1, CARRIED), item("blue gem", ORDINARY, 1, CARRIED)}));
  g().command_number = number_of(DROP);
  g().object_phrase = "gem";
  EXPECT_EQ(verb_drop(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Do you mean \"red gem\" or \"blue gem\"?");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(artifact(1).location(), -1);
}

// ---- the get command ----

struct GetCase {
  std::string label;
  std::vector<Artifact> artifacts;
  std::string phrase;
  // The number of the ready weapon before the command and after it. A value above the number of
  // listed artifacts, such as 5 beside a single mace, serves as a mark that must come through
  // unchanged.
  int ready_before;
  int ready_after;
};

class GetReadiesTest : public TakeDropTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(GetReadiesTest, AWeaponTakenIsReadiedOnlyWhenNoneIsReady) {
  const GetCase& c = GetParam();
  start(take_adventure(c.artifacts));
  ready_weapon() = static_cast<Int16>(c.ready_before);
  g().command_number = number_of(GET);
  g().object_phrase = c.phrase;
  // The monsters get their turn even when the weapon is refused as too heavy, so a failed take
  // costs the player a turn.
  EXPECT_EQ(verb_get(g()), Next::monsters_turn);
  EXPECT_EQ(ready_weapon(), c.ready_after);
}

// Among several weapons taken at once, the one with the highest dice times sides is readied: the
// dagger has 1 * 4 = 4, the club 1 * 8 = 8 and the sword 2 * 6 = 12. The spear and the axe both
// have 6, so the comparison must be strict for the earlier one to stay. In the last case 899 + 1
// is carried, the ballista's 200 would make 1100, and its product of 81 must not beat the dagger's
// 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetReadiesTest,
    ::testing::Values(
        GetCase{.label = "single",
                .artifacts = {item("mace", WEAPON, 4, 1, {0, 3, 1, 6})},
                .phrase = "mace",
                .ready_before = -1,
                .ready_after = 1},
        GetCase{.label = "single_magic_none_ready",
                .artifacts = {item("wand", MAGIC_WEAPON, 1, 1, {0, 2, 2, 8})},
                .phrase = "wand",
                .ready_before = 0,
                .ready_after = 1},
        GetCase{.label = "single_with_one_ready",
                .artifacts = {item("mace", WEAPON, 4, 1, {0, 3, 1, 6})},
                .phrase = "mace",
                .ready_before = 5,
                .ready_after = 5},
        GetCase{.label = "single_too_heavy",
                .artifacts = {item("ram", WEAPON, 1001, 1, {0, 3, 1, 6})},
                .phrase = "ram",
                .ready_before = -1,
                .ready_after = -1},
        GetCase{.label = "single_not_a_weapon",
                .artifacts = {item("mug", ORDINARY, 1, 1)},
                .phrase = "mug",
                .ready_before = -1,
                .ready_after = -1},
        GetCase{.label = "all_best_product",
                .artifacts = {item("dagger", WEAPON, 1, 1, {0, 5, 1, 4}),
                              item("sword", WEAPON, 3, 1, {0, 5, 2, 6}),
                              item("club", WEAPON, 3, 1, {0, 3, 1, 8})},
                .phrase = "all",
                .ready_before = -1,
                .ready_after = 2},
        GetCase{
            .label = "all_equal_products_earlier_stays",
            .artifacts = {item("spear", WEAPON, 3, 1, {0, 4, 2, 3}), item("axe", WEAPON, 3, 1, {0, 1, 1, 6})},
            .phrase = "all",
            .ready_before = -1,
            .ready_after = 1},
        GetCase{.label = "all_with_one_ready",
                .artifacts = {item("dagger", WEAPON, 1, 1, {0, 5, 1, 4}),
                              item("sword", WEAPON, 3, 1, {0, 5, 2, 6})},
                .phrase = "all",
                .ready_before = 4,
                .ready_after = 4},
        // The ballista is too heavy once the rest is carried; the bigger one is passed over unweighed.
        GetCase{.label = "all_untaken_weapons_not_counted",
                .artifacts = {item("ballast", ORDINARY, 899, 1), item("dagger", WEAPON, 1, 1, {0, 5, 1, 4}),
                              item("ballista", WEAPON, 200, 1, {0, 2, 9, 9}),
                              item("trebuchet", WEAPON, 900, 1, {0, 2, 9, 9})},
                .phrase = "all",
                .ready_before = -1,
                .ready_after = 2}),
    [](const auto& info) { return info.param.label; });

// The weapon is chosen after the whole list is taken, so one readied message appears, below an
// empty line, and it names the sword although the dagger came first.
TEST_F(TakeDropTest, GetAllReadiesInGreenAfterTheList) {
  start(take_adventure(
      {item("dagger", WEAPON, 1, 1, {0, 5, 1, 4}), item("sword", WEAPON, 3, 1, {0, 5, 2, 6})}));
  ready_weapon() = -1;
  g().command_number = number_of(GET);
  g().object_phrase = "all";
  verb_get(g());
  EXPECT_EQ(row(1), "Dagger taken.");
  EXPECT_EQ(row(2), "Sword taken.");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "Sword readied.");
  EXPECT_EQ(colour(4), 2);
  EXPECT_EQ(g().weight_carried, 4);
}

// Seven of the nine artifacts stay untaken for different reasons, and all but the rat without a
// message. The crate shows that get all passes over a weight of 900, which a single get accepts
// when the limit allows it. The shard is in room 2 and the note is embedded. The ring comes last
// to prove that the list goes on after the rat.
TEST_F(TakeDropTest, GetAllPassesOverWhatCannotBeTakenAndGoesOnAfterASurprise) {
  Monster rat{.name = "rat", .room = 0};
  start(take_adventure(
      {item("coin", ORDINARY, 1, 1), item("crate", ORDINARY, 900, 1),
       item("rat", DISGUISED_MONSTER, 1, 1, {1, 0, 0}), item("bell", ORDINARY, 1000, 1),
       item("pillar", ORDINARY, FIXED, 1), item("vase", BREAKABLE, 1, 1), item("shard", ORDINARY, 1, 2),
       item("note", ORDINARY, 1, embedded_in(1)), item("ring", ORDINARY, 1, 1)},
      {rat}));
  g().command_number = number_of(GET);
  g().object_phrase = "all";
  EXPECT_EQ(verb_get(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Coin taken.");
  EXPECT_EQ(row(2), "Rat is alive!");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "Ring taken.");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(artifact(2).location(), 1);
  EXPECT_EQ(artifact(8).location(), embedded_in(1));
  // Only the coin and the ring add to the weight. The rat weighs 1 too, but it came alive instead
  // of being taken.
  EXPECT_EQ(g().weight_carried, 2);
}

// No message, no empty line and no cursor movement, yet the command still gives the monsters their
// turn.
TEST_F(TakeDropTest, GetAllWithNothingTakeablePrintsNothing) {
  start(take_adventure({item("pillar", ORDINARY, FIXED, 1), item("shard", ORDINARY, 1, 2)}));
  g().command_number = number_of(GET);
  g().object_phrase = "all";
  EXPECT_EQ(verb_get(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 1);
}

// An artifact in another room and one already carried get the same refusal. Unlike a weapon that
// is too heavy, neither costs a turn, since next_turn leaves the monsters out.
TEST_F(TakeDropTest, GetOfSomethingNotHereIsRefusedWithoutTheMonsters) {
  start(take_adventure({item("shard", ORDINARY, 1, 2), item("rope", ORDINARY, 1, CARRIED)}));
  g().command_number = number_of(GET);
  for (std::string phrase : {"shard", "rope"}) {
    // Without clearing, row 1 would still show the refusal of the first phrase and the second
    // check would prove nothing.
    console_clear(g());
    g().object_phrase = phrase;
    EXPECT_EQ(verb_get(g()), Next::next_turn) << phrase;
    EXPECT_EQ(row(1), "You can't get that.") << phrase;
  }
}

}  // namespace
}  // namespace questor::testing
