// Attacking monsters, doors and containers, and the four spells.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_attack(Game& g);
Next attack_monster(Game& g);
Next attack_artifact(Game& g);
Next verb_blast(Game& g);
Next blast_monster(Game& g);
Next verb_heal(Game& g);
Next verb_speed(Game& g);
Next verb_power(Game& g);
// The casting test of spell_number: chance 0 when the spell failed.
void check_spell(Game& g);
void blast_hit(Game& g);

}  // namespace questor
