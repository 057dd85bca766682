// The window's font: one 8 by 16 glyph per code page 437 code, generated at build time from GNU
// Unifont. Row 0 is the top; bit 7 of a row is its leftmost pixel. Code 0 is blank.
#pragma once

#include <cstdint>

namespace questor {

extern const uint8_t font[256][16];

}  // namespace questor
