// Drawing the text screen into a pixel buffer: 80 by 25 cells of 8 by 16 pixels, the code page 437
// font and the 16 text-mode colours on black. No SDL here, so the pixels can be checked directly.
#pragma once

#include <array>
#include <cstdint>

#include "questor/platform/text_screen.h"

namespace questor {

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;
constexpr int SCREEN_WIDTH = TextScreen::COLUMNS * CELL_WIDTH;  // 640
constexpr int SCREEN_HEIGHT = TextScreen::ROWS * CELL_HEIGHT;   // 400
// The cursor is an underline over the glyph's two bottom pixel rows.
constexpr int CURSOR_FIRST_ROW = 14;

// ARGB8888, opaque.
constexpr std::array<uint32_t, 16> PALETTE = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

// The cell under the cursor, row 1 .. 25 and column 1 .. 80.
struct CursorCell {
  int row;
  int column;
};
CursorCell cursor_cell(const TextScreen& screen);

// Draws every cell into `pixels`, SCREEN_WIDTH by SCREEN_HEIGHT ARGB8888 pixels row by row, and
// the cursor as an underline in the current colour when `cursor_visible`.
void render_screen(const TextScreen& screen, uint32_t* pixels, bool cursor_visible);

}  // namespace questor
