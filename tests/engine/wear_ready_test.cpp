// Wearing and wielding: the armour value from the worn armour and shield, the protections lowered
// or turned into a shield when put on, the second armour or shield refused, taking things off,
// taking an artifact out of a container, and readying a weapon.
#include "questor/engine/wear_ready.h"

#include <gtest/gtest.h>

#include "loaded_game.h"
#include "questor/engine/command_table.h"

namespace questor::testing {
namespace {

using enum Command;

// The protection goes into the first of the four type-dependent fields, where
// wearable_protection() finds it. Called with two arguments, it gives a carried piece of weight 5.
Artifact wearable(std::string name, int16_t protection, int16_t location = CARRIED, int16_t weight = 5) {
  return plain_item(std::move(name), WEARABLE, weight, location, {protection, 0, 0, 0});
}

// A lit armoury and a character with no weapons, armour or shield, who carries up to 100.
Adventure armoury(std::vector<Artifact> artifacts) {
  Adventure a;
  a.title = "Armoury";
  a.rooms = {Room{"Armoury", exits_of({.east = 2}), 1, "Racks and hooks."},
             Room{"Yard", exits_of({.west = 1}), 1, "Gravel."}};
  a.artifacts = std::move(artifacts);
  Character hero = default_character();
  // Hardiness 10 gives the limit of 100 that the weight tests lean on: 101 is refused on its own,
  // and so is 95 on top of 10 already carried.
  hero.hardiness = 10;
  // With no weapons of his own, the hero has -1 as his ready weapon until a test readies one, and
  // artifact numbers start at 1 with the test's first artifact.
  hero.weapons = {};
  a.character = hero;
  return a;
}

// Shared fixture: start() loads a fresh armoury, command() runs one command handler on it, and the
// accessors read back what the handler stored. Game state lives on between commands of one test,
// so wearing several pieces in a row builds up.
class WearReadyTest : public LoadedGame {
 protected:
  Int16 protection(int n) { return artifact(n).wearable_protection(); }
  // Monster 0 is the player's own character, so the armour value and the ready weapon are read
  // from the same records as any monster's.
  Int16 armour_value() { return g().monsters(0).fields[MonsterField::ARMOUR]; }
  Int16 ready_weapon() { return g().monsters(0).fields[MonsterField::WEAPON]; }

