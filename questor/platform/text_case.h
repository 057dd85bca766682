// Text helpers that know no game: case folding of ASCII letters and trimming of blanks.
#pragma once

#include <string>
#include <string_view>

namespace questor {

std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);
// The text with the blanks at both ends removed (blanks only; other characters stay).
std::string trim_blanks(std::string_view text);
// The text with the blanks at its end removed; leading blanks stay.
std::string without_trailing_blanks(std::string_view text);

}  // namespace questor
