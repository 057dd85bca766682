// Opening and closing doors and containers (keys, locks, things that must be forced, broken ones)
// and putting things into containers (capacity, weight limit, the carried weight, the light and
// the ready weapon put away).
#include "questor/engine/containers_doors.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "loaded_game.h"
#include "questor/engine/command_table.h"
#include "questor/engine/movement.h"

namespace questor::testing {
namespace {

using enum Command;

// Containers: fields 5 .. 8 are the key, open (1), item count and item capacity.
Artifact container(std::string name, int16_t weight, int16_t location, int16_t key, int16_t open,
                   int16_t count = 0, int16_t capacity = 5) {
  return plain_item(std::move(name), CONTAINER, weight, location, {key, open, count, capacity});
}

// Doors: fields 5 .. 8 are the room behind, the key, closed (1) and hidden.
Artifact door(std::string name, int16_t location, int16_t key, int16_t closed, int16_t hidden = 0) {
  return plain_item(std::move(name), DOOR, FIXED, location, {2, key, closed, hidden});
}

// A lit hall with a door north into a vault, and a strong character with no weapons.
Adventure hall_adventure(std::vector<Artifact> artifacts) {
  Adventure a;
  a.title = "Strongroom";
  a.rooms = {Room{"Hall", exits_of({.north = through_door(1)}), 1, "Bare stone."},
             Room{"Vault", exits_of({.south = 1}), 1, "Shelves of ledgers."}};
  a.artifacts = std::move(artifacts);
  Character hero = default_character();
  hero.hardiness = 100;
  hero.weapons = {};
  a.character = hero;
  return a;
}

// What the player carries before each command, whatever the adventure's own artifacts weigh.
constexpr float CARRIED_BEFORE = 12;

struct CommandCase {
  std::string label;
  std::vector<Artifact> artifacts;
  Command command;
  std::string object, indirect;
  std::vector<std::string> rows;  // the screen from row 1 on
  Next next;
  std::function<void(Game&)> check = nullptr;
  int green_row = 0;                           // a row printed in green
  std::function<void(Game&)> setup = nullptr;  // after loading, before the command
  friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.label; }
};

class ContainersDoorsTest : public LoadedGame, public ::testing::WithParamInterface<CommandCase> {
 protected:
  Game& g() { return *game; }
  std::string row(int r) { return g().console.snapshot().row_text(r); }
  ArtifactRecord& artifact(int n) { return g().artifacts(n); }

  Next run(const CommandCase& c) {
    EXPECT_TRUE(load(hall_adventure(c.artifacts)));
    g().output_lines = 1;
    g().weight_carried = CARRIED_BEFORE;
    if (c.setup) c.setup(g());
    g().command_number = number_of(c.command);
    g().object_phrase = c.object;
    g().indirect_phrase = c.indirect;
    return command_entry(c.command).handler(g());
  }
};

TEST_P(ContainersDoorsTest, ShowsAndChanges) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(run(c), c.next);
  for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(row(static_cast<int>(r) + 1), c.rows[r]) << r + 1;
  // Nothing is printed below what the case expects, but for the line end that follows it.
  EXPECT_EQ(row(static_cast<int>(c.rows.size()) + 1), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), static_cast<int>(c.rows.size()) + 1);
  if (c.green_row) {
    EXPECT_EQ(g().console.snapshot().cell(c.green_row, 1).colour, 2);
  }
  if (c.check) c.check(g());
}

// Artifact numbers as the adventures below lay them out.
constexpr int FIRST = 1, SECOND = 2;

Int16 field(Game& g, int artifact, int f) {
  return g.artifacts(artifact).fields[f];
}

// ---- open ----

