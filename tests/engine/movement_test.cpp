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

constexpr int OAK_DOOR = 1, SECRET_PANEL = 2, IRON_GATE = 3, TRAPDOOR = 4, ARCH = 5, MIRROR = 6,
              PORTCULLIS = 7, LAMP = 8, TORCH = 9;
constexpr int SENTRY = 1, WOLF = 2, HERMIT = 3;

// Three rooms and a door of every kind standing in the gatehouse, or elsewhere.
Adventure keep_adventure() {
  Adventure a;
  a.title = "The Keep";
  a.rooms = {Room{"Gatehouse", exits_of({.north = 2}), 1, "Stone walls."},
             Room{"Hall", exits_of({.south = 1}), 1, "A long hall."},
             Room{"Cellar", exits_of({.up = 1}), 0, "Damp."}};
  auto door = [](std::string name, int16_t location, int16_t leads_to, int16_t closed, int16_t hidden) {
    return Artifact{name, 0, DOOR, FIXED, location, {leads_to, 0, closed, hidden}, "A way through."};
  };
  a.artifacts = {door("oak door", 1, 2, 1, 0),
                 door("secret panel", embedded_in(1), 3, 0, 1),
                 door("iron gate", 2, 1, 0, 0),
                 door("trapdoor", 1, WAY_OUT, 0, 0),
                 door("arch", 1, 2, 0, 0),
                 door("mirror", 1, through_door(MIRROR), 0, 0),
                 door("portcullis", 1, through_door(ARCH), 0, 0),
                 Artifact{"lamp", 5, LIGHT_SOURCE, 2, 1, {50, 0, 0, 0}, "A brass lamp."},
                 Artifact{"torch", 5, LIGHT_SOURCE, 2, 1, {-1, 0, 0, 0}, "It never burns down."}};
  a.monsters = {Monster{.name = "sentry", .room = 0, .description = "Stern."},
                Monster{.name = "wolf", .room = 0, .description = "Grey."},
                Monster{.name = "hermit", .room = 0, .description = "Old."}};
  return a;
}

class MovementTest : public LoadedGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load(keep_adventure()));
    g().current_room = 1;
    g().artifacts(0) = ArtifactRecord{};
    console_clear(g());
    console_set_colour(g(), 3);
  }
  Game& g() { return *game; }
  std::string row(int r) { return g().console.snapshot().row_text(r); }
  int colour_at(int r, int c) { return g().console.snapshot().cell(r, c).colour; }
  void set_exits(int room, const Directions& d) {
    auto exits = exits_of(d);
    for (int i = 0; i < 10; ++i) g().rooms(room).fields[RoomField::EXIT_NORTH + i] = exits[i];
  }
  Int16& monster_field(int m, int f) { return g().monsters(m).fields[f]; }
  Int16& door_field(int a, int f) { return g().artifacts(a).fields[f]; }
};

// ---- doors ----

struct DoorCase {
  std::string what;
  Real index;
  int16_t type, location, seen, hidden, closed;
  Real index_after, matches, destination;
  int16_t hidden_after;
};

class ResolveDoorTest : public MovementTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(ResolveDoorTest, LooksThroughTheDoorOfThisRoom) {
  const DoorCase& c = GetParam();
  int a = c.index >= 1 && c.index <= 9 ? static_cast<int>(c.index) : 5;
  ArtifactRecord& door = g().artifacts(a);
  door.type() = c.type;
  door.location() = c.location;
  door.fields[ArtifactField::SEEN] = c.seen;
  door.fields[ArtifactField::DOOR_HIDDEN] = c.hidden;
  door.fields[ArtifactField::DOOR_CLOSED] = c.closed;
  door.fields[ArtifactField::DOOR_LEADS_TO] = 3;
  // A weapon slot made a door of this room must still be out of reach.
  g().artifacts(10) = door;
  g().artifact_index = c.index;
  resolve_door(g());
  EXPECT_EQ(g().artifact_index, c.index_after);
  EXPECT_EQ(g().match_count, c.matches);
  EXPECT_EQ(g().door_destination, c.destination);
  EXPECT_EQ(g().artifacts(a).fields[ArtifactField::DOOR_HIDDEN], c.hidden_after);
  EXPECT_FALSE(g().errors.pending());
}

