// Moving through exits and doors, fleeing, entering a room, the monsters that follow, the rolls
// that settle a monster's reaction, and the armour factor and likeability bonus.
#include "questor/engine/movement.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "case_names.h"
#include "loaded_game.h"
#include "questor/engine/command.h"
#include "random_states.h"

namespace questor::testing {
namespace {

// Artifact numbers count from 1 and follow the order of the list in keep_adventure, so the two
// must change together. An exit names a door as 1000 plus its number: 1005 is the arch. The next
// number, 10, is past the adventure's own nine artifacts, and tests use it as the weapon slot that
// must not answer as a door.
constexpr int OAK_DOOR = 1, SECRET_PANEL = 2, IRON_GATE = 3, TRAPDOOR = 4, ARCH = 5, MIRROR = 6,
              PORTCULLIS = 7, LAMP = 8, TORCH = 9;
// Monster numbers also count from 1 in list order. Record 0 is the player, whose room and
// hardiness are kept in the same fields as a monster's.
constexpr int SENTRY = 1, WOLF = 2, HERMIT = 3;

// Three rooms and a door of every kind standing in the gatehouse, or elsewhere.
Adventure keep_adventure() {
  // The adventure is built afresh on each call, so a test can alter its copy, such as the exits or
  // the direction count, before loading it.
  Adventure a;
  a.title = "The Keep";
  // Rooms are numbered from 1, so rooms[0] is room 1. The number after the exits says whether the
  // room is lit by itself: 1 for the gatehouse and the hall, 0 for the cellar, which makes room 3
  // the dark room of the light tests. Three rooms also make 4 the first exit value that leads
  // nowhere.
  a.rooms = {Room{"Gatehouse", exits_of({.north = 2}), 1, "Stone walls."},
             Room{"Hall", exits_of({.south = 1}), 1, "A long hall."},
             Room{"Cellar", exits_of({.up = 1}), 0, "Damp."}};
  // The four data values of a door are where it leads, an unused 0, closed and hidden. A
  // destination uses the same coding as a room's exit, so a door can lead to a room, to another
  // door or out of the adventure.
  auto door = [](std::string name, int16_t location, int16_t leads_to, int16_t closed, int16_t hidden) {
    return Artifact{name, 0, DOOR, FIXED, location, {leads_to, 0, closed, hidden}, "A way through."};
  };
  // Each door isolates one reason for an exit to work or fail: the oak door is closed, the panel
  // hidden, and the gate stands in room 2 instead of room 1. The trapdoor leads out and the arch
  // plainly to room 2. The mirror leads to itself and the portcullis to the arch, for following
  // doors through doors.
  a.artifacts = {door("oak door", 1, 2, 1, 0),
                 door("secret panel", embedded_in(1), 3, 0, 1),
                 door("iron gate", 2, 1, 0, 0),
                 door("trapdoor", 1, WAY_OUT, 0, 0),
                 door("arch", 1, 2, 0, 0),
                 door("mirror", 1, through_door(MIRROR), 0, 0),
                 door("portcullis", 1, through_door(ARCH), 0, 0),
                 Artifact{"lamp", 5, LIGHT_SOURCE, 2, 1, {50, 0, 0, 0}, "A brass lamp."},
                 Artifact{"torch", 5, LIGHT_SOURCE, 2, 1, {-1, 0, 0, 0}, "It never burns down."}};
  // Room 0 keeps the three monsters out of rooms 1 to 3. A test that needs one places it itself,
  // so the others add no strength and take no random draws.
  a.monsters = {Monster{.name = "sentry", .room = 0, .description = "Stern."},
                Monster{.name = "wolf", .room = 0, .description = "Grey."},
                Monster{.name = "hermit", .room = 0, .description = "Old."}};
  return a;
}

// Shared starting point for most tests here: the keep is loaded, the player stands in room 1 and
// the screen is empty. A test then writes straight into the game's records, makes one engine call
// and reads the result back from the same records, from row() and from the state of the random
// generator. Suites that need a changed adventure derive from LoadedGame instead and must do this
// setup themselves.
class MovementTest : public LoadedGame {
 protected:
  void SetUp() override {
    // ASSERT stops SetUp on a failed load, and GoogleTest then skips the test body, so no test
    // runs on a half-built game.
    ASSERT_TRUE(load(keep_adventure()));
    g().current_room = 1;
    // Record 0 stands for no artifact in many game fields. Blanking it keeps the outcome from
    // resting on anything left there.
    g().artifacts(0) = ArtifactRecord{};
    // With the screen cleared after loading, row(1) is the first line printed by the call under
    // test.
    console_clear(g());
    // Colour 3 is neither the 2 expected for the riding-off message nor the 15 of a flight, so
    // those checks prove that the engine changed the colour itself.
    console_set_colour(g(), 3);
  }
  // Replaces the ten exits of a room at once, the loaded ones included, so a direction not named
  // in d ends up as no exit. The fields lie side by side from EXIT_NORTH in the order that
  // directions are numbered: 1 north, 3 east, 6 down and 10 sw.
  void set_exits(int room, const Directions& d) {
    auto exits = exits_of(d);
    for (int i = 0; i < 10; ++i) g().rooms(room).fields[RoomField::EXIT_NORTH + i] = exits[i];
  }
  // Returns a reference, so the same helper sets a field before the call and reads it afterwards.
  // Monster 0 gives the player's record.
  Int16& monster_field(int m, int f) { return g().monsters(m).fields[f]; }
  // Works on any artifact in spite of its name; the lamp's remaining turns are read through it
  // too.
  Int16& door_field(int a, int f) { return g().artifacts(a).fields[f]; }
};

// ---- doors ----

struct DoorCase {
  std::string what;
  Real index;
  // The state given to the door before the call. Location may be a plain room number or the
  // embedded_in form, and both have to count as standing in that room.
  int16_t type, location, seen, hidden, closed;
  // Expected results: the index left in place or reset to 0, 1 or 0 for found or not, and the
  // destination, which is 0 when the door gives no passage.
  Real index_after, matches, destination;
  // Expected hidden flag after the call, since resolving a door may also change it.
  int16_t hidden_after;
};

// The fixture supplies the loaded game and WithParamInterface the row of the table. GoogleTest
// runs SetUp anew for each row, so changes made to a door in one row do not reach the next.
class ResolveDoorTest : public MovementTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(ResolveDoorTest, LooksThroughTheDoorOfThisRoom) {
  const DoorCase& c = GetParam();
  // An index outside 1 to 9 has no door of its own to prepare, so the case's values go into the
  // arch instead. With index 0, 10, 999 or -1000 a is 5, and the arch is then a perfectly good
  // door of this room that must still not be picked up by mistake.
  int a = c.index >= 1 && c.index <= 9 ? static_cast<int>(c.index) : 5;
  ArtifactRecord& door = g().artifacts(a);
  door.type() = c.type;
  door.location() = c.location;
  door.fields[ArtifactField::SEEN] = c.seen;
  door.fields[ArtifactField::DOOR_HIDDEN] = c.hidden;
  door.fields[ArtifactField::DOOR_CLOSED] = c.closed;
  // The arch normally leads to room 2. Writing 3 makes the expected destination differ from the
  // loaded one, so a match shows that the changed record was read.
  door.fields[ArtifactField::DOOR_LEADS_TO] = 3;
  // A weapon slot made a door of this room must still be out of reach.
  g().artifacts(10) = door;
  g().artifact_index = c.index;
  resolve_door(g());
  // An index beyond the nine artifacts or below zero comes back as 0, while a valid index is kept
  // even when the artifact turns out not to be a usable door here. Callers can therefore not tell
  // success from the index and have to look at match_count.
  EXPECT_EQ(g().artifact_index, c.index_after);
  EXPECT_EQ(g().match_count, c.matches);
  // A closed door counts as found but leads to 0. That pair, match 1 and destination 0, is what
  // lets a caller say that the door blocks the way instead of denying that there is one.
  EXPECT_EQ(g().door_destination, c.destination);
  // A hidden door that the player has seen loses its hidden flag, but just when it stands in the
  // current room. For an index out of range this reads the arch, which must be left as it was.
  EXPECT_EQ(g().artifacts(a).fields[ArtifactField::DOOR_HIDDEN], c.hidden_after);
  // Even 999 and -1000 must leave no error waiting, since a pending error would surface later, in
  // code that has nothing to do with doors.
  EXPECT_FALSE(g().errors.pending());
}

// The rows differ from the plain open door in one respect each, so a failure points at one rule. A
// closed value of 1500 must shut the door just as 1 does, so closed is tested as non-zero and not
// as equal to 1. The lambda at the end turns what into the test's name, so each what must be
// unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Doors, ResolveDoorTest,
                         ::testing::Values(DoorCase{.what = "open",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 5,
                                                    .matches = 1,
                                                    .destination = 3,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "embedded_here",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = embedded_in(1),
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 5,
                                                    .matches = 1,
                                                    .destination = 3,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "closed",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 1,
                                                    .index_after = 5,
                                                    .matches = 1,
                                                    .destination = 0,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "forced_shut",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 1500,
                                                    .index_after = 5,
                                                    .matches = 1,
                                                    .destination = 0,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "hidden",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 1,
                                                    .closed = 0,
                                                    .index_after = 5,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 1},
                                           DoorCase{.what = "hidden_but_seen",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 1,
                                                    .hidden = 1,
                                                    .closed = 0,
                                                    .index_after = 5,
                                                    .matches = 1,
                                                    .destination = 3,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "seen_elsewhere_stays_hidden",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = 2,
                                                    .seen = 1,
                                                    .hidden = 1,
                                                    .closed = 0,
                                                    .index_after = 5,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 1},
                                           DoorCase{.what = "elsewhere",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = 2,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 5,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "embedded_elsewhere",
                                                    .index = 5,
                                                    .type = DOOR,
                                                    .location = embedded_in(2),
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 5,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "not_a_door",
                                                    .index = 5,
                                                    .type = ORDINARY,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 5,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "artifact_zero",
                                                    .index = 0,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 0,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "weapon_slot",
                                                    .index = 10,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 0,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "far_beyond",
                                                    .index = 999,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 0,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 0},
                                           DoorCase{.what = "below_one",
                                                    .index = -1000,
                                                    .type = DOOR,
                                                    .location = 1,
                                                    .seen = 0,
                                                    .hidden = 0,
                                                    .closed = 0,
                                                    .index_after = 0,
                                                    .matches = 0,
                                                    .destination = 0,
                                                    .hidden_after = 0}),
                         [](const auto& info) { return info.param.what; });

// ---- following an exit ----

struct ExitCase {
  std::string what;
  // The coded exit as a room record would hold it: 1 to 3 is a room, 1000 plus n is door n, -999
  // leaves the adventure, and 0 is no exit.
  Real exit_value;
  // The step the game loop takes next. next_turn means that the move failed and the player stays.
  Next next;
  Real next_room;  // where it leads when the room is entered
  // Expected first line of the screen, empty when the way is clear and nothing is said.
  std::string shown;
};

class FollowExitTest : public MovementTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(FollowExitTest, EndsWhereTheExitLeads) {
  const ExitCase& c = GetParam();
  // Artifact 10 is made an open door of this room leading to room 2. The exit 1010 would therefore
  // succeed if its record were looked at, and can fail only because slot 10 is outside the
  // adventure's own artifacts.
  g().artifacts(10).type() = DOOR;
  g().artifacts(10).location() = 1;
  g().artifacts(10).fields[ArtifactField::DOOR_LEADS_TO] = 2;
  // Starts from a mode other than NORMAL, so the later check shows that leaving sets the mode and
  // does not just find it.
  g().exit_mode = ExitMode::QUIT_HALL;
  // next_room is both input and output: it carries the coded exit in and the plain room number
  // out.
  g().next_room = c.exit_value;
  EXPECT_EQ(follow_exit(g()), c.next);
  EXPECT_EQ(row(1), c.shown);
  // At most one line may be printed. A door chain that fails must not report the failure once per
  // door.
  EXPECT_EQ(row(2), "");
  // In the other outcomes next_room has no agreed value, so the 0 in those rows is a filler and is
  // not compared.
  if (c.next == Next::enter_room) {
    EXPECT_EQ(g().next_room, c.next_room);
  }
  if (c.next == Next::leave_adventure) {
    EXPECT_EQ(g().exit_mode, ExitMode::NORMAL);
    EXPECT_EQ(colour(1, 1), 2);
  }
  // Following an exit just works out where it leads. The player is moved later by enter_room,
  // which still needs the old current_room to record it as previous_room.
  EXPECT_EQ(g().current_room, 1);
}

// Shared by several suites, and compared with the whole screen row, so the punctuation must agree
// exactly with the engine's message.
const std::string NO_WAY = "You can't go that way!";
const std::string SUNSET = "You successfully ride off into the sunset.";

// Exit 1007 is the portcullis, which leads to 1005, the arch, which leads to room 2, so the player
// enters room 2. Exit 1006 is the mirror, which leads to 1006 again, so the search has to give up
// and refuse the way. A closed door is named in the refusal, but a hidden one gives the same
// answer as no exit, so that the message does not betray it.
INSTANTIATE_TEST_SUITE_P(
    Exits, FollowExitTest,
    ::testing::Values(
        ExitCase{.what = "room", .exit_value = 2, .next = Next::enter_room, .next_room = 2, .shown = ""},
        ExitCase{.what = "same_room", .exit_value = 1, .next = Next::enter_room, .next_room = 1, .shown = ""},
        ExitCase{.what = "last_room", .exit_value = 3, .next = Next::enter_room, .next_room = 3, .shown = ""},
        ExitCase{.what = "closed_door",
                 .exit_value = 1000 + OAK_DOOR,
                 .next = Next::next_turn,
                 .next_room = 0,
                 .shown = "The oak door blocks the way!"},
        ExitCase{.what = "hidden_door",
                 .exit_value = 1000 + SECRET_PANEL,
                 .next = Next::next_turn,
                 .next_room = 0,
                 .shown = NO_WAY},
        ExitCase{.what = "door_elsewhere",
                 .exit_value = 1000 + IRON_GATE,
                 .next = Next::next_turn,
                 .next_room = 0,
                 .shown = NO_WAY},
        ExitCase{.what = "open_door",
                 .exit_value = 1000 + ARCH,
                 .next = Next::enter_room,
                 .next_room = 2,
                 .shown = ""},
        ExitCase{.what = "door_to_door",
                 .exit_value = 1000 + PORTCULLIS,
                 .next = Next::enter_room,
                 .next_room = 2,
                 .shown = ""},
        ExitCase{.what = "door_to_itself",
                 .exit_value = 1000 + MIRROR,
                 .next = Next::next_turn,
                 .next_room = 0,
                 .shown = NO_WAY},
        ExitCase{.what = "leave",
                 .exit_value = -999,
                 .next = Next::leave_adventure,
                 .next_room = 0,
                 .shown = SUNSET},
        ExitCase{.what = "door_out",
                 .exit_value = 1000 + TRAPDOOR,
                 .next = Next::leave_adventure,
                 .next_room = 0,
                 .shown = SUNSET},
        ExitCase{.what = "none", .exit_value = 0, .next = Next::next_turn, .next_room = 0, .shown = NO_WAY},
        ExitCase{
            .what = "room_beyond", .exit_value = 4, .next = Next::next_turn, .next_room = 0, .shown = NO_WAY},
        ExitCase{.what = "door_zero",
                 .exit_value = 1000,
                 .next = Next::next_turn,
                 .next_room = 0,
                 .shown = NO_WAY},
        ExitCase{.what = "weapon_slot_door",
                 .exit_value = 1010,
                 .next = Next::next_turn,
                 .next_room = 0,
                 .shown = NO_WAY},
        ExitCase{
            .what = "negative", .exit_value = -5, .next = Next::next_turn, .next_room = 0, .shown = NO_WAY}),
    [](const auto& info) { return info.param.what; });

TEST_F(MovementTest, SeenHiddenDoorOpensTheWayForGood) {
  // Seen is the sole change to the panel, which is still hidden and embedded in room 1. This is
  // what turns the refusal for exit 1002 into a passage to room 3.
  door_field(SECRET_PANEL, ArtifactField::SEEN) = 1;
  g().next_room = 1000 + SECRET_PANEL;
  EXPECT_EQ(follow_exit(g()), Next::enter_room);
  EXPECT_EQ(g().next_room, 3);
  // The flag is cleared in the artifact's record, not just ignored for this move, so the door is
  // an ordinary open one from now on.
  EXPECT_EQ(door_field(SECRET_PANEL, ArtifactField::DOOR_HIDDEN), 0);
}

TEST_F(MovementTest, DoorChainIsFollowedAsFarAsThereAreArtifacts) {
  // Doors 1 .. 9 stand in a row, each leading to the next.
  for (int a = 1; a <= 9; ++a) {
    // Written as the raw record: the fifth value is location 1, the sixth the destination, and the
    // last two, closed and hidden, are 0. For door 1 the destination is 1002, for door 2 it is
    // 1003, and so on. The sum is an int, so the braces need the cast to narrow it.
    g().artifacts(a).fields = {0, 0, DOOR, FIXED, 1, static_cast<Int16>(1000 + a + 1), 0, 0, 0};
  }
  // The loop left door 9 leading to 1010, the weapon slot. With room 2 instead, the chain 1001,
  // 1002 up to 1009 passes through nine doors, the longest possible without meeting a door twice.
  door_field(9, ArtifactField::DOOR_LEADS_TO) = 2;
  g().next_room = 1001;
  EXPECT_EQ(follow_exit(g()), Next::enter_room);
  EXPECT_EQ(g().next_room, 2);

  // Now the nine doors form a ring with no room in it. A search without a limit on its steps would
  // never return here.
  door_field(9, ArtifactField::DOOR_LEADS_TO) = 1001;
  // The first call replaced next_room with the room it found, so the coded exit has to be set
  // again.
  g().next_room = 1001;
  EXPECT_EQ(follow_exit(g()), Next::next_turn);
  // The first walk succeeded in silence, which is why the refusal of the second is still on row 1.
  EXPECT_EQ(row(1), NO_WAY);
}

struct MoveCase {
  std::string what;
  // Total strength of the hostile party, placed directly in side_strength(1) without setting up
  // monsters. Any value above zero stands for hostiles being present.
  Real hostile;
  Int16 lit;
  Next next;
  std::string shown;
};

class MovePlayerTest : public MovementTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovePlayerTest, HostilesBlockOnlyWhereThePlayerSees) {
  const MoveCase& c = GetParam();
  g().side_strength(1) = c.hostile;
  g().room_lit = c.lit;
  // The direction comes from the number of the command, so NORTH reads the gatehouse's north exit,
  // which is 2.
  g().command_number = number_of(Command::NORTH);
  EXPECT_EQ(move_player(g()), c.next);
  // Checked for the blocked row as well: next_room already holds the exit when the hostiles stop
  // the player. It is thus no sign that a move took place; the returned step is.
  EXPECT_EQ(g().next_room, 2);
  EXPECT_EQ(row(1), c.shown);
}

