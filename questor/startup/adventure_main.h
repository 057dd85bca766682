// The whole life of the program: start-up, the title screen, the game, and the end of it.
#pragma once

#include "questor/state/game_state.h"

namespace questor {

[[noreturn]] void adventure_main(Game& g);
// The start-up up to the title screen: the state created, the error screen armed, the header, word
// tables, database and character read.
void load_game(Game& g);
// Fills the word tables from the built-in word list: the first half before the database is
// loaded, the second half after it.
void read_data_tables(Game& g, bool second_half);
void show_title_screen(Game& g);

}  // namespace questor