  // Artifacts are numbered from 1 in the order given here, and the tests refer to them by those
  // numbers. The return type must stay void, because ASSERT_TRUE leaves the function with a plain
  // return.
  void start(std::vector<Artifact> artifacts) {
    ASSERT_TRUE(load(armoury(std::move(artifacts))));
    g().output_lines = 1;
  }
  // Calls the handler straight from the command table with the phrases already split, so no input
  // line is parsed. Leaving `indirect` empty stands for a command that names no container, which
  // makes REMOVE of an unworn thing ask for one.
  Next command(Command which, std::string object, std::string indirect = "") {
    // Clearing first makes the row numbers count from this command alone: its first line of output
    // is row 1, whatever earlier commands printed.
    console_clear(g());
    console_set_colour(g(), 3);  // as the command echo leaves it
    g().command_number = number_of(which);
    g().object_phrase = std::move(object);
    g().indirect_phrase = std::move(indirect);
    // Matches found by the previous command must not leak into this one; the handler has to find
    // its artifact from the phrases.
    g().artifact_index = g().monster_index = g().match_count = 0;
    return command_entry(which).handler(g());
  }
};

// ---- the armour value ----

struct ArmourCase {
  // The label becomes part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique within the suite.
  std::string label;
  std::vector<int16_t> protections;  // wearables put on in this order
  std::vector<int> armour_values;    // the armour value after each
  std::vector<int16_t> stored;       // the protections stored at the end
};

// The parameter comes in through WithParamInterface because WearReadyTest already brings the test
// base class; TestWithParam would bring in a second one.
class ArmourValueTest : public WearReadyTest, public ::testing::WithParamInterface<ArmourCase> {};

// The sum is rounded once, at the end, and a half goes to the even number. Armour 5 alone gives
// 2.5, so 2; armour 7 gives 3.5, so 4. With a shield, armour 5 gives 1 + 2.5 = 3.5, so 4, where
// rounding the armour first would give 3.
TEST_P(ArmourValueTest, IsTheShieldPlusHalfTheArmourRoundedToEven) {
  const ArmourCase& c = GetParam();
  std::vector<Artifact> pieces;
  // Numbered names keep each phrase down to a single match; pieces sharing a name would make the
  // command ask which one is meant.
  for (std::size_t k = 0; k < c.protections.size(); ++k)
    pieces.push_back(wearable("piece" + std::to_string(k + 1), c.protections[k]));
  start(pieces);
  for (std::size_t k = 0; k < c.protections.size(); ++k) {
    std::string name = "piece" + std::to_string(k + 1);
    EXPECT_EQ(command(WEAR, name), Next::monsters_turn) << name;
    EXPECT_EQ(row(1), "P" + name.substr(1) + " worn.") << name;
    EXPECT_EQ(cursor_row(), 2) << "no empty line of its own";
    // Checked after each piece, not just at the end, so that both orders of shield and armour are
    // seen to recount the value from what is worn so far.
    EXPECT_EQ(armour_value(), c.armour_values[k]) << name;
    EXPECT_EQ(artifact(static_cast<int>(k) + 1).location(), WORN);
  }
  // Wearing may rewrite the protection itself: 20 is stored as 14 and -3 as 1. The armour value
  // alone would not show whether the stored number changed too.
  for (std::size_t k = 0; k < c.stored.size(); ++k)
    EXPECT_EQ(protection(static_cast<int>(k) + 1), c.stored[k]);
  // Each piece weighs 5 and is carried from the start, yet the total stays at 0: loading does not
  // count what the hero holds. Tests that need a realistic total set weight_carried themselves.
  EXPECT_EQ(g().weight_carried, 0) << "putting on changes no weight";
}

// The cases cover the rounding, both orders of wearing, the limit of 14 from below and above, and
// protection 0. In the last one 9 gives 4.5, so 4, and the clothing before and after it changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmourValueTest,
    ::testing::Values(
        ArmourCase{.label = "armour_5_alone", .protections = {5}, .armour_values = {2}, .stored = {5}},
        ArmourCase{.label = "armour_7_alone", .protections = {7}, .armour_values = {4}, .stored = {7}},
        ArmourCase{.label = "shield_alone", .protections = {1}, .armour_values = {1}, .stored = {1}},
        ArmourCase{.label = "shield_then_armour_5",
                   .protections = {1, 5},
                   .armour_values = {1, 4},
                   .stored = {1, 5}},
        ArmourCase{.label = "armour_5_then_shield",
                   .protections = {5, 1},
                   .armour_values = {2, 4},
                   .stored = {5, 1}},
        ArmourCase{.label = "armour_14_with_a_shield",
                   .protections = {14, 1},
                   .armour_values = {7, 8},
                   .stored = {14, 1}},
        ArmourCase{
            .label = "armour_20_is_lowered_to_14", .protections = {20}, .armour_values = {7}, .stored = {14}},
        ArmourCase{.label = "a_negative_protection_is_a_shield",
                   .protections = {-3, 6},
                   .armour_values = {1, 4},
                   .stored = {1, 6}},
        ArmourCase{.label = "clothing_adds_nothing",
                   .protections = {0, 9, 0},
                   .armour_values = {0, 4, 4},
                   .stored = {0, 9, 0}}),
    [](const auto& info) { return info.param.label; });

// Two pieces of clothing can be worn together because protection 0 takes neither slot. A slot
// holds the number of the worn artifact, and 0 means it is free.
TEST_F(WearReadyTest, ClothingLeavesTheArmourAndShieldSlotsFree) {
  start({wearable("cloak", 0), wearable("hat", 0)});
  command(WEAR, "cloak");
  command(WEAR, "hat");
  EXPECT_EQ(row(1), "Hat worn.");
  EXPECT_EQ(g().armour_artifact, 0);
  EXPECT_EQ(g().shield_artifact, 0);
}

// ---- refusals ----

struct SecondCase {
  std::string label;
  int16_t first, second;  // protections; the second piece is worn after the first
  bool same;              // the first piece again instead of a second one
  std::string line;
  // What artifact 2 has as its protection afterwards. It differs from `second` where the refused
  // piece was adjusted first, as with 20 stored as 14.
  int16_t second_stored;
};

class SecondPieceTest : public WearReadyTest, public ::testing::WithParamInterface<SecondCase> {};

// A refused command returns next_turn where a successful one returns monsters_turn, so a mistake
// costs the player nothing. The worn piece, the armour value and the slots must come out
// unchanged.
TEST_P(SecondPieceTest, IsRefusedWithoutTheMonsters) {
  const SecondCase& c = GetParam();
  start({wearable("first", c.first), wearable("second", c.second)});
  command(WEAR, "first");
  Int16 before = armour_value();
  EXPECT_EQ(command(WEAR, c.same ? "first" : "second"), Next::next_turn);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(row(2), "");
  // A refusal is followed by an empty line, which puts the cursor on row 3; a successful WEAR
  // stops on row 2.
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(armour_value(), before);
  EXPECT_EQ(artifact(2).location(), CARRIED);
  EXPECT_EQ(protection(2), c.second_stored) << "the protection is set before the refusal";
  // Protection above 1 fills the armour slot and 1 fills the shield slot. The first piece is
  // artifact 1, so the slot it took must still hold 1 and the other 0.
  EXPECT_EQ(g().armour_artifact, c.first > 1 ? 1 : 0);
  EXPECT_EQ(g().shield_artifact, c.first > 1 ? 0 : 1);
}

// In the two cases that name the first piece again, the second is not touched, so its protection
// stays as given. In the others the adjustment has already happened when the refusal comes: -4 is
// stored as 1 although the piece stays in the hand.
INSTANTIATE_TEST_SUITE_P(Cases, SecondPieceTest,
                         ::testing::Values(SecondCase{.label = "second_armour",
                                                      .first = 5,
                                                      .second = 8,
                                                      .same = false,
                                                      .line = "You're already wearing armor!",
                                                      .second_stored = 8},
                                           SecondCase{.label = "second_armour_lowered_all_the_same",
                                                      .first = 5,
                                                      .second = 20,
                                                      .same = false,
                                                      .line = "You're already wearing armor!",
                                                      .second_stored = 14},
                                           SecondCase{.label = "second_shield",
                                                      .first = 1,
                                                      .second = 1,
                                                      .same = false,
                                                      .line = "You're already wearing a shield!",
                                                      .second_stored = 1},
                                           SecondCase{.label = "second_shield_made_a_shield_all_the_same",
                                                      .first = 1,
                                                      .second = -4,
                                                      .same = false,
                                                      .line = "You're already wearing a shield!",
                                                      .second_stored = 1},
                                           SecondCase{.label = "the_same_armour",
                                                      .first = 5,
                                                      .second = 8,
                                                      .same = true,
                                                      .line = "You're already wearing it!",
                                                      .second_stored = 8},
                                           SecondCase{.label = "the_same_shield",
                                                      .first = 1,
                                                      .second = 3,
                                                      .same = true,
                                                      .line = "You're already wearing it!",
                                                      .second_stored = 3}),
                         [](const auto& info) { return info.param.label; });

TEST_F(WearReadyTest, WearOfSomethingElseIsRefused) {
  // The lamp is carried but of the wrong type; the cape is wearable but lies in room 2, the yard,
  // while the hero stands in room 1. The two refusals therefore differ.
  start({plain_item("lamp", LIGHT_SOURCE, 2, CARRIED, {50}), wearable("cape", 0, 2)});
  EXPECT_EQ(command(WEAR, "lamp"), Next::next_turn);
  EXPECT_EQ(row(1), "You can't wear lamp.");
  EXPECT_EQ(command(WEAR, "cape"), Next::next_turn);
  EXPECT_EQ(row(1), "You don't have it and it's not here.");
}

TEST_F(WearReadyTest, WearTakesWhatLiesInTheRoomFirst) {
  start({wearable("mail", 6, 1, 30)});
  EXPECT_EQ(command(WEAR, "mail"), Next::monsters_turn);
  EXPECT_EQ(row(1), "[Taking it first...]");
  EXPECT_EQ(row(2), "Mail taken.");
  EXPECT_EQ(row(3), "Mail worn.");
  EXPECT_EQ(artifact(1).location(), WORN);
  // The take adds the 30 and putting the mail on adds nothing more. The armour value below is half
  // of 6.
  EXPECT_EQ(g().weight_carried, 30);
  EXPECT_EQ(armour_value(), 3);
}

TEST_F(WearReadyTest, WearOfSomethingTooHeavyEndsAfterTheTake) {
  // At 101 the plate is one over the limit. The failed take must end the command before the
  // wearing step, so the plate stays on the floor and the armour slot stays free.
  start({wearable("plate", 12, 1, 101)});
  EXPECT_EQ(command(WEAR, "plate"), Next::next_turn);
  EXPECT_EQ(row(2), "Plate is too heavy.");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(artifact(1).location(), 1);
  EXPECT_EQ(g().armour_artifact, 0);
  EXPECT_EQ(protection(1), 12);
}

// An embedded thing that was seen before stays embedded when named, and is put on where it is.
TEST_F(WearReadyTest, WearOfASeenEmbeddedThingPutsItOnWithoutATake) {
  start({wearable("ring", 0, embedded_in(1))});
  // Set after loading, since it is the state of an earlier turn. With it the take is skipped, and
  // so is the adding of weight: the ring weighs 5, yet the total stays 0.
  artifact(1).fields[ArtifactField::SEEN] = 1;
  EXPECT_EQ(command(WEAR, "ring"), Next::monsters_turn);
  EXPECT_EQ(row(1), "Ring worn.");
  EXPECT_EQ(artifact(1).location(), WORN);
  EXPECT_EQ(g().weight_carried, 0);
}

// ---- remove ----

struct RemoveCase {
  std::string label;
  std::string object;
  std::string line;
  // The state expected after the removal; a slot value of 0 means that slot has become free.
  int armour_value, armour_artifact, shield_artifact;
};

class RemoveWornTest : public WearReadyTest, public ::testing::WithParamInterface<RemoveCase> {};

// Shield (1), armour of protection 5 (2) and a cloak (3) are worn: the armour value is 4.
TEST_P(RemoveWornTest, TakesItOffAndRecountsTheArmourValue) {
  const RemoveCase& c = GetParam();
  start({wearable("shield", 1), wearable("mail", 5), wearable("cloak", 0)});
  for (std::string name : {"shield", "mail", "cloak"}) command(WEAR, name);
  ASSERT_EQ(armour_value(), 4);
  // Three pieces of 5 each. Things taken off stay with the hero, so the total must still be 15
  // afterwards.
  g().weight_carried = 15;
  EXPECT_EQ(command(REMOVE, c.object), Next::monsters_turn);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(armour_value(), c.armour_value);
  EXPECT_EQ(g().armour_artifact, c.armour_artifact);
  EXPECT_EQ(g().shield_artifact, c.shield_artifact);
  EXPECT_EQ(g().weight_carried, 15);
  // Ties the shield's location to its slot: it is back among the carried things exactly in the
  // case that removes it, and stays worn in the other two.
  EXPECT_EQ(artifact(1).location() == CARRIED, c.shield_artifact == 0);
}

// Starting from 1 + 2.5, rounded to 4: without the shield 2.5 gives 2, without the mail the
// shield's 1 is left, and without the cloak the 4 stands.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveWornTest,
                         ::testing::Values(RemoveCase{.label = "shield",
                                                      .object = "shield",
                                                      .line = "Shield removed.",
                                                      .armour_value = 2,
                                                      .armour_artifact = 2,
                                                      .shield_artifact = 0},
                                           RemoveCase{.label = "armour",
                                                      .object = "mail",
                                                      .line = "Mail removed.",
                                                      .armour_value = 1,
                                                      .armour_artifact = 0,
                                                      .shield_artifact = 1},
                                           RemoveCase{.label = "clothing",
                                                      .object = "cloak",
                                                      .line = "Cloak removed.",
                                                      .armour_value = 4,
                                                      .armour_artifact = 2,
                                                      .shield_artifact = 1}),
                         [](const auto& info) { return info.param.label; });

