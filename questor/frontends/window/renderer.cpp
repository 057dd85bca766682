// Drawing the text screen's cells and cursor into a pixel buffer.
#include "questor/frontends/window/renderer.h"

#include <algorithm>

#include "questor/frontends/window/font.h"

namespace questor {

CursorCell cursor_cell(const TextScreen& screen) {
  // A pending wrap reports the next row; the cursor still stands in the last column until then.
  return {std::clamp(screen.cursor_row(), 1, TextScreen::ROWS),
          std::clamp(screen.cursor_column(), 1, TextScreen::COLUMNS)};
}

void render_screen(const TextScreen& screen, uint32_t* pixels, bool cursor_visible) {
  for (int row = 1; row <= TextScreen::ROWS; ++row) {
    for (int column = 1; column <= TextScreen::COLUMNS; ++column) {
      const Cell& cell = screen.cell(row, column);
      const uint8_t* glyph = font[cell.character];
      uint32_t ink = PALETTE[cell.colour & 15];
      uint32_t* origin = pixels + (row - 1) * CELL_HEIGHT * SCREEN_WIDTH + (column - 1) * CELL_WIDTH;
      for (int y = 0; y < CELL_HEIGHT; ++y) {
        uint32_t* line = origin + y * SCREEN_WIDTH;
        for (int x = 0; x < CELL_WIDTH; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? ink : PALETTE[0];
      }
    }
  }
  if (!cursor_visible) return;
  CursorCell at = cursor_cell(screen);
  uint32_t ink = PALETTE[screen.colour() & 15];
  uint32_t* origin = pixels + (at.row - 1) * CELL_HEIGHT * SCREEN_WIDTH + (at.column - 1) * CELL_WIDTH;
  for (int y = CURSOR_FIRST_ROW; y < CELL_HEIGHT; ++y)
    std::fill_n(origin + y * SCREEN_WIDTH, CELL_WIDTH, ink);
}

}  // namespace questor
