// The machine beneath the game, and its operations under their own names. Every operation does
// nothing while an error of its step is pending, and ends its step with check_events, which hands a
// pending error to the error screen and lets a requested stop take effect.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "questor/platform/console.h"
#include "questor/platform/files.h"
#include "questor/platform/numbers.h"
#include "questor/platform/random_source.h"
#include "questor/platform/runtime_error.h"

namespace questor {

struct Platform {
  // The folder holds the game's files; names of files and programs are resolved in it.
  explicit Platform(ConsoleHost& host, std::string folder = ".") : console(host), files(std::move(folder)) {}
  ErrorState errors;
  Console console;
  Files files;
  RandomSource random;
};

// The end of a step: a requested stop ends the program, a pause holds it, a pending error goes to
// the error screen.
void check_events(Platform& p);

// ---- console ----
void console_print(Platform& p, std::string_view text, bool end_line = false);
// A number item as the screen shows it: its text and one blank.
void console_print_number(Platform& p, Real value, bool end_line = false);
void console_next_zone(Platform& p);
void console_set_colour(Platform& p, int colour);
// Row 1 .. 25 and column 1 .. 80; 0 keeps that coordinate. Off the screen: error 5.
void console_locate(Platform& p, int row, int column = 0);
int console_cursor_row(Platform& p);
int console_cursor_column(Platform& p);
void console_clear(Platform& p);
// One typed line of at most 255 characters, echoed; Enter ends it and moves to the next line.
std::string console_read_line(Platform& p);
// One key without waiting: "" for none, one character, or a zero and a scan code.
std::string console_read_key(Platform& p);
bool console_message_box(Platform& p, std::string_view caption, std::string_view text, bool yes_no);
// The screen back to 80 by 25, cleared, in colour 7 on 0.
void console_reset(Platform& p);

// ---- files ----
// Each of these is one step: it ends with check_events.
void file_open(Platform& p, int number, const std::string& name, FileMode mode, int record_length = 0);
// Closing a file number that is not open does nothing.
void file_close(Platform& p, int number);
void file_close_all(Platform& p);
// Closes every file as the program ends: written output not closed yet replaces nothing.
void file_abandon_all(Platform& p);
// One number, text item or whole line of a text file, read as a step of its own. At the end of
// the text: error 62, and 0 or an empty text.
Ext file_read_number(Platform& p, int number);
std::string file_read_field(Platform& p, int number);
std::string file_read_line(Platform& p, int number);
// Record n (counted from 1, rounded) of a record file, exactly one record long; bytes past the
// end are zero bytes.
std::string file_read_record(Platform& p, int number, Ext record);
void file_delete(Platform& p, const std::string& name);
// Makes the folder, relative to the game's folder, the game's folder; a missing one is error 76.
void change_directory(Platform& p, const std::string& name);

namespace detail {
// The items of a read: they raise errors but leave the end of the step to the read as a whole.
Ext raw_read_number(Platform& p, int number);
std::string raw_read_field(Platform& p, int number);
std::string raw_read_line(Platform& p, int number);
// A number read into its target: a value that does not fit is error 6 and leaves 0.
void store_read_number(Platform& p, Ext value, Real& target);
void store_read_number(Platform& p, Ext value, Int16& target);
void store_read_number(Platform& p, Ext value, double& target);
void write_text(Platform& p, int number, std::string_view text);
void write_zone(Platform& p, int number);
void write_line_end(Platform& p, int number);

template <class T>
void read_one(Platform& p, int number, T& target) {
  if constexpr (std::is_same_v<T, std::string>) {
    std::string item = raw_read_field(p, number);
    if (!p.errors.pending())
      target = item;
    else
      target.clear();
  } else {
    Ext value = raw_read_number(p, number);
    if (p.errors.pending()) {
      target = 0;
      return;
    }
    store_read_number(p, value, target);
  }
}

inline void write_one(Platform& p, int number, NextZone) {
  write_zone(p, number);
}
inline void write_one(Platform& p, int number, std::string_view text) {
  write_text(p, number, text);
}
inline void write_one(Platform& p, int number, const std::string& text) {
  write_text(p, number, text);
}
inline void write_one(Platform& p, int number, const char* text) {
  write_text(p, number, text);
}
inline void write_one(Platform& p, int number, Real value) {
  write_text(p, number, format_number(value) + " ");
}
inline void write_one(Platform& p, int number, Int16 value) {
  write_text(p, number, format_number(value) + " ");
}
}  // namespace detail

// One read of several items: numbers into reals, doubles and 16-bit integers, text items into
// strings. After a failing item the rest are skipped (a number target keeps 0); the error is
// handled at the end of the read.
template <class... T>
void file_read(Platform& p, int number, T&... targets) {
  if (!p.errors.pending()) {
    (([&] {
       if (p.errors.pending()) return;
       detail::read_one(p, number, targets);
     }()),
     ...);
  }
  check_events(p);
}

// One write of several items: texts unchanged, numbers as their text and one blank, next_zone for
// the item separator. The line ends with CR LF unless the last item is a separator.
template <class... T>
void file_write_item(Platform& p, int number, const T&... items) {
  (detail::write_one(p, number, items), ...);
  if constexpr (sizeof...(T) > 0) {
    using Last = std::decay_t<decltype((items, ...))>;
    if constexpr (!std::is_same_v<Last, NextZone>) detail::write_line_end(p, number);
  } else {
    detail::write_line_end(p, number);
  }
  check_events(p);
}

// ---- programs ----
// Starts another program by its bare name and ends this one at once; error 53 when it cannot start.
void start_program(Platform& p, const std::string& name);
// Ends the program at once with exit code 0; the report, if any, is the line it leaves on standard
// error.
[[noreturn]] void end_program(Platform& p, std::string report = {});

// ---- numbers ----
// The next value of the random source in [0, 1); nothing is drawn while an error is pending.
inline Real random_next(Platform& p) {
  return p.errors.pending() ? Real(0) : static_cast<Real>(p.random.next());
}

}  // namespace questor