TEST_F(WearReadyTest, RemoveOfTwoWornMatchesOnlyAsks) {
  // The gloves are placed as worn directly, so no WEAR is needed first. No keys are queued either:
  // the command prints its question and returns without reading an answer.
  start({wearable("left glove", 0, WORN), wearable("right glove", 0, WORN)});
  EXPECT_EQ(command(REMOVE, "glove"), Next::next_turn);
  EXPECT_EQ(row(1), "Do you mean \"left glove\" or \"right glove\"?");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(artifact(1).location(), WORN);
}

// ---- taking things out of containers ----

// The purse (1) holds the coin (2); the chest (3) on the floor holds the anvil (4).
std::vector<Artifact> containers(int16_t purse_open = 1, int16_t purse_location = CARRIED) {
  // In the container fields the second is the open flag and the third the item count, which must
  // agree with what is placed inside. Every purse and chest here starts with a count of 1. The
  // cloak is there as something carried that is not a container.
  return {plain_item("purse", CONTAINER, 5, purse_location, {0, purse_open, 1, 5}),
          plain_item("coin", ORDINARY, 1, inside(1)), plain_item("chest", CONTAINER, 200, 1, {0, 1, 1, 5}),
          plain_item("anvil", ORDINARY, 95, inside(3)), wearable("cloak", 0, CARRIED)};
}

