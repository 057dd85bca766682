// Using and examining artifacts. Stand-ins until it is built: commands answer as not understood.
#include "questor/engine/use_examine.h"

#include "questor/engine/parser.h"

namespace questor {

Next verb_drink_eat(Game& g) {
  return refuse_not_understood(g);
}

Next verb_examine(Game& g) {
  return refuse_not_understood(g);
}

Next examine_monster(Game& g) {
  return refuse_not_understood(g);
}

Next verb_light(Game& g) {
  return refuse_not_understood(g);
}

Next verb_read(Game& g) {
  return refuse_not_understood(g);
}

Next verb_use(Game& g) {
  return refuse_not_understood(g);
}

Next verb_look(Game& g) {
  return refuse_not_understood(g);
}

}  // namespace questor
