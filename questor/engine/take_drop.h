// Taking artifacts and dropping them, singly and all at once.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_get(Game& g);
Next verb_drop(Game& g);
void take_artifact(Game& g);
void drop_artifact(Game& g);
void take_it_first(Game& g);

}  // namespace questor
