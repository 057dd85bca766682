// The inventory, the status screen, and the say command with its two hidden switches.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_inventory(Game& g);
void list_worn_items(Game& g);
void list_carried_items(Game& g);
Next verb_status(Game& g);
void show_status(Game& g);
Next verb_say(Game& g);

}  // namespace questor
