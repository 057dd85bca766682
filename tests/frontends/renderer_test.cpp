// Drawing the text screen: glyphs from the font in the cell's colour on black, code 0 blank, and
// the cursor's underline.
#include "questor/frontends/window/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questor/frontends/window/font.h"

namespace questor {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  void put(int row, int column, uint8_t code, int colour) {
    ASSERT_TRUE(screen.locate(row, column));
    screen.set_colour(colour);
    screen.print(std::string(1, static_cast<char>(code)));
  }
  void render(bool cursor = false) { render_screen(screen, pixels.data(), cursor); }
  uint32_t pixel(int row, int column, int x, int y) const {
    return pixels[((row - 1) * CELL_HEIGHT + y) * SCREEN_WIDTH + (column - 1) * CELL_WIDTH + x];
  }
  // The cell's pixel rows as bit patterns, bit 7 leftmost; fails on a pixel that is neither black
  // nor `ink`.
  std::vector<uint8_t> cell_bits(int row, int column, uint32_t ink) const {
    std::vector<uint8_t> bits(CELL_HEIGHT);
    for (int y = 0; y < CELL_HEIGHT; ++y) {
      for (int x = 0; x < CELL_WIDTH; ++x) {
        uint32_t p = pixel(row, column, x, y);
        if (p == ink && ink != PALETTE[0])
          bits[y] |= 0x80 >> x;
        else
          EXPECT_EQ(p, PALETTE[0]) << "row " << row << " column " << column << " x " << x << " y " << y;
      }
    }
    return bits;
  }

  TextScreen screen;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0x12345678);
};

TEST(Palette, IsTheTextModePalette) {
  const uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(PALETTE[i], 0xFF000000 | rgb[i]) << "colour " << i;
}

// Glyphs as Unifont draws them, written out here so that a wrong code point or a shifted table
// shows; the rest of the font is checked against the generated table.
TEST(Font, HoldsTheExpectedGlyphs) {
  const uint8_t letter_a[16] = {0x00, 0x00, 0x00, 0x00, 0x18, 0x24, 0x24, 0x42,
                                0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x00, 0x00};
  const uint8_t smiley[16] = {0x00, 0x00, 0x00, 0x00, 0x3C, 0x42, 0x81, 0xA5,
                              0x81, 0xA5, 0x99, 0x42, 0x3C, 0x00, 0x00, 0x00};
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(font['A'][y], letter_a[y]) << "row " << y;
    EXPECT_EQ(font[0x01][y], smiley[y]) << "row " << y;
    EXPECT_EQ(font[0x00][y], 0) << "row " << y;
    EXPECT_EQ(font[0x20][y], 0) << "row " << y;
    EXPECT_EQ(font[0xDB][y], 0xFF) << "row " << y;  // full block
    EXPECT_EQ(font[0xB3][y], 0x08) << "row " << y;  // box line, unbroken from cell to cell
    EXPECT_EQ(font[0xC4][y], y == 7 ? 0xFF : 0) << "row " << y;
  }
}

TEST_F(RendererTest, DrawsEachCellInItsColour) {
  struct Case {
    int row, column;
    uint8_t code;
    int colour;
  };
  const Case cases[] = {
      {.row = 1, .column = 1, .code = 'A', .colour = 15},
      {.row = 25, .column = 80, .code = 0xDB, .colour = 4},
      {.row = 12, .column = 40, .code = 0xB3, .colour = 2},
      {.row = 24, .column = 1, .code = 0x01, .colour = 14},
      {.row = 1, .column = 80, .code = 'g', .colour = 9},
      {.row = 7, .column = 7, .code = 'x', .colour = 8},
  };
  for (const Case& c : cases) put(c.row, c.column, c.code, c.colour);
  render();
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " column " + std::to_string(c.column));
    std::vector<uint8_t> bits = cell_bits(c.row, c.column, PALETTE[c.colour]);
    for (int y = 0; y < CELL_HEIGHT; ++y) EXPECT_EQ(bits[y], font[c.code][y]) << "pixel row " << y;
  }
  // Everything else stays black: the neighbours of the drawn cells and a far corner.
  for (auto [row, column] : {std::pair{1, 2}, {2, 1}, {25, 79}, {24, 80}, {12, 41}, {25, 1}})
    EXPECT_EQ(cell_bits(row, column, PALETTE[7]), std::vector<uint8_t>(CELL_HEIGHT, 0));
}

TEST_F(RendererTest, CodeZeroIsBlank) {
  put(5, 10, 0x00, 15);
  render();
  EXPECT_EQ(cell_bits(5, 10, PALETTE[15]), std::vector<uint8_t>(CELL_HEIGHT, 0));
}

TEST_F(RendererTest, CursorUnderlinesItsCellInTheCurrentColour) {
  put(10, 5, 'A', 3);  // the cursor now stands in column 6
  screen.set_colour(14);
  render(true);
  std::vector<uint8_t> under = cell_bits(10, 6, PALETTE[14]);
  for (int y = 0; y < CELL_HEIGHT; ++y)
    EXPECT_EQ(under[y], y >= CURSOR_FIRST_ROW ? 0xFF : 0) << "pixel row " << y;
  // Only that cell: the letter before it keeps its own colour and bottom rows.
  std::vector<uint8_t> letter = cell_bits(10, 5, PALETTE[3]);
  for (int y = 0; y < CELL_HEIGHT; ++y) EXPECT_EQ(letter[y], font['A'][y]);

  render(false);
  EXPECT_EQ(cell_bits(10, 6, PALETTE[14]), std::vector<uint8_t>(CELL_HEIGHT, 0));
}

TEST_F(RendererTest, CursorWithAPendingWrapStaysOnTheScreen) {
  ASSERT_TRUE(screen.locate(24, 80));
  screen.print("z");
  ASSERT_TRUE(screen.wrap_pending());
  CursorCell at = cursor_cell(screen);
  EXPECT_GE(at.row, 1);
  EXPECT_LE(at.row, TextScreen::ROWS);
  EXPECT_GE(at.column, 1);
  EXPECT_LE(at.column, TextScreen::COLUMNS);
  render(true);  // must not write outside the buffer (the sanitizer build sees it)
}

}  // namespace
}  // namespace questor
