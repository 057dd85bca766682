// Text helpers shared by the start-up and the engine: case folding of ASCII letters, trimming of
// blanks, and the rule by which typed words match command words and names.
#pragma once

#include <string>
#include <string_view>

namespace questor {

std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);
// The text with the blanks at both ends removed (blanks only; other characters stay).
std::string trim_blanks(std::string_view text);
// Whether the typed text stands in the word at its start or at its end (a whole word included).
bool word_matches(std::string_view word, std::string_view typed);

}  // namespace questor
