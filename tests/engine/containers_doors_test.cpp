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
  // The four braced values fill fields 5 to 8 in order. A key of 0 means none, a positive key is
  // the number of the artifact that opens the container, -1 makes it refuse to open and -2 marks
  // it broken. The open field is 0 for closed and 1 for open. A higher value has to be forced,
  // unless it is below the number of artifacts: 2 must be forced when the chest is the only
  // artifact but opens plainly among three. The count is stored as given and not worked out from
  // what lies inside.
  return plain_item(std::move(name), CONTAINER, weight, location, {key, open, count, capacity});
}

// Doors: fields 5 .. 8 are the room behind, the key, closed (1) and hidden.
Artifact door(std::string name, int16_t location, int16_t key, int16_t closed, int16_t hidden = 0) {
  // The room behind is fixed at 2, the vault of hall_adventure. The third value runs the opposite
  // way to a container's: 1 is closed and 0 is open. The key sits in field 6 here but in field 5
  // of a container, so the two helpers' field lists can't be swapped.
  return plain_item(std::move(name), DOOR, FIXED, location, {2, key, closed, hidden});
}

// A lit hall with a door north into a vault, and a strong character with no weapons.
Adventure hall_adventure(std::vector<Artifact> artifacts) {
  // Artifacts are numbered from 1 in the order of the vector, and those numbers are what key
  // fields, inside() and the exit north refer to. Adding an artifact at the front of a case
  // therefore shifts each number used in it.
  Adventure a;
  a.title = "Strongroom";
  // Rooms are numbered from 1 as well, so a location of 1 is the hall where the player stands and
  // 2 is the vault, out of reach. The way north goes through artifact 1, so a test that means to
  // walk through a door has to list that door first.
  a.rooms = {Room{"Hall", exits_of({.north = through_door(1)}), 1, "Bare stone."},
             Room{"Vault", exits_of({.south = 1}), 1, "Shelves of ledgers."}};
  a.artifacts = std::move(artifacts);
  Character hero = default_character();
  // High enough that the gem, or the box with the gem already carried, can be picked up when PUT
  // takes a thing first. The anvil of weight 2000 is still refused.
  hero.hardiness = 100;
  // With no weapons brought along, the dagger in a test is a plain artifact of the adventure with
  // a known number. The weapon slots still follow the adventure's artifacts: in the case with a
  // single chest, key number 2 lands on such a slot and counts as no key.
  hero.weapons = {};
  a.character = hero;
  return a;
}

// What the player carries before each command, whatever the adventure's own artifacts weigh.
constexpr float CARRIED_BEFORE = 12;

// One command typed in a fresh game, with the screen and state it must leave. The cases use
// designated initializers, which C++ requires in declaration order, so moving a member here breaks
// them: setup, for instance, has to be written after check and green_row.
struct CommandCase {
  // Also becomes the test's name, so it may hold only letters, digits and underscores and must be
  // unique within its suite. The same label in two suites, such as "bottle" under Open and Close,
  // is fine because the suite prefix tells them apart.
  std::string label;
  std::vector<Artifact> artifacts;
  Command command;
  // The phrases as the player would type them. Part of a name is enough, as "door" finds the "oak
  // door".
  std::string object, indirect;
  // The length counts too, because the test expects the cursor on the row just after the last one
  // listed. A closing "" therefore stands for a blank line that really was printed, and leaving it
  // out makes the case fail.
  std::vector<std::string> rows;  // the screen from row 1 on
  // A try can use up the turn without succeeding: "It's locked." gives monsters_turn, while "You
  // can't open lamp." gives next_turn. The verbs differ as well, since opening an open chest gives
  // monsters_turn but closing a closed one gives next_turn.
  Next next;
  // Runs last, after the screen has been compared, for state that the text doesn't show. Cases
  // without one are judged by the screen and the result alone.
  std::function<void(Game&)> check = nullptr;
  // 0 skips the colour check. It does not claim that no row is green.
  int green_row = 0;                           // a row printed in green
  std::function<void(Game&)> setup = nullptr;  // after loading, before the command
  // GoogleTest finds this by argument-dependent lookup and prints the label when a case fails.
  // Without it the parameter would be dumped as raw bytes.
  friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.label; }
};

