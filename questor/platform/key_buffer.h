// The keys typed and not yet taken, with the stop and pause flags, shared by the window thread and
// the program thread (as is the screen, under a lock of its own). Every member locks; waits sleep on
// a condition variable.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace questor {

// A key: a character of code page 437, or code 0 with the PC scan code of a key without one.
struct Key {
  uint8_t code = 0;
  uint8_t scan = 0;
  bool operator==(const Key&) const = default;
};

class KeyBuffer {
 public:
  static constexpr std::size_t CAPACITY = 15;

  // Adds a key; a key beyond the capacity is dropped. While paused, the key only ends the pause.
  void push(Key key);
  std::optional<Key> pop();
  // Sleeps until a key can be taken, a stop is requested or the timeout passes; true when a key
  // can be taken. The key stays in the buffer.
  bool wait_for_key(std::chrono::milliseconds timeout);
  // Sleeps until a key comes or a stop is requested.
  std::optional<Key> wait_pop_forever();

  void request_stop();
  bool stop_requested() const;
  void request_pause();
  bool paused() const;
  // Holds the caller while paused; returns at once when not paused or when a stop is requested.
  void wait_while_paused();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Key> keys_;
  bool stop_ = false;
  bool paused_ = false;
};

}  // namespace questor
