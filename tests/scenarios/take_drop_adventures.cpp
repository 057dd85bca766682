// The adventure of the take and drop scenarios: a guard room with two weapons and a fixed statue,
// a store with a ball and a jar of allspice (both answer to "all"), and a forge with two keys and
// an anvil that tests the carrying limit.
#include "scenario.h"

namespace questor::testing {
namespace {

Adventure guard_house() {
  Adventure a;
  a.title = "The Guard House";
  a.rooms = {Room{"Guard room", exits_of({.north = 2}), 1, "Racks line the walls."},
             Room{"Store", exits_of({.south = 1, .east = 3}), 1, "Dusty shelves, floor to ceiling."},
             Room{"Forge", exits_of({.west = 2}), 1, "The hearth is cold."}};
  a.artifacts = {
      Artifact{"dagger", 5, WEAPON, 2, 1, {0, 5, 1, 4}, "A chipped dagger."},
      Artifact{"sword", 20, WEAPON, 4, 1, {0, 5, 2, 6}, "A long sword."},
      Artifact{"statue", 50, ORDINARY, FIXED, 1, {}, "A stone guard, bolted down."},
      Artifact{"ball", 1, ORDINARY, 1, 2, {}, "A leather ball."},
      Artifact{"allspice", 3, ORDINARY, 1, 2, {}, "A jar of allspice."},
      Artifact{"iron key", 2, ORDINARY, 1, 3, {}, "A heavy iron key."},
      Artifact{"brass key", 2, ORDINARY, 1, 3, {}, "A small brass key."},
      Artifact{"anvil", 10, ORDINARY, 97, 3, {}, "A smith's anvil."},
      Artifact{"cloak", 4, WEARABLE, 2, WORN, {}, "A grey cloak."},
  };
  Character hero = default_character();
  hero.hardiness = 10;  // carries up to 100
  hero.weapons = {};
  a.character = hero;
  return a;
}

const bool registered = register_adventure("guard_house", guard_house);

}  // namespace
}  // namespace questor::testing
