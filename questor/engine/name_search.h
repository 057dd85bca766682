// Asking for a missing object, and finding the artifact or monster the player named.
#pragma once

#include "questor/state/game_state.h"

namespace questor {

void ask_object(Game& g);
void ask_indirect_object(Game& g);
void find_monster_here(Game& g);
void find_monster(Game& g);
void find_artifact_near(Game& g);
void find_artifact_in_room(Game& g);
void find_artifact_carried(Game& g);
void find_artifact_worn(Game& g);
void find_artifact_at(Game& g);
void find_artifact(Game& g);
void apply_synonym(Game& g);

// The name rule: the name, in lower case, holds the phrase at its start, at its end, or whole.
bool name_matches(std::string_view name, std::string_view phrase);

}  // namespace questor
