// The adventure of the movement scenarios: a green, a guard post with a watchtower above it, a dark
// tunnel whose only way on is a pair of doors, and a riverbank with a closed door and the way out.
#include "scenario.h"

namespace questor::testing {
namespace {

Adventure movement_adventure() {
  Adventure a;
  a.title = "Border Road";
  a.rooms = {Room{"Village green", exits_of({.north = 2}), 1, "Grass and a well."},
             Room{"Guard post", exits_of({.north = 4, .south = 1, .up = 3}), 1, "A hut by the road."},
             Room{"Watchtower", exits_of({.down = 2}), 1, "Wind howls round the tower."},
             Room{"Dark tunnel", exits_of({.east = through_door(1)}), 0, "Dripping rock."},
             Room{"Riverbank", exits_of({.north = through_door(3), .west = WAY_OUT}), 1, "Reeds and mud."}};
  // The slab opens onto the arch: a way through that fleeing does not count as an exit.
  a.artifacts = {Artifact{"stone slab", 0, DOOR, FIXED, 4, {through_door(2), 0, 0, 0}, "A slab."},
                 Artifact{"inner arch", 0, DOOR, FIXED, 4, {5, 0, 0, 0}, "An arch."},
                 Artifact{"oak door", 0, DOOR, FIXED, 5, {1, 0, 1, 0}, "A stout oak door."}};
  a.monsters = {
      Monster{.name = "guard", .courage = 0, .room = 2, .reaction = HOSTILE, .description = "A grim guard."},
      Monster{.name = "bat", .courage = 0, .room = 4, .reaction = HOSTILE, .description = "A bat."}};
  return a;
}

const bool registered = register_adventure("movement", [] { return movement_adventure(); });

}  // namespace
}  // namespace questor::testing