// Strength 12 stops the move in a lit room and not in a dark one, so both conditions are needed
// together. The peaceful row shows that light alone does not block.
INSTANTIATE_TEST_SUITE_P(
    Moves, MovePlayerTest,
    ::testing::Values(
        MoveCase{.what = "lit_hostile",
                 .hostile = 12,
                 .lit = 1,
                 .next = Next::next_turn,
                 .shown = "You can't do that with unfriendlies about!"},
        MoveCase{.what = "dark_hostile", .hostile = 12, .lit = 0, .next = Next::enter_room, .shown = ""},
        MoveCase{.what = "lit_peaceful", .hostile = 0, .lit = 1, .next = Next::enter_room, .shown = ""}),
    [](const auto& info) { return info.param.what; });

// ---- exits of a room ----

struct CountCase {
  std::string what;
  Directions exits;
  // usable is compared with exit_count. rooms, the number of exits that end in an existing room,
  // is compared with loop_index.
  Real usable, rooms;
  // The default covers the ten directions; a row sets 6 to leave out the four diagonals.
  double directions = 10;
};

// Derives from LoadedGame because the exits and the direction count have to be in the adventure
// before it is loaded.
class CountExitsTest : public LoadedGame, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountExitsTest, CountsUsableExitsAndRoomExits) {
  Adventure a = keep_adventure();
  a.direction_count = GetParam().directions;
  a.rooms[0].exits = exits_of(GetParam().exits);
  ASSERT_TRUE(load(a));
  // MovementTest's SetUp does not run here, so the current room must be set by hand before its
  // exits are counted.
  game->current_room = 1;
  count_exits(*game);
  EXPECT_EQ(game->exit_count, GetParam().usable);
  // The second result comes back in loop_index, a general working variable, so a caller must read
  // it before running anything else that uses it.
  EXPECT_EQ(game->loop_index, GetParam().rooms);
}

