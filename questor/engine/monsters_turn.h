// The monsters' turn: groups in the room flee or strike, friends fight on the player's side, and
// unarmed monsters re-arm.
#pragma once

#include "questor/engine/next.h"
#include "questor/startup/game_state.h"

namespace questor {

Next monsters_turn(Game& g);
Next monster_flee_check(Game& g);
Next monster_attacks(Game& g);
Next rearm_monsters(Game& g);

}  // namespace questor
