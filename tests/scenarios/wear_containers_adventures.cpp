// The adventure of the wearing and container scenarios: a storeroom with a chest that holds the
// key of a locked door, chain mail and a shield to put on and a mace to ready, and behind the door
// a guard room with a sack nailed to the wall.
#include "scenario.h"

namespace questor::testing {
namespace {

constexpr int OAK_DOOR = 1, CHEST = 2, IRON_KEY = 3;

Adventure quartermaster() {
  Adventure a;
  a.title = "The Quartermaster's Store";
  a.rooms = {Room{"Storeroom", exits_of({.north = through_door(OAK_DOOR)}), 1, "Dust and old straw."},
             Room{"Guard room", exits_of({.south = 1}), 1, "A cold hearth."}};
  a.artifacts = {
      Artifact{"oak door", 0, DOOR, FIXED, 1, {2, IRON_KEY, 1, 0}, "A heavy oak door, bound in iron."},
      Artifact{"chest", 10, CONTAINER, 40, 1, {0, 0, 1, 3}, "A battered chest."},
      Artifact{"iron key", 2, ORDINARY, 1, inside(CHEST), {}, "A key as long as your hand."},
      Artifact{"chain mail", 50, WEARABLE, 20, 1, {6, 0, 0, 0}, "A shirt of rusty rings."},
      Artifact{"round shield", 20, WEARABLE, 8, 1, {0, 0, 0, 0}, "A wooden shield."},
      Artifact{"mace", 15, WEAPON, 6, 1, {0, CLUB, 1, 6}, "A flanged mace."},
      Artifact{"sack", 1, CONTAINER, FIXED, 2, {0, 1, 0, 1}, "A sack nailed to the wall."},
      Artifact{"apple", 1, EDIBLE, 1, 2, {2, 1, 1, 0}, "A red apple."},
      Artifact{"pear", 1, EDIBLE, 1, 2, {2, 1, 1, 0}, "A green pear."},
  };
  // The shield's protection is not that of a shield yet: putting it on makes it one.
  a.artifacts[4].extra[0] = -2;
  Character hero = default_character();
  hero.hardiness = 10;  // carries up to 100
  hero.weapons = {};
  a.character = hero;
  return a;
}

const bool registered = register_adventure("quartermaster", quartermaster);

}  // namespace
}  // namespace questor::testing