// In the row named several, north 2, the way out, up 3 and sw 2 give 4 usable exits, of which 3
// lead to rooms. Exits to nowhere, such as 40 or 1000, still count as usable but not as rooms, and
// an exit back to the same room counts as both. A door leading to another door counts as neither,
// although follow_exit passes through it.
INSTANTIATE_TEST_SUITE_P(
    Rooms, CountExitsTest,
    ::testing::Values(
        CountCase{.what = "none", .exits = {}, .usable = 0, .rooms = 0},
        CountCase{.what = "room", .exits = {.north = 2}, .usable = 1, .rooms = 1},
        CountCase{.what = "itself", .exits = {.down = 1}, .usable = 1, .rooms = 1},
        CountCase{.what = "leave", .exits = {.south = WAY_OUT}, .usable = 1, .rooms = 0},
        CountCase{.what = "room_beyond", .exits = {.east = 40}, .usable = 1, .rooms = 0},
        CountCase{.what = "door_zero", .exits = {.east = 1000}, .usable = 1, .rooms = 0},
        CountCase{.what = "open_door", .exits = {.west = through_door(ARCH)}, .usable = 1, .rooms = 1},
        CountCase{.what = "door_out", .exits = {.west = through_door(TRAPDOOR)}, .usable = 1, .rooms = 0},
        CountCase{.what = "closed_door", .exits = {.west = through_door(OAK_DOOR)}, .usable = 0, .rooms = 0},
        CountCase{
            .what = "hidden_door", .exits = {.west = through_door(SECRET_PANEL)}, .usable = 0, .rooms = 0},
        CountCase{
            .what = "door_elsewhere", .exits = {.west = through_door(IRON_GATE)}, .usable = 0, .rooms = 0},
        CountCase{
            .what = "door_to_door", .exits = {.west = through_door(PORTCULLIS)}, .usable = 0, .rooms = 0},
        CountCase{.what = "several",
                  .exits = {.north = 2, .south = WAY_OUT, .up = 3, .sw = 2},
                  .usable = 4,
                  .rooms = 3},
        CountCase{.what = "diagonals_ignored",
                  .exits = {.north = 2, .ne = 3, .sw = WAY_OUT},
                  .usable = 1,
                  .rooms = 1,
                  .directions = 6}),
    [](const auto& info) { return info.param.what; });

