// Saving games to five slots with their directory, and restoring them.
#pragma once

#include <optional>

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_save(Game& g);
Next save_to_slot(Game& g);
Next write_saved_game(Game& g);
Next verb_restore(Game& g);
Next read_saved_game(Game& g);
// verb_restore for the death menu: nothing when the restore menu is left with 6 while the player is
// dead, so that the death menu comes again without the two calling each other.
std::optional<Next> restore_or_back(Game& g);
// Reads "GAMEDIR.DAT": the used-slot count into artifact_index, the names into save_slot_name.
void read_save_directory(Game& g);

}  // namespace questor
