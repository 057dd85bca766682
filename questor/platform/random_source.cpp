// The 24-bit linear congruential generator.
#include "questor/platform/random_source.h"

namespace questor {

double RandomSource::next() {
  constexpr uint64_t MULTIPLIER = 16598013;
  constexpr uint64_t INCREMENT = 12820163;
  constexpr uint64_t MASK = (uint64_t{1} << 24) - 1;
  // In 64 bits the product of a 24-bit state and the multiplier cannot overflow.
  state_ = static_cast<uint32_t>((state_ * MULTIPLIER + INCREMENT) & MASK);
  return static_cast<double>(state_) / static_cast<double>(MASK + 1);
}

}  // namespace questor
