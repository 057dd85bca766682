// The key buffer shared by the window thread and the program thread.
#include "questor/platform/key_buffer.h"

namespace questor {

// When the buffer already holds CAPACITY keys, the new key is dropped and the older ones stay.
void KeyBuffer::push(Key key) {
  std::lock_guard lock(mutex_);
  if (paused_) {
    // The key that ends a pause is not passed on.
    paused_ = false;
  } else if (keys_.size() < CAPACITY) {
    keys_.push_back(key);
  }
  // Key waits and wait_while_paused share this condition, so all waiters wake and each rechecks
  // its own predicate.
  changed_.notify_all();
}

// Never waits, and hands out a queued key even during a pause or after a stop.
std::optional<Key> KeyBuffer::pop() {
  std::lock_guard lock(mutex_);
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

bool KeyBuffer::wait_for_key(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [&] { return stop_ || (!keys_.empty() && !paused_); });
  // False can mean a timeout, a pause or a stop; stop_requested tells the last apart.
  return !stop_ && !paused_ && !keys_.empty();
}

std::optional<Key> KeyBuffer::wait_pop_forever() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stop_ || (!keys_.empty() && !paused_); });
  // A stop wins over keys still queued, which stay in the buffer.
  if (stop_) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyBuffer::request_stop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
  changed_.notify_all();
}

bool KeyBuffer::stop_requested() const {
  std::lock_guard lock(mutex_);
  return stop_;
}

void KeyBuffer::request_pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
  changed_.notify_all();
}

bool KeyBuffer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void KeyBuffer::wait_while_paused() {
  std::unique_lock lock(mutex_);
  // A stop leaves paused_ set, so it must end this wait itself, or a paused thread would never get
  // to see it.
  changed_.wait(lock, [&] { return stop_ || !paused_; });
}

}  // namespace questor