TEST_F(WearReadyTest, RemoveOfSomethingNotWornAsksFromWhat) {
  start(containers());
  // The answer must be queued before the command runs, because the handler reads it while it is
  // working. It is echoed on the same row as the question.
  keys.type("purse\n");
  // Purse 5 plus coin 1. Moving the coin from the carried purse to the hand must not count it
  // twice.
  g().weight_carried = 6;
  EXPECT_EQ(command(REMOVE, "coin"), Next::monsters_turn);
  EXPECT_EQ(row(1), "From what?purse");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "[Taking it first...]");
  EXPECT_EQ(row(4), "Coin taken.");
  EXPECT_EQ(row(5), "Okay.");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "A plain coin.");
  EXPECT_EQ(artifact(2).location(), CARRIED);
  EXPECT_EQ(artifact(2).fields[ArtifactField::SEEN], 1);
  EXPECT_EQ(artifact(1).fields[ArtifactField::CONTAINER_ITEM_COUNT], 0);
  EXPECT_EQ(g().weight_carried, 6) << "the coin in the carried purse was counted already";
}

TEST_F(WearReadyTest, TakingOutOfAContainerOnTheFloorAddsTheWeight) {
  start(containers(1, 1));
  // Marks the coin as seen, so the description that would follow "Okay." is left out. The purse
  // lies on the floor here, so the coin's weight of 1 is new to the hero and is added.
  artifact(2).fields[ArtifactField::SEEN] = 1;
  EXPECT_EQ(command(REMOVE, "coin", "purse"), Next::monsters_turn);
  EXPECT_EQ(row(2), "Coin taken.");
  EXPECT_EQ(row(3), "Okay.");
  EXPECT_EQ(row(5), "") << "a thing seen before is not described again";
  EXPECT_EQ(cursor_row(), 5);
  EXPECT_EQ(g().weight_carried, 1);
}

