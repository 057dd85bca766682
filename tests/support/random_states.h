// The random source as the game describes it, kept apart from the code under test, and a search for
// a state from which the next draws give the rolls a test needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace questor::testing {

inline uint32_t step(uint32_t state) {
  return (state * 16598013u + 12820163u) & 0xFFFFFFu;
}

// The roll of 1 .. sides that a state gives.
inline int roll_of(uint32_t state, int sides) {
  return static_cast<int>((uint64_t{state} * static_cast<uint64_t>(sides)) >> 24) + 1;
}

inline uint32_t after_draws(uint32_t state, std::size_t draws) {
  for (std::size_t i = 0; i < draws; ++i) state = step(state);
  return state;
}

// One draw scaled to 1 .. sides that must give a roll from lo to hi; lo 0 takes any roll.
struct Draw {
  constexpr Draw(int sides, int lo = 0, int hi = -1) : sides(sides), lo(lo), hi(hi < 0 ? lo : hi) {}
  int sides, lo, hi;
};

// A state from which the next draws give these rolls.
inline uint32_t state_giving(const std::vector<Draw>& draws) {
  for (uint32_t start = 0; start < (1u << 24); ++start) {
    uint32_t state = start;
    bool all = true;
    for (const Draw& d : draws) {
      state = step(state);
      int roll = roll_of(state, d.sides);
      if (d.lo != 0 && (roll < d.lo || roll > d.hi)) {
        all = false;
        break;
      }
    }
    if (all) return start;
  }
  ADD_FAILURE() << "no state gives these rolls";
  return 0;
}

}  // namespace questor::testing
