// write_demo_adventure FOLDER: lays out the demo adventure in FOLDER, ready for questor to play.
#include <exception>
#include <iostream>

#include "samples/demo/demo_adventure.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_demo_adventure FOLDER\n";
    return 2;
  }
  try {
    questor::authoring::write_adventure(questor::demo::demo_adventure(), argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "write_demo_adventure: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
