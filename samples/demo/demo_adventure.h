// The demo adventure that the build lays out for a new player, as one description for the writer.
#pragma once

#include "questor/authoring/adventure_writer.h"

namespace questor::demo {

// The rooms, artifacts and monsters by number, as the exits and fields name them.
enum DemoRoom : int16_t {
  REED_GATE = 1,
  CAUSEWAY,
  TOWER_YARD,
  TOWER_HALL,
  FALLEN_SHED,
  LAMP_ROOM,
  EEL_HUT,
  CELLAR,
  JETTY
};
enum DemoArtifact : int16_t {
  TOWER_DOOR = 1,
  IRON_KEY,
  SEA_CHEST,
  COIN_POUCH,
  TIN_LANTERN,
  LOGBOOK,
  SMOKED_EEL,
  BLUE_PHIAL,
  BOAT_HOOK,
  RUSTY_HATCHET,
  SLING,
  CLEAVER,
  BRASS_KEY,
  BOUND_APPRENTICE,
  CANDELABRUM,
  BEACON_CRYSTAL,
  KEEPERS_RING
};
enum DemoMonster : int16_t { FEN_GOBLIN = 1, EEL_FISHER, GREY_HOUND, FERRYMAN, WENNA };

authoring::Adventure demo_adventure();

}  // namespace questor::demo