// LoadedGame already brings in the GoogleTest base class, so only the parameter interface is
// added. Deriving from TestWithParam instead would bring in that base a second time.
class ContainersDoorsTest : public LoadedGame, public ::testing::WithParamInterface<CommandCase> {
 protected:
  // Builds the game, puts the command into it and returns the handler's result. The handler is
  // given nothing but the game, so the verb and both phrases have to be stored there before the
  // call.
  Next run(const CommandCase& c) {
    // An ASSERT can't be used in a function that returns a value, so after a failed load the test
    // goes on and may report further failures. Look at the load failure first.
    EXPECT_TRUE(load(hall_adventure(c.artifacts)));
    g().output_lines = 1;
    // Set after loading so that a total made while loading can't replace it. The expected weights
    // in the PUT cases are all counted from this figure: dropping the gem of weight 2 into a box
    // on the floor must leave 12 - 2 = 10.
    g().weight_carried = CARRIED_BEFORE;
    // Comes after the fixed values, so a case can override them, and before the command, which has
    // to see the result. An empty std::function tests false, and calling one would throw.
    if (c.setup) c.setup(g());
    g().command_number = number_of(c.command);
    g().object_phrase = c.object;
    g().indirect_phrase = c.indirect;
    // Looked up in the command table instead of calling the verb directly, so a wrong entry for
    // OPEN, CLOSE or PUT fails here too.
    return command_entry(c.command).handler(g());
  }
};

// The command runs once, then the result, the screen, the colour and the state are compared in
// that order. These are all EXPECT checks, so one failing case reports everything that differs.
TEST_P(ContainersDoorsTest, ShowsAndChanges) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(run(c), c.next);
  // r counts from 0 and screen rows from 1, hence the + 1. The number added to the failure message
  // is the screen row.
  for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(row(static_cast<int>(r) + 1), c.rows[r]) << r + 1;
  // Nothing is printed below what the case expects, but for the line end that follows it.
  EXPECT_EQ(row(static_cast<int>(c.rows.size()) + 1), "");
  // An unwanted blank line can't be seen by comparing text, since a printed empty row and an
  // untouched one both read as "". The cursor gives it away: after the two rows "It's locked." and
  // "" it must stand on row 3.
  EXPECT_EQ(g().console.snapshot().cursor_row(), static_cast<int>(c.rows.size()) + 1);
  if (c.green_row) {
    // Colour 2 is green. Only the first cell of the row is looked at, so the row has to start with
    // visible text. That is why the broken chest names row 2: its row 1 is blank and "You broke
    // it!" comes below.
    EXPECT_EQ(g().console.snapshot().cell(c.green_row, 1).colour, 2);
  }
  if (c.check) c.check(g());
}

// Artifact numbers as the adventures below lay them out.
constexpr int FIRST = 1, SECOND = 2;

// Returns a copy, which is enough for the checks. To change a field, a test has to write to
// g.artifacts(n).fields itself.
Int16 field(Game& g, int artifact, int f) {
  return g.artifacts(artifact).fields[f];
}

// ---- open ----

