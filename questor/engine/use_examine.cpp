// Using and examining artifacts: drinking and eating, examining things, monsters and the room,
// lighting and putting out lights, reading, and the use command that hands an artifact on to the
// command that fits its type.
#include "questor/engine/use_examine.h"

#include "questor/engine/damage.h"
#include "questor/engine/name_search.h"
#include "questor/engine/parser.h"
#include "questor/engine/take_drop.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"
#include "questor/engine/wear_ready.h"

namespace questor {

namespace {
bool is_consumable(Int16 type) {
  return type == ArtifactType::EDIBLE || type == ArtifactType::DRINKABLE;
}

// "There are 3 swallows left.", "There is 1 bite left."
void portions_left_text(Game& g) {
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  Int16 n = a.fields[ArtifactField::CONSUMABLE_PORTIONS];
  bool food = a.type() == ArtifactType::EDIBLE;
  g.message_text = std::string("There ") + (n == 1 ? "is " : "are ") + format_number_trimmed(n) +
                   (food ? " bite" : " swallow") + (n == 1 ? "" : "s") + " left.";
}
}  // namespace

Next verb_drink_eat(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  // Nothing to drink is refused as the verb, not as something missing.
  if (g.match_count != 1) return refuse_verb(g);
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  if (!is_consumable(a.type())) return refuse_verb(g);
  if (a.fields[ArtifactField::CONSUMABLE_OPEN] == 0) return refuse_not_open(g);
  Int16& portions = a.fields[ArtifactField::CONSUMABLE_PORTIONS];
  if (portions <= 0) return line_then_monsters_turn(g, "There's none left.");
  portions = to_field(Ext(portions) - 1);
  if (portions <= 0) {
    // An empty bottle stays where it is, worth nothing; food eaten up leaves play.
    a.fields[ArtifactField::VALUE] = 0;
    if (a.type() == ArtifactType::EDIBLE) {
      subtract_carried_weight(g);
      g.artifacts(g.artifact_index).location() = LOCATION_NOWHERE;
      g.message_text = "You eat it all.";
      print_message(g);
    }
  }
  Int16 healing = g.artifacts(g.artifact_index).fields[ArtifactField::CONSUMABLE_HEALING];
  if (healing == 0) return line_then_monsters_turn(g, "Ok.");
  // Harm has no upper bound: apply_damage tells whether the player survives it. The field is
  // tested as stored, so a value past the 16 bits that wrapped below 0 is cleared too.
  Int16& damage = g.monsters(0).fields[MonsterField::DAMAGE];
  damage = to_field(Ext(damage) - Ext(healing));
  if (damage < 0) damage = 0;
  console_print(g, healing > 0 ? "You feel better!" : "You feel worse!", true);
  count_gap_line(g);
  g.defender = 0;
  g.damage_points = 0;
  apply_damage(g);
  return Next::monsters_turn;
}

Next verb_examine(Game& g) {
  ask_object(g);
  if (g.object_phrase == "room") return verb_look(g);
  find_artifact_near(g);
  if (g.match_count >= 2) return Next::next_turn;
  if (g.match_count == 0) {
    find_artifact_worn(g);
    if (g.match_count >= 2) return Next::next_turn;
    if (g.match_count == 0) return examine_monster(g);
  }
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  // The name search leaves an examined artifact embedded; looking at it closely brings it out.
  if (a.location() == Ext(g.current_room) + LOCATION_EMBEDDED) a.location() = to_field(g.current_room);
  if (a.type() == ArtifactType::DOOR) a.fields[ArtifactField::DOOR_HIDDEN] = 0;
  if (g.artifact_index > g.adventure_artifact_count) {
    // The player's own things have no description of their own.
    return line_then_monsters_turn(g, "This is your " + a.name + ".");
  }
  if (a.type() == ArtifactType::DISGUISED_MONSTER) {
    take_artifact(g);
    return Next::next_turn;
  }
  g.record_number = g.artifact_index;
  print_artifact_description(g);
  ArtifactRecord& examined = g.artifacts(g.artifact_index);
  if (examined.fields[ArtifactField::SEEN] == 0) examined.fields[ArtifactField::SEEN] = 1;
  if (!is_consumable(examined.type())) return Next::monsters_turn;
  portions_left_text(g);
  return green_message_then_monsters_turn(g);
}

Next examine_monster(Game& g) {
  find_monster_here(g);
  if (g.match_count == 0) return line_then_monsters_turn(g, "You see nothing special.");
  g.defender = g.monster_index;
  g.damage_points = 0;
  MonsterRecord& m = g.monsters(g.monster_index);
  // An unhurt group is reported as a whole.
  if (m.fields[MonsterField::DAMAGE] == 0 && m.fields[MonsterField::COUNT] > 1)
    g.defender = to_real(-Ext(g.monster_index));
  g.record_number = g.monster_index;
  print_monster_description(g);
  apply_damage(g);
  return Next::monsters_turn;
}

Next verb_light(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_not_here(g);
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  if (a.type() != ArtifactType::LIGHT_SOURCE) return refuse_verb(g);
  if (a.fields[ArtifactField::LIGHT_TURNS] == 0) return line_then_monsters_turn(g, "It won't light.");
  if (g.light_source == g.artifact_index) {
    confirm_extinguish(g);
    if (g.object_phrase == "y") {
      g.light_source = 0;
      g.room_lit = g.rooms(g.current_room).fields[RoomField::LIGHT];
    }
    return Next::monsters_turn;
  }
  // A light that burned before simply stops being the burning one and keeps its turns.
  g.room_lit = 1;
  g.light_source = to_field(g.artifact_index);
  g.message_text = "You've lit the " + a.name + ".";
  return green_message_then_monsters_turn(g);
}

Next verb_read(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_not_here(g);
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  if (a.type() != ArtifactType::READABLE) return refuse_verb(g);
  if (a.fields[ArtifactField::READABLE_OPEN] == 0) return refuse_not_open(g);
  // Taken once: the effect readers overwrite record_number as they follow a chain.
  Ext first = a.fields[ArtifactField::READABLE_FIRST_EFFECT];
  Ext count = a.fields[ArtifactField::READABLE_EFFECT_COUNT];
  for (Ext i = 1; i <= count; ++i) {
    g.record_number = to_real(first + i - 1);
    print_effect_green(g);
  }
  return Next::monsters_turn;
}

Next verb_use(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_not_here(g);
  switch (g.artifacts(g.artifact_index).type()) {
    case ArtifactType::WEAPON:
    case ArtifactType::MAGIC_WEAPON:
      return verb_ready(g);
    case ArtifactType::EDIBLE:
    case ArtifactType::DRINKABLE:
      return verb_drink_eat(g);
    case ArtifactType::WEARABLE:
      return verb_wear(g);
    case ArtifactType::DISGUISED_MONSTER:
      take_it_first(g);
      return Next::monsters_turn;
    default:
      return line_then_monsters_turn(g, "Try a different command.");
  }
}

Next verb_look(Game& g) {
  if (g.object_phrase != "room" && !g.object_phrase.empty()) return verb_examine(g);
  g.record_number = g.current_room;
  print_room_description(g);
  return Next::monsters_turn;
}

}  // namespace questor
