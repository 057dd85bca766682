// The hint menu: its questions and their answers from the hint files.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_hints(Game& g);

}  // namespace questor