INSTANTIATE_TEST_SUITE_P(
    Open, ContainersDoorsTest,
    ::testing::Values(
        CommandCase{"chest_shows_its_contents",
                    {container("chest", 20, 1, 0, 0, 1), plain_item("gem", ORDINARY, 1, inside(1)),
                     plain_item("coin", ORDINARY, 1, inside(1))},
                    OPEN,
                    "chest",
                    "",
                    {"Chest opened.", "", "(This contains:)", " --- Gem", " --- Coin"},
                    Next::monsters_turn,
                    [](Game& g) {
                      EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1);
                      EXPECT_EQ(g.artifacts(SECOND).location(), inside(1)) << "the contents stay inside";
                    }},
        CommandCase{"empty_chest",
                    {container("chest", 20, 1, 0, 0)},
                    OPEN,
                    "chest",
                    "",
                    {"Chest opened.", "", "(This contains:)", " --- (Nothing)"},
                    Next::monsters_turn},
        CommandCase{"closed_value_below_the_artifact_count_opens",
                    {container("chest", 20, 1, 0, 2), plain_item("gem", ORDINARY, 1, 2),
                     plain_item("rag", ORDINARY, 1, 2)},
                    OPEN,
                    "chest",
                    "",
                    {"Chest opened.", "", "(This contains:)", " --- (Nothing)"},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1); }},
        CommandCase{"key_carried",
                    {container("chest", 20, 1, 2, 0), plain_item("brass key", ORDINARY, 1, CARRIED)},
                    OPEN,
                    "chest",
                    "",
                    {"You open it with the brass key.", "", "(This contains:)", " --- (Nothing)"},
                    Next::monsters_turn,
                    [](Game& g) {
                      EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1);
                      EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_KEY), 0) << "no key needed any more";
                      EXPECT_EQ(g.artifacts(SECOND).location(), CARRIED);
                    },
                    1},
        CommandCase{"key_in_the_room_stays_there",
                    {container("chest", 20, 1, 2, 0), plain_item("brass key", ORDINARY, 1, 1)},
                    OPEN,
                    "chest",
                    "",
                    {"You open it with the brass key.", "", "(This contains:)", " --- (Nothing)"},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(g.artifacts(SECOND).location(), 1); },
                    1},
        CommandCase{"key_worn",
                    {container("chest", 20, 1, 2, 0), plain_item("key ring", WEARABLE, 1, WORN)},
                    OPEN,
                    "chest",
                    "",
                    {"You open it with the key ring.", "", "(This contains:)", " --- (Nothing)"},
                    Next::monsters_turn},
        CommandCase{"key_elsewhere",
                    {container("chest", 20, 1, 2, 0), plain_item("brass key", ORDINARY, 1, 2)},
                    OPEN,
                    "chest",
                    "",
                    {"It's locked.", ""},
                    Next::monsters_turn,
                    [](Game& g) {
                      EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 0);
                      EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_KEY), 2);
                    }},
        CommandCase{"will_not_open",
                    {container("chest", 20, 1, -1, 0)},
                    OPEN,
                    "chest",
                    "",
                    {"It won't open.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 0); }},
        CommandCase{"must_be_forced",
                    {container("chest", 20, 1, 0, 2)},
                    OPEN,
                    "chest",
                    "",
                    {"You'll have to force it open.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 2); }},
        CommandCase{"a_strength_must_be_forced",
                    {container("chest", 20, 1, 0, 1500)},
                    OPEN,
                    "chest",
                    "",
                    {"You'll have to force it open.", ""},
                    Next::monsters_turn},
        CommandCase{"a_key_opens_what_must_be_forced",
                    {container("chest", 20, 1, 2, 50), plain_item("brass key", ORDINARY, 1, CARRIED)},
                    OPEN,
                    "chest",
                    "",
                    {"You open it with the brass key.", "", "(This contains:)", " --- (Nothing)"},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1); }},
        // A key field that names no adventure artifact (here a weapon slot) counts as no key.
        CommandCase{"a_key_beyond_the_adventure_counts_as_none",
                    {container("chest", 20, 1, 2, 0)},
                    OPEN,
                    "chest",
                    "",
                    {"Chest opened.", "", "(This contains:)", " --- (Nothing)"},
                    Next::monsters_turn},
        CommandCase{"already_open",
                    {container("chest", 20, 1, 0, 1)},
                    OPEN,
                    "chest",
                    "",
                    {"It's already open.", ""},
                    Next::monsters_turn},
        CommandCase{"broken",
                    {container("chest", 20, 1, -2, 0)},
                    OPEN,
                    "chest",
                    "",
                    {"It's already open.", ""},
                    Next::monsters_turn},
        CommandCase{"door",
                    {door("oak door", 1, 0, 1)},
                    OPEN,
                    "oak door",
                    "",
                    {"Oak door opened.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 0); }},
        CommandCase{"door_with_its_key",
                    {door("oak door", 1, 2, 1), plain_item("iron key", ORDINARY, 1, CARRIED)},
                    OPEN,
                    "door",
                    "",
                    {"You open it with the iron key.", ""},
                    Next::monsters_turn,
                    [](Game& g) {
                      EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 0);
                      EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_KEY), 0);
                    },
                    1},
        CommandCase{"door_key_elsewhere",
                    {door("oak door", 1, 2, 1), plain_item("iron key", ORDINARY, 1, 2)},
                    OPEN,
                    "door",
                    "",
                    {"It's locked.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 1); }},
        CommandCase{"door_already_open",
                    {door("oak door", 1, 0, 0)},
                    OPEN,
                    "door",
                    "",
                    {"It's already open.", ""},
                    Next::monsters_turn},
        // Trying a hidden door finds it out, even when it stays locked.
        CommandCase{"hidden_door_is_found_out",
                    {door("panel", 1, 2, 1, 1), plain_item("iron key", ORDINARY, 1, 2)},
                    OPEN,
                    "panel",
                    "",
                    {"It's locked.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_HIDDEN), 0); }},
        CommandCase{"bottle",
                    {plain_item("bottle", DRINKABLE, 1, CARRIED, {5, 3, 0, 0})},
                    OPEN,
                    "bottle",
                    "",
                    {"Bottle opened.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONSUMABLE_OPEN), 1); }},
        CommandCase{"bottle_already_open",
                    {plain_item("bottle", DRINKABLE, 1, CARRIED, {5, 3, 1, 0})},
                    OPEN,
                    "bottle",
                    "",
                    {"It's already open.", ""},
                    Next::monsters_turn},
        // Field 6 of a book is its effect count, read as a key field: -2 counts as broken.
        CommandCase{"book_with_its_count_at_minus_two",
                    {plain_item("book", READABLE, 1, CARRIED, {1, -2, 0, 0})},
                    OPEN,
                    "book",
                    "",
                    {"It's already open.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::READABLE_OPEN), 0); }},
        CommandCase{"lamp",
                    {plain_item("lamp", LIGHT_SOURCE, 1, 1, {50, 0, 0, 0})},
                    OPEN,
                    "lamp",
                    "",
                    {"You can't open lamp.", ""},
                    Next::next_turn},
        CommandCase{"bound_monster",
                    {plain_item("prisoner", BOUND_MONSTER, 50, 1)},
                    OPEN,
                    "prisoner",
                    "",
                    {"You can't open prisoner.", ""},
                    Next::next_turn},
        CommandCase{"not_here",
                    {container("chest", 20, 2, 0, 0)},
                    OPEN,
                    "chest",
                    "",
                    {"You don't have it and it's not here.", ""},
                    Next::next_turn}),
    [](const auto& info) { return info.param.label; });

// ---- close ----

INSTANTIATE_TEST_SUITE_P(
    Close, ContainersDoorsTest,
    ::testing::Values(
        CommandCase{"open_chest",
                    {container("chest", 20, 1, 0, 1)},
                    CLOSE,
                    "chest",
                    "",
                    {"Chest closed.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 0); }},
        CommandCase{"closed_chest",
                    {container("chest", 20, 1, 0, 0)},
                    CLOSE,
                    "chest",
                    "",
                    {"It's not open.", ""},
                    Next::next_turn},
        CommandCase{"chest_that_must_be_forced",
                    {container("chest", 20, 1, 0, 50)},
                    CLOSE,
                    "chest",
                    "",
                    {"It's not open.", ""},
                    Next::next_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 50); }},
        CommandCase{"open_door",
                    {door("oak door", 1, 0, 0)},
                    CLOSE,
                    "door",
                    "",
                    {"Oak door closed.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 1); }},
        CommandCase{"closed_door",
                    {door("oak door", 1, 0, 1)},
                    CLOSE,
                    "door",
                    "",
                    {"It's not open.", ""},
                    Next::next_turn},
        CommandCase{"hidden_door",
                    {door("panel", 1, 0, 0, 1)},
                    CLOSE,
                    "panel",
                    "",
                    {"I don't follow you.", ""},
                    Next::next_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 0); }},
        CommandCase{"bottle",
                    {plain_item("bottle", DRINKABLE, 1, CARRIED, {5, 3, 1, 0})},
                    CLOSE,
                    "bottle",
                    "",
                    {"You don't need to.", ""},
                    Next::next_turn},
        CommandCase{"will_not_open",
                    {container("chest", 20, 1, -1, 1)},
                    CLOSE,
                    "chest",
                    "",
                    {"You don't need to.", ""},
                    Next::next_turn},
        CommandCase{"lamp",
                    {plain_item("lamp", LIGHT_SOURCE, 1, 1, {50, 0, 0, 0})},
                    CLOSE,
                    "lamp",
                    "",
                    {"You can't close it.", ""},
                    Next::next_turn},
        CommandCase{"broken_chest",
                    {container("chest", 20, 1, -2, 1)},
                    CLOSE,
                    "chest",
                    "",
                    {"", "You broke it!", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1); },
                    2},
        // Closing does not bring a hidden thing to light.
        CommandCase{"embedded_unseen_chest",
                    {container("chest", 20, embedded_in(1), 0, 1)},
                    CLOSE,
                    "chest",
                    "",
                    {"Chest closed.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(g.artifacts(FIRST).location(), embedded_in(1)); }}),
    [](const auto& info) { return info.param.label; });

// ---- put ----

// Item 1 is the gem (weight 2), 2 the box (weight 10 = what it holds, open, room for 3).
std::vector<Artifact> gem_and_box(int16_t gem_location, int16_t box_location, int16_t open = 1,
                                  int16_t count = 0, int16_t capacity = 3, int16_t box_weight = 10) {
  return {plain_item("gem", ORDINARY, 2, gem_location),
          container("box", box_weight, box_location, 0, open, count, capacity)};
}

std::function<void(Game&)> put_inside(float weight_after) {
  return [weight_after](Game& g) {
    EXPECT_EQ(g.artifacts(FIRST).location(), inside(2));
    EXPECT_EQ(field(g, SECOND, ArtifactField::CONTAINER_ITEM_COUNT), 1);
    EXPECT_EQ(g.weight_carried, weight_after);
    EXPECT_EQ(g.artifact_index, FIRST);
  };
}

std::function<void(Game&)> still_carried() {
  return [](Game& g) {
    EXPECT_EQ(g.artifacts(FIRST).location(), CARRIED);
    EXPECT_EQ(field(g, SECOND, ArtifactField::CONTAINER_ITEM_COUNT), 0);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Put, ContainersDoorsTest,
    ::testing::Values(
        CommandCase{"into_a_carried_box_keeps_the_weight",
                    gem_and_box(CARRIED, CARRIED),
                    PUT,
                    "gem",
                    "box",
                    {"Done.", ""},
                    Next::monsters_turn,
                    put_inside(CARRIED_BEFORE)},
        CommandCase{"into_a_box_on_the_floor_drops_the_weight",
                    gem_and_box(CARRIED, 1),
                    PUT,
                    "gem",
                    "box",
                    {"Done.", ""},
                    Next::monsters_turn,
                    put_inside(CARRIED_BEFORE - 2)},
        CommandCase{"taken_first",
                    gem_and_box(1, 1),
                    PUT,
                    "gem",
                    "box",
                    {"[Taking it first...]", "Gem taken.", "Done.", ""},
                    Next::monsters_turn,
                    put_inside(CARRIED_BEFORE)},
        CommandCase{"taken_first_into_a_closed_box",
                    gem_and_box(1, 1, 0),
                    PUT,
                    "gem",
                    "box",
                    {"[Taking it first...]", "Gem taken.", "You must first open it.", ""},
                    Next::next_turn,
                    [](Game& g) {
                      EXPECT_EQ(g.artifacts(FIRST).location(), CARRIED);
                      EXPECT_EQ(g.weight_carried, CARRIED_BEFORE + 2);
                    }},
        CommandCase{"a_box_that_must_be_forced_is_not_closed",
                    gem_and_box(CARRIED, CARRIED, 50),
                    PUT,
                    "gem",
                    "box",
                    {"Done.", ""},
                    Next::monsters_turn,
                    put_inside(CARRIED_BEFORE)},
        CommandCase{"full",
                    gem_and_box(CARRIED, CARRIED, 1, 3, 3),
                    PUT,
                    "gem",
                    "box",
                    {"It's full.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(g.artifacts(FIRST).location(), CARRIED); }},
        CommandCase{"full_and_too_heavy",
                    gem_and_box(CARRIED, CARRIED, 1, 3, 3, 1),
                    PUT,
                    "gem",
                    "box",
                    {"It's full.", ""},
                    Next::monsters_turn},
        CommandCase{"too_heavy",
                    gem_and_box(CARRIED, CARRIED, 1, 0, 3, 1),
                    PUT,
                    "gem",
                    "box",
                    {"It won't fit.", ""},
                    Next::monsters_turn,
                    still_carried()},
        CommandCase{"the_contents_count_against_the_weight",
                    {plain_item("gem", ORDINARY, 2, CARRIED), container("box", 10, CARRIED, 0, 1, 1, 3),
                     plain_item("brick", ORDINARY, 9, inside(2))},
                    PUT,
                    "gem",
                    "box",
                    {"It won't fit.", ""},
                    Next::monsters_turn},
        CommandCase{
            "an_exact_fit_goes_in",
            {plain_item("gem", ORDINARY, 2, CARRIED), container("box", 10, CARRIED, 0, 1, 0, 3),
             plain_item("brick", ORDINARY, 8, inside(2)), plain_item("nail", ORDINARY, FIXED, inside(2))},
            PUT,
            "gem",
            "box",
            {"Done.", ""},
            Next::monsters_turn,
            put_inside(CARRIED_BEFORE)},
        CommandCase{"a_fixed_box_holds_200",
                    {plain_item("ingot", ORDINARY, 150, CARRIED), container("bin", FIXED, 1, 0, 1, 0, 3),
                     plain_item("sand", ORDINARY, 50, inside(2))},
                    PUT,
                    "ingot",
                    "bin",
                    {"Done.", ""},
                    Next::monsters_turn},
        CommandCase{"a_fixed_box_holds_no_more_than_200",
                    {plain_item("ingot", ORDINARY, 151, CARRIED), container("bin", FIXED, 1, 0, 1, 0, 3),
                     plain_item("sand", ORDINARY, 50, inside(2))},
                    PUT,
                    "ingot",
                    "bin",
                    {"It won't fit.", ""},
                    Next::monsters_turn},
        CommandCase{"no_room_for_anything",
                    gem_and_box(CARRIED, CARRIED, 1, 0, 0),
                    PUT,
                    "gem",
                    "box",
                    {"You don't need to.", ""},
                    Next::next_turn,
                    still_carried()},
        CommandCase{"not_a_container",
                    {plain_item("gem", ORDINARY, 2, CARRIED), plain_item("rock", ORDINARY, 10, 1)},
                    PUT,
                    "gem",
                    "rock",
                    {"I don't follow you.", ""},
                    Next::next_turn},
        CommandCase{"a_box_into_itself",
                    gem_and_box(CARRIED, CARRIED),
                    PUT,
                    "box",
                    "box",
                    {"I don't follow you.", ""},
                    Next::next_turn,
                    [](Game& g) { EXPECT_EQ(g.artifacts(SECOND).location(), CARRIED); }},
        CommandCase{"a_box_from_the_floor_into_itself_is_taken_first",
                    gem_and_box(CARRIED, 1),
                    PUT,
                    "box",
                    "box",
                    {"[Taking it first...]", "Box taken.", "I don't follow you.", ""},
                    Next::next_turn,
                    [](Game& g) { EXPECT_EQ(g.artifacts(SECOND).location(), CARRIED); }},
        CommandCase{"into_a_broken_box",
                    {plain_item("gem", ORDINARY, 2, CARRIED), container("box", 10, 1, -2, 1)},
                    PUT,
                    "gem",
                    "box",
                    {"", "You broke it!", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(g.artifacts(FIRST).location(), CARRIED); },
                    2},
        CommandCase{"the_container_is_not_here",
                    gem_and_box(CARRIED, 2),
                    PUT,
                    "gem",
                    "box",
                    {"You don't have it and it's not here.", ""},
                    Next::next_turn,
                    still_carried()},
        CommandCase{"the_item_is_not_here",
                    gem_and_box(2, CARRIED),
                    PUT,
                    "gem",
                    "box",
                    {"You don't have it and it's not here.", ""},
                    Next::next_turn},
        CommandCase{"too_heavy_to_take_first",
                    {plain_item("anvil", ORDINARY, 2000, 1), container("box", 10, CARRIED, 0, 1)},
                    PUT,
                    "anvil",
                    "box",
                    {"[Taking it first...]", "Don't be absurd.", ""},
                    Next::next_turn},
        CommandCase{"the_burning_lamp_goes_out",
                    {plain_item("lamp", LIGHT_SOURCE, 2, CARRIED, {50, 0, 0, 0}),
                     container("box", 10, CARRIED, 0, 1)},
                    PUT,
                    "lamp",
                    "box",
                    {"The lamp goes out.", "", "Done.", ""},
                    Next::monsters_turn,
                    [](Game& g) {
                      EXPECT_EQ(g.light_source, 0);
                      EXPECT_EQ(g.room_lit, 1) << "the hall has light of its own";
                    },
                    0,
                    [](Game& g) {
                      g.light_source = 1;
                      g.room_lit = 1;
                    }},
        CommandCase{"the_ready_weapon_is_put_away",
                    {plain_item("dagger", WEAPON, 2, CARRIED, {0, SWORD, 1, 4}),
                     container("sack", 10, CARRIED, 0, 1)},
                    PUT,
                    "dagger",
                    "sack",
                    {"Done.", ""},
                    Next::monsters_turn,
                    [](Game& g) { EXPECT_EQ(g.monsters(0).fields[MonsterField::WEAPON], -1); },
                    0,
                    [](Game& g) { g.monsters(0).fields[MonsterField::WEAPON] = 1; }}),
    [](const auto& info) { return info.param.label; });

class ContainerCommandTest : public LoadedGame {
 protected:
  Game& g() { return *game; }
  std::string row(int r) { return g().console.snapshot().row_text(r); }
};

TEST_F(ContainerCommandTest, TheLampAndTheWeaponAreOnlyTouchedWhenTheyAreTheItem) {
  ASSERT_TRUE(
      load(hall_adventure({plain_item("lamp", LIGHT_SOURCE, 2, CARRIED, {50, 0, 0, 0}),
                           plain_item("dagger", WEAPON, 2, CARRIED, {0, SWORD, 1, 4}),
                           plain_item("gem", ORDINARY, 1, CARRIED), container("box", 10, CARRIED, 0, 1)})));
  g().light_source = 1;
  g().room_lit = 1;
  g().monsters(0).fields[MonsterField::WEAPON] = 2;
  g().command_number = number_of(PUT);
  g().object_phrase = "gem";
  g().indirect_phrase = "box";
  EXPECT_EQ(verb_put(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Done.");
  EXPECT_EQ(g().light_source, 1);
  EXPECT_EQ(g().monsters(0).fields[MonsterField::WEAPON], 2);
}

TEST_F(ContainerCommandTest, PutAsksForTheContainerWhenNoneIsNamed) {
  ASSERT_TRUE(load(hall_adventure(gem_and_box(CARRIED, CARRIED))));
  keys.type("box\n");
  g().output_lines = 1;
  g().command_number = number_of(PUT);
  g().object_phrase = "gem";
  EXPECT_EQ(verb_put(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Put it in what?box");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Done.");
  EXPECT_EQ(g().artifacts(FIRST).location(), inside(2));
}

TEST_F(ContainerCommandTest, PutOfAmbiguousItemsOnlyAsks) {
  ASSERT_TRUE(load(
      hall_adventure({plain_item("red gem", ORDINARY, 1, CARRIED),
                      plain_item("blue gem", ORDINARY, 1, CARRIED), container("box", 10, CARRIED, 0, 1)})));
  g().command_number = number_of(PUT);
  g().object_phrase = "gem";
  g().indirect_phrase = "box";
  EXPECT_EQ(verb_put(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Do you mean \"red gem\" or \"blue gem\"?");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 4);
}

TEST_F(ContainerCommandTest, ADoorOpenedWithItsKeyLetsThePlayerThroughAndClosedBlocksAgain) {
  ASSERT_TRUE(
      load(hall_adventure({door("oak door", 1, 2, 1), plain_item("iron key", ORDINARY, 1, CARRIED)})));
  g().command_number = number_of(OPEN);
  g().object_phrase = "door";
  EXPECT_EQ(verb_open(g()), Next::monsters_turn);
  g().artifact_index = 1;
  resolve_door(g());
  EXPECT_EQ(g().door_destination, 2);
  g().command_number = number_of(CLOSE);
  g().object_phrase = "door";
  EXPECT_EQ(verb_close(g()), Next::monsters_turn);
  EXPECT_EQ(g().artifacts(FIRST).fields[ArtifactField::DOOR_CLOSED], 1);
  g().artifact_index = 1;
  resolve_door(g());
  EXPECT_EQ(g().door_destination, 0);
  // The lock is gone for good: the door opens again without the key.
  g().artifacts(2).location() = 2;
  g().command_number = number_of(OPEN);
  g().object_phrase = "door";
  console_clear(g());
  EXPECT_EQ(verb_open(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Oak door opened.");
}

// A door already seen stays embedded when named, until opening it brings it into the room.
TEST_F(ContainerCommandTest, OpeningASeenEmbeddedDoorBringsItIntoTheRoom) {
  ASSERT_TRUE(load(hall_adventure({door("panel", embedded_in(1), -1, 1, 1)})));
  g().artifacts(FIRST).fields[ArtifactField::SEEN] = 1;
  g().command_number = number_of(OPEN);
  g().object_phrase = "panel";
  EXPECT_EQ(verb_open(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "It won't open.");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(g().artifacts(FIRST).location(), 1);
  EXPECT_EQ(g().artifacts(FIRST).fields[ArtifactField::DOOR_HIDDEN], 0);
}

TEST_F(ContainerCommandTest, OpeningADisguisedMonsterRevealsIt) {
  Adventure a = hall_adventure({plain_item("rug", DISGUISED_MONSTER, 5, 1, {1, 0, 0, 0})});
  a.monsters = {Monster{.name = "mimic", .room = 0, .description = "All teeth."}};
  ASSERT_TRUE(load(a));
  g().command_number = number_of(OPEN);
  g().object_phrase = "rug";
  EXPECT_EQ(verb_open(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Rug is alive!");
  EXPECT_EQ(g().artifacts(FIRST).location(), 0);
  EXPECT_EQ(g().monsters(1).fields[MonsterField::ROOM], 1);
}

}  // namespace
}  // namespace questor::testing
