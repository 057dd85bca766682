// The inventory, the status screen and say. Stand-ins until it is built: commands answer as not understood.
#include "questor/engine/inventory_status_say.h"

#include "questor/engine/parser.h"

namespace questor {

Next verb_inventory(Game& g) {
  return refuse_not_understood(g);
}

void list_worn_items(Game&) {}

void list_carried_items(Game&) {}

Next verb_status(Game& g) {
  return refuse_not_understood(g);
}

void show_status(Game&) {}

Next verb_say(Game& g) {
  return refuse_not_understood(g);
}

}  // namespace questor