INSTANTIATE_TEST_SUITE_P(
    Open, ContainersDoorsTest,
    ::testing::Values(
        CommandCase{
            .label = "chest_shows_its_contents",
            .artifacts = {container("chest", 20, 1, 0, 0, 1), plain_item("gem", ORDINARY, 1, inside(1)),
                          plain_item("coin", ORDINARY, 1, inside(1))},
            .command = OPEN,
            .object = "chest",
            .indirect = "",
            .rows = {"Chest opened.", "", "(This contains:)", " --- Gem", " --- Coin"},
            .next = Next::monsters_turn,
            .check =
                [](Game& g) {
                  // The count field was given as 1 although two things lie in the chest, and both
                  // are listed. The listing therefore goes by where the artifacts are and not by
                  // the count.
                  EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1);
                  EXPECT_EQ(g.artifacts(SECOND).location(), inside(1)) << "the contents stay inside";
                }},
        CommandCase{.label = "empty_chest",
                    .artifacts = {container("chest", 20, 1, 0, 0)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"Chest opened.", "", "(This contains:)", " --- (Nothing)"},
                    .next = Next::monsters_turn},
        CommandCase{.label = "closed_value_below_the_artifact_count_opens",
                    .artifacts = {container("chest", 20, 1, 0, 2), plain_item("gem", ORDINARY, 1, 2),
                                  plain_item("rag", ORDINARY, 1, 2)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"Chest opened.", "", "(This contains:)", " --- (Nothing)"},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1); }},
        CommandCase{
            .label = "key_carried",
            .artifacts = {container("chest", 20, 1, 2, 0), plain_item("brass key", ORDINARY, 1, CARRIED)},
            .command = OPEN,
            .object = "chest",
            .indirect = "",
            .rows = {"You open it with the brass key.", "", "(This contains:)", " --- (Nothing)"},
            .next = Next::monsters_turn,
            .check =
                [](Game& g) {
                  // The open field becomes 1 just as for a chest without a lock. What the key
                  // changes is the message, which names the key and is printed in green.
                  EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1);
                  EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_KEY), 0) << "no key needed any more";
                  // The key is not used up or moved. It works from the hand, when worn or lying in
                  // the room, and in the next case it stays on the floor without being taken.
                  EXPECT_EQ(g.artifacts(SECOND).location(), CARRIED);
                },
            .green_row = 1},
        CommandCase{.label = "key_in_the_room_stays_there",
                    .artifacts = {container("chest", 20, 1, 2, 0), plain_item("brass key", ORDINARY, 1, 1)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"You open it with the brass key.", "", "(This contains:)", " --- (Nothing)"},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(g.artifacts(SECOND).location(), 1); },
                    .green_row = 1},
        CommandCase{.label = "key_worn",
                    .artifacts = {container("chest", 20, 1, 2, 0), plain_item("key ring", WEARABLE, 1, WORN)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"You open it with the key ring.", "", "(This contains:)", " --- (Nothing)"},
                    .next = Next::monsters_turn},
        CommandCase{.label = "key_elsewhere",
                    .artifacts = {container("chest", 20, 1, 2, 0), plain_item("brass key", ORDINARY, 1, 2)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"It's locked.", ""},
                    .next = Next::monsters_turn,
                    .check =
                        [](Game& g) {
                          // The attempt uses the turn but leaves the chest closed.
                          EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 0);
                          // The number of the key has to survive a failed try, or the next OPEN
                          // would treat the chest as having no lock.
                          EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_KEY), 2);
                        }},
        CommandCase{.label = "will_not_open",
                    .artifacts = {container("chest", 20, 1, -1, 0)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"It won't open.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 0); }},
        CommandCase{.label = "must_be_forced",
                    .artifacts = {container("chest", 20, 1, 0, 2)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"You'll have to force it open.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 2); }},
        CommandCase{.label = "a_strength_must_be_forced",
                    .artifacts = {container("chest", 20, 1, 0, 1500)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"You'll have to force it open.", ""},
                    .next = Next::monsters_turn},
        CommandCase{
            .label = "a_key_opens_what_must_be_forced",
            .artifacts = {container("chest", 20, 1, 2, 50), plain_item("brass key", ORDINARY, 1, CARRIED)},
            .command = OPEN,
            .object = "chest",
            .indirect = "",
            .rows = {"You open it with the brass key.", "", "(This contains:)", " --- (Nothing)"},
            .next = Next::monsters_turn,
            .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1); }},
        // A key field that names no adventure artifact (here a weapon slot) counts as no key.
        CommandCase{.label = "a_key_beyond_the_adventure_counts_as_none",
                    .artifacts = {container("chest", 20, 1, 2, 0)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"Chest opened.", "", "(This contains:)", " --- (Nothing)"},
                    .next = Next::monsters_turn},
        CommandCase{.label = "already_open",
                    .artifacts = {container("chest", 20, 1, 0, 1)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"It's already open.", ""},
                    .next = Next::monsters_turn},
        CommandCase{.label = "broken",
                    .artifacts = {container("chest", 20, 1, -2, 0)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"It's already open.", ""},
                    .next = Next::monsters_turn},
        CommandCase{.label = "door",
                    .artifacts = {door("oak door", 1, 0, 1)},
                    .command = OPEN,
                    .object = "oak door",
                    .indirect = "",
                    .rows = {"Oak door opened.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 0); }},
        CommandCase{.label = "door_with_its_key",
                    .artifacts = {door("oak door", 1, 2, 1), plain_item("iron key", ORDINARY, 1, CARRIED)},
                    .command = OPEN,
                    .object = "door",
                    .indirect = "",
                    .rows = {"You open it with the iron key.", ""},
                    .next = Next::monsters_turn,
                    .check =
                        [](Game& g) {
                          // For a door the opened state is 0, so a check copied from a chest case
                          // would have to be turned round.
                          EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 0);
                          // Cleared as for a chest: the lock is gone once the key has been used,
                          // and a later OPEN needs no key.
                          EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_KEY), 0);
                        },
                    .green_row = 1},
        CommandCase{.label = "door_key_elsewhere",
                    .artifacts = {door("oak door", 1, 2, 1), plain_item("iron key", ORDINARY, 1, 2)},
                    .command = OPEN,
                    .object = "door",
                    .indirect = "",
                    .rows = {"It's locked.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 1); }},
        CommandCase{.label = "door_already_open",
                    .artifacts = {door("oak door", 1, 0, 0)},
                    .command = OPEN,
                    .object = "door",
                    .indirect = "",
                    .rows = {"It's already open.", ""},
                    .next = Next::monsters_turn},
        // Trying a hidden door finds it out, even when it stays locked.
        CommandCase{.label = "hidden_door_is_found_out",
                    .artifacts = {door("panel", 1, 2, 1, 1), plain_item("iron key", ORDINARY, 1, 2)},
                    .command = OPEN,
                    .object = "panel",
                    .indirect = "",
                    .rows = {"It's locked.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_HIDDEN), 0); }},
        CommandCase{.label = "bottle",
                    .artifacts = {plain_item("bottle", DRINKABLE, 1, CARRIED, {5, 3, 0, 0})},
                    .command = OPEN,
                    .object = "bottle",
                    .indirect = "",
                    .rows = {"Bottle opened.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONSUMABLE_OPEN), 1); }},
        CommandCase{.label = "bottle_already_open",
                    .artifacts = {plain_item("bottle", DRINKABLE, 1, CARRIED, {5, 3, 1, 0})},
                    .command = OPEN,
                    .object = "bottle",
                    .indirect = "",
                    .rows = {"It's already open.", ""},
                    .next = Next::monsters_turn},
        // Field 6 of a book is its effect count, read as a key field: -2 counts as broken.
        CommandCase{.label = "book_with_its_count_at_minus_two",
                    .artifacts = {plain_item("book", READABLE, 1, CARRIED, {1, -2, 0, 0})},
                    .command = OPEN,
                    .object = "book",
                    .indirect = "",
                    .rows = {"It's already open.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::READABLE_OPEN), 0); }},
        CommandCase{.label = "lamp",
                    .artifacts = {plain_item("lamp", LIGHT_SOURCE, 1, 1, {50, 0, 0, 0})},
                    .command = OPEN,
                    .object = "lamp",
                    .indirect = "",
                    .rows = {"You can't open lamp.", ""},
                    .next = Next::next_turn},
        CommandCase{.label = "bound_monster",
                    .artifacts = {plain_item("prisoner", BOUND_MONSTER, 50, 1)},
                    .command = OPEN,
                    .object = "prisoner",
                    .indirect = "",
                    .rows = {"You can't open prisoner.", ""},
                    .next = Next::next_turn},
        CommandCase{.label = "not_here",
                    .artifacts = {container("chest", 20, 2, 0, 0)},
                    .command = OPEN,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"You don't have it and it's not here.", ""},
                    .next = Next::next_turn}),
    [](const auto& info) { return info.param.label; });

// ---- close ----

INSTANTIATE_TEST_SUITE_P(
    Close, ContainersDoorsTest,
    ::testing::Values(
        CommandCase{.label = "open_chest",
                    .artifacts = {container("chest", 20, 1, 0, 1)},
                    .command = CLOSE,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"Chest closed.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 0); }},
        CommandCase{.label = "closed_chest",
                    .artifacts = {container("chest", 20, 1, 0, 0)},
                    .command = CLOSE,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"It's not open.", ""},
                    .next = Next::next_turn},
        CommandCase{.label = "chest_that_must_be_forced",
                    .artifacts = {container("chest", 20, 1, 0, 50)},
                    .command = CLOSE,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"It's not open.", ""},
                    .next = Next::next_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 50); }},
        CommandCase{.label = "open_door",
                    .artifacts = {door("oak door", 1, 0, 0)},
                    .command = CLOSE,
                    .object = "door",
                    .indirect = "",
                    .rows = {"Oak door closed.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 1); }},
        CommandCase{.label = "closed_door",
                    .artifacts = {door("oak door", 1, 0, 1)},
                    .command = CLOSE,
                    .object = "door",
                    .indirect = "",
                    .rows = {"It's not open.", ""},
                    .next = Next::next_turn},
        CommandCase{.label = "hidden_door",
                    .artifacts = {door("panel", 1, 0, 0, 1)},
                    .command = CLOSE,
                    .object = "panel",
                    .indirect = "",
                    .rows = {"I don't follow you.", ""},
                    .next = Next::next_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::DOOR_CLOSED), 0); }},
        CommandCase{.label = "bottle",
                    .artifacts = {plain_item("bottle", DRINKABLE, 1, CARRIED, {5, 3, 1, 0})},
                    .command = CLOSE,
                    .object = "bottle",
                    .indirect = "",
                    .rows = {"You don't need to.", ""},
                    .next = Next::next_turn},
        CommandCase{.label = "will_not_open",
                    .artifacts = {container("chest", 20, 1, -1, 1)},
                    .command = CLOSE,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"You don't need to.", ""},
                    .next = Next::next_turn},
        CommandCase{.label = "lamp",
                    .artifacts = {plain_item("lamp", LIGHT_SOURCE, 1, 1, {50, 0, 0, 0})},
                    .command = CLOSE,
                    .object = "lamp",
                    .indirect = "",
                    .rows = {"You can't close it.", ""},
                    .next = Next::next_turn},
        CommandCase{.label = "broken_chest",
                    .artifacts = {container("chest", 20, 1, -2, 1)},
                    .command = CLOSE,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"", "You broke it!", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(field(g, FIRST, ArtifactField::CONTAINER_OPEN), 1); },
                    .green_row = 2},
        // Closing does not bring a hidden thing to light.
        CommandCase{.label = "embedded_unseen_chest",
                    .artifacts = {container("chest", 20, embedded_in(1), 0, 1)},
                    .command = CLOSE,
                    .object = "chest",
                    .indirect = "",
                    .rows = {"Chest closed.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(g.artifacts(FIRST).location(), embedded_in(1)); }}),
    [](const auto& info) { return info.param.label; });

// ---- put ----

// Item 1 is the gem (weight 2), 2 the box (weight 10 = what it holds, open, room for 3).
std::vector<Artifact> gem_and_box(int16_t gem_location, int16_t box_location, int16_t open = 1,
                                  int16_t count = 0, int16_t capacity = 3, int16_t box_weight = 10) {
  // The order matters: the gem must be artifact 1 and the box artifact 2, as put_inside and
  // still_carried look them up by those numbers. The defaults describe a box that takes the gem,
  // and each case spoils one or two of them. With box_weight 1, for example, the gem's 2 is more
  // than the box can hold and the answer is "It won't fit."
  return {plain_item("gem", ORDINARY, 2, gem_location),
          container("box", box_weight, box_location, 0, open, count, capacity)};
}

// Builds the check for a PUT that worked. It fits only cases where artifact 1 goes into artifact 2
// and the count started at 0.
std::function<void(Game&)> put_inside(float weight_after) {
  // Captured by value because the check runs long after this function has returned, when a
  // reference to the parameter would dangle.
  return [weight_after](Game& g) {
    EXPECT_EQ(g.artifacts(FIRST).location(), inside(2));
    // The count goes up by one and is not recounted. In the exact-fit case a brick and a nail
    // already lie in the box with the count at 0, and it still ends at 1.
    EXPECT_EQ(field(g, SECOND, ArtifactField::CONTAINER_ITEM_COUNT), 1);
    // An exact comparison of floats works here because the weights are small whole numbers. A
    // carried box leaves 12 as it was. A gem taken from the floor and put into a box on the floor
    // also ends at 12, being 12 + 2 - 2.
    EXPECT_EQ(g.weight_carried, weight_after);
    // PUT must finish with the index on the item and not on the container, although both had to be
    // looked up.
    EXPECT_EQ(g.artifact_index, FIRST);
  };
}

// The check for a refused PUT. It needs a count that started at 0, so the full box, which starts
// at 3, brings its own check.
std::function<void(Game&)> still_carried() {
  return [](Game& g) {
    EXPECT_EQ(g.artifacts(FIRST).location(), CARRIED);
    EXPECT_EQ(field(g, SECOND, ArtifactField::CONTAINER_ITEM_COUNT), 0);
  };
}

// The refusals have an order. An item not yet carried is taken first, even if the PUT then fails.
// The count is tested before the weight, so a box that is both full and too weak says "It's full."
// The contents and the new item together may weigh as much as the box: 8 + 2 fits into 10, 9 + 2
// does not, and a FIXED nail inside adds nothing. A FIXED container holds 200 instead, so 150 + 50
// goes in and 151 + 50 stays out.
INSTANTIATE_TEST_SUITE_P(
    Put, ContainersDoorsTest,
    ::testing::Values(
        CommandCase{.label = "into_a_carried_box_keeps_the_weight",
                    .artifacts = gem_and_box(CARRIED, CARRIED),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"Done.", ""},
                    .next = Next::monsters_turn,
                    .check = put_inside(CARRIED_BEFORE)},
        CommandCase{.label = "into_a_box_on_the_floor_drops_the_weight",
                    .artifacts = gem_and_box(CARRIED, 1),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"Done.", ""},
                    .next = Next::monsters_turn,
                    .check = put_inside(CARRIED_BEFORE - 2)},
        CommandCase{.label = "taken_first",
                    .artifacts = gem_and_box(1, 1),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"[Taking it first...]", "Gem taken.", "Done.", ""},
                    .next = Next::monsters_turn,
                    .check = put_inside(CARRIED_BEFORE)},
        CommandCase{.label = "taken_first_into_a_closed_box",
                    .artifacts = gem_and_box(1, 1, 0),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"[Taking it first...]", "Gem taken.", "You must first open it.", ""},
                    .next = Next::next_turn,
                    .check =
                        [](Game& g) {
                          // The taking is not undone when the box turns out to be closed: the
                          // player ends up holding the gem.
                          EXPECT_EQ(g.artifacts(FIRST).location(), CARRIED);
                          // 12 + 2 = 14. The weight of the gem is added by the taking, and nothing
                          // is subtracted because it never went into the box.
                          EXPECT_EQ(g.weight_carried, CARRIED_BEFORE + 2);
                        }},
        CommandCase{.label = "a_box_that_must_be_forced_is_not_closed",
                    .artifacts = gem_and_box(CARRIED, CARRIED, 50),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"Done.", ""},
                    .next = Next::monsters_turn,
                    .check = put_inside(CARRIED_BEFORE)},
        CommandCase{.label = "full",
                    .artifacts = gem_and_box(CARRIED, CARRIED, 1, 3, 3),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"It's full.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(g.artifacts(FIRST).location(), CARRIED); }},
        CommandCase{.label = "full_and_too_heavy",
                    .artifacts = gem_and_box(CARRIED, CARRIED, 1, 3, 3, 1),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"It's full.", ""},
                    .next = Next::monsters_turn},
        CommandCase{.label = "too_heavy",
                    .artifacts = gem_and_box(CARRIED, CARRIED, 1, 0, 3, 1),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"It won't fit.", ""},
                    .next = Next::monsters_turn,
                    .check = still_carried()},
        CommandCase{
            .label = "the_contents_count_against_the_weight",
            .artifacts = {plain_item("gem", ORDINARY, 2, CARRIED), container("box", 10, CARRIED, 0, 1, 1, 3),
                          plain_item("brick", ORDINARY, 9, inside(2))},
            .command = PUT,
            .object = "gem",
            .indirect = "box",
            .rows = {"It won't fit.", ""},
            .next = Next::monsters_turn},
        CommandCase{
            .label = "an_exact_fit_goes_in",
            .artifacts = {plain_item("gem", ORDINARY, 2, CARRIED), container("box", 10, CARRIED, 0, 1, 0, 3),
                          plain_item("brick", ORDINARY, 8, inside(2)),
                          plain_item("nail", ORDINARY, FIXED, inside(2))},
            .command = PUT,
            .object = "gem",
            .indirect = "box",
            .rows = {"Done.", ""},
            .next = Next::monsters_turn,
            .check = put_inside(CARRIED_BEFORE)},
        CommandCase{
            .label = "a_fixed_box_holds_200",
            .artifacts = {plain_item("ingot", ORDINARY, 150, CARRIED), container("bin", FIXED, 1, 0, 1, 0, 3),
                          plain_item("sand", ORDINARY, 50, inside(2))},
            .command = PUT,
            .object = "ingot",
            .indirect = "bin",
            .rows = {"Done.", ""},
            .next = Next::monsters_turn},
        CommandCase{
            .label = "a_fixed_box_holds_no_more_than_200",
            .artifacts = {plain_item("ingot", ORDINARY, 151, CARRIED), container("bin", FIXED, 1, 0, 1, 0, 3),
                          plain_item("sand", ORDINARY, 50, inside(2))},
            .command = PUT,
            .object = "ingot",
            .indirect = "bin",
            .rows = {"It won't fit.", ""},
            .next = Next::monsters_turn},
        CommandCase{.label = "no_room_for_anything",
                    .artifacts = gem_and_box(CARRIED, CARRIED, 1, 0, 0),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"You don't need to.", ""},
                    .next = Next::next_turn,
                    .check = still_carried()},
        CommandCase{
            .label = "not_a_container",
            .artifacts = {plain_item("gem", ORDINARY, 2, CARRIED), plain_item("rock", ORDINARY, 10, 1)},
            .command = PUT,
            .object = "gem",
            .indirect = "rock",
            .rows = {"I don't follow you.", ""},
            .next = Next::next_turn},
        CommandCase{.label = "a_box_into_itself",
                    .artifacts = gem_and_box(CARRIED, CARRIED),
                    .command = PUT,
                    .object = "box",
                    .indirect = "box",
                    .rows = {"I don't follow you.", ""},
                    .next = Next::next_turn,
                    .check = [](Game& g) { EXPECT_EQ(g.artifacts(SECOND).location(), CARRIED); }},
        CommandCase{.label = "a_box_from_the_floor_into_itself_is_taken_first",
                    .artifacts = gem_and_box(CARRIED, 1),
                    .command = PUT,
                    .object = "box",
                    .indirect = "box",
                    .rows = {"[Taking it first...]", "Box taken.", "I don't follow you.", ""},
                    .next = Next::next_turn,
                    .check = [](Game& g) { EXPECT_EQ(g.artifacts(SECOND).location(), CARRIED); }},
        CommandCase{.label = "into_a_broken_box",
                    .artifacts = {plain_item("gem", ORDINARY, 2, CARRIED), container("box", 10, 1, -2, 1)},
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"", "You broke it!", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(g.artifacts(FIRST).location(), CARRIED); },
                    .green_row = 2},
        CommandCase{.label = "the_container_is_not_here",
                    .artifacts = gem_and_box(CARRIED, 2),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"You don't have it and it's not here.", ""},
                    .next = Next::next_turn,
                    .check = still_carried()},
        CommandCase{.label = "the_item_is_not_here",
                    .artifacts = gem_and_box(2, CARRIED),
                    .command = PUT,
                    .object = "gem",
                    .indirect = "box",
                    .rows = {"You don't have it and it's not here.", ""},
                    .next = Next::next_turn},
        CommandCase{
            .label = "too_heavy_to_take_first",
            .artifacts = {plain_item("anvil", ORDINARY, 2000, 1), container("box", 10, CARRIED, 0, 1)},
            .command = PUT,
            .object = "anvil",
            .indirect = "box",
            .rows = {"[Taking it first...]", "Don't be absurd.", ""},
            .next = Next::next_turn},
        CommandCase{.label = "the_burning_lamp_goes_out",
                    .artifacts = {plain_item("lamp", LIGHT_SOURCE, 2, CARRIED, {50, 0, 0, 0}),
                                  container("box", 10, CARRIED, 0, 1)},
                    .command = PUT,
                    .object = "lamp",
                    .indirect = "box",
                    .rows = {"The lamp goes out.", "", "Done.", ""},
                    .next = Next::monsters_turn,
                    .check =
                        [](Game& g) {
                          // 0 means that no light is burning. Putting the lamp away has to clear
                          // this, as well as print that it goes out.
                          EXPECT_EQ(g.light_source, 0);
                          EXPECT_EQ(g.room_lit, 1) << "the hall has light of its own";
                        },
                    .green_row = 0,
                    .setup =
                        [](Game& g) {
                          // The field holds an artifact number, and the lamp is artifact 1 in this
                          // case. This makes it the burning light, so the PUT has something to put
                          // out.
                          g.light_source = 1;
                          g.room_lit = 1;
                        }},
        CommandCase{.label = "the_ready_weapon_is_put_away",
                    .artifacts = {plain_item("dagger", WEAPON, 2, CARRIED, {0, SWORD, 1, 4}),
                                  container("sack", 10, CARRIED, 0, 1)},
                    .command = PUT,
                    .object = "dagger",
                    .indirect = "sack",
                    .rows = {"Done.", ""},
                    .next = Next::monsters_turn,
                    .check = [](Game& g) { EXPECT_EQ(g.monsters(0).fields[MonsterField::WEAPON], -1); },
                    .green_row = 0,
                    .setup = [](Game& g) { g.monsters(0).fields[MonsterField::WEAPON] = 1; }}),
    [](const auto& info) { return info.param.label; });

