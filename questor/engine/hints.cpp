// The hint menu. Stand-ins until it is built: commands answer as not understood.
#include "questor/engine/hints.h"

#include "questor/engine/parser.h"

namespace questor {

Next verb_hints(Game& g) {
  return refuse_not_understood(g);
}

}  // namespace questor
