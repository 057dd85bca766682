// Dealing with monsters: freeing captives, gifts of gold and artifacts, requests to friends, smiles.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_free(Game& g);
Next verb_give(Game& g);
Next give_artifact(Game& g);
Next give_done(Game& g);
Next give_refused(Game& g);
Next verb_request(Game& g);
Next verb_smile(Game& g);
// The monster_index's reaction to the player, as a line of its own.
void show_reaction(Game& g);

}  // namespace questor