// For what a single table row can't express: several commands in a row, typed answers, a monster,
// or an artifact changed after loading. TEST_F needs a fixture without a parameter. These tests
// call the verb functions directly and so don't go through the command table.
class ContainerCommandTest : public LoadedGame {
 protected:
};

// The counterpart of the last two PUT cases. There the item is the burning lamp or the ready
// weapon; here both are merely carried while something else is put away.
TEST_F(ContainerCommandTest, TheLampAndTheWeaponAreOnlyTouchedWhenTheyAreTheItem) {
  ASSERT_TRUE(
      load(hall_adventure({plain_item("lamp", LIGHT_SOURCE, 2, CARRIED, {50, 0, 0, 0}),
                           plain_item("dagger", WEAPON, 2, CARRIED, {0, SWORD, 1, 4}),
                           plain_item("gem", ORDINARY, 1, CARRIED), container("box", 10, CARRIED, 0, 1)})));
  // The artifacts are numbered as listed: the lamp is 1, the dagger 2, the gem 3 and the box 4.
  g().light_source = 1;
  g().room_lit = 1;
  // Monster 0 is the player, and this field holds the number of the ready weapon, here the dagger.
  // Putting that weapon away would turn it into -1.
  g().monsters(0).fields[MonsterField::WEAPON] = 2;
  g().command_number = number_of(PUT);
  g().object_phrase = "gem";
  g().indirect_phrase = "box";
  EXPECT_EQ(verb_put(g()), Next::monsters_turn);
  // On row 1, so no "The lamp goes out." was printed ahead of it.
  EXPECT_EQ(row(1), "Done.");
  EXPECT_EQ(g().light_source, 1);
  EXPECT_EQ(g().monsters(0).fields[MonsterField::WEAPON], 2);
}