// ---- random exits ----

TEST_F(MovementTest, MonsterIsOnlyEverGivenARoom) {
  // Of these seven exits just one takes a monster to another room: down, through the arch to room
  // 2. The others lead out, nowhere, back to room 1 or to a closed door.
  set_exits(1, {.north = WAY_OUT,
                .south = 40,
                .east = 1,
                .west = through_door(OAK_DOOR),
                .up = 1000,
                .down = through_door(ARCH),
                .nw = -5});
  std::set<Real> destinations, player_destinations;
  // Three hundred widely spaced starting states make it practically certain that each permitted
  // direction is drawn at least once, while the run stays repeatable.
  for (uint32_t state = 0; state < 300; ++state) {
    g().random.set_state(state * 55001);
    // A monster_index other than 0 asks for a monster's exit, with the stricter choice.
    g().monster_index = 2;
    pick_random_exit(g());
    destinations.insert(g().next_room);
    // The roll keeps the number of the direction drawn, and 6 is down. The flight message depends
    // on this number as well as on the destination.
    EXPECT_EQ(g().roll, 6);
    // Index 0 is the player. The second draw goes on from the state that the first one left, which
    // does no harm as the results are gathered in separate sets.
    g().monster_index = 0;
    pick_random_exit(g());
    player_destinations.insert(g().next_room);
  }
  // The value is 2 and not 1005: a door is resolved to where it leads before the exit is handed
  // back.
  EXPECT_EQ(destinations, (std::set<Real>{2}));
  // The player may draw a way out or an exit that leads nowhere, but never nothing or this room.
  EXPECT_EQ(player_destinations, (std::set<Real>{-999, 40, 1000, 2, -5}));
}

TEST_F(MovementTest, RandomExitDrawsTheDirectionsInTurn) {
  // North leads back to room 1, so it has to be refused when drawn. That leaves direction 3, east
  // to room 3, and direction 10, sw to room 2.
  set_exits(1, {.north = 1, .east = 3, .sw = 2});
  for (uint32_t start : {1u, 777u, 123456u, 9999999u}) {
    g().random.set_state(start);
    g().monster_index = 1;
    pick_random_exit(g());
    // Replays the generator beside the engine: one roll from 1 to 10 per attempt, thrown away
    // until it is 3 or 10. If the rolls were 7, 1 and 3, the first has no exit, the second leads
    // back here, and the third is taken.
    uint32_t state = start;
    int direction;
    do {
      state = step(state);
      direction = roll_of(state, 10);
    } while (direction != 3 && direction != 10);
    EXPECT_EQ(g().roll, direction);
    EXPECT_EQ(g().next_room, direction == 3 ? 3 : 2);
    // Equal states prove that each rejected direction cost exactly one draw. Picking from a list
    // of good exits would give valid rooms too, but would shift the later random events of a game.
    EXPECT_EQ(g().random.state(), state);
  }
}

TEST_F(MovementTest, RandomExitEndsWhenEveryExitLeadsBack) {
  set_exits(1, {.north = 1, .up = through_door(ARCH)});
  // Going through the arch now ends where it began, so the door has to be followed before one can
  // see that this exit is no use either.
  door_field(ARCH, ArtifactField::DOOR_LEADS_TO) = 1;
  // The stricter rule for monsters and the looser one for the player both find no exit here, so
  // both have to stop.
  for (Real mover : {0, 2}) {
    g().random.set_state(4242);
    g().monster_index = mover;
    pick_random_exit(g());
    EXPECT_EQ(g().roll, 0);
    EXPECT_EQ(g().next_room, 0);
    // The state is untouched, so the lack of an exit is found before the first roll. Drawing until
    // something fits would never end in such a room.
    EXPECT_EQ(g().random.state(), 4242u);
  }
}

