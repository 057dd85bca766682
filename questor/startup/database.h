// Reading the adventure's files into the game state: the header, the hint directory, the options,
// the rooms, artifacts and monsters, and opening the description files for the engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "questor/startup/game_state.h"

namespace questor {

constexpr int ROOM_RECORD_LENGTH = 101;
constexpr int ARTIFACT_RECORD_LENGTH = 51;
constexpr int MONSTER_RECORD_LENGTH = 61;
constexpr int CHARACTER_RECORD_LENGTH = 200;
constexpr int DESCRIPTION_RECORD_LENGTH = 255;

// File numbers of the description files while the adventure runs.
constexpr int ROOM_DESCRIPTIONS = 2;
constexpr int ARTIFACT_DESCRIPTIONS = 3;
constexpr int MONSTER_DESCRIPTIONS = 4;
constexpr int EFFECT_DESCRIPTIONS = 5;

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
// A text with the blanks at both ends removed (blanks only; other characters stay).
std::string trim_blanks(std::string_view text);

}  // namespace questor
