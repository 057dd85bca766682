// Eating and drinking, lighting, reading, using, and examining things, monsters and the room.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

Next verb_drink_eat(Game& g);
Next verb_examine(Game& g);
Next examine_monster(Game& g);
Next verb_light(Game& g);
Next verb_read(Game& g);
Next verb_use(Game& g);
Next verb_look(Game& g);

}  // namespace questor
