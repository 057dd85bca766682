// The adventure of the attack and spell scenarios: a practice yard with a hostile rat, a crate with
// an apple in it and a lamp, barracks with a friendly trainer, and a character who can fight and cast.
#include "scenario.h"

namespace questor::testing {
namespace {

Adventure practice_yard() {
  Adventure a;
  a.title = "The Practice Yard";
  a.rooms = {Room{"Practice yard", exits_of({.north = 2}), 1, "Straw dummies stand in rows."},
             Room{"Barracks", exits_of({.south = 1}), 1, "Bunks and footlockers."}};
  a.artifacts = {
      Artifact{"crate", 5, CONTAINER, 30, 1, {0, 1006, 1, 10}, "A nailed-down wooden crate."},
      Artifact{"apple", 1, EDIBLE, 1, inside(1), {2, 1, 1}, "A red apple."},
      Artifact{"lamp", 5, LIGHT_SOURCE, 2, 1, {50}, "A tin lamp."},
  };
  a.monsters = {
      Monster{.name = "rat",
              .hardiness = 8,
              .agility = 6,
              .courage = 100,
              .natural_dice = 1,
              .natural_sides = 2,
              .reaction = HOSTILE,
              .description = "A rat the size of a cat."},
      Monster{.name = "trainer",
              .hardiness = 30,
              .courage = 100,
              .room = 2,
              .reaction = FRIENDLY,
              .description = "A scarred old fighter."},
  };
  Character hero = default_character();
  hero.hardiness = 20;
  hero.spell_ability = {60, 60, 60, 60};
  a.character = hero;
  return a;
}

const bool registered = register_adventure("practice_yard", practice_yard);

}  // namespace
}  // namespace questor::testing
