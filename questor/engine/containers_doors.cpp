// Containers and doors: the close and open commands with their keys, locks and forced things, and
// the put command that fills a container.
#include "questor/engine/containers_doors.h"

#include "questor/engine/name_search.h"
#include "questor/engine/parser.h"
#include "questor/engine/take_drop.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"

namespace questor {

namespace {
// Stands in for the weight limit when a container's own weight field holds FIXED_WEIGHT, which is
// a marker and not a usable weight.
constexpr Ext FIXED_CAPACITY = 200;

// Containers and doors keep their open state in fields of opposite sense; every other type shares
// the door's field numbers and the container's open value.
int state_field(Ext type) {
  return type == ArtifactType::CONTAINER ? ArtifactField::CONTAINER_OPEN : ArtifactField::DOOR_CLOSED;
}

// The field holds either a marker such as KEY_BROKEN or KEY_WILL_NOT_OPEN, or the artifact number
// of the key; verb_open writes 0 once the lock is gone.
int key_field(Ext type) {
  return type == ArtifactType::CONTAINER ? ArtifactField::CONTAINER_KEY : ArtifactField::DOOR_KEY;
}

// Must stay in step with state_field: a door is open when its closed field is 0, a container when
// its open field is 1.
Int16 open_value(Ext type) {
  return type == ArtifactType::DOOR ? 0 : 1;
}

bool cannot_be_closed(Ext type) {
  return type == ArtifactType::DRINKABLE || type == ArtifactType::READABLE || type == ArtifactType::EDIBLE;
}

// The reference follows artifact_index at the moment of the call, so the index must already name
// the door or container meant.
Int16& field_of(Game& g, int field) {
  return g.artifacts.field(g.artifact_index, field);
}

}  // namespace

Next verb_close(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_not_here(g);
  g.monster_index = g.artifacts(g.artifact_index).type();
  const Ext type = g.monster_index;
  g.exit_count = open_value(type);
  if (cannot_be_closed(type) || field_of(g, key_field(type)) == KEY_WILL_NOT_OPEN)
    return refuse_not_needed(g);
  if (type != ArtifactType::DOOR && type != ArtifactType::CONTAINER) {
    g.message_text = "You can't close it.";
    return message_then_next_turn(g);
  }
  // A hidden door gets the refusal for words not understood, so the answer does not give the door
  // away.
  if (type == ArtifactType::DOOR && field_of(g, ArtifactField::DOOR_HIDDEN) == 1)
    return refuse_not_understood(g);
  if (field_of(g, key_field(type)) == KEY_BROKEN) {
    g.message_text = "You broke it!";
    print_newline(g);
    return green_message_then_monsters_turn(g);
  }
  // Only the exact open value passes: a door with 0 or a container with 1 can be closed, and any
  // other number counts as not open.
  if (field_of(g, state_field(type)) != g.exit_count) {
    g.message_text = "It's not open.";
    return message_then_next_turn(g);
  }
  capitalized_artifact_name(g);
  field_of(g, state_field(type)) = type == ArtifactType::DOOR ? 1 : 0;
  return line_then_monsters_turn(g, g.message_text + "closed.");
}

Next verb_open(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_not_here(g);
  g.monster_index = g.artifacts(g.artifact_index).type();
  const Ext type = g.monster_index;
  // The range test leans on the numeric order of ArtifactType, so renumbering the types changes
  // what can be opened.
  if ((type < ArtifactType::DRINKABLE || type > ArtifactType::EDIBLE) && type != ArtifactType::CONTAINER &&
      type != ArtifactType::DISGUISED_MONSTER)
    return refuse_verb(g);
  // Trying a door finds it out, and something hidden in the room is brought out, whatever follows.
  if (type == ArtifactType::DOOR) field_of(g, ArtifactField::DOOR_HIDDEN) = 0;
  Int16& location = g.artifacts(g.artifact_index).location();
  if (location == g.search_location_embedded) location = to_field(g.current_room);
  // This leaves before the lock and state fields are read, as they are not consulted for a
  // disguised monster.
  if (type == ArtifactType::DISGUISED_MONSTER) {
    take_artifact(g);
    return Next::monsters_turn;
  }
  g.exit_count = open_value(type);
  const Int16 lock = field_of(g, key_field(type));
  // Only a number within the adventure's own artifacts names a key. With 60 of them, a lock of 12
  // needs artifact 12, while 0 or 75 gives key 0, meaning no key to look for.
  const Int16 key = lock >= 1 && lock <= g.adventure_artifact_count ? lock : 0;
  capitalized_artifact_name(g);
  g.message_text += "opened.";
  if (lock == KEY_BROKEN || field_of(g, state_field(type)) == g.exit_count)
    return line_then_monsters_turn(g, "It's already open.");
  // Food, drink and readable things return here, ahead of the lock tests, so a key never matters
  // for them.
  if (cannot_be_closed(type)) {
    field_of(g, ArtifactField::CONSUMABLE_OPEN) = 1;
    return message_then_monsters_turn(g);
  }
  if (lock == KEY_WILL_NOT_OPEN) return line_then_monsters_turn(g, "It won't open.");
  if (key != 0) {
    Int16 key_location = g.artifacts(key).location();
    if (key_location != LOCATION_CARRIED && key_location != LOCATION_WORN && key_location != g.current_room)
      return line_then_monsters_turn(g, "It's locked.");
  }
  // A state above the artifact count marks something to be forced: with 60 artifacts, a state of
  // 65 and no key stops here.
  if (key == 0 && field_of(g, state_field(type)) > g.adventure_artifact_count)
    return line_then_monsters_turn(g, "You'll have to force it open.");
  if (key != 0) {
    // Replaces the "opened." sentence prepared earlier, which is printed only when no key was
    // needed.
    g.message_text = "You open it with the " + g.artifacts(key).name + ".";
    console_set_colour(g, 2);
  }
  print_coloured_message(g);
  if (type == ArtifactType::CONTAINER) list_container_contents(g);
  // The lock is gone for good once opened; the key stays where it is.
  field_of(g, key_field(type)) = 0;
  field_of(g, state_field(type)) = to_field(g.exit_count);
  if (type == ArtifactType::DOOR) field_of(g, ArtifactField::DOOR_HIDDEN) = 0;
  return Next::monsters_turn;
}

Next verb_put(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_not_here(g);
  g.message_text = "Put it in what";
  ask_indirect_object(g);
  // The next search reads object_phrase, so the container's words go there; artifact_index still
  // names the item until that search runs.
  g.object_phrase = g.indirect_phrase;
  // Taken on the way, the item stays carried whatever the container makes of it.
  take_it_first(g);
  // The item could not be taken, so the command ends without giving the monsters a turn.
  if (g.artifacts(g.artifact_index).location() != LOCATION_CARRIED) return Next::next_turn;
  g.monster_index = g.artifact_index;
  const Real item = g.monster_index;
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_not_here(g);
  ArtifactRecord& container = g.artifacts(g.artifact_index);
  if (container.type() != ArtifactType::CONTAINER || g.artifact_index == item)
    return refuse_not_understood(g);
  if (container.fields[ArtifactField::CONTAINER_OPEN] == 0) return refuse_not_open(g);
  // A broken container cannot hold anything: closing it tells the player so.
  if (container.fields[ArtifactField::CONTAINER_KEY] == KEY_BROKEN) return verb_close(g);
  g.exit_count = 0;
  contents_weight(g);
  // Tested before fullness, since 0 items against a capacity of 0 would otherwise be reported as
  // full.
  if (container.fields[ArtifactField::CONTAINER_CAPACITY] <= 0) return refuse_not_needed(g);
  Int16 weight = container.fields[ArtifactField::WEIGHT];
  // A container's own weight doubles as the limit for its contents. At weight 10 with 6 inside, an
  // item of 4 fits exactly and one of 5 does not.
  Ext weight_capacity = weight == FIXED_WEIGHT ? FIXED_CAPACITY : Ext(weight);
  Ext item_weight = g.artifacts(item).fields[ArtifactField::WEIGHT];
  bool full = container.fields[ArtifactField::CONTAINER_ITEM_COUNT] >=
              container.fields[ArtifactField::CONTAINER_CAPACITY];
  bool too_heavy = item_weight + Ext(g.exit_count) > weight_capacity;
  // When both limits are exceeded, the player is told that it is full.
  if (too_heavy && !full) return line_then_monsters_turn(g, "It won't fit.");
  if (full) return line_then_monsters_turn(g, "It's full.");
  // Only the contents of a carried container count in the carried weight.
  if (container.location() != LOCATION_CARRIED)
    g.weight_carried = to_real(Ext(g.weight_carried) - item_weight);
  g.artifacts(item).location() = to_field(Ext(g.artifact_index) + LOCATION_INSIDE);
  Int16& count = container.fields[ArtifactField::CONTAINER_ITEM_COUNT];
  count = to_field(Ext(count) + 1);
  // The search left the container in artifact_index; the light and weapon checks below are about
  // the item.
  g.artifact_index = item;
  if (g.artifact_index == g.light_source) light_goes_out(g);
  Int16& ready_weapon = g.monsters(0).fields[MonsterField::WEAPON];
  // A negative value makes strike_blow try to arm the player again, whereas 0 would mean fighting
  // with natural weapons.
  if (ready_weapon == g.artifact_index) ready_weapon = -1;
  return line_then_monsters_turn(g, "Done.");
}

}  // namespace questor