TEST_F(WearReadyTest, WhatCannotBeCarriedFallsToTheFloor) {
  start(containers());
  // 95 would fit under the limit of 100, but 10 + 95 = 105 does not. The anvil has still left the
  // chest: it lands in room 1, the chest's count drops to 0, and the command uses up the turn.
  g().weight_carried = 10;
  EXPECT_EQ(command(REMOVE, "anvil", "chest"), Next::monsters_turn);
  EXPECT_EQ(row(1), "[Taking it first...]");
  EXPECT_EQ(row(2), "Anvil is too heavy.");
  EXPECT_EQ(row(3), "A plain anvil.");
  EXPECT_EQ(artifact(4).location(), 1);
  EXPECT_EQ(artifact(3).fields[ArtifactField::CONTAINER_ITEM_COUNT], 0);
  EXPECT_EQ(g().weight_carried, 10);
  for (int r = 1; r <= 6; ++r) EXPECT_NE(row(r), "Okay.");
}

TEST_F(WearReadyTest, TheItemCountNeverGoesBelowZero) {
  start(containers());
  // Makes the count disagree with the contents on purpose: the coin is still inside. Taking it out
  // would otherwise bring the count to -1.
  artifact(1).fields[ArtifactField::CONTAINER_ITEM_COUNT] = 0;
  command(REMOVE, "coin", "purse");
  EXPECT_EQ(artifact(1).fields[ArtifactField::CONTAINER_ITEM_COUNT], 0);
}

