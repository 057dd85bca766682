// Attacking and the four spells. Stand-ins until it is built: commands answer as not understood.
#include "questor/engine/attack_spells.h"

#include "questor/engine/parser.h"

namespace questor {

Next verb_attack(Game& g) {
  return refuse_not_understood(g);
}

Next attack_monster(Game& g) {
  return refuse_not_understood(g);
}

Next attack_artifact(Game& g) {
  return refuse_not_understood(g);
}

Next verb_blast(Game& g) {
  return refuse_not_understood(g);
}

Next blast_monster(Game& g) {
  return refuse_not_understood(g);
}

Next verb_heal(Game& g) {
  return refuse_not_understood(g);
}

Next verb_speed(Game& g) {
  return refuse_not_understood(g);
}

Next verb_power(Game& g) {
  return refuse_not_understood(g);
}

void check_spell(Game& g) {
  g.chance = 1;
}

void blast_hit(Game&) {}

}  // namespace questor
