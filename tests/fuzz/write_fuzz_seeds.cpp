// write_fuzz_seeds FOLDER: writes the seed corpus of every fuzz target into FOLDER/TARGET/.
#include <exception>
#include <filesystem>
#include <iostream>

#include "fuzz_targets.h"
#include "questor/authoring/adventure_writer.h"

// Makes one folder per fuzz target under FOLDER and writes each seed there under its own name;
// ends with 2 on wrong usage and 1 on an exception.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_fuzz_seeds FOLDER\n";
    return 2;
  }
  try {
    for (const auto& target : questor::testing::fuzz_targets()) {
      std::filesystem::path folder = std::filesystem::path(argv[1]) / target.name;
      // Missing parent folders are made too, and a folder already there is no error.
      std::filesystem::create_directories(folder);
      for (const auto& seed : target.seeds()) questor::authoring::write_file(folder / seed.name, seed.bytes);
    }
  } catch (const std::exception& e) {
    std::cerr << "write_fuzz_seeds: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
