// The built-in word list: 88 items compiled into the program, read one by one through a position;
// and the rule by which typed words match command words and names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "questor/state/game_state.h"

namespace questor {

constexpr int WORD_LIST_SIZE = 88;
constexpr int FORTUNE_ITEM = 86;  // where data_restore puts the read position

extern const std::array<std::string_view, WORD_LIST_SIZE> WORD_LIST;

// Reads the item at the position and moves on; past the last item, error 4 and an empty text.
std::string data_read_text(Game& g);
Real data_read_number(Game& g);
void data_restore(Game& g);

// Whether the typed text stands in the word at its start or at its end (a whole word included).
bool word_matches(std::string_view word, std::string_view typed);

}  // namespace questor
