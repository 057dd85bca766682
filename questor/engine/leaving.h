// Leaving the adventure and selling the loot, quitting, the death menu and starting over.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_quit(Game& g);
Next leave_adventure(Game& g);
Next sell_excess_weapons(Game& g);
Next sell_carried_items(Game& g);
Next death_menu(Game& g);
[[noreturn]] void restart_program(Game& g);

}  // namespace questor
