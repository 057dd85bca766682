// Readying weapons, wearing and removing armour, shields and clothing.
#pragma once

#include "questor/engine/next.h"
#include "questor/startup/game_state.h"

namespace questor {

Next ready_artifact(Game& g);

}  // namespace questor
