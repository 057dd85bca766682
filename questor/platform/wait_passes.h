// The passes of a wait for a key, counted by the time waited. A host whose wait loop sleeps between
// its polls owes the loop, after each sleep, as many polls that find no key as whole milliseconds
// went by; a turn of the loop is thus a moment of the player's time, and at the title how long the
// player waits chooses the game to the millisecond.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace questor {

class WaitPasses {
 public:
  // How long a poll of the loop sleeps for a key at the most: a wake of the program costs far more
  // than a turn of the loop, so the loop sleeps about 20 times a second.
  static constexpr std::chrono::milliseconds SLEEP{50};

  // What the time is read from.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit WaitPasses(Clock clock = std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

  // Whether this poll of the loop is one still owed for the time slept: it then finds no key,
  // also when one came meanwhile (that key is taken once the time is counted).
  bool owed() {
    if (owed_ == 0) return false;
    --owed_;
    return true;
  }
  // The wait is over (a key came, or a take outside the loop): the next one counts from its start.
  void end() {
    owed_ = 0;
    counted_until_.reset();
  }
  // Sleeps with the function given (at most SLEEP, less when a key comes) and owes the loop the
  // milliseconds since the count last stopped.
  void sleep(const std::function<void(std::chrono::milliseconds)>& sleep_for_a_key) {
    if (!counted_until_) counted_until_ = clock_();
    sleep_for_a_key(SLEEP);
    // Counted on from where the last count stopped, so that the time the polls take and the part
    // of a millisecond left over are counted as well.
    constexpr std::chrono::milliseconds MS{1};
    owed_ = (clock_() - *counted_until_) / MS;
    *counted_until_ += owed_ * MS;
  }

 private:
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> counted_until_;
  int64_t owed_ = 0;
};

}  // namespace questor
