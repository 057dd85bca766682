// The command words by number: command_number holds one of these, and each value is the word's
// place among the command words of the built-in word list.
#pragma once

#include "questor/state/game_state.h"

namespace questor {

enum class Command {
  NONE = 0,  // no command word matched
  NORTH = 1,
  SOUTH = 2,
  EAST = 3,
  WEST = 4,
  UP = 5,
  DOWN = 6,
  NE = 7,
  NW = 8,
  SE = 9,
  SW = 10,
  FLEE = 11,
  CLOSE = 12,
  DRINK = 13,
  DROP = 14,
  EAT = 15,
  EXAMINE = 16,
  GET = 17,
  LIGHT = 18,
  OPEN = 19,
  PUT = 20,
  READ = 21,
  READY = 22,
  REMOVE = 23,
  USE = 24,
  WEAR = 25,
  ATTACK = 26,
  BLAST = 27,
  FREE = 28,
  GIVE = 29,
  HEAL = 30,
  REQUEST = 31,
  SMILE = 32,
  INVENTORY = 33,
  LOOK = 34,
  SAY = 35,
  SPEED = 36,
  POWER = 37,
  STATUS = 38,
  HINTS = 39,
  SAVE = 40,
  RESTORE = 41,
  QUIT = 42,
};

// A direction's command number is also the number of the room field that holds its exit.
static_assert(static_cast<int>(Command::NORTH) == RoomField::EXIT_NORTH &&
              static_cast<int>(Command::SW) == RoomField::EXIT_SW);

// The value command_number holds for the command, and the command word's index.
constexpr Real number_of(Command c) {
  return static_cast<Real>(static_cast<int>(c));
}

inline bool command_is(const Game& g, Command c) {
  return g.command_number == number_of(c);
}

// The command in command_number.
inline Command current_command(const Game& g) {
  return static_cast<Command>(to_index(g.command_number));
}

// The compass directions and flee: the commands that move the player.
constexpr bool is_movement(Command c) {
  return c >= Command::NORTH && c <= Command::FLEE;
}

}  // namespace questor
