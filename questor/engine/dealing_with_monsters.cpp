// Dealing with monsters. Stand-ins until it is built: commands answer as not understood.
#include "questor/engine/dealing_with_monsters.h"

#include "questor/engine/parser.h"

namespace questor {

Next verb_free(Game& g) {
  return refuse_not_understood(g);
}

Next verb_give(Game& g) {
  return refuse_not_understood(g);
}

Next give_artifact(Game& g) {
  return refuse_not_understood(g);
}

Next give_done(Game& g) {
  return refuse_not_understood(g);
}

Next give_refused(Game& g) {
  return refuse_not_understood(g);
}

Next verb_request(Game& g) {
  return refuse_not_understood(g);
}

Next verb_smile(Game& g) {
  return refuse_not_understood(g);
}

void show_reaction(Game&) {}

}  // namespace questor
