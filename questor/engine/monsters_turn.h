// The monsters' turn: groups in the room flee or strike, friends fight on the player's side, and
// unarmed monsters re-arm.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

// Ends at next_turn, or at leave_adventure when the player is dead.
Next monsters_turn(Game& g);
// The steps for the group in monster_index: the courage test (which goes on to the group's blows
// when it stands) and the blows. Each returns Next::monsters_turn when the turn goes on with the
// next group, and Next::leave_adventure when the player died.
Next monster_flee_check(Game& g);
Next monster_attacks(Game& g);
// Once no hostile strength is left, monsters in the room that lost their weapon arm themselves.
Next rearm_monsters(Game& g);

}  // namespace questor
