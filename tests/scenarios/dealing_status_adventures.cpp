// The adventure of the dealing and status scenarios: a market square with a neutral beggar and a
// rare coin, and a jail to the north where a squire lies in chains; the key to them lies in the
// square.
#include "scenario.h"

namespace questor::testing {
namespace {

Adventure dealing_camp() {
  Adventure a;
  a.title = "The Market Jail";
  a.rooms = {Room{"Market square", exits_of({.north = 2}), 1, "Empty stalls stand in the wind."},
             Room{"Jail", exits_of({.south = 1}), 1, "Damp walls and a straw bed."}};
  a.artifacts = {
      Artifact{"rare coin", 3000, ORDINARY, 1, 1, {}, "An old coin of red gold."},
      Artifact{"rusty key", 1, ORDINARY, 1, 1, {}, "A big rusty key."},
      Artifact{"chained squire", 0, BOUND_MONSTER, 60, 2, {2, 2, 0}, "A young squire in chains."},
  };
  a.monsters = {
      Monster{.name = "beggar",
              .room = 1,
              .weapon_use = -2,
              .reaction = NEUTRAL,
              .description = "A beggar in rags."},
      Monster{.name = "squire",
              .room = 0,
              .weapon_use = -2,
              .reaction = FRIENDLY,
              .description = "A grateful squire."},
  };
  Character hero = default_character();
  hero.weapons = {};
  hero.gold = 200;
  a.character = hero;
  return a;
}

const bool registered = register_adventure("dealing_camp", dealing_camp);

}  // namespace
}  // namespace questor::testing
