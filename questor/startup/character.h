// The player character from "NEW-MEAT": monster 0, the character variables, and the weapons,
// armour and shield as artifacts numbered after the adventure's own.
#pragma once

#include "questor/state/game_state.h"

namespace questor {

void load_character(Game& g);
void equip_character(Game& g);
// Appends "#" to later artifacts whose names equal an earlier one's, ignoring case, until all differ.
void mark_duplicate_names(Game& g);

}  // namespace questor
