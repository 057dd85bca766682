// Opening doors and containers with their keys, closing them, and putting things into containers.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_close(Game& g);
Next verb_open(Game& g);
Next verb_put(Game& g);

}  // namespace questor