// The indirect phrase is left unset on purpose, which makes PUT ask for the container and read the
// answer from the keyboard.
TEST_F(ContainerCommandTest, PutAsksForTheContainerWhenNoneIsNamed) {
  ASSERT_TRUE(load(hall_adventure(gem_and_box(CARRIED, CARRIED))));
  // Typed ahead, because verb_put reads the answer before it returns and the test has no chance to
  // type during the call.
  keys.type("box\n");
  g().output_lines = 1;
  g().command_number = number_of(PUT);
  g().object_phrase = "gem";
  EXPECT_EQ(verb_put(g()), Next::monsters_turn);
  // The typed answer is echoed straight after the question, with no space between. The line end
  // after it and a blank row push "Done." down to row 3.
  EXPECT_EQ(row(1), "Put it in what?box");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Done.");
  EXPECT_EQ(g().artifacts(FIRST).location(), inside(2));
}

// Both gems match the phrase. PUT prints the question and gives the turn back without reading an
// answer, so no keys are typed here; the player is expected to enter a clearer command.
TEST_F(ContainerCommandTest, PutOfAmbiguousItemsOnlyAsks) {
  ASSERT_TRUE(load(
      hall_adventure({plain_item("red gem", ORDINARY, 1, CARRIED),
                      plain_item("blue gem", ORDINARY, 1, CARRIED), container("box", 10, CARRIED, 0, 1)})));
  g().command_number = number_of(PUT);
  g().object_phrase = "gem";
  g().indirect_phrase = "box";
  EXPECT_EQ(verb_put(g()), Next::next_turn);
  // The names are quoted in full and come in the order of their artifact numbers.
  EXPECT_EQ(row(1), "Do you mean \"red gem\" or \"blue gem\"?");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "");
  // The question is followed by two blank lines. Rows 2 and 3 would read as empty even if nothing
  // had been printed there, so only the cursor on row 4 shows it.
  EXPECT_EQ(g().console.snapshot().cursor_row(), 4);
}

