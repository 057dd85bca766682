// Damage and death, and monsters arming themselves. Stand-ins until it is built.
#include "questor/engine/damage.h"

#include "questor/engine/parser.h"

namespace questor {

void apply_damage(Game&) {}

void remove_dead_monster(Game&) {}

void arm_monster(Game&) {}

}  // namespace questor
