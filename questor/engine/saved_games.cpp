// Saved games and their directory. Stand-ins until it is built: commands answer as not understood.
#include "questor/engine/saved_games.h"

#include "questor/engine/parser.h"

namespace questor {

Next verb_save(Game& g) {
  return refuse_not_understood(g);
}

Next save_to_slot(Game& g) {
  return refuse_not_understood(g);
}

Next write_saved_game(Game& g) {
  return refuse_not_understood(g);
}

Next verb_restore(Game& g) {
  return refuse_not_understood(g);
}

Next read_saved_game(Game& g) {
  return refuse_not_understood(g);
}

void read_save_directory(Game&) {}

}  // namespace questor
