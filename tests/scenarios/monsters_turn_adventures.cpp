// The adventure of the monsters' turn scenarios: a cellar where a hound waits, and past a one-way
// trapdoor a den with an ogre that never runs and a rat that always does, its only way out leading
// on to the burrow. The fighters' bare hands cannot hurt anyone, so the scenario ends as it is told.
#include "scenario.h"

namespace questor::testing {
namespace {

Adventure rat_den() {
  Adventure a;
  a.title = "The Rat Den";
  a.rooms = {Room{"Cellar", exits_of({.north = 2}), 1, "Cold stone."},
             Room{"Den", exits_of({.north = 3}), 1, "It reeks."},
             Room{"Burrow", exits_of({.south = 2}), 1, "Cramped."}};
  a.artifacts = {Artifact{"coin", 1, ORDINARY, 1, 1, {}, "A copper coin."},
                 Artifact{"cheese", 1, EDIBLE, 1, 2, {2, 1, 1, 0}, "A mouldy cheese."}};
  auto fighter = [](std::string name, int16_t reaction, int16_t courage, int16_t room) {
    return Monster{.name = name,
                   .hardiness = 50,
                   .agility = 5,
                   .courage = courage,
                   .room = room,
                   .weapon_use = 1,
                   .natural_dice = 0,
                   .natural_sides = 0,
                   .reaction = reaction,
                   .description = "It watches you."};
  };
  a.monsters = {fighter("ogre", HOSTILE, 100, 2), fighter("rat", HOSTILE, 0, 2),
                fighter("hound", FRIENDLY, 100, 1)};
  Character hero = default_character();
  hero.hardiness = 200;  // outlasts any run of lucky blows
  a.character = hero;
  return a;
}

const bool registered = register_adventure("rat_den", rat_den);

}  // namespace
}  // namespace questor::testing
