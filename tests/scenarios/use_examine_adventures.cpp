// The adventure of the using and examining scenarios: a kitchen with a lantern, a loaf of bread and
// a cat, and a dark cellar below with a scroll, a fixed barrel and a coin hidden in the floor; two
// hints about them.
#include "scenario.h"

namespace questor::testing {
namespace {

Adventure lantern_cellar() {
  Adventure a;
  a.title = "The Lantern Cellar";
  a.rooms = {Room{"Kitchen", exits_of({.down = 2}), 1, "A warm kitchen that smells of bread."},
             Room{"Cellar", exits_of({.up = 1}), 0, "Barrels line the damp walls."}};
  a.artifacts = {
      Artifact{"lantern", 10, LIGHT_SOURCE, 2, 1, {50}, "A brass lantern, full of oil."},
      Artifact{"bread", 1, EDIBLE, 1, 1, {3, 2, 1}, "A crusty loaf."},
      Artifact{"scroll", 5, READABLE, 1, 2, {1, 2, 1}, "A scroll sealed with wax, the seal broken."},
      Artifact{"barrel", 2, ORDINARY, FIXED, 2, {}, "An oak barrel, far too heavy to move."},
      Artifact{"coin", 8, ORDINARY, 1, embedded_in(2), {}, "A tarnished silver coin."},
  };
  a.monsters = {Monster{.name = "cat", .reaction = NEUTRAL, .description = "A sleepy tabby cat."}};
  a.effects = {"The scroll reads: BEWARE THE DAMP.", "Below it, in smaller letters: and the rats."};
  a.hints = {Hint{"How do I see in the cellar?", {"Light something.", "The lantern in the kitchen."}},
             Hint{"What does the scroll say?", {"Read it and see.{14}"}}};
  return a;
}

const bool registered = register_adventure("lantern_cellar", lantern_cellar);

}  // namespace
}  // namespace questor::testing