struct OutOfCase {
  std::string label;
  std::string item, container;
  std::string line;
};

class TakeOutRefusedTest : public WearReadyTest, public ::testing::WithParamInterface<OutOfCase> {};

TEST_P(TakeOutRefusedTest, LeavesEverythingWhereItWas) {
  const OutOfCase& c = GetParam();
  // The purse is closed in all these cases, while the chest stays open.
  start(containers(0));
  EXPECT_EQ(command(REMOVE, c.item, c.container), Next::next_turn);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(artifact(2).location(), inside(1));
  EXPECT_EQ(artifact(4).location(), inside(3));
  EXPECT_EQ(artifact(1).fields[ArtifactField::CONTAINER_ITEM_COUNT], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakeOutRefusedTest,
    ::testing::Values(
        OutOfCase{.label = "closed", .item = "coin", .container = "purse", .line = "You must first open it."},
        OutOfCase{
            .label = "not_inside", .item = "anvil", .container = "purse", .line = "I don't follow you."},
        OutOfCase{
            .label = "not_a_container", .item = "coin", .container = "cloak", .line = "I don't follow you."},
        OutOfCase{.label = "no_such_container",
                  .item = "coin",
                  .container = "sack",
                  .line = "You don't have it and it's not here."}),
    [](const auto& info) { return info.param.label; });

// The snake exists twice: as artifact 2 in the box and as monster 1, which waits in room 0,
// outside the map. Taking it swaps them: the artifact goes to 0, the monster appears in room 1,
// and the box's count drops. Neither "Okay." nor a description follows.
TEST_F(WearReadyTest, TakingOutADisguisedMonsterRevealsItAndEndsAtOnce) {
  Adventure a = armoury({plain_item("box", CONTAINER, 50, 1, {0, 1, 1, 5}),
                         plain_item("snake", DISGUISED_MONSTER, 2, inside(1), {1, 0, 0, 0})});
  a.monsters = {Monster{.name = "snake", .room = 0, .description = "Coiled."}};
  // Loaded directly because start() takes artifacts only and this adventure needs a monster as
  // well.
  ASSERT_TRUE(load(a));
  EXPECT_EQ(command(REMOVE, "snake", "box"), Next::monsters_turn);
  EXPECT_EQ(row(1), "[Taking it first...]");
  EXPECT_EQ(row(2), "Snake is alive!");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(artifact(2).location(), 0);
  EXPECT_EQ(artifact(1).fields[ArtifactField::CONTAINER_ITEM_COUNT], 0);
  EXPECT_EQ(g().monsters(1).fields[MonsterField::ROOM], 1);
}

// ---- ready ----

TEST_F(WearReadyTest, ReadyACarriedWeapon) {
  start({plain_item("axe", WEAPON, 4, CARRIED, {0, AXE, 1, 6}),
         plain_item("mace", WEAPON, 4, CARRIED, {0, CLUB, 1, 6})});
  // The mace is readied first so that readying the axe has to replace a weapon, going from
  // artifact 2 to 1.
  command(READY, "mace");
  EXPECT_EQ(command(READY, "axe"), Next::monsters_turn);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "Axe readied.");
  // Colour 3 is what command() set before the call, so the message is printed in the colour it
  // finds and not in one of its own.
  EXPECT_EQ(colour(2), 3);
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(ready_weapon(), 1);
  EXPECT_EQ(command(READY, "axe"), Next::monsters_turn) << "the ready one again";
  EXPECT_EQ(row(2), "Axe readied.");
}

