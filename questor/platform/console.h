// The text console: the screen the program writes, the keys it takes, and what a front end must
// provide beneath them. The operations themselves take the whole platform (platform.h), since each
// of them ends its step by handing a pending error to the error screen.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "questor/platform/key_buffer.h"
#include "questor/platform/text_screen.h"

namespace questor {

class Console;

// What a front end provides: keys, stops and message boxes.
class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  // Takes a key typed ahead, or nothing, without waiting for one. `in_wait_loop` is true when
  // this take directly follows another take, as in a loop that waits for a key.
  virtual std::optional<Key> poll_key(bool in_wait_loop) = 0;
  // The next key of a line being read; waits for it.
  virtual Key next_key() = 0;
  // A line read begins: the keys that follow, up to Enter, are one reading of the keyboard.
  virtual void reading_line() {}
  // Between two steps of the logic: throws ProgramEnd when a stop was requested, holds while the
  // logic is paused.
  virtual void between_steps() = 0;
  // A message box. With yes_no, true is Yes; without, it only informs and returns true.
  virtual bool message_box(std::string_view caption, std::string_view text, bool yes_no) = 0;
  // The console was attached; a front end that shows the screen keeps the pointer.
  virtual void attach(Console&) {}
  // The console is going away; nothing of it may be used after this.
  virtual void detach() {}
};

// The console's state. The screen is guarded by a mutex because a window thread reads it.
class Console {
 public:
  explicit Console(ConsoleHost& host) : host_(host) { host.attach(*this); }
  ~Console() { host_.detach(); }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsoleHost& host() { return host_; }
  // Runs f on the screen under the screen's lock.
  template <class F>
  decltype(auto) with_screen(F&& f) {
    std::lock_guard lock(mutex_);
    return f(screen_);
  }
  TextScreen snapshot() {
    std::lock_guard lock(mutex_);
    return screen_;
  }

  // Whether the last console operation was a take of one key (for the wait-loop rule).
  bool last_was_take = false;

 private:
  ConsoleHost& host_;
  std::mutex mutex_;
  TextScreen screen_;
};

}  // namespace questor
