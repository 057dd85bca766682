// Keys as bytes, the transcript as UTF-8, screens between marker lines.
#include "questor/frontends/headless/headless_host.h"

#include <string>
#include <string_view>
#include <utility>

#include "questor/platform/code_page.h"
#include "questor/platform/runtime_error.h"

namespace questor {

namespace {
// Input and output interleave in a fixed order here: a read outside a line first flushes the
// transcript and, if the screen's version has moved, reports the new screen, and only then takes a
// byte. attach() turns on the recording that flush() later drains and converts to UTF-8. Without
// an attached console, flush() and the screen report do nothing. reading_line() opens a line and
// Enter closes it, which keeps screens from being written between its keys. Message boxes take
// their answers from the same key stream.
constexpr uint8_t ENTER = 13;
constexpr uint8_t BACKSPACE = 8;

std::string transcript_utf8(std::string_view raw) {
  std::string out;
  // Code page 437 also has glyphs for codes 10 and 12, so line ends and form feeds are copied as
  // they are and only the other bytes are converted.
  for (char c : raw) {
    if (c == '\n' || c == '\f') {
      out += c;
    } else {
      out += cp437_to_utf8(std::string_view(&c, 1));
    }
  }
  return out;
}
}  // namespace

HeadlessHost::HeadlessHost(std::istream& keys, std::ostream& out, std::ostream& messages,
                           HeadlessOptions options)
    : keys_(keys), out_(out), messages_(messages), options_(options), passes_(options_.clock) {}

HeadlessHost::~HeadlessHost() {
  flush();
}

void HeadlessHost::attach(Console& console) {
  console_ = &console;
  console.with_screen([](TextScreen& s) { s.set_recording(true); });
}

void HeadlessHost::detach() {
  flush();
  // The flush and the snapshot both need the console, so the pointer is cleared last; the
  // destructor's flush then finds none and does nothing.
  if (console_) last_screen_ = console_->snapshot();
  console_ = nullptr;
}

void HeadlessHost::flush() {
  if (!console_) return;
  std::string text = console_->with_screen([](TextScreen& s) { return s.take_transcript(); });
  // An empty take leaves the flag alone, since the transcript's position has not moved.
  if (!text.empty()) transcript_at_line_start_ = text.back() == '\n';
  out_ << transcript_utf8(text);
  out_.flush();
}

void HeadlessHost::show_screen_if_changed() {
  if (!console_) return;
  TextScreen screen = console_->snapshot();
  // Flushing comes before the version test so that text is written even when no screen is due, and
  // before the marker because it sets the line-start flag used below.
  flush();
  if (shown_any_ && screen.version() == shown_version_) return;
  shown_any_ = true;
  shown_version_ = screen.version();
  if (options_.on_screen) options_.on_screen(screen);
  if (!options_.screens) return;
  static const char HEX[] = "0123456789abcdef";
  // The block starts a line of its own; a line end put before it is the block's, not the transcript's.
  if (!transcript_at_line_start_) out_ << '\n';
  out_ << "--- screen ---\n";
  for (int row = 1; row <= TextScreen::ROWS; ++row) {
    out_ << cp437_to_utf8(screen.row_text(row)) << '\n';
    if (options_.colours) {
      std::string digits;
      // Only the low four bits of a colour count: 30 & 15 is 14, written as "e".
      for (int column = 1; column <= TextScreen::COLUMNS; ++column)
        digits += HEX[screen.cell(row, column).colour & 15];
      out_ << digits << '\n';
    }
  }
  out_ << "--- end ---\n";
  out_.flush();
}

std::optional<Key> HeadlessHost::read_escape_sequence() {
  // A terminal sends a sequence at once; an ESC with nothing after it yet is the Escape key.
  auto waiting = [this] { return keys_.rdbuf()->in_avail() > 0; };
  if (!waiting() || (keys_.peek() != '[' && keys_.peek() != 'O')) return std::nullopt;
  bool function_keys = keys_.get() == 'O';
  std::string parameters;
  int final = 0;
  while (waiting()) {
    int c = keys_.get();
    if (c >= 0x40 && c <= 0x7E) {
      final = c;
      break;
    }
    parameters += static_cast<char>(c);
  }
  // The PC scan codes the window gives the same keys; any other sequence is a key without either.
  static constexpr std::pair<std::string_view, uint8_t> SCAN_CODES[] = {
      {"A", 72}, {"B", 80}, {"C", 77},  {"D", 75},  {"H", 71},  {"F", 79},  {"P", 59},  {"Q", 60},
      {"R", 61}, {"S", 62}, {"1~", 71}, {"2~", 82}, {"3~", 83}, {"4~", 79}, {"5~", 73}, {"6~", 81}};
  std::string name = (function_keys ? "" : parameters) + static_cast<char>(final);
  for (const auto& [sequence, scan] : SCAN_CODES)
    if (sequence == name) return Key{0, scan};
  return Key{0, 0};
}

std::optional<Key> HeadlessHost::read_key() {
  int c = keys_.get();
  // CR is Enter at once, so an LF after it is known only when it comes: then it is that Enter's.
  if (c == '\n' && after_cr_) c = keys_.get();
  after_cr_ = c == '\r';
  if (c == std::char_traits<char>::eof()) {
    flush();
    throw ProgramEnd{0};
  }
  if (c == 27 && options_.terminal_keys)
    if (std::optional<Key> key = read_escape_sequence()) return key;
  switch (c) {
    case 0:
      return std::nullopt;
    case '\r':
    case '\n':
      return Key{ENTER, 0};
    case 0x7F:
      return Key{BACKSPACE, 0};
    default:
      return Key{static_cast<uint8_t>(c), 0};
  }
}

std::optional<Key> HeadlessHost::poll_key(bool in_wait_loop) {
  show_screen_if_changed();
  // Keys are typed only while the program waits: a take that follows other output finds none.
  if (!in_wait_loop) {
    passes_.end();
    return std::nullopt;
  }
  if (!options_.key_within) return read_key();
  if (passes_.owed()) return std::nullopt;
  if (!options_.key_within(std::chrono::milliseconds(0))) {
    passes_.sleep([this](std::chrono::milliseconds most) { options_.key_within(most); });
    return std::nullopt;
  }
  passes_.end();
  return read_key();
}

void HeadlessHost::show_typed() {
  if (!console_) return;
  TextScreen screen = console_->snapshot();
  if (erase_met_version_ && screen.version() != *erase_met_version_) {
    // Erased back across a row: the line end of the row's wrap was written, so the line is above.
    if (erase_across_row_) out_ << "\x1b[A";
    std::string line;
    for (int column = 1; column < screen.cursor_column(); ++column)
      line += static_cast<char>(screen.cell(screen.cursor_row(), column).character);
    out_ << '\r' << transcript_utf8(line) << "\x1b[K";
    transcript_at_line_start_ = line.empty();
  }
  erase_met_version_.reset();
  flush();
}

void HeadlessHost::reading_line() {
  show_screen_if_changed();
  if (options_.on_line_read) options_.on_line_read();
  in_line_ = true;
}

Key HeadlessHost::next_key() {
  if (!in_line_) {
    show_screen_if_changed();
  } else if (options_.echo_as_typed) {
    show_typed();
  }
  for (;;) {
    if (std::optional<Key> key = read_key()) {
      if (key->code == ENTER) in_line_ = false;
      if (key->code == BACKSPACE && options_.echo_as_typed && console_) {
        TextScreen screen = console_->snapshot();
        erase_met_version_ = screen.version();
        erase_across_row_ = !screen.wrap_pending() && screen.cursor_column() == 1;
      }
      return *key;
    }
  }
}

void HeadlessHost::between_steps() {
  if (options_.stop_requested && options_.stop_requested()) throw ProgramEnd{0};
}

bool HeadlessHost::message_box(std::string_view caption, std::string_view text, bool yes_no) {
  flush();
  messages_ << caption << " " << text << '\n';
  messages_.flush();
  // A plain box uses up no key. For a question, NUL bytes are skipped and the first real key
  // decides: y or Y is yes, anything else no.
  if (!yes_no) return true;
  for (;;) {
    if (std::optional<Key> key = read_key()) return key->code == 'y' || key->code == 'Y';
  }
}

}  // namespace questor
