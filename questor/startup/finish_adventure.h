// The end of an adventure: the saved games and the character file are cleared and the gaming
// system's sibling program takes over.
#pragma once

#include "questor/state/game_state.h"

namespace questor {

[[noreturn]] void finish_adventure(Game& g);

}  // namespace questor
