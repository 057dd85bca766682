// The fuzz targets: each takes the fuzzer's bytes, puts them into the sample adventure where its
// kind of input lives, and plays the game on them in this process. Also the seeds each starts from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fuzz_game.h"

namespace questor::testing {

struct Seed {
  std::string name;
  std::string bytes;
};

struct FuzzTarget {
  const char* name;
  // One run on the bytes; aborts when the game ends other than through the end of the program.
  PlayResult (*run)(std::string_view bytes);
  // The seed corpus, made from the sample adventure and from games played in it.
  std::vector<Seed> (*seeds)();
};

// adventure_file: the first byte picks one file of the adventure folder (header, hint directory,
//   options, the three record files, the five description files, the character, the save
//   directory), the rest replaces it; then the sample walk is played. A header that asks for a
//   huge adventure is left out (see fuzz_targets.cpp).
// saved_game: the bytes are saved game 1, which the restore command reads; then the sample walk
//   is played on it.
// hint_files: the first byte picks "HINTDIR.DAT" or "HINTS.DSC", the rest replaces it; then the
//   hints command is asked for one hint after another, and the player quits to the hall.
// keys: the bytes are typed from the title screen on.
const std::vector<FuzzTarget>& fuzz_targets();
const FuzzTarget* find_fuzz_target(std::string_view name);

// The files the first byte of adventure_file picks from, in order.
const std::vector<std::string>& adventure_file_names();

}  // namespace questor::testing
