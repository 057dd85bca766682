// Tests of the 24-bit random source.
#include "questor/platform/random_source.h"

#include <gtest/gtest.h>

namespace questor {
namespace {

TEST(RandomSource, FirstValueFollowsFromTheStartState) {
  // 327680 = 5 * 2^16, so the product keeps only (5 * 16598013 mod 256) * 2^16 = 241 * 65536 =
  // 15794176 below 2^24; adding 12820163 and dropping 2^24 leaves 11837123.
  RandomSource random;
  EXPECT_EQ(random.state(), 327680u);
  EXPECT_EQ(random.next(), 11837123.0 / 16777216.0);
  EXPECT_EQ(random.state(), 11837123u);
}

TEST(RandomSource, FollowsTheRecurrence) {
  RandomSource random;
  uint64_t state = RandomSource::START_STATE;
  for (int i = 0; i < 1000; ++i) {
    state = (state * 16598013 + 12820163) % 16777216;
    ASSERT_EQ(random.next(), static_cast<double>(state) / 16777216.0) << "draw " << i;
  }
}

TEST(RandomSource, StaysInTheUnitInterval) {
  RandomSource random;
  double lowest = 1;
  double highest = 0;
  for (int i = 0; i < (1 << 24); ++i) {
    double value = random.next();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // The generator has the full period, so one period visits every state once.
  EXPECT_EQ(lowest, 0.0);
  EXPECT_EQ(highest, 16777215.0 / 16777216.0);
  EXPECT_EQ(random.state(), RandomSource::START_STATE);
}

TEST(RandomSource, ResetReturnsToTheStartState) {
  RandomSource random;
  double first = random.next();
  random.next();
  random.reset();
  EXPECT_EQ(random.next(), first);
}

TEST(RandomSource, SetStateKeeps24Bits) {
  RandomSource random;
  random.set_state(0x1000000 + 5);
  EXPECT_EQ(random.state(), 5u);
}

}  // namespace
}  // namespace questor
