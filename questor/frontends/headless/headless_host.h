// The headless console: keys from a byte stream, the transcript and screens to another stream,
// message boxes as lines of their own. One thread; the console is served from inside its operations.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>

#include "questor/platform/console.h"
#include "questor/platform/wait_passes.h"

namespace questor {

struct HeadlessOptions {
  bool screens = false;  // write the 25 rows whenever the keyboard is read after a change
  bool colours = false;  // with screens, a line of 80 colour digits after each row
  // Called with the screen whenever the keyboard is read after a change (in-process tests).
  std::function<void(const TextScreen&)> on_screen;
  // Called when a line read begins, after everything printed before it is written.
  std::function<void()> on_line_read;
  // The output is a terminal the player watches: the keys of a line show as they are typed, and
  // Backspace takes a character off the terminal's line (so the output is no plain transcript).
  bool echo_as_typed = false;
  // The keys come from a terminal: its cursor, editing and function keys, which it sends as escape
  // sequences, are keys without a character, as they are in the window.
  bool terminal_keys = false;
  // Whether a stop was asked for from outside (Ctrl+C): the program then ends as at Break.
  std::function<bool()> stop_requested;
  // Keys a player types as time goes by (a terminal): whether one comes within the time given.
  // The wait loop then sleeps for a key and counts a pass a millisecond waited, as the window's
  // does. Without it a poll of the loop reads the next key, one pass a poll, so that keys from a
  // file play the same game every time.
  std::function<bool(std::chrono::milliseconds)> key_within;
  WaitPasses::Clock clock = std::chrono::steady_clock::now;  // what the wait loop reads the time from
};

class HeadlessHost : public ConsoleHost {
 public:
  HeadlessHost(std::istream& keys, std::ostream& out, std::ostream& messages, HeadlessOptions options = {});
  ~HeadlessHost() override;

  std::optional<Key> poll_key(bool in_wait_loop) override;
  Key next_key() override;
  void reading_line() override;
  void between_steps() override;
  bool message_box(std::string_view caption, std::string_view text, bool yes_no) override;
  void attach(Console& console) override;
  void detach() override;

  // Writes what the transcript holds so far.
  void flush();
  // The screen as the program left it.
  const TextScreen& last_screen() const { return last_screen_; }

 private:
  // The next typed byte as a key; nothing for a moment in which nothing was typed (NUL).
  // The end of the keys ends the program, as a closed window does.
  std::optional<Key> read_key();
  // The key of a terminal's escape sequence whose ESC was just read; nothing for a lone Escape.
  std::optional<Key> read_escape_sequence();
  void show_screen_if_changed();
  // Writes the keys of the line taken so far; after an erase, the terminal's line anew.
  void show_typed();

  std::istream& keys_;
  std::ostream& out_;
  std::ostream& messages_;
  HeadlessOptions options_;
  Console* console_ = nullptr;
  uint64_t shown_version_ = 0;
  bool shown_any_ = false;
  bool in_line_ = false;
  bool after_cr_ = false;  // the last key was a CR
  // A Backspace handed to the line: the screen it met, and whether it may erase back across a row.
  std::optional<uint64_t> erase_met_version_;
  bool erase_across_row_ = false;
  bool transcript_at_line_start_ = true;
  TextScreen last_screen_;
  WaitPasses passes_;
};

}  // namespace questor
