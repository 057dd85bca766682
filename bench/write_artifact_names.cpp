// write_artifact_names FOLDER COUNT equal|different: lays out a two-room adventure whose header
// counts COUNT artifacts, to time the start-up's marking of duplicate names. "equal": the artifact
// file holds one record, so every later artifact reads as the same name of code-0 characters;
// "different": COUNT records, each named apart, all out of play.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "questor/authoring/adventure_writer.h"

namespace {

using namespace questor::authoring;

Adventure names_adventure(int count, bool equal) {
  Adventure a{.title = "The Pebble Beach"};
  a.rooms = {Room{"Shingle", exits_of({.north = 2, .south = WAY_OUT}), 1, "Grey pebbles, as far as you see."},
             Room{"Dune", exits_of({.south = 1}), 1, "Marram grass bends in the wind."}};
  if (equal) {
    a.artifacts = {Artifact{.name = "driftwood", .location = 1, .description = "A bleached branch."}};
    a.counts.artifacts = count;
  } else {
    for (int n = 1; n <= count; ++n) a.artifacts.push_back(Artifact{.name = "pebble " + std::to_string(n)});
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc == 4 ? std::atoi(argv[2]) : 0;
  const std::string kind = argc == 4 ? argv[3] : "";
  if (count < 1 || count > 32767 || (kind != "equal" && kind != "different")) {
    std::cerr << "usage: write_artifact_names FOLDER COUNT(1..32767) equal|different\n";
    return 2;
  }
  try {
    write_adventure(names_adventure(count, kind == "equal"), argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "write_artifact_names: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
