// The adventure of the leaving scenarios: a gatehouse with the way out and a yard, a gem to sell
// and more weapons than the law allows, so that one must be sold on the way out.
#include "scenario.h"

namespace questor::testing {
namespace {

Adventure leaving_gate_adventure() {
  Adventure a;
  a.title = "The Gate";
  a.rooms = {Room{"Gatehouse", exits_of({.north = 2, .west = WAY_OUT}), 1, "A portcullis, raised."},
             Room{"Yard", exits_of({.south = 1}), 1, "Cobbles and a well."}};
  // With the character's short sword these are five weapons; the long names show the list's cut.
  a.artifacts = {
      Artifact{"gem", 25, ORDINARY, 1, CARRIED, {}, "A green gem."},
      Artifact{"battle axe", 10, WEAPON, 5, CARRIED, {0, AXE, 1, 8}, "An axe."},
      Artifact{"extraordinarily long halberd", 10, WEAPON, 5, CARRIED, {0, SPEAR, 2, 6}, "A halberd."},
      Artifact{"morning star of the east", 10, WEAPON, 5, CARRIED, {0, CLUB, 1, 10}, "A flail."},
      Artifact{"sling", 10, WEAPON, 1, CARRIED, {0, MISSILE, 1, 4}, "A sling."}};
  return a;
}

const bool registered = register_adventure("leaving_gate", [] { return leaving_gate_adventure(); });

}  // namespace
}  // namespace questor::testing
