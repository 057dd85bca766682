// Drawing the text screen into a pixel buffer: 80 by 25 cells of 8 by 16 pixels, the code page 437
// font and the 16 text-mode colours on black, whole or cell by cell. No SDL here, so the pixels can
// be checked directly.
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

// What one cell shows: its character in its colour and, under the cursor, the underline in the
// current colour. Two cells that look alike are drawn alike, so only a changed look needs drawing.
struct CellLook {
  static constexpr uint8_t NO_UNDERLINE = 0xFF;
  uint8_t character = 0;
  uint8_t colour = 0;
  uint8_t underline = NO_UNDERLINE;
  bool operator==(const CellLook&) const = default;
};
// Row by row, cell (row, column) at (row - 1) * COLUMNS + column - 1.
using ScreenLook = std::array<CellLook, TextScreen::ROWS * TextScreen::COLUMNS>;
ScreenLook look_of(const TextScreen& screen, bool cursor_visible);

// Draws cell (row, column) into `pixels`, laid out as below.
void draw_cell(uint32_t* pixels, int row, int column, CellLook look);

// Draws every cell into `pixels`, SCREEN_WIDTH by SCREEN_HEIGHT ARGB8888 pixels row by row, and
// the cursor as an underline in the current colour when `cursor_visible`.
void render_screen(const TextScreen& screen, uint32_t* pixels, bool cursor_visible);

}  // namespace questor