TEST_F(WearReadyTest, ReadyAWeaponLyingInTheRoomTakesItFirst) {
  // A magic weapon is accepted like an ordinary one. The empty line before "Spear readied." is
  // printed after a take too, which puts the message on row 4.
  start({plain_item("spear", MAGIC_WEAPON, 6, 1, {0, SPEAR, 1, 8})});
  EXPECT_EQ(command(READY, "spear"), Next::monsters_turn);
  EXPECT_EQ(row(1), "[Taking it first...]");
  EXPECT_EQ(row(2), "Spear taken.");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "Spear readied.");
  EXPECT_EQ(ready_weapon(), 1);
  EXPECT_EQ(g().weight_carried, 6);
}

TEST_F(WearReadyTest, ReadyAWeaponTooHeavyEndsAfterTheTake) {
  start({plain_item("halberd", WEAPON, 101, 1, {0, SPEAR, 2, 8})});
  EXPECT_EQ(command(READY, "halberd"), Next::next_turn);
  EXPECT_EQ(row(2), "Halberd is too heavy.");
  EXPECT_EQ(row(3), "");
  // -1 means no weapon is ready; 0 would not do, as the slots for armour and shield use it in
  // their own way.
  EXPECT_EQ(ready_weapon(), -1);
}

TEST_F(WearReadyTest, ReadyOfSomethingNotAWeaponTakesNothing) {
  // The lamp lies on the floor, so this also shows the order of the steps: the type is checked
  // before the take, and a thing that cannot be readied is not picked up.
  start({plain_item("lamp", LIGHT_SOURCE, 2, 1, {50})});
  EXPECT_EQ(command(READY, "lamp"), Next::next_turn);
  EXPECT_EQ(row(1), "That isn't a weapon.");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(artifact(1).location(), 1);
  EXPECT_EQ(ready_weapon(), -1);
}

// READY hands a wearable over to the wearing path, with the same take first and the same slots.
// Protection 1 makes the buckler a shield, and the ready weapon stays at -1.
TEST_F(WearReadyTest, ReadyOfAWearablePutsItOn) {
  start({wearable("buckler", 1, 1)});
  EXPECT_EQ(command(READY, "buckler"), Next::monsters_turn);
  EXPECT_EQ(row(1), "[Taking it first...]");
  EXPECT_EQ(row(3), "Buckler worn.");
  EXPECT_EQ(g().shield_artifact, 1);
  EXPECT_EQ(armour_value(), 1);
  EXPECT_EQ(ready_weapon(), -1);
}

// READY does not search among worn things, so the mail counts as absent, whereas WEAR does find a
// worn piece and says it is already worn.
TEST_F(WearReadyTest, ReadyOfWornArmourDoesNotFindIt) {
  start({wearable("mail", 5, WORN)});
  EXPECT_EQ(command(READY, "mail"), Next::next_turn);
  EXPECT_EQ(row(1), "You don't have it and it's not here.");
}

TEST_F(WearReadyTest, ReadiedInGreenWhenTheCallerSetIt) {
  start({plain_item("axe", WEAPON, 4, CARRIED, {0, AXE, 1, 6})});
  // ready_artifact() is called without the command step that looks up a phrase, so the caller must
  // have put the artifact's number here first. Going round command() also keeps its colour 3 from
  // replacing the 2 set below.
  g().artifact_index = 1;
  console_set_colour(g(), 2);
  EXPECT_EQ(ready_artifact(g()), Next::monsters_turn);
  EXPECT_EQ(row(2), "Axe readied.");
  EXPECT_EQ(colour(2), 2);
}

}  // namespace
}  // namespace questor::testing