// ---- fleeing ----

struct FleeCase {
  std::string what;
  // What the player typed after the verb; it may be empty, shortened or no direction at all.
  std::string typed;
  Directions exits;
  // Copied to the adventure's direction_count before loading, where 6 removes the diagonals from
  // both the typed words and the draw.
  double directions;
  std::string shown;
  Next next;
  // Compared for enter_room only; the 0 in the other rows is a filler.
  Real next_room;
};

class FleeTest : public LoadedGame, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(FleeTest, FleesTheWayNamedOrDrawn) {
  const FleeCase& c = GetParam();
  Adventure a = keep_adventure();
  a.direction_count = c.directions;
  a.rooms[0].exits = exits_of(c.exits);
  ASSERT_TRUE(load(a));
  Game& g = *game;
  g.current_room = 1;
  // A hostile strength above zero is required, because without hostiles verb_flee answers "Calm
  // down." and does nothing.
  g.side_strength(1) = 10;
  g.command_number = number_of(Command::FLEE);
  g.object_phrase = c.typed;
  // Done after loading, as in MovementTest's SetUp, which this fixture does not have. Otherwise
  // row 1 might hold text printed during the load.
  console_clear(g);
  console_set_colour(g, 3);
  EXPECT_EQ(verb_flee(g), c.next);
  TextScreen s = g.console.snapshot();
  EXPECT_EQ(s.row_text(1), c.shown);
  // Just the announcement of a flight is in colour 15 and followed by a blank row. The refusal
  // "There's no place to go!" has no such form and is left out of these checks.
  if (c.shown.rfind("Attempting", 0) == 0) {
    EXPECT_EQ(s.cell(1, 1).colour, 15);
    EXPECT_EQ(s.row_text(2), "");
  }
  if (c.next == Next::enter_room) {
    EXPECT_EQ(g.next_room, c.next_room);
  }
}

// The typed word is matched as a part of a direction's name: "st" occurs in both east and west,
// and east comes first. A word that matches nothing, such as "xyz", or "ne" with six directions,
// leads to a draw. The draw avoids this room, so two exits back here mean no place to go, while
// naming north with an exit back to room 1 is obeyed. With no usable exit at all, naming a
// direction does not help.
INSTANTIATE_TEST_SUITE_P(Flights, FleeTest,
                         ::testing::Values(FleeCase{.what = "up",
                                                    .typed = "up",
                                                    .exits = {.north = 2, .up = 3},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee upward...",
                                                    .next = Next::enter_room,
                                                    .next_room = 3},
                                           FleeCase{.what = "down",
                                                    .typed = "d",
                                                    .exits = {.north = 2, .down = 3},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee downward...",
                                                    .next = Next::enter_room,
                                                    .next_room = 3},
                                           FleeCase{.what = "n",
                                                    .typed = "n",
                                                    .exits = {.north = 2, .up = 3},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee to the north...",
                                                    .next = Next::enter_room,
                                                    .next_room = 2},
                                           FleeCase{.what = "st",
                                                    .typed = "st",
                                                    .exits = {.north = 2, .east = 3},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee to the east...",
                                                    .next = Next::enter_room,
                                                    .next_room = 3},
                                           FleeCase{.what = "sw",
                                                    .typed = "sw",
                                                    .exits = {.north = 2, .sw = 3},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee to the sw...",
                                                    .next = Next::enter_room,
                                                    .next_room = 3},
                                           FleeCase{.what = "named_without_exit",
                                                    .typed = "west",
                                                    .exits = {.north = 2},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee to the west...",
                                                    .next = Next::next_turn,
                                                    .next_room = 0},
                                           FleeCase{.what = "nonsense_draws",
                                                    .typed = "xyz",
                                                    .exits = {.south = 1, .ne = 2},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee to the ne...",
                                                    .next = Next::enter_room,
                                                    .next_room = 2},
                                           FleeCase{.what = "bare_draws",
                                                    .typed = "",
                                                    .exits = {.west = 3, .down = 1},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee to the west...",
                                                    .next = Next::enter_room,
                                                    .next_room = 3},
                                           FleeCase{.what = "diagonal_without_diagonals",
                                                    .typed = "ne",
                                                    .exits = {.north = 1, .south = 2},
                                                    .directions = 6,
                                                    .shown = "Attempting to flee to the south...",
                                                    .next = Next::enter_room,
                                                    .next_room = 2},
                                           FleeCase{.what = "drawn_through_door",
                                                    .typed = "",
                                                    .exits = {.east = through_door(ARCH)},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee to the east...",
                                                    .next = Next::enter_room,
                                                    .next_room = 2},
                                           FleeCase{.what = "drawn_way_out",
                                                    .typed = "",
                                                    .exits = {.up = WAY_OUT},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee upward...",
                                                    .next = Next::leave_adventure,
                                                    .next_room = 0},
                                           FleeCase{.what = "no_exit",
                                                    .typed = "n",
                                                    .exits = {.north = through_door(OAK_DOOR)},
                                                    .directions = 10,
                                                    .shown = "There's no place to go!",
                                                    .next = Next::next_turn,
                                                    .next_room = 0},
                                           FleeCase{.what = "only_back_here",
                                                    .typed = "",
                                                    .exits = {.north = 1, .down = 1},
                                                    .directions = 10,
                                                    .shown = "There's no place to go!",
                                                    .next = Next::next_turn,
                                                    .next_room = 0},
                                           FleeCase{.what = "named_back_here",
                                                    .typed = "n",
                                                    .exits = {.north = 1},
                                                    .directions = 10,
                                                    .shown = "Attempting to flee to the north...",
                                                    .next = Next::enter_room,
                                                    .next_room = 1}),
                         [](const auto& info) { return info.param.what; });

