// Case folding as the game compares names and words: ASCII letters only.
#pragma once

#include <string>
#include <string_view>

namespace questor {

std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);

}  // namespace questor
