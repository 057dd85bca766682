// One blow of combat: the to-hit odds, fumbles, critical hits, damage and the player's ability gains.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

void strike_blow(Game& g);
void roll_damage(Game& g);
void gain_abilities(Game& g);
void resolve_hit(Game& g);
void critical_hit(Game& g);

}  // namespace questor
