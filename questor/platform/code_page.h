// Code page 437, the character set of the text screen, and its Unicode counterparts: for the
// window's font, for keys typed as UTF-8 text and for transcripts written as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace questor {

// The character a code shows. Code 0 shows as a blank; codes 1 .. 31 and 127 are the graphic
// symbols the text screen draws for them (smileys, card suits, arrows, the house).
char32_t cp437_to_unicode(uint8_t code);

// Code page 437 bytes as UTF-8 text.
std::string cp437_to_utf8(std::string_view text);

// The code of a character, or nothing when code page 437 has none. The graphic symbols of
// codes 1 .. 31 and 127 and the control characters they stand for both give the code.
std::optional<uint8_t> unicode_to_cp437(char32_t character);

// UTF-8 text as code page 437 bytes; characters without a code and malformed bytes are dropped.
std::string utf8_to_cp437(std::string_view text);

}  // namespace questor
