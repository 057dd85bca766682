// The text screen's rules: the fit rule, the pending wrap, print zones and scrolling.
#include "questor/platform/text_screen.h"

#include "questor/platform/text_case.h"

namespace questor {

void TextScreen::print(std::string_view text) {
  if (text.empty()) return;
  // The fit rule: an item that does not fit the rest of the line starts on a new line.
  int room = wrap_pending_ ? 0 : COLUMNS - column_ + 1;
  if (static_cast<int>(text.size()) > room && column_ != 1) new_line();
  for (char c : text) put(static_cast<uint8_t>(c));
  ++version_;
}

void TextScreen::put(uint8_t character) {
  if (wrap_pending_) new_line();
  cells_[row_ - 1][column_ - 1] = Cell{character, colour_};
  record(static_cast<char>(character));
  if (column_ == COLUMNS) {
    wrap_pending_ = true;
  } else {
    ++column_;
  }
}

void TextScreen::new_line() {
  wrap_pending_ = false;
  column_ = 1;
  record('\n');
  if (row_ >= SCROLL_ROWS) {
    scroll();
    row_ = SCROLL_ROWS;
  } else {
    ++row_;
  }
  ++version_;
}

void TextScreen::scroll() {
  for (int r = 0; r + 1 < SCROLL_ROWS; ++r) cells_[r] = cells_[r + 1];
  cells_[SCROLL_ROWS - 1].fill(Cell{' ', colour_});
}

void TextScreen::next_zone() {
  if (wrap_pending_) {
    new_line();
    return;
  }
  int next = ((column_ - 1) / ZONE_WIDTH + 1) * ZONE_WIDTH + 1;
  if (next > COLUMNS) {
    new_line();
  } else {
    // The transcript shows the skipped columns as the screen does.
    for (int c = column_; c < next; ++c) record(' ');
    column_ = next;
  }
  ++version_;
}

bool TextScreen::locate(int row, int column) {
  int r = row == 0 ? row_ : row;
  int c = column == 0 ? column_ : column;
  if (r < 1 || r > ROWS || c < 1 || c > COLUMNS) return false;
  row_ = r;
  column_ = c;
  wrap_pending_ = false;
  ++version_;
  return true;
}

int TextScreen::cursor_row() const {
  if (!wrap_pending_) return row_;
  return row_ >= SCROLL_ROWS ? SCROLL_ROWS : row_ + 1;
}

void TextScreen::clear() {
  for (auto& row : cells_) row.fill(Cell{' ', colour_});
  row_ = 1;
  column_ = 1;
  wrap_pending_ = false;
  if (!transcript_line_start_) record('\n');
  record('\f');
  record('\n');
  ++version_;
}

void TextScreen::reset() {
  colour_ = 7;
  clear();
}

void TextScreen::erase_back() {
  bool row_up = false;
  if (wrap_pending_) {
    wrap_pending_ = false;
  } else if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = COLUMNS;
    row_up = true;
  } else {
    return;
  }
  cells_[row_ - 1][column_ - 1] = Cell{' ', colour_};
  if (recording_) {
    // Back across a row, the line end that the wrap recorded goes with the character before it.
    if (row_up && !transcript_.empty() && transcript_.back() == '\n') transcript_.pop_back();
    if (!transcript_.empty() && transcript_.back() != '\n') transcript_.pop_back();
  }
  ++version_;
}

std::string TextScreen::row_text(int row) const {
  std::string text;
  for (const Cell& c : cells_[row - 1]) text += static_cast<char>(c.character);
  return without_trailing_blanks(text);
}

std::string TextScreen::take_transcript() {
  std::string t;
  t.swap(transcript_);
  return t;
}

}  // namespace questor
