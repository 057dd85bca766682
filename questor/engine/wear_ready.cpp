// Readying weapons and wearing things: the ready, wear and remove commands, and readying a weapon
// the player has just come by.
#include "questor/engine/wear_ready.h"

#include "questor/engine/parser.h"
#include "questor/engine/text_output.h"

namespace questor {

Next ready_artifact(Game& g) {
  // The weapon ready before simply stops being the ready one.
  g.monsters(0).fields[MonsterField::WEAPON] = to_field(g.artifact_index);
  capitalized_artifact_name(g);
  print_newline(g);
  console_print(g, g.message_text + "readied.", true);
  return Next::monsters_turn;
}

// Stand-in until wearing is built.
Next verb_ready(Game& g) {
  return refuse_not_understood(g);
}

// Stand-in until wearing is built.
Next verb_remove(Game& g) {
  return refuse_not_understood(g);
}

// Stand-in until wearing is built.
Next remove_from_container(Game& g) {
  return refuse_not_understood(g);
}

// Stand-in until wearing is built.
Next verb_wear(Game& g) {
  return refuse_not_understood(g);
}

// Stand-in until wearing is built.
Next wear_artifact(Game& g) {
  return refuse_not_understood(g);
}

// Stand-in until wearing is built.
Next already_wearing(Game& g) {
  return refuse_not_understood(g);
}

}  // namespace questor
