// Reading the adventure's files into the game state: the header, the hint directory, the options,
// the rooms, artifacts and monsters, and opening the description files for the engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "questor/state/game_state.h"

namespace questor {

void read_adventure_header(Game& g);
void load_adventure_database(Game& g);
void load_hint_directory(Game& g);
void load_options(Game& g);
void load_rooms(Game& g);
void load_artifacts(Game& g);
void load_monsters(Game& g);
void open_description_files(Game& g);

// A signed little-endian 16-bit number of a record buffer.
Int16 record_int16(std::string_view buffer, std::size_t offset);

}  // namespace questor
