// The screen as text for the screen tests: the rows that hold anything, one per line, and the
// cursor, so that a failure shows the two screens side by side.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "questor/platform/text_screen.h"

namespace questor::testing {

// A row of an expected screen; every row not listed is blank.
struct Row {
  int number;
  std::string text;
};

struct Cursor {
  int row;
  int column;
  bool wrap_pending = false;
  bool operator==(const Cursor&) const = default;
};

inline void PrintTo(const Cursor& c, std::ostream* os) {
  *os << "row " << c.row << ", column " << c.column << (c.wrap_pending ? ", wrap pending" : "");
}

inline std::string row_line(int number, const std::string& text) {
  return (number < 10 ? " " : "") + std::to_string(number) + "|" + text + "\n";
}

inline std::string rows_text(const std::vector<Row>& rows) {
  std::string text;
  for (const Row& r : rows) text += row_line(r.number, r.text);
  return text;
}

inline std::string rows_text(const TextScreen& screen) {
  std::string text;
  for (int r = 1; r <= TextScreen::ROWS; ++r)
    if (!screen.row_text(r).empty()) text += row_line(r, screen.row_text(r));
  return text;
}

inline Cursor cursor_of(const TextScreen& screen) {
  return {screen.cursor_row(), screen.cursor_column(), screen.wrap_pending()};
}

// n copies of a character, for rows too long to spell out.
inline std::string run_of(int n, char c = 'a') {
  return std::string(static_cast<std::size_t>(n), c);
}

}  // namespace questor::testing