TEST_F(MovementTest, NoFlightWithoutHostiles) {
  g().side_strength(1) = 0;
  g().object_phrase = "north";
  EXPECT_EQ(verb_flee(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Calm down.");
}

TEST_F(MovementTest, FleeingThroughTheWayOutRidesOff) {
  // One exit only, and it is out of the adventure. Flight has to treat it as a real way to go,
  // unlike a monster's move.
  set_exits(1, {.west = WAY_OUT});
  g().side_strength(1) = 5;
  g().command_number = number_of(Command::FLEE);
  g().object_phrase = "w";
  EXPECT_EQ(verb_flee(g()), Next::leave_adventure);
  EXPECT_EQ(row(1), "Attempting to flee to the west...");
  // The announcement is on row 1 and its blank line on row 2, so the farewell printed by the exit
  // itself lands on row 3. This shows that the flight ends in the same handling as an ordinary
  // move.
  EXPECT_EQ(row(3), SUNSET);
}

// ---- reactions ----

struct ReactionCase {
  std::string what;
  // A reaction above the settled values means that the monster is undecided: 100 stands for no
  // goodwill, and what exceeds 100 is its chance before charisma is added.
  Int16 charisma, reaction;
  int first, second;  // the two rolls drawn
  Int16 settled;
};

class RollReactionTest : public MovementTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(RollReactionTest, SettlesByTwoRolls) {
  const ReactionCase& c = GetParam();
  // Searches out a generator state whose next roll of 100 and next roll of 200 give the wanted
  // results, so the rules can be tested at their exact borders with the real generator.
  uint32_t start = state_giving({{100, c.first}, {200, c.second}});
  g().random.set_state(start);
  g().charisma = c.charisma;
  monster_field(WOLF, MonsterField::REACTION) = c.reaction;
  // roll_reaction takes its monster from target_index and not from monster_index, and replaces
  // that monster's reaction in place.
  g().target_index = WOLF;
  roll_reaction(g());
  EXPECT_EQ(monster_field(WOLF, MonsterField::REACTION), c.settled);
  // Two draws are used even when the first has already made the monster hostile. Skipping the
  // second would change the random events that follow.
  EXPECT_EQ(g().random.state(), after_draws(start, 2));
}

// Both rolls must stay below reaction - 100 + the likeability bonus. With 150 and charisma 10 that
// is 50: 49 and 49 give a friend, 49 and 50 a neutral, and a first roll of 50 an enemy. Charisma
// 24 adds 28 for a limit of 78, and charisma 5 takes off 10 for a limit of 40. Reaction 100 gives
// a limit of 0, which no roll can beat.
INSTANTIATE_TEST_SUITE_P(
    Rolls, RollReactionTest,
    ::testing::Values(
        ReactionCase{.what = "friendly",
                     .charisma = 10,
                     .reaction = 150,
                     .first = 49,
                     .second = 49,
                     .settled = FRIENDLY},
        ReactionCase{.what = "neutral",
                     .charisma = 10,
                     .reaction = 150,
                     .first = 49,
                     .second = 50,
                     .settled = NEUTRAL},
        ReactionCase{
            .what = "hostile", .charisma = 10, .reaction = 150, .first = 50, .second = 1, .settled = HOSTILE},
        ReactionCase{.what = "charming_friendly",
                     .charisma = 24,
                     .reaction = 150,
                     .first = 77,
                     .second = 77,
                     .settled = FRIENDLY},
        ReactionCase{.what = "charming_hostile",
                     .charisma = 30,
                     .reaction = 150,
                     .first = 78,
                     .second = 1,
                     .settled = HOSTILE},
        ReactionCase{.what = "plain_hostile",
                     .charisma = 5,
                     .reaction = 150,
                     .first = 40,
                     .second = 1,
                     .settled = HOSTILE},
        ReactionCase{.what = "plain_friendly",
                     .charisma = 5,
                     .reaction = 150,
                     .first = 39,
                     .second = 39,
                     .settled = FRIENDLY},
        ReactionCase{
            .what = "hater", .charisma = 10, .reaction = 100, .first = 1, .second = 1, .settled = HOSTILE},
        ReactionCase{.what = "devoted_neutral",
                     .charisma = 10,
                     .reaction = 300,
                     .first = 100,
                     .second = 200,
                     .settled = NEUTRAL},
        ReactionCase{.what = "devoted_friendly",
                     .charisma = 10,
                     .reaction = 300,
                     .first = 100,
                     .second = 199,
                     .settled = FRIENDLY}),
    [](const auto& info) { return info.param.what; });

struct FollowCase {
  std::string what;
  // Courage is compared with a roll of 100 and matters for hostile monsters only.
  Int16 reaction, courage;
  // Each entry is the size of the die and the result it must show, in the order in which the
  // engine rolls. An empty list states that nothing may be rolled.
  std::vector<Draw> draws;
  bool follows;
};

class MonstersFollowTest : public MovementTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(MonstersFollowTest, HostilesByCourageFriendsAlways) {
  const FollowCase& c = GetParam();
  // Where no draw is expected, any fixed state will do, since the test then checks that it has not
  // moved.
  uint32_t start = c.draws.empty() ? 31337 : state_giving(c.draws);
  g().random.set_state(start);
  monster_field(WOLF, MonsterField::ROOM) = 1;
  monster_field(WOLF, MonsterField::REACTION) = c.reaction;
  monster_field(WOLF, MonsterField::COURAGE) = c.courage;
  // The sentry is a friend, so it would follow without a roll if the engine failed to check which
  // room it is in. It has to stay in room 3.
  monster_field(SENTRY, MonsterField::ROOM) = 3;
  monster_field(SENTRY, MonsterField::REACTION) = FRIENDLY;
  // monsters_follow expects the player to have moved already: it looks for monsters in
  // previous_room and brings them to current_room. Both must be set before the call.
  g().previous_room = 1;
  g().current_room = 2;
  monsters_follow(g());
  EXPECT_EQ(monster_field(WOLF, MonsterField::ROOM), c.follows ? 2 : 1);
  EXPECT_EQ(monster_field(SENTRY, MonsterField::ROOM), 3) << "a monster of another room";
  // An undecided monster has to be settled before anyone can say whether it follows, so a reaction
  // above 3 must not survive the call.
  EXPECT_LE(monster_field(WOLF, MonsterField::REACTION), 3);
  // The length of the list is also the exact number of draws, which catches a needless courage
  // roll for a friend or a neutral.
  EXPECT_EQ(g().random.state(), after_draws(start, static_cast<int>(c.draws.size())));
}

// Courage 50 follows on a roll of 50 and stays on 51, so the roll may equal the courage. Neutrals
// stay without a roll even with courage 100. An undecided monster takes its two reaction rolls
// first, and just when these make it hostile does a third roll test its courage. The new friend
// follows with courage 0.
INSTANTIATE_TEST_SUITE_P(
    Followers, MonstersFollowTest,
    ::testing::Values(
        FollowCase{.what = "bold_hostile",
                   .reaction = HOSTILE,
                   .courage = 100,
                   .draws = {{100, 100}},
                   .follows = true},
        FollowCase{.what = "timid_hostile",
                   .reaction = HOSTILE,
                   .courage = 0,
                   .draws = {{100, 1}},
                   .follows = false},
        FollowCase{.what = "even_courage",
                   .reaction = HOSTILE,
                   .courage = 50,
                   .draws = {{100, 50}},
                   .follows = true},
        FollowCase{.what = "short_of_courage",
                   .reaction = HOSTILE,
                   .courage = 50,
                   .draws = {{100, 51}},
                   .follows = false},
        FollowCase{.what = "neutral", .reaction = NEUTRAL, .courage = 100, .draws = {}, .follows = false},
        FollowCase{.what = "friend", .reaction = FRIENDLY, .courage = 0, .draws = {}, .follows = true},
        FollowCase{.what = "undecided_turns_hostile",
                   .reaction = undecided(0),
                   .courage = 100,
                   .draws = {{100, 1}, {200, 1}, {100, 100}},
                   .follows = true},
        FollowCase{.what = "undecided_turns_friend",
                   .reaction = undecided(100),
                   .courage = 0,
                   .draws = {{100, 1}, {200, 1}},
                   .follows = true}),
    [](const auto& info) { return info.param.what; });

TEST_F(MovementTest, SideStrengthsSumEachPartyOfTheRoom) {
  // Sets up one group of monsters in a single line. Count is the number of members in the group
  // and hardiness is that of each member, so strength is their product.
  auto place = [&](int m, Int16 room, Int16 reaction, Int16 count, Int16 hardiness) {
    monster_field(m, MonsterField::ROOM) = room;
    monster_field(m, MonsterField::REACTION) = reaction;
    monster_field(m, MonsterField::COUNT) = count;
    monster_field(m, MonsterField::HARDINESS) = hardiness;
    monster_field(m, MonsterField::DAMAGE) = 3;
  };
  // Three members of hardiness 5 make 15 for the hostile side, and the two wolves of 4 make 8 for
  // the friends. The hermit's 50 would stand out at once if monsters of room 2 were counted.
  place(SENTRY, 1, HOSTILE, 3, 5);
  place(WOLF, 1, FRIENDLY, 2, 4);
  place(HERMIT, 2, HOSTILE, 1, 50);
  compute_side_strengths(g());
  // The index is the reaction itself: 1 for hostile, 2 for neutral and 3 for friendly.
  EXPECT_EQ(g().side_strength(1), 15);
  EXPECT_EQ(g().side_strength(2), 0);
  EXPECT_EQ(g().side_strength(3), 8 + 15) << "the player's own hardiness counts with the friends";

  // An undecided hermit met here is settled and counted in its party.
  monster_field(HERMIT, MonsterField::ROOM) = 1;
  // No goodwill at all, so the roll inside the call has to settle it as hostile whatever the
  // generator gives with the loaded player's charisma.
  monster_field(HERMIT, MonsterField::REACTION) = undecided(0);
  compute_side_strengths(g());
  EXPECT_EQ(monster_field(HERMIT, MonsterField::REACTION), HOSTILE);
  // One hermit of 50 joins the 15 from before. The sum is 65 and not 80, which also shows that
  // each call starts from zero instead of adding to the last totals.
  EXPECT_EQ(g().side_strength(1), 65);
}

// ---- armour and likeability ----

struct ArmourCase {
  int shield, armour;  // protection, or -1 for none
  Int16 factor;
};

class ArmourTest : public MovementTest, public ::testing::WithParamInterface<ArmourCase> {};

TEST_P(ArmourTest, ArmourFactorFromShieldAndArmour) {
  const ArmourCase& c = GetParam();
  // A value that no row expects, so the row with nothing worn proves that 0 was written and not
  // just left over.
  g().armour_factor = 99;
  // The lamp and the torch merely serve as two records to hold protection values. For a missing
  // piece -1 is written as well, but the number 0 below keeps that record from being used.
  g().artifacts(LAMP).wearable_protection() = static_cast<Int16>(c.armour);
  g().artifacts(TORCH).wearable_protection() = static_cast<Int16>(c.shield);
  // Artifact 0 in either field means that nothing of that kind is worn.
  g().armour_artifact = c.armour < 0 ? 0 : LAMP;
  g().shield_artifact = c.shield < 0 ? 0 : TORCH;
  compute_armour_and_likeability(g());
  EXPECT_EQ(g().armour_factor, c.factor);
}

// Body armour up to protection 5 costs 5 per point, and from 6 on a flat 60, so 6, 9 and 14 count
// alike. The shield of protection 1 costs another 5: armour 4 with it gives -20 - 5 = -25, and
// armour 6 gives -60 - 5 = -65. Armour of protection 0 costs nothing, so only the shield's 5 is
// left.
INSTANTIATE_TEST_SUITE_P(Wearing, ArmourTest,
                         ::testing::Values(ArmourCase{.shield = 1, .armour = 2, .factor = -15},
                                           ArmourCase{.shield = 1, .armour = 3, .factor = -20},
                                           ArmourCase{.shield = 1, .armour = 4, .factor = -25},
                                           ArmourCase{.shield = 1, .armour = 5, .factor = -30},
                                           ArmourCase{.shield = 1, .armour = 6, .factor = -65},
                                           ArmourCase{.shield = 1, .armour = 14, .factor = -65},
                                           ArmourCase{.shield = -1, .armour = 2, .factor = -10},
                                           ArmourCase{.shield = -1, .armour = 3, .factor = -15},
                                           ArmourCase{.shield = -1, .armour = 4, .factor = -20},
                                           ArmourCase{.shield = -1, .armour = 5, .factor = -25},
                                           ArmourCase{.shield = -1, .armour = 6, .factor = -60},
                                           ArmourCase{.shield = -1, .armour = 9, .factor = -60},
                                           ArmourCase{.shield = 1, .armour = -1, .factor = -5},
                                           ArmourCase{.shield = -1, .armour = -1, .factor = 0},
                                           ArmourCase{.shield = 1, .armour = 0, .factor = -5}),
                         [](const auto& info) {
                           // Test names may not hold a minus sign, so a missing piece is written
                           // as no_shield or no_armour and a worn one as, say, armour_14. Each
                           // pair in the table thus gets a name of its own.
                           auto part = [](std::string what, int protection) {
                             return protection < 0 ? "no_" + what : what + "_" + std::to_string(protection);
                           };
                           return part("shield", info.param.shield) + "_" + part("armour", info.param.armour);
                         });

TEST_F(MovementTest, LikeabilityFromCharisma) {
  // The bonus is twice the distance of charisma from 10: 11 gives 2, 23 gives 26 and 24 gives 28.
  // It stops at 28, so 30 gives no more than 24, but there is no such stop below, and 0 gives the
  // full -20.
  struct Case {
    Int16 charisma;
    Real bonus;
  } cases[] = {{.charisma = 10, .bonus = 0},  {.charisma = 11, .bonus = 2},  {.charisma = 23, .bonus = 26},
               {.charisma = 24, .bonus = 28}, {.charisma = 30, .bonus = 28}, {.charisma = 5, .bonus = -10},
               {.charisma = 0, .bonus = -20}};
  for (const Case& c : cases) {
    g().charisma = c.charisma;
    // The bonus is returned in match_count, the field that resolve_door uses for its own result. A
    // caller has to use it at once, and the 77 shows that a bonus of 0 is really written.
    g().match_count = 77;
    compute_armour_and_likeability(g());
    EXPECT_EQ(g().match_count, c.bonus) << c.charisma;
  }
}

// ---- entering a room ----

TEST_F(MovementTest, EnteringMovesThePlayerAndSettlesTheRoom) {
  // The sentry waits in the room being entered, so its 2 members of hardiness 6 can appear in the
  // hostile total only if the sides are added up after the player has moved.
  monster_field(SENTRY, MonsterField::ROOM) = 2;
  monster_field(SENTRY, MonsterField::REACTION) = HOSTILE;
  monster_field(SENTRY, MonsterField::COUNT) = 2;
  monster_field(SENTRY, MonsterField::HARDINESS) = 6;
  g().next_room = 2;
  EXPECT_EQ(enter_room(g()), Next::next_turn);
  // The room left behind is saved before current_room is overwritten; the monsters that follow are
  // found through it.
  EXPECT_EQ(g().previous_room, 1);
  EXPECT_EQ(g().current_room, 2);
  // The player's position is kept twice, in current_room and in monster record 0, and the two must
  // agree after the move.
  EXPECT_EQ(monster_field(0, MonsterField::ROOM), 2);
  EXPECT_EQ(g().side_strength(1), 12);
  EXPECT_EQ(g().room_lit, 1);
}

TEST_F(MovementTest, StartOfPlaySettlesTheMonstersOfTheFirstRoomAndKeepsThemThere) {
  monster_field(SENTRY, MonsterField::ROOM) = 1;
  monster_field(SENTRY, MonsterField::REACTION) = undecided(0);
  // Courage 0 would keep a hostile monster from following. Here that must make no difference, as
  // the player does not go anywhere.
  monster_field(SENTRY, MonsterField::COURAGE) = 0;
  monster_field(WOLF, MonsterField::ROOM) = 1;
  monster_field(WOLF, MonsterField::REACTION) = undecided(200);
  // The player already stands in room 1, so previous and current room are both 1. Monsters that
  // follow and monsters that stay then end up in the same place.
  g().next_room = 1;
  enter_room(g());
  EXPECT_EQ(monster_field(SENTRY, MonsterField::REACTION), HOSTILE);
  EXPECT_EQ(monster_field(SENTRY, MonsterField::ROOM), 1);
  EXPECT_EQ(monster_field(WOLF, MonsterField::ROOM), 1);
  // A hostile total above zero shows that the sentry was settled before the sides were added up,
  // so the first turn already knows of its enemy.
  EXPECT_GT(g().side_strength(1), 0);
}

struct LightCase {
  std::string what;
  int light;  // the burning light, 0 none
  int16_t location;
  int room;
  // The keys waiting for a question that may be asked on arrival. Where it is empty, no question
  // is expected.
  std::string typed;
  // Whether the room can be seen in, and which light still burns, 0 for none. The two are
  // separate, because a lit room stays visible after the lamp is put out.
  Int16 lit, burning;
  std::string shown;
};

class EnterLightTest : public MovementTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(EnterLightTest, LightOnArrival) {
  const LightCase& c = GetParam();
  // With light 0 there is nothing to place, and record 0 must be left alone.
  if (c.light > 0) g().artifacts(c.light).location() = c.location;
  g().light_source = static_cast<Int16>(c.light);
  // Keys have to be queued before the call, since enter_room reads the answer itself and returns
  // only when it has one.
  keys.type(c.typed);
  g().next_room = c.room;
  EXPECT_EQ(enter_room(g()), Next::next_turn);
  EXPECT_EQ(g().room_lit, c.lit);
  EXPECT_EQ(g().light_source, c.burning);
  // The answer is echoed on the question's own row, which is why the expected text has the y or n
  // at its end.
  EXPECT_EQ(row(1), c.shown);
}

const std::string ASKED = "It's not dark here. Extinguish the lamp (Y/N):";

// In the dark a carried lamp lights the room without a question. A lamp left in room 1 or lying in
// a container no longer serves the player, so light_source becomes 0 and nothing is asked. In a
// lit room the player is asked about a lamp that burns down, but not about the torch, whose turns
// of -1 mark it as everlasting and leave nothing to save.
INSTANTIATE_TEST_SUITE_P(Lights, EnterLightTest,
                         ::testing::Values(LightCase{.what = "dark_without_light",
                                                     .light = 0,
                                                     .location = 0,
                                                     .room = 3,
                                                     .typed = "",
                                                     .lit = 0,
                                                     .burning = 0,
                                                     .shown = ""},
                                           LightCase{.what = "dark_with_lamp",
                                                     .light = LAMP,
                                                     .location = CARRIED,
                                                     .room = 3,
                                                     .typed = "",
                                                     .lit = 1,
                                                     .burning = LAMP,
                                                     .shown = ""},
                                           LightCase{.what = "lamp_left_behind",
                                                     .light = LAMP,
                                                     .location = 1,
                                                     .room = 3,
                                                     .typed = "",
                                                     .lit = 0,
                                                     .burning = 0,
                                                     .shown = ""},
                                           LightCase{.what = "lamp_in_a_box",
                                                     .light = LAMP,
                                                     .location = inside(TORCH),
                                                     .room = 2,
                                                     .typed = "",
                                                     .lit = 1,
                                                     .burning = 0,
                                                     .shown = ""},
                                           LightCase{.what = "lit_put_out",
                                                     .light = LAMP,
                                                     .location = CARRIED,
                                                     .room = 2,
                                                     .typed = "y\n",
                                                     .lit = 1,
                                                     .burning = 0,
                                                     .shown = ASKED + "y"},
                                           LightCase{.what = "lit_kept",
                                                     .light = LAMP,
                                                     .location = CARRIED,
                                                     .room = 2,
                                                     .typed = "n\n",
                                                     .lit = 1,
                                                     .burning = LAMP,
                                                     .shown = ASKED + "n"},
                                           LightCase{.what = "everlasting",
                                                     .light = TORCH,
                                                     .location = CARRIED,
                                                     .room = 2,
                                                     .typed = "",
                                                     .lit = 1,
                                                     .burning = TORCH,
                                                     .shown = ""}),
                         [](const auto& info) { return info.param.what; });

TEST_F(MovementTest, PutOutLightKeepsItsTurns) {
  g().artifacts(LAMP).location() = CARRIED;
  g().light_source = LAMP;
  keys.type("y\n");
  g().next_room = 2;
  enter_room(g());
  // Saving turns is the point of putting the lamp out, so entering the room and answering yes must
  // not use up any of the 50.
  EXPECT_EQ(door_field(LAMP, ArtifactField::LIGHT_TURNS), 50);
}

}  // namespace
}  // namespace questor::testing
