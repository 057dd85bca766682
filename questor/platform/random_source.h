// The 24-bit random source: a linear congruential generator that is never reseeded.
#pragma once

#include <cstdint>

namespace questor {

class RandomSource {
 public:
  static constexpr uint32_t START_STATE = 327680;

  // The next value in [0, 1): state = (state * 16598013 + 12820163) mod 2^24, value = state / 2^24.
  double next();
  void reset() { state_ = START_STATE; }
  uint32_t state() const { return state_; }
  void set_state(uint32_t s) { state_ = s & 0xFFFFFF; }

 private:
  uint32_t state_ = START_STATE;
};

}  // namespace questor
