// Drawing the text screen's cells and cursor into a pixel buffer.
#include "questor/frontends/window/renderer.h"

#include <algorithm>

#include "questor/frontends/window/font.h"

namespace questor {

// A text screen becomes pixels in two stages: look_of() reduces each cell to a character, a colour
// and an underline, and draw_cell() paints one such look from the font and palette. Because looks
// can be compared, a caller may repaint just the cells that differ, while render_screen() paints
// them all. Rows and columns count from 1, so array positions subtract one.
CursorCell cursor_cell(const TextScreen& screen) {
  // A pending wrap reports the next row; the cursor still stands in the last column until then.
  return {std::clamp(screen.cursor_row(), 1, TextScreen::ROWS),
          std::clamp(screen.cursor_column(), 1, TextScreen::COLUMNS)};
}

ScreenLook look_of(const TextScreen& screen, bool cursor_visible) {
  ScreenLook look;
  for (int row = 1; row <= TextScreen::ROWS; ++row) {
    for (int column = 1; column <= TextScreen::COLUMNS; ++column) {
      const Cell& cell = screen.cell(row, column);
      look[(row - 1) * TextScreen::COLUMNS + column - 1] = {cell.character,
                                                            static_cast<uint8_t>(cell.colour & 15)};
    }
  }
  if (cursor_visible) {
    CursorCell at = cursor_cell(screen);
    // The underline takes the screen's current colour, not that of the cell beneath it.
    look[(at.row - 1) * TextScreen::COLUMNS + at.column - 1].underline =
        static_cast<uint8_t>(screen.colour() & 15);
  }
  return look;
}

void draw_cell(uint32_t* pixels, int row, int column, CellLook look) {
  const uint8_t* glyph = font[look.character];
  uint32_t ink = PALETTE[look.colour & 15];
  // Cell (2, 3) starts at 1 * 16 * 640 + 2 * 8 = pixel 10256.
  uint32_t* origin = pixels + (row - 1) * CELL_HEIGHT * SCREEN_WIDTH + (column - 1) * CELL_WIDTH;
  for (int y = 0; y < CELL_HEIGHT; ++y) {
    uint32_t* line = origin + y * SCREEN_WIDTH;
    // Under the cursor, pixel rows 14 and 15 are filled whole and hide the glyph there.
    if (look.underline != CellLook::NO_UNDERLINE && y >= CURSOR_FIRST_ROW) {
      std::fill_n(line, CELL_WIDTH, PALETTE[look.underline & 15]);
      continue;
    }
    // Clear bits are painted black too, so the cell's old picture needs no erasing. At x = 0 the
    // mask is bit 7, the leftmost pixel.
    for (int x = 0; x < CELL_WIDTH; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? ink : PALETTE[0];
  }
}

void render_screen(const TextScreen& screen, uint32_t* pixels, bool cursor_visible) {
  ScreenLook look = look_of(screen, cursor_visible);
  for (int row = 1; row <= TextScreen::ROWS; ++row) {
    for (int column = 1; column <= TextScreen::COLUMNS; ++column)
      draw_cell(pixels, row, column, look[(row - 1) * TextScreen::COLUMNS + column - 1]);
  }
}

}  // namespace questor
