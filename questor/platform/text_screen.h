// The 80 by 25 text screen as plain data: cells of a character and a colour, the cursor with its
// pending wrap, print zones, and scrolling of rows 1 to 24. No I/O happens here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace questor {

struct Cell {
  uint8_t character = ' ';  // code page 437
  uint8_t colour = 7;       // foreground 0 .. 15, always on black
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLUMNS = 80;
  static constexpr int SCROLL_ROWS = 24;  // row 25 is reached only by locate
  static constexpr int ZONE_WIDTH = 14;

  TextScreen() { clear(); }

  // Prints one item at the cursor. An item that does not fit the rest of the line starts on a new
  // line unless the cursor stands in column 1; a character put into column 80 leaves the wrap
  // pending until the next output.
  void print(std::string_view text);
  // Ends the current line: column 1 of the next row, scrolling rows 1 .. 24 at the bottom.
  void new_line();
  // Moves to the next print zone (columns 1, 15, 29, ...), or to the next line after the last.
  void next_zone();
  void set_colour(int colour) { colour_ = static_cast<uint8_t>(colour & 15); }
  int colour() const { return colour_; }
  // Row 1 .. 25 and column 1 .. 80; 0 keeps that coordinate. False (nothing moved) when off screen.
  bool locate(int row, int column);
  // The cursor's row; the next row while a wrap is pending.
  int cursor_row() const;
  int cursor_column() const { return column_; }
  bool wrap_pending() const { return wrap_pending_; }
  void clear();
  // Back to the start state: cleared, colour 7.
  void reset();
  // Removes the character before the cursor, as a line editor's Backspace does.
  void erase_back();

  const Cell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // The characters of a row, trailing blanks removed (code page 437 bytes).
  std::string row_text(int row) const;
  // Changes with every change of the cells or the cursor, so that a viewer knows when to redraw.
  uint64_t version() const { return version_; }

  // The transcript: every character printed, "\n" for every new line, "\f" for every clearing.
  void set_recording(bool on) { recording_ = on; }
  std::string take_transcript();

 private:
  void put(uint8_t character);
  void record(char c) {
    if (!recording_) return;
    transcript_ += c;
    transcript_line_start_ = c == '\n';
  }
  void scroll();

  std::array<std::array<Cell, COLUMNS>, ROWS> cells_{};
  int row_ = 1;
  int column_ = 1;
  bool wrap_pending_ = false;
  uint8_t colour_ = 7;
  uint64_t version_ = 0;
  bool recording_ = false;
  std::string transcript_;
  bool transcript_line_start_ = true;
};

}  // namespace questor
