// Damage and death: the health report, dead monsters leaving play with their things, and monsters
// arming themselves.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

// Adds damage_points to defender and reports its health or its death.
void apply_damage(Game& g);
void remove_dead_monster(Game& g);
// Lets attacker take back, ready or pick up a weapon.
void arm_monster(Game& g);

}  // namespace questor