// Follows one door through unlocking, walking, closing and opening again in the same game, to show
// that the fields written by OPEN and CLOSE are the ones that movement reads.
TEST_F(ContainerCommandTest, ADoorOpenedWithItsKeyLetsThePlayerThroughAndClosedBlocksAgain) {
  ASSERT_TRUE(
      load(hall_adventure({door("oak door", 1, 2, 1), plain_item("iron key", ORDINARY, 1, CARRIED)})));
  g().command_number = number_of(OPEN);
  g().object_phrase = "door";
  EXPECT_EQ(verb_open(g()), Next::monsters_turn);
  // resolve_door is told which door to look at through artifact_index, so the index is set right
  // before the call and doesn't depend on what verb_open left in it.
  g().artifact_index = 1;
  resolve_door(g());
  // The room behind, as written by door() into its first field.
  EXPECT_EQ(g().door_destination, 2);
  g().command_number = number_of(CLOSE);
  g().object_phrase = "door";
  EXPECT_EQ(verb_close(g()), Next::monsters_turn);
  // CLOSE shuts the door but does not bring back the key number that OPEN cleared. The rest of the
  // test depends on that.
  EXPECT_EQ(g().artifacts(FIRST).fields[ArtifactField::DOOR_CLOSED], 1);
  g().artifact_index = 1;
  resolve_door(g());
  // 0 means there is no way through: a closed door doesn't lead anywhere.
  EXPECT_EQ(g().door_destination, 0);
  // The lock is gone for good: the door opens again without the key.
  g().artifacts(2).location() = 2;
  // The key now lies in the vault, out of reach. If the door still asked for it, this OPEN would
  // answer "It's locked."
  g().command_number = number_of(OPEN);
  g().object_phrase = "door";
  // The earlier commands have printed to the same screen. Clearing it puts the next message on row
  // 1, where the last check looks.
  console_clear(g());
  EXPECT_EQ(verb_open(g()), Next::monsters_turn);
  // The plain message, not the one that names a key, shows that the door was treated as having no
  // lock.
  EXPECT_EQ(row(1), "Oak door opened.");
}

