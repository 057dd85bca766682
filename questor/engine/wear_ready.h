// Readying weapons, wearing and removing armour, shields and clothing.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_ready(Game& g);
Next ready_artifact(Game& g);
Next verb_remove(Game& g);
Next remove_from_container(Game& g);
Next verb_wear(Game& g);
Next wear_artifact(Game& g);
Next already_wearing(Game& g);

}  // namespace questor
