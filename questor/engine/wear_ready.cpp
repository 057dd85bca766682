// Readying weapons and wearing things: the ready, wear and remove commands, readying a weapon the
// player has just come by, and taking an artifact out of a container.
#include "questor/engine/wear_ready.h"

#include "questor/engine/name_search.h"
#include "questor/engine/parser.h"
#include "questor/engine/take_drop.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"

namespace questor {

namespace {
constexpr Int16 CLOTHING = 0;
constexpr Int16 SHIELD_PROTECTION = 1;
constexpr Int16 MOST_PROTECTION = 14;

// An absent shield or armour reads artifact 0, the scratch record, whose fields are all 0.
Ext shield_term(Game& g) {
  return g.artifacts(g.shield_artifact).wearable_protection();
}

Ext armour_term(Game& g) {
  return g.artifacts(g.armour_artifact).wearable_protection();
}

Int16& player_armour(Game& g) {
  return g.monsters(0).fields[MonsterField::ARMOUR];
}
}  // namespace

Next verb_ready(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_not_here(g);
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  if (a.type() == ArtifactType::WEARABLE) return verb_wear(g);
  // The type is looked at before anything is taken: a lamp stays where it lies.
  if (!is_weapon(a.type())) {
    g.message_text = "That isn't a weapon.";
    return message_then_next_turn(g);
  }
  take_it_first(g);
  if (g.artifacts(g.artifact_index).location() != LOCATION_CARRIED) return Next::next_turn;
  return ready_artifact(g);
}

Next ready_artifact(Game& g) {
  // The weapon ready before simply stops being the ready one.
  g.monsters(0).fields[MonsterField::WEAPON] = to_field(g.artifact_index);
  capitalized_artifact_name(g);
  print_newline(g);
  console_print(g, g.message_text + "readied.", true);
  return Next::monsters_turn;
}

Next verb_remove(Game& g) {
  ask_object(g);
  g.monster_index = 0;  // the player's own worn things
  find_artifact_worn(g);
  if (g.match_count >= 2) return Next::next_turn;
  if (g.match_count == 0) return remove_from_container(g);
  if (g.shield_artifact == g.artifact_index) {
    player_armour(g) = to_field(armour_term(g) / 2);
    g.shield_artifact = 0;
  }
  if (g.armour_artifact == g.artifact_index) {
    player_armour(g) = to_field(shield_term(g));
    g.armour_artifact = 0;
  }
  // Worn things count in the carried weight already, so taking one off changes nothing there.
  g.artifacts(g.artifact_index).location() = LOCATION_CARRIED;
  capitalized_artifact_name(g);
  return line_then_monsters_turn(g, g.message_text + "removed.");
}

Next remove_from_container(Game& g) {
  g.message_text = "From what";
  ask_indirect_object(g);
  std::swap(g.object_phrase, g.indirect_phrase);
  find_artifact_near(g);
  g.monster_index = g.artifact_index;
  g.object_phrase = g.indirect_phrase;
  if (g.match_count != 1) return refuse_not_here(g);
  const Real container = g.monster_index;
  g.search_location = to_field(Ext(container) + LOCATION_INSIDE);
  find_artifact_at(g);
  if (g.match_count == 0) return refuse_not_understood(g);
  if (g.match_count >= 2) return Next::next_turn;
  if (g.artifacts(container).fields[ArtifactField::CONTAINER_OPEN] == 0) return refuse_not_open(g);

  // The take may reveal a disguised monster, which moves the search cells on; the item is kept.
  const Real item = g.artifact_index;
  take_it_first(g);
  g.artifact_index = item;
  // What the player cannot carry falls to the floor rather than staying inside.
  if (g.artifacts(item).location() == Ext(container) + LOCATION_INSIDE)
    g.artifacts(item).location() = to_field(g.current_room);
  Int16& count = g.artifacts(container).fields[ArtifactField::CONTAINER_ITEM_COUNT];
  count = to_field(Ext(count) - 1);
  if (count < 0) count = 0;
  Int16 location = g.artifacts(item).location();
  if (location != g.current_room && location != LOCATION_CARRIED) return Next::monsters_turn;
  if (location == LOCATION_CARRIED) {
    console_print(g, "Okay.", true);
    count_gap_line(g);
    // The take added the item, but the contents of a carried container were counted already.
    if (g.artifacts(container).location() == LOCATION_CARRIED)
      g.weight_carried = to_real(Ext(g.weight_carried) - g.artifacts(item).fields[ArtifactField::WEIGHT]);
  }
  Int16& seen = g.artifacts(item).fields[ArtifactField::SEEN];
  if (seen == 0) {
    seen = 1;
    g.record_number = item;
    print_artifact_description(g);
  }
  return Next::monsters_turn;
}

Next verb_wear(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count == 0) {
    g.monster_index = 0;  // the player's own worn things
    find_artifact_worn(g);
  }
  if (g.match_count != 1) return refuse_not_here(g);
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  if (a.location() == LOCATION_WORN) {
    g.message_text = "it";
    return already_wearing(g);
  }
  if (a.type() != ArtifactType::WEARABLE) return refuse_verb(g);
  // Only what lies in the room is taken first; a carried or still embedded thing is put on at once.
  if (a.location() == g.current_room) {
    take_it_first(g);
    if (g.artifacts(g.artifact_index).location() != LOCATION_CARRIED) return Next::next_turn;
  }
  Int16& protection = g.artifacts(g.artifact_index).wearable_protection();
  if (protection == CLOTHING) return wear_artifact(g);
  if (protection > SHIELD_PROTECTION) {
    // The lowered protection stays stored also when a second armour is refused.
    if (protection > MOST_PROTECTION) protection = MOST_PROTECTION;
    if (g.armour_artifact > 0) {
      g.message_text = "armor";
      return already_wearing(g);
    }
    g.armour_artifact = to_field(g.artifact_index);
    player_armour(g) = to_field(shield_term(g) + Ext(protection) / 2);
    return wear_artifact(g);
  }
  // A protection of 1 or below is a shield.
  protection = SHIELD_PROTECTION;
  if (g.shield_artifact > 0) {
    g.message_text = "a shield";
    return already_wearing(g);
  }
  g.shield_artifact = to_field(g.artifact_index);
  player_armour(g) = to_field(armour_term(g) / 2 + SHIELD_PROTECTION);
  return wear_artifact(g);
}

Next wear_artifact(Game& g) {
  g.artifacts(g.artifact_index).location() = LOCATION_WORN;
  capitalized_artifact_name(g);
  console_print(g, g.message_text + "worn.", true);
  return Next::monsters_turn;
}

Next already_wearing(Game& g) {
  g.message_text = "You're already wearing " + g.message_text + "!";
  return print_refusal(g);
}

}  // namespace questor
