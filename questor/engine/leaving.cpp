// Leaving the adventure, quitting, the death menu and starting over. Stand-ins until it is built.
#include "questor/engine/leaving.h"

#include "questor/engine/parser.h"

namespace questor {

Next verb_quit(Game& g) {
  return refuse_not_understood(g);
}

Next leave_adventure(Game& g) {
  // Until leaving is built the program ends here as a closed window ends it.
  end_program(g);
}

Next sell_excess_weapons(Game&) {
  return Next::end_play;
}

Next sell_carried_items(Game&) {
  return Next::end_play;
}

Next death_menu(Game& g) {
  end_program(g);
}

[[noreturn]] void restart_program(Game& g) {
  end_program(g);
}

}  // namespace questor
