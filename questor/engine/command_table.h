// The command table: for every command word the handler that carries it out and whether it works
// where the player cannot see. The dispatcher and its darkness rule read it.
#pragma once

#include <array>
#include <cstddef>

#include "questor/engine/attack_spells.h"
#include "questor/engine/command.h"
#include "questor/engine/containers_doors.h"
#include "questor/engine/dealing_with_monsters.h"
#include "questor/engine/hints.h"
#include "questor/engine/inventory_status_say.h"
#include "questor/engine/leaving.h"
#include "questor/engine/movement.h"
#include "questor/engine/next.h"
#include "questor/engine/saved_games.h"
#include "questor/engine/take_drop.h"
#include "questor/engine/use_examine.h"
#include "questor/engine/wear_ready.h"

namespace questor {

// Ties one command word to the function that carries it out and to the darkness rule. The entries
// form a constant table indexed by command number, so adding a command means extending the enum
// and the table at the same place; the check below the table stops the build when the two
// disagree.
struct CommandEntry {
  Command command;
  // The handler receives nothing but the game. One that serves several words, as move_player does
  // for the ten directions, has only the game state, such as command_number, to tell them apart.
  // The value it returns says how the turn goes on.
  Next (*handler)(Game&);
  bool works_in_dark;
};

// Named values keep the column readable, since a bare true or false in the table would not show
// which way the rule runs.
constexpr bool WORKS_IN_DARK = true;
constexpr bool NEEDS_LIGHT = false;

// In the order of the command words, so that a command's entry stands at its number less one.
inline constexpr std::array COMMAND_TABLE = {
    CommandEntry{Command::NORTH, move_player, WORKS_IN_DARK},
    CommandEntry{Command::SOUTH, move_player, WORKS_IN_DARK},
    CommandEntry{Command::EAST, move_player, WORKS_IN_DARK},
    CommandEntry{Command::WEST, move_player, WORKS_IN_DARK},
    CommandEntry{Command::UP, move_player, WORKS_IN_DARK},
    CommandEntry{Command::DOWN, move_player, WORKS_IN_DARK},
    CommandEntry{Command::NE, move_player, WORKS_IN_DARK},
    CommandEntry{Command::NW, move_player, WORKS_IN_DARK},
    CommandEntry{Command::SE, move_player, WORKS_IN_DARK},
    CommandEntry{Command::SW, move_player, WORKS_IN_DARK},
    CommandEntry{Command::FLEE, verb_flee, WORKS_IN_DARK},
    CommandEntry{Command::CLOSE, verb_close, NEEDS_LIGHT},
    CommandEntry{Command::DRINK, verb_drink_eat, NEEDS_LIGHT},
    CommandEntry{Command::DROP, verb_drop, NEEDS_LIGHT},
    CommandEntry{Command::EAT, verb_drink_eat, NEEDS_LIGHT},
    CommandEntry{Command::EXAMINE, verb_examine, NEEDS_LIGHT},
    CommandEntry{Command::GET, verb_get, NEEDS_LIGHT},
    CommandEntry{Command::LIGHT, verb_light, WORKS_IN_DARK},
    CommandEntry{Command::OPEN, verb_open, NEEDS_LIGHT},
    CommandEntry{Command::PUT, verb_put, NEEDS_LIGHT},
    CommandEntry{Command::READ, verb_read, NEEDS_LIGHT},
    CommandEntry{Command::READY, verb_ready, NEEDS_LIGHT},
    CommandEntry{Command::REMOVE, verb_remove, NEEDS_LIGHT},
    CommandEntry{Command::USE, verb_use, NEEDS_LIGHT},
    CommandEntry{Command::WEAR, verb_wear, NEEDS_LIGHT},
    CommandEntry{Command::ATTACK, verb_attack, NEEDS_LIGHT},
    CommandEntry{Command::BLAST, verb_blast, NEEDS_LIGHT},
    CommandEntry{Command::FREE, verb_free, NEEDS_LIGHT},
    CommandEntry{Command::GIVE, verb_give, NEEDS_LIGHT},
    CommandEntry{Command::HEAL, verb_heal, NEEDS_LIGHT},
    CommandEntry{Command::REQUEST, verb_request, NEEDS_LIGHT},
    CommandEntry{Command::SMILE, verb_smile, NEEDS_LIGHT},
    CommandEntry{Command::INVENTORY, verb_inventory, WORKS_IN_DARK},
    CommandEntry{Command::LOOK, verb_look, NEEDS_LIGHT},
    CommandEntry{Command::SAY, verb_say, NEEDS_LIGHT},
    CommandEntry{Command::SPEED, verb_speed, NEEDS_LIGHT},
    CommandEntry{Command::POWER, verb_power, NEEDS_LIGHT},
    CommandEntry{Command::STATUS, verb_status, WORKS_IN_DARK},
    CommandEntry{Command::HINTS, verb_hints, WORKS_IN_DARK},
    CommandEntry{Command::SAVE, verb_save, WORKS_IN_DARK},
    CommandEntry{Command::RESTORE, verb_restore, WORKS_IN_DARK},
    CommandEntry{Command::QUIT, verb_quit, WORKS_IN_DARK},
};

// Runs entirely at compile time. The lookup trusts the position and never compares the command, so
// an entry out of place would silently run the wrong handler.
static_assert(
    [] {
      for (std::size_t k = 0; k < COMMAND_TABLE.size(); ++k) {
        // Index 0 must hold NORTH, number 1, and index 25 must hold ATTACK, number 26. A swapped,
        // doubled or left out entry in the middle fails here.
        if (number_of(COMMAND_TABLE[k].command) != static_cast<Real>(k + 1)) return false;
      }
      // The array takes its size from its entries, so the loop alone would accept a table that
      // ends too early. QUIT is the last word, and its number, 42, must equal the size.
      return COMMAND_TABLE.size() == static_cast<std::size_t>(number_of(Command::QUIT));
    }(),
    "every command word has its entry, at its number less one");

// The entry of a command word, NORTH to QUIT.
constexpr const CommandEntry& command_entry(Command c) {
  // NONE must be kept out by the caller: its 0 less one wraps round to the largest size_t, far
  // beyond the table. No range is checked here.
  return COMMAND_TABLE[static_cast<std::size_t>(c) - 1];
}

}  // namespace questor