// A door already seen stays embedded when named, until opening it brings it into the room.
TEST_F(ContainerCommandTest, OpeningASeenEmbeddedDoorBringsItIntoTheRoom) {
  // Hidden, closed and with a key of -1, so it can be found but not opened. That separates the
  // discovery from the opening.
  ASSERT_TRUE(load(hall_adventure({door("panel", embedded_in(1), -1, 1, 1)})));
  // Has to be set after loading, as door() has no value for it.
  g().artifacts(FIRST).fields[ArtifactField::SEEN] = 1;
  g().command_number = number_of(OPEN);
  g().object_phrase = "panel";
  EXPECT_EQ(verb_open(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "It won't open.");
  EXPECT_EQ(row(2), "");
  // The location changes from embedded_in(1) to 1 even though the door refused to open. Trying it
  // is enough to bring it into the room.
  EXPECT_EQ(g().artifacts(FIRST).location(), 1);
  // The hidden mark goes at the same time, so the door is now both in the room and known.
  EXPECT_EQ(g().artifacts(FIRST).fields[ArtifactField::DOOR_HIDDEN], 0);
}

TEST_F(ContainerCommandTest, OpeningADisguisedMonsterRevealsIt) {
  // The first value, in field 5, is the number of the monster behind the disguise: 1, the mimic
  // added on the next line.
  Adventure a = hall_adventure({plain_item("rug", DISGUISED_MONSTER, 5, 1, {1, 0, 0, 0})});
  // Room 0 keeps the mimic out of the game until the rug is opened. The monsters have to be added
  // before load, as the rug refers to one of them.
  a.monsters = {Monster{.name = "mimic", .room = 0, .description = "All teeth."}};
  ASSERT_TRUE(load(a));
  g().command_number = number_of(OPEN);
  g().object_phrase = "rug";
  EXPECT_EQ(verb_open(g()), Next::monsters_turn);
  EXPECT_EQ(row(1), "Rug is alive!");
  // The rug is taken out of play, since 0 is no room, and so it can't be opened a second time.
  EXPECT_EQ(g().artifacts(FIRST).location(), 0);
  // The mimic moves to room 1, where the player is. It is monster 1 because number 0 is the
  // player.
  EXPECT_EQ(g().monsters(1).fields[MonsterField::ROOM], 1);
}

}  // namespace
}  // namespace questor::testing
