// Containers and doors. Stand-ins until it is built: commands answer as not understood.
#include "questor/engine/containers_doors.h"

#include "questor/engine/parser.h"

namespace questor {

Next verb_close(Game& g) {
  return refuse_not_understood(g);
}

Next verb_open(Game& g) {
  return refuse_not_understood(g);
}

Next verb_put(Game& g) {
  return refuse_not_understood(g);
}

}  // namespace questor
