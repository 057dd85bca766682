// Moving the player between rooms and through doors, fleeing, entering a room, and the reactions
// of the monsters met: who follows, and the strength of each party in the room.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next move_player(Game& g);
Next follow_exit(Game& g);
Next enter_room(Game& g);
Next verb_flee(Game& g);
void pick_random_exit(Game& g);
void count_exits(Game& g);
void resolve_door(Game& g);
void monsters_follow(Game& g);
void roll_reaction(Game& g);
void compute_side_strengths(Game& g);
void compute_armour_and_likeability(Game& g);

}  // namespace questor
