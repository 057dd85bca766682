// write_large_adventure FOLDER [ROOMS]: lays out a benchmark adventure in FOLDER: a chain of ROOMS
// rooms (999, the most a location code can name, by default), as many artifacts, one in each room,
// and a neutral monster in each room up to 998, all with descriptions, and a plain character.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "questor/authoring/adventure_writer.h"

namespace {

using namespace questor::authoring;

Adventure large_adventure(int rooms) {
  Adventure a{.title = "The Long Dike"};
  for (int r = 1; r <= rooms; ++r) {
    const auto n = std::to_string(r);
    // North climbs the chain, south goes back; the first room's south leads out of the adventure.
    a.rooms.push_back({.name = "Dike Stretch " + n,
                       .exits = exits_of({.north = static_cast<int16_t>(r < rooms ? r + 1 : 0),
                                          .south = static_cast<int16_t>(r > 1 ? r - 1 : WAY_OUT)}),
                       .description = "Stretch " + n +
                                      " of an endless earthen dike between grey sea and "
                                      "grey pasture. Wind combs the grass flat; gulls hang overhead. The "
                                      "dike runs on to the north and back to the south."});
    a.artifacts.push_back({.name = "mile stone " + n,
                           .value = static_cast<int16_t>(r % 50),
                           .weight = static_cast<int16_t>(1 + r % 5),
                           .location = static_cast<int16_t>(r),
                           .description = "A squat stone carved with the number " + n +
                                          ", worn smooth "
                                          "by rain and the hands of travellers."});
  }
  for (int m = 1; m <= std::min(rooms, 998); ++m) {
    const auto n = std::to_string(m);
    a.monsters.push_back({.name = "dike warden " + n,
                          .room = static_cast<int16_t>(m),
                          .description = "A warden in an oilskin coat, number " + n +
                                         " of the dike "
                                         "watch, leans on a spade and nods to you."});
  }
  a.effects = {"The wind drops for a moment, and the sea is very quiet."};
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  const int rooms = argc == 3 ? std::atoi(argv[2]) : 999;
  if (argc < 2 || argc > 3 || rooms < 2 || rooms > 999) {
    std::cerr << "usage: write_large_adventure FOLDER [ROOMS, 2..999]\n";
    return 2;
  }
  try {
    write_adventure(large_adventure(rooms), argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "write_large_adventure: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
