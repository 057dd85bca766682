// The console operations: printing, cursor, colour, line input, taking keys, message boxes; and
// check_events, the end of every step.
#include <string>

#include "questor/platform/platform.h"

namespace questor {

namespace {
constexpr std::size_t LINE_LIMIT = 255;
constexpr uint8_t ENTER = 13;
constexpr uint8_t BACKSPACE = 8;
constexpr uint8_t TAB = 9;
constexpr std::size_t TAB_WIDTH = 8;

// Runs a screen change as one step: nothing while an error is pending, then the end of the step.
template <class F>
void screen_step(Platform& p, F&& change) {
  // The change runs with the screen's lock held, so it must not call with_screen itself: the mutex
  // is not recursive. The lock is released again before check_events runs.
  if (!p.errors.pending()) {
    p.console.last_was_take = false;
    p.console.with_screen(change);
  }
  check_events(p);
}
}  // namespace

// The host comes first: when a stop makes it throw, a pending error is no longer looked at.
void check_events(Platform& p) {
  p.console.host().between_steps();
  p.errors.check();
}

void console_print(Platform& p, std::string_view text, bool end_line) {
  screen_step(p, [&](TextScreen& s) {
    s.print(text);
    if (end_line) s.new_line();
  });
}

void console_print_number(Platform& p, Real value, bool end_line) {
  console_print(p, format_number(value) + " ", end_line);
}

void console_next_zone(Platform& p) {
  screen_step(p, [](TextScreen& s) { s.next_zone(); });
}

void console_set_colour(Platform& p, int colour) {
  screen_step(p, [&](TextScreen& s) { s.set_colour(colour); });
}

// An error raised inside the change is dealt with by the check_events that ends this same step.
void console_locate(Platform& p, int row, int column) {
  screen_step(p, [&](TextScreen& s) {
    if (!s.locate(row, column)) p.errors.raise(RuntimeErrorCode::CURSOR_OFF_SCREEN);
  });
}

// Asking for the cursor neither ends a step nor clears last_was_take, so a loop that does so
// between two takes still counts as a wait loop.
int console_cursor_row(Platform& p) {
  return p.console.with_screen([](TextScreen& s) { return s.cursor_row(); });
}

int console_cursor_column(Platform& p) {
  return p.console.with_screen([](TextScreen& s) { return s.cursor_column(); });
}

void console_clear(Platform& p) {
  screen_step(p, [](TextScreen& s) { s.clear(); });
}

// Works even while an error is pending, and does not end a step.
void console_reset(Platform& p) {
  p.console.last_was_take = false;
  p.console.with_screen([](TextScreen& s) { s.reset(); });
}

std::string console_read_line(Platform& p) {
  std::string line;
  if (!p.errors.pending()) {
    p.console.last_was_take = false;
    ConsoleHost& host = p.console.host();
    host.reading_line();
    auto echo = [&](char c) {
      line += c;
      p.console.with_screen([&](TextScreen& s) { s.print(std::string_view(&c, 1)); });
    };
    for (;;) {
      // No screen lock is held during this wait, so another thread can still read the screen.
      Key key = host.next_key();
      if (key.code == ENTER) {
        p.console.with_screen([](TextScreen& s) { s.new_line(); });
        break;
      }
      if (key.code == BACKSPACE) {
        // Only characters typed in this read can be erased, not a prompt printed before them.
        if (!line.empty()) {
          line.pop_back();
          p.console.with_screen([](TextScreen& s) { s.erase_back(); });
        }
      } else if (key.code == TAB) {
        // The first blank is unconditional, so a tab at a multiple of 8 still moves on: length 3
        // grows to 8, length 8 to 16. Stops count from the start of the line, not from the
        // screen's left edge.
        if (line.size() < LINE_LIMIT) echo(' ');
        while (line.size() % TAB_WIDTH != 0 && line.size() < LINE_LIMIT) echo(' ');
      } else if (key.code >= 32 && line.size() < LINE_LIMIT) {
        // Keys without a character, and control keys, are not part of a line.
        echo(static_cast<char>(key.code));
      }
    }
  }
  check_events(p);
  return line;
}

std::string console_read_key(Platform& p) {
  std::string text;
  if (!p.errors.pending()) {
    // Read before it is set below, so the first take of a loop counts as a single one and the next
    // as waiting.
    bool in_wait_loop = p.console.last_was_take;
    std::optional<Key> key = p.console.host().poll_key(in_wait_loop);
    p.console.last_was_take = true;
    if (key) {
      text += static_cast<char>(key->code);
      // A key without a character gives two characters, a zero and its scan code; no key gives an
      // empty text.
      if (key->code == 0) text += static_cast<char>(key->scan);
    }
  }
  check_events(p);
  return text;
}

// Shown even while an error is pending; that error stays pending, since no step ends here.
bool console_message_box(Platform& p, std::string_view caption, std::string_view text, bool yes_no) {
  p.console.last_was_take = false;
  return p.console.host().message_box(caption, text, yes_no);
}

}  // namespace questor
