// One blow of combat. Stand-ins until it is built.
#include "questor/engine/combat.h"

#include "questor/engine/parser.h"

namespace questor {

void strike_blow(Game&) {}

void roll_damage(Game&) {}

void gain_abilities(Game&) {}

void resolve_hit(Game&) {}

void critical_hit(Game&) {}

}  // namespace questor
