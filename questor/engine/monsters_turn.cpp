// The monsters' turn. Stand-ins until it is built.
#include "questor/engine/monsters_turn.h"

#include "questor/engine/parser.h"

namespace questor {

Next monsters_turn(Game&) {
  // Until the monsters can act their turn goes straight on to the next turn.
  return Next::next_turn;
}

Next monster_flee_check(Game&) {
  return Next::next_turn;
}

Next monster_attacks(Game&) {
  return Next::next_turn;
}

Next rearm_monsters(Game&) {
  return Next::next_turn;
}

}  // namespace questor