INSTANTIATE_TEST_SUITE_P(
    Doors, ResolveDoorTest,
    ::testing::Values(DoorCase{"open", 5, DOOR, 1, 0, 0, 0, 5, 1, 3, 0},
                      DoorCase{"embedded_here", 5, DOOR, embedded_in(1), 0, 0, 0, 5, 1, 3, 0},
                      DoorCase{"closed", 5, DOOR, 1, 0, 0, 1, 5, 1, 0, 0},
                      DoorCase{"forced_shut", 5, DOOR, 1, 0, 0, 1500, 5, 1, 0, 0},
                      DoorCase{"hidden", 5, DOOR, 1, 0, 1, 0, 5, 0, 0, 1},
                      DoorCase{"hidden_but_seen", 5, DOOR, 1, 1, 1, 0, 5, 1, 3, 0},
                      DoorCase{"seen_elsewhere_stays_hidden", 5, DOOR, 2, 1, 1, 0, 5, 0, 0, 1},
                      DoorCase{"elsewhere", 5, DOOR, 2, 0, 0, 0, 5, 0, 0, 0},
                      DoorCase{"embedded_elsewhere", 5, DOOR, embedded_in(2), 0, 0, 0, 5, 0, 0, 0},
                      DoorCase{"not_a_door", 5, ORDINARY, 1, 0, 0, 0, 5, 0, 0, 0},
                      DoorCase{"artifact_zero", 0, DOOR, 1, 0, 0, 0, 0, 0, 0, 0},
                      DoorCase{"weapon_slot", 10, DOOR, 1, 0, 0, 0, 0, 0, 0, 0},
                      DoorCase{"far_beyond", 999, DOOR, 1, 0, 0, 0, 0, 0, 0, 0},
                      DoorCase{"below_one", -1000, DOOR, 1, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return info.param.what; });

// ---- following an exit ----

struct ExitCase {
  std::string what;
  Real exit_value;
  Next next;
  Real next_room;  // where it leads when the room is entered
  std::string shown;
};

class FollowExitTest : public MovementTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(FollowExitTest, EndsWhereTheExitLeads) {
  const ExitCase& c = GetParam();
  g().artifacts(10).type() = DOOR;
  g().artifacts(10).location() = 1;
  g().artifacts(10).fields[ArtifactField::DOOR_LEADS_TO] = 2;
  g().exit_mode = ExitMode::QUIT_HALL;
  g().next_room = c.exit_value;
  EXPECT_EQ(follow_exit(g()), c.next);
  EXPECT_EQ(row(1), c.shown);
  EXPECT_EQ(row(2), "");
  if (c.next == Next::enter_room) {
    EXPECT_EQ(g().next_room, c.next_room);
  }
  if (c.next == Next::leave_adventure) {
    EXPECT_EQ(g().exit_mode, ExitMode::NORMAL);
    EXPECT_EQ(colour_at(1, 1), 2);
  }
  EXPECT_EQ(g().current_room, 1);
}

const std::string NO_WAY = "You can't go that way!";
const std::string SUNSET = "You successfully ride off into the sunset.";

INSTANTIATE_TEST_SUITE_P(
    Exits, FollowExitTest,
    ::testing::Values(ExitCase{"room", 2, Next::enter_room, 2, ""},
                      ExitCase{"same_room", 1, Next::enter_room, 1, ""},
                      ExitCase{"last_room", 3, Next::enter_room, 3, ""},
                      ExitCase{"closed_door", 1000 + OAK_DOOR, Next::next_turn, 0,
                               "The oak door blocks the way!"},
                      ExitCase{"hidden_door", 1000 + SECRET_PANEL, Next::next_turn, 0, NO_WAY},
                      ExitCase{"door_elsewhere", 1000 + IRON_GATE, Next::next_turn, 0, NO_WAY},
                      ExitCase{"open_door", 1000 + ARCH, Next::enter_room, 2, ""},
                      ExitCase{"door_to_door", 1000 + PORTCULLIS, Next::enter_room, 2, ""},
                      ExitCase{"door_to_itself", 1000 + MIRROR, Next::next_turn, 0, NO_WAY},
                      ExitCase{"leave", -999, Next::leave_adventure, 0, SUNSET},
                      ExitCase{"door_out", 1000 + TRAPDOOR, Next::leave_adventure, 0, SUNSET},
                      ExitCase{"none", 0, Next::next_turn, 0, NO_WAY},
                      ExitCase{"room_beyond", 4, Next::next_turn, 0, NO_WAY},
                      ExitCase{"door_zero", 1000, Next::next_turn, 0, NO_WAY},
                      ExitCase{"weapon_slot_door", 1010, Next::next_turn, 0, NO_WAY},
                      ExitCase{"negative", -5, Next::next_turn, 0, NO_WAY}),
    [](const auto& info) { return info.param.what; });

TEST_F(MovementTest, SeenHiddenDoorOpensTheWayForGood) {
  door_field(SECRET_PANEL, ArtifactField::SEEN) = 1;
  g().next_room = 1000 + SECRET_PANEL;
  EXPECT_EQ(follow_exit(g()), Next::enter_room);
  EXPECT_EQ(g().next_room, 3);
  EXPECT_EQ(door_field(SECRET_PANEL, ArtifactField::DOOR_HIDDEN), 0);
}

TEST_F(MovementTest, DoorChainIsFollowedAsFarAsThereAreArtifacts) {
  // Doors 1 .. 9 stand in a row, each leading to the next.
  for (int a = 1; a <= 9; ++a) {
    g().artifacts(a).fields = {0, 0, DOOR, FIXED, 1, static_cast<Int16>(1000 + a + 1), 0, 0, 0};
  }
  door_field(9, ArtifactField::DOOR_LEADS_TO) = 2;
  g().next_room = 1001;
  EXPECT_EQ(follow_exit(g()), Next::enter_room);
  EXPECT_EQ(g().next_room, 2);

  door_field(9, ArtifactField::DOOR_LEADS_TO) = 1001;
  g().next_room = 1001;
  EXPECT_EQ(follow_exit(g()), Next::next_turn);
  EXPECT_EQ(row(1), NO_WAY);
}

struct MoveCase {
  std::string what;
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
  g().command_number = number_of(Command::NORTH);
  EXPECT_EQ(move_player(g()), c.next);
  EXPECT_EQ(g().next_room, 2);
  EXPECT_EQ(row(1), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Moves, MovePlayerTest,
                         ::testing::Values(MoveCase{"lit_hostile", 12, 1, Next::next_turn,
                                                    "You can't do that with unfriendlies about!"},
                                           MoveCase{"dark_hostile", 12, 0, Next::enter_room, ""},
                                           MoveCase{"lit_peaceful", 0, 1, Next::enter_room, ""}),
                         [](const auto& info) { return info.param.what; });

// ---- exits of a room ----

struct CountCase {
  std::string what;
  Directions exits;
  Real usable, rooms;
  double directions = 10;
};

class CountExitsTest : public LoadedGame, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountExitsTest, CountsUsableExitsAndRoomExits) {
  Adventure a = keep_adventure();
  a.direction_count = GetParam().directions;
  a.rooms[0].exits = exits_of(GetParam().exits);
  ASSERT_TRUE(load(a));
  game->current_room = 1;
  count_exits(*game);
  EXPECT_EQ(game->exit_count, GetParam().usable);
  EXPECT_EQ(game->loop_index, GetParam().rooms);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, CountExitsTest,
    ::testing::Values(CountCase{"none", {}, 0, 0}, CountCase{"room", {.north = 2}, 1, 1},
                      CountCase{"itself", {.down = 1}, 1, 1}, CountCase{"leave", {.south = WAY_OUT}, 1, 0},
                      CountCase{"room_beyond", {.east = 40}, 1, 0},
                      CountCase{"door_zero", {.east = 1000}, 1, 0},
                      CountCase{"open_door", {.west = through_door(ARCH)}, 1, 1},
                      CountCase{"door_out", {.west = through_door(TRAPDOOR)}, 1, 0},
                      CountCase{"closed_door", {.west = through_door(OAK_DOOR)}, 0, 0},
                      CountCase{"hidden_door", {.west = through_door(SECRET_PANEL)}, 0, 0},
                      CountCase{"door_elsewhere", {.west = through_door(IRON_GATE)}, 0, 0},
                      CountCase{"door_to_door", {.west = through_door(PORTCULLIS)}, 0, 0},
                      CountCase{"several", {.north = 2, .south = WAY_OUT, .up = 3, .sw = 2}, 4, 3},
                      CountCase{"diagonals_ignored", {.north = 2, .ne = 3, .sw = WAY_OUT}, 1, 1, 6}),
    [](const auto& info) { return info.param.what; });

// ---- random exits ----

TEST_F(MovementTest, MonsterIsOnlyEverGivenARoom) {
  set_exits(1, {.north = WAY_OUT,
                .south = 40,
                .east = 1,
                .west = through_door(OAK_DOOR),
                .up = 1000,
                .down = through_door(ARCH),
                .nw = -5});
  std::set<Real> destinations, player_destinations;
  for (uint32_t state = 0; state < 300; ++state) {
    g().random.set_state(state * 55001);
    g().monster_index = 2;
    pick_random_exit(g());
    destinations.insert(g().next_room);
    EXPECT_EQ(g().roll, 6);
    g().monster_index = 0;
    pick_random_exit(g());
    player_destinations.insert(g().next_room);
  }
  EXPECT_EQ(destinations, (std::set<Real>{2}));
  // The player may draw a way out or an exit that leads nowhere, but never nothing or this room.
  EXPECT_EQ(player_destinations, (std::set<Real>{-999, 40, 1000, 2, -5}));
}

TEST_F(MovementTest, RandomExitDrawsTheDirectionsInTurn) {
  set_exits(1, {.north = 1, .east = 3, .sw = 2});
  for (uint32_t start : {1u, 777u, 123456u, 9999999u}) {
    g().random.set_state(start);
    g().monster_index = 1;
    pick_random_exit(g());
    uint32_t state = start;
    int direction;
    do {
      state = step(state);
      direction = roll_of(state, 10);
    } while (direction != 3 && direction != 10);
    EXPECT_EQ(g().roll, direction);
    EXPECT_EQ(g().next_room, direction == 3 ? 3 : 2);
    EXPECT_EQ(g().random.state(), state);
  }
}

TEST_F(MovementTest, RandomExitEndsWhenEveryExitLeadsBack) {
  set_exits(1, {.north = 1, .up = through_door(ARCH)});
  door_field(ARCH, ArtifactField::DOOR_LEADS_TO) = 1;
  for (Real mover : {0, 2}) {
    g().random.set_state(4242);
    g().monster_index = mover;
    pick_random_exit(g());
    EXPECT_EQ(g().roll, 0);
    EXPECT_EQ(g().next_room, 0);
    EXPECT_EQ(g().random.state(), 4242u);
  }
}

// ---- fleeing ----

struct FleeCase {
  std::string what;
  std::string typed;
  Directions exits;
  double directions;
  std::string shown;
  Next next;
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
  g.side_strength(1) = 10;
  g.command_number = number_of(Command::FLEE);
  g.object_phrase = c.typed;
  console_clear(g);
  console_set_colour(g, 3);
  EXPECT_EQ(verb_flee(g), c.next);
  TextScreen s = g.console.snapshot();
  EXPECT_EQ(s.row_text(1), c.shown);
  if (c.shown.rfind("Attempting", 0) == 0) {
    EXPECT_EQ(s.cell(1, 1).colour, 15);
    EXPECT_EQ(s.row_text(2), "");
  }
  if (c.next == Next::enter_room) {
    EXPECT_EQ(g.next_room, c.next_room);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FleeTest,
    ::testing::Values(
        FleeCase{"up", "up", {.north = 2, .up = 3}, 10, "Attempting to flee upward...", Next::enter_room, 3},
        FleeCase{
            "down", "d", {.north = 2, .down = 3}, 10, "Attempting to flee downward...", Next::enter_room, 3},
        FleeCase{
            "n", "n", {.north = 2, .up = 3}, 10, "Attempting to flee to the north...", Next::enter_room, 2},
        FleeCase{"st",
                 "st",
                 {.north = 2, .east = 3},
                 10,
                 "Attempting to flee to the east...",
                 Next::enter_room,
                 3},
        FleeCase{
            "sw", "sw", {.north = 2, .sw = 3}, 10, "Attempting to flee to the sw...", Next::enter_room, 3},
        FleeCase{"named_without_exit",
                 "west",
                 {.north = 2},
                 10,
                 "Attempting to flee to the west...",
                 Next::next_turn,
                 0},
        FleeCase{"nonsense_draws",
                 "xyz",
                 {.south = 1, .ne = 2},
                 10,
                 "Attempting to flee to the ne...",
                 Next::enter_room,
                 2},
        FleeCase{"bare_draws",
                 "",
                 {.west = 3, .down = 1},
                 10,
                 "Attempting to flee to the west...",
                 Next::enter_room,
                 3},
        FleeCase{"diagonal_without_diagonals",
                 "ne",
                 {.north = 1, .south = 2},
                 6,
                 "Attempting to flee to the south...",
                 Next::enter_room,
                 2},
        FleeCase{"drawn_through_door",
                 "",
                 {.east = through_door(ARCH)},
                 10,
                 "Attempting to flee to the east...",
                 Next::enter_room,
                 2},
        FleeCase{"drawn_way_out",
                 "",
                 {.up = WAY_OUT},
                 10,
                 "Attempting to flee upward...",
                 Next::leave_adventure,
                 0},
        FleeCase{"no_exit",
                 "n",
                 {.north = through_door(OAK_DOOR)},
                 10,
                 "There's no place to go!",
                 Next::next_turn,
                 0},
        FleeCase{
            "only_back_here", "", {.north = 1, .down = 1}, 10, "There's no place to go!", Next::next_turn, 0},
        FleeCase{"named_back_here",
                 "n",
                 {.north = 1},
                 10,
                 "Attempting to flee to the north...",
                 Next::enter_room,
                 1}),
    [](const auto& info) { return info.param.what; });

TEST_F(MovementTest, NoFlightWithoutHostiles) {
  g().side_strength(1) = 0;
  g().object_phrase = "north";
  EXPECT_EQ(verb_flee(g()), Next::next_turn);
  EXPECT_EQ(row(1), "Calm down.");
}

TEST_F(MovementTest, FleeingThroughTheWayOutRidesOff) {
  set_exits(1, {.west = WAY_OUT});
  g().side_strength(1) = 5;
  g().command_number = number_of(Command::FLEE);
  g().object_phrase = "w";
  EXPECT_EQ(verb_flee(g()), Next::leave_adventure);
  EXPECT_EQ(row(1), "Attempting to flee to the west...");
  EXPECT_EQ(row(3), SUNSET);
}

// ---- reactions ----

struct ReactionCase {
  std::string what;
  Int16 charisma, reaction;
  int first, second;  // the two rolls drawn
  Int16 settled;
};

class RollReactionTest : public MovementTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(RollReactionTest, SettlesByTwoRolls) {
  const ReactionCase& c = GetParam();
  uint32_t start = state_giving({{100, c.first}, {200, c.second}});
  g().random.set_state(start);
  g().charisma = c.charisma;
  monster_field(WOLF, MonsterField::REACTION) = c.reaction;
  g().target_index = WOLF;
  roll_reaction(g());
  EXPECT_EQ(monster_field(WOLF, MonsterField::REACTION), c.settled);
  EXPECT_EQ(g().random.state(), after_draws(start, 2));
}

INSTANTIATE_TEST_SUITE_P(Rolls, RollReactionTest,
                         ::testing::Values(ReactionCase{"friendly", 10, 150, 49, 49, FRIENDLY},
                                           ReactionCase{"neutral", 10, 150, 49, 50, NEUTRAL},
                                           ReactionCase{"hostile", 10, 150, 50, 1, HOSTILE},
                                           ReactionCase{"charming_friendly", 24, 150, 77, 77, FRIENDLY},
                                           ReactionCase{"charming_hostile", 30, 150, 78, 1, HOSTILE},
                                           ReactionCase{"plain_hostile", 5, 150, 40, 1, HOSTILE},
                                           ReactionCase{"plain_friendly", 5, 150, 39, 39, FRIENDLY},
                                           ReactionCase{"hater", 10, 100, 1, 1, HOSTILE},
                                           ReactionCase{"devoted_neutral", 10, 300, 100, 200, NEUTRAL},
                                           ReactionCase{"devoted_friendly", 10, 300, 100, 199, FRIENDLY}),
                         [](const auto& info) { return info.param.what; });

struct FollowCase {
  std::string what;
  Int16 reaction, courage;
  std::vector<Draw> draws;
  bool follows;
};

class MonstersFollowTest : public MovementTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(MonstersFollowTest, HostilesByCourageFriendsAlways) {
  const FollowCase& c = GetParam();
  uint32_t start = c.draws.empty() ? 31337 : state_giving(c.draws);
  g().random.set_state(start);
  monster_field(WOLF, MonsterField::ROOM) = 1;
  monster_field(WOLF, MonsterField::REACTION) = c.reaction;
  monster_field(WOLF, MonsterField::COURAGE) = c.courage;
  monster_field(SENTRY, MonsterField::ROOM) = 3;
  monster_field(SENTRY, MonsterField::REACTION) = FRIENDLY;
  g().previous_room = 1;
  g().current_room = 2;
  monsters_follow(g());
  EXPECT_EQ(monster_field(WOLF, MonsterField::ROOM), c.follows ? 2 : 1);
  EXPECT_EQ(monster_field(SENTRY, MonsterField::ROOM), 3) << "a monster of another room";
  EXPECT_LE(monster_field(WOLF, MonsterField::REACTION), 3);
  EXPECT_EQ(g().random.state(), after_draws(start, static_cast<int>(c.draws.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Followers, MonstersFollowTest,
    ::testing::Values(
        FollowCase{"bold_hostile", HOSTILE, 100, {{100, 100}}, true},
        FollowCase{"timid_hostile", HOSTILE, 0, {{100, 1}}, false},
        FollowCase{"even_courage", HOSTILE, 50, {{100, 50}}, true},
        FollowCase{"short_of_courage", HOSTILE, 50, {{100, 51}}, false},
        FollowCase{"neutral", NEUTRAL, 100, {}, false}, FollowCase{"friend", FRIENDLY, 0, {}, true},
        FollowCase{"undecided_turns_hostile", undecided(0), 100, {{100, 1}, {200, 1}, {100, 100}}, true},
        FollowCase{"undecided_turns_friend", undecided(100), 0, {{100, 1}, {200, 1}}, true}),
    [](const auto& info) { return info.param.what; });

TEST_F(MovementTest, SideStrengthsSumEachPartyOfTheRoom) {
  auto place = [&](int m, Int16 room, Int16 reaction, Int16 count, Int16 hardiness) {
    monster_field(m, MonsterField::ROOM) = room;
    monster_field(m, MonsterField::REACTION) = reaction;
    monster_field(m, MonsterField::COUNT) = count;
    monster_field(m, MonsterField::HARDINESS) = hardiness;
    monster_field(m, MonsterField::DAMAGE) = 3;
  };
  place(SENTRY, 1, HOSTILE, 3, 5);
  place(WOLF, 1, FRIENDLY, 2, 4);
  place(HERMIT, 2, HOSTILE, 1, 50);
  compute_side_strengths(g());
  EXPECT_EQ(g().side_strength(1), 15);
  EXPECT_EQ(g().side_strength(2), 0);
  EXPECT_EQ(g().side_strength(3), 8 + 15) << "the player's own hardiness counts with the friends";

  // An undecided hermit met here is settled and counted in its party.
  monster_field(HERMIT, MonsterField::ROOM) = 1;
  monster_field(HERMIT, MonsterField::REACTION) = undecided(0);
  compute_side_strengths(g());
  EXPECT_EQ(monster_field(HERMIT, MonsterField::REACTION), HOSTILE);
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
  g().armour_factor = 99;
  g().artifacts(LAMP).wearable_protection() = static_cast<Int16>(c.armour);
  g().artifacts(TORCH).wearable_protection() = static_cast<Int16>(c.shield);
  g().armour_artifact = c.armour < 0 ? 0 : LAMP;
  g().shield_artifact = c.shield < 0 ? 0 : TORCH;
  compute_armour_and_likeability(g());
  EXPECT_EQ(g().armour_factor, c.factor);
}

INSTANTIATE_TEST_SUITE_P(
    Wearing, ArmourTest,
    ::testing::Values(ArmourCase{1, 2, -15}, ArmourCase{1, 3, -20}, ArmourCase{1, 4, -25},
                      ArmourCase{1, 5, -30}, ArmourCase{1, 6, -65}, ArmourCase{1, 14, -65},
                      ArmourCase{-1, 2, -10}, ArmourCase{-1, 3, -15}, ArmourCase{-1, 4, -20},
                      ArmourCase{-1, 5, -25}, ArmourCase{-1, 6, -60}, ArmourCase{-1, 9, -60},
                      ArmourCase{1, -1, -5}, ArmourCase{-1, -1, 0}, ArmourCase{1, 0, -5}),
    [](const auto& info) {
      auto part = [](std::string what, int protection) {
        return protection < 0 ? "no_" + what : what + "_" + std::to_string(protection);
      };
      return part("shield", info.param.shield) + "_" + part("armour", info.param.armour);
    });

TEST_F(MovementTest, LikeabilityFromCharisma) {
  struct Case {
    Int16 charisma;
    Real bonus;
  } cases[] = {{10, 0}, {11, 2}, {23, 26}, {24, 28}, {30, 28}, {5, -10}, {0, -20}};
  for (const Case& c : cases) {
    g().charisma = c.charisma;
    g().match_count = 77;
    compute_armour_and_likeability(g());
    EXPECT_EQ(g().match_count, c.bonus) << c.charisma;
  }
}

// ---- entering a room ----

TEST_F(MovementTest, EnteringMovesThePlayerAndSettlesTheRoom) {
  monster_field(SENTRY, MonsterField::ROOM) = 2;
  monster_field(SENTRY, MonsterField::REACTION) = HOSTILE;
  monster_field(SENTRY, MonsterField::COUNT) = 2;
  monster_field(SENTRY, MonsterField::HARDINESS) = 6;
  g().next_room = 2;
  EXPECT_EQ(enter_room(g()), Next::next_turn);
  EXPECT_EQ(g().previous_room, 1);
  EXPECT_EQ(g().current_room, 2);
  EXPECT_EQ(monster_field(0, MonsterField::ROOM), 2);
  EXPECT_EQ(g().side_strength(1), 12);
  EXPECT_EQ(g().room_lit, 1);
}

TEST_F(MovementTest, StartOfPlaySettlesTheMonstersOfTheFirstRoomAndKeepsThemThere) {
  monster_field(SENTRY, MonsterField::ROOM) = 1;
  monster_field(SENTRY, MonsterField::REACTION) = undecided(0);
  monster_field(SENTRY, MonsterField::COURAGE) = 0;
  monster_field(WOLF, MonsterField::ROOM) = 1;
  monster_field(WOLF, MonsterField::REACTION) = undecided(200);
  g().next_room = 1;
  enter_room(g());
  EXPECT_EQ(monster_field(SENTRY, MonsterField::REACTION), HOSTILE);
  EXPECT_EQ(monster_field(SENTRY, MonsterField::ROOM), 1);
  EXPECT_EQ(monster_field(WOLF, MonsterField::ROOM), 1);
  EXPECT_GT(g().side_strength(1), 0);
}

struct LightCase {
  std::string what;
  int light;  // the burning light, 0 none
  int16_t location;
  int room;
  std::string typed;
  Int16 lit, burning;
  std::string shown;
};

class EnterLightTest : public MovementTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(EnterLightTest, LightOnArrival) {
  const LightCase& c = GetParam();
  if (c.light > 0) g().artifacts(c.light).location() = c.location;
  g().light_source = static_cast<Int16>(c.light);
  host.type(c.typed);
  g().next_room = c.room;
  EXPECT_EQ(enter_room(g()), Next::next_turn);
  EXPECT_EQ(g().room_lit, c.lit);
  EXPECT_EQ(g().light_source, c.burning);
  EXPECT_EQ(row(1), c.shown);
}

const std::string ASKED = "It's not dark here. Extinguish the lamp (Y/N):";

INSTANTIATE_TEST_SUITE_P(
    Lights, EnterLightTest,
    ::testing::Values(LightCase{"dark_without_light", 0, 0, 3, "", 0, 0, ""},
                      LightCase{"dark_with_lamp", LAMP, CARRIED, 3, "", 1, LAMP, ""},
                      LightCase{"lamp_left_behind", LAMP, 1, 3, "", 0, 0, ""},
                      LightCase{"lamp_in_a_box", LAMP, inside(TORCH), 2, "", 1, 0, ""},
                      LightCase{"lit_put_out", LAMP, CARRIED, 2, "y\n", 1, 0, ASKED + "y"},
                      LightCase{"lit_kept", LAMP, CARRIED, 2, "n\n", 1, LAMP, ASKED + "n"},
                      LightCase{"everlasting", TORCH, CARRIED, 2, "", 1, TORCH, ""}),
    [](const auto& info) { return info.param.what; });

TEST_F(MovementTest, PutOutLightKeepsItsTurns) {
  g().artifacts(LAMP).location() = CARRIED;
  g().light_source = LAMP;
  host.type("y\n");
  g().next_room = 2;
  enter_room(g());
  EXPECT_EQ(door_field(LAMP, ArtifactField::LIGHT_TURNS), 50);
}

}  // namespace
}  // namespace questor::testing
