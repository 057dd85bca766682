// write_demo_adventure FOLDER: lays out the demo adventure in FOLDER, ready for questor to play.
#include <exception>
#include <iostream>

#include "samples/demo/sample_folder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_demo_adventure FOLDER\n";
    return 2;
  }
  try {
    questor::demo::write_sample(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "write_demo_adventure: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
