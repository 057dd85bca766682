// Moving the player between rooms and through doors, fleeing, entering a room, and the reactions
// of the monsters met: who follows, and the strength of each party in the room.
#include "questor/engine/movement.h"

#include "questor/engine/command.h"
#include "questor/engine/parser.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"
#include "questor/platform/text_case.h"
#include "questor/state/word_list.h"

namespace questor {

namespace {
constexpr int MAX_PROTECTION_COUNTED = 3;

Int16& reaction_of(Game& g, Real monster) {
  return g.monsters.field(monster, MonsterField::REACTION);
}

// Where the exit value leads once a visible door standing in it has been looked through.
Real look_through_door(Game& g, Ext exit_value) {
  g.artifact_index = to_real(exit_value - EXIT_DOOR);
  resolve_door(g);
  return g.match_count == 1 ? g.door_destination : to_real(exit_value);
}

// Whether the draw of pick_random_exit accepts a destination for the mover in monster_index.
bool accepted_by_draw(Game& g, Real destination) {
  if (destination == 0 || destination == g.current_room) return false;
  return g.monster_index <= 0 || (destination >= 1 && destination <= g.room_count);
}
}  // namespace

Next move_player(Game& g) {
  g.message_text = "You can't do that with unfriendlies about!";
  g.next_room = g.rooms.field(g.current_room, g.command_number);
  // Hostiles block the way only while the player can see them.
  if (g.side_strength(1) > 0 && g.room_lit > 0) return message_then_next_turn(g);
  return follow_exit(g);
}

Next follow_exit(Game& g) {
  // Doors may lead to further doors; a chain longer than there are artifacts must come round again.
  Ext doors_passed = 0;
  for (;;) {
    if (g.next_room > 0 && g.next_room <= g.room_count) return Next::enter_room;
    g.artifact_index = to_real(Ext(g.next_room) - EXIT_DOOR);
    resolve_door(g);
    if (g.match_count != 1) break;
    if (g.door_destination == 0) {
      g.message_text = "The " + g.artifacts(g.artifact_index).name + " blocks the way!";
      return message_then_next_turn(g);
    }
    if (doors_passed >= g.adventure_artifact_count) break;
    doors_passed += 1;
    g.next_room = g.door_destination;
  }
  if (g.next_room == EXIT_LEAVE) {
    g.message_text = "You successfully ride off into the sunset.";
    print_message(g);
    g.exit_mode = ExitMode::NORMAL;
    return Next::leave_adventure;
  }
  g.message_text = "You can't go that way!";
  return message_then_next_turn(g);
}

Next enter_room(Game& g) {
  g.previous_room = g.current_room;
  g.current_room = g.next_room;
  monsters_follow(g);
  compute_side_strengths(g);
  g.monsters.field(0, MonsterField::ROOM) = to_field(g.current_room);
  // A light put into a container or handed away stops burning without a word.
  if (g.artifacts(g.light_source).location() != LOCATION_CARRIED) g.light_source = 0;
  Int16 natural_light = g.rooms.field(g.current_room, RoomField::LIGHT);
  g.room_lit = natural_light > 0 || g.light_source > 0 ? 1 : 0;
  if (natural_light > 0 && g.light_source > 0 &&
      g.artifacts.field(g.light_source, ArtifactField::LIGHT_TURNS) != -1) {
    console_print(g, "It's not dark here. ");
    confirm_extinguish(g);
    if (g.object_phrase == "y") g.light_source = 0;
  }
  return Next::next_turn;
}

Next verb_flee(Game& g) {
  if (g.side_strength(1) == 0) {
    g.message_text = "Calm down.";
    return message_then_next_turn(g);
  }
  count_exits(g);
  if (g.exit_count == 0) {
    g.message_text = "There's no place to go!";
    return message_then_next_turn(g);
  }
  if (!g.object_phrase.empty()) {
    for (Ext d = number_of(Command::NORTH); d <= g.direction_count; ++d) {
      if (word_matches(g.command_word(d), g.object_phrase)) {
        g.command_number = to_real(d);
        break;
      }
    }
  }
  if (g.command_number > g.direction_count) {
    g.monster_index = 0;
    pick_random_exit(g);
    g.command_number = g.roll;
    if (g.command_number == 0) {
      g.message_text = "There's no place to go!";
      return message_then_next_turn(g);
    }
  }
  const std::string& word = g.command_word(g.command_number);
  bool vertical = command_is(g, Command::UP) || command_is(g, Command::DOWN);
  g.message_suffix = vertical ? word + "ward" : "to the " + word;
  g.message_text = "Attempting to flee " + g.message_suffix + "...";
  console_set_colour(g, 15);
  print_coloured_message(g);
  // The exit is read afresh: a door the draw looked through is checked again on the way.
  g.next_room = g.rooms.field(g.current_room, g.command_number);
  return follow_exit(g);
}

// Draws directions until one is accepted: never the room itself, and for a monster (monster_index
// above 0) only a room of the adventure; the player may draw -999 or an exit that leads nowhere.
// Leaves the direction in roll and the destination, a passable door already looked through, in
// next_room. When no direction would ever be accepted (every usable exit leads back into this
// room), nothing is drawn and both roll and next_room are 0: callers treat that as no move.
void pick_random_exit(Game& g) {
  bool any_accepted = false;
  for (Ext d = 1; d <= g.direction_count && !any_accepted; ++d)
    any_accepted = accepted_by_draw(g, look_through_door(g, g.rooms.field(g.current_room, d)));
  if (!any_accepted) {
    g.roll = 0;
    g.next_room = 0;
    return;
  }
  do {
    g.roll = g.direction_count;
    roll_die(g);
    g.next_room = look_through_door(g, g.rooms.field(g.current_room, g.roll));
  } while (!accepted_by_draw(g, g.next_room));
}

void count_exits(Game& g) {
  g.exit_count = 0;
  g.loop_index = 0;
  for (g.spell_number = 1; g.spell_number <= g.direction_count; g.spell_number = plus_one(g.spell_number)) {
    g.scratch_number = g.rooms.field(g.current_room, g.spell_number);
    g.scratch_number = look_through_door(g, g.scratch_number);
    if (g.scratch_number == 0 || g.scratch_number >= EXIT_DOOR + 1) continue;
    g.exit_count = plus_one(g.exit_count);
    if (g.scratch_number >= 1 && g.scratch_number <= g.room_count) g.loop_index = plus_one(g.loop_index);
  }
}

void resolve_door(Game& g) {
  if (!(g.artifact_index >= 1 && g.artifact_index <= g.adventure_artifact_count)) g.artifact_index = 0;
  ArtifactRecord& door = g.artifacts(g.artifact_index);
  Ext location = door.location();
  bool here = location == Ext(g.current_room) || location == Ext(g.current_room) + LOCATION_EMBEDDED;
  g.match_count = door.type() == ArtifactType::DOOR && here ? 1 : 0;
  if (g.match_count == 1) {
    // Once seen, a door is never hidden again.
    if (door.fields[ArtifactField::SEEN] != 0) door.fields[ArtifactField::DOOR_HIDDEN] = 0;
    g.match_count = door.fields[ArtifactField::DOOR_HIDDEN] == 0 ? 1 : 0;
  }
  bool passable = g.match_count == 1 && door.fields[ArtifactField::DOOR_CLOSED] == 0;
  g.door_destination = passable ? door.fields[ArtifactField::DOOR_LEADS_TO] : 0;
}

void monsters_follow(Game& g) {
  for (g.target_index = 1; g.target_index <= g.monster_count; g.target_index = plus_one(g.target_index)) {
    if (g.monsters.field(g.target_index, MonsterField::ROOM) != g.previous_room) continue;
    if (reaction_of(g, g.target_index) > 3) roll_reaction(g);
    if (reaction_of(g, g.target_index) == Reaction::HOSTILE) {
      roll_percent(g);
      if (g.monsters.field(g.target_index, MonsterField::COURAGE) >= g.roll)
        g.monsters.field(g.target_index, MonsterField::ROOM) = to_field(g.current_room);
    }
    if (reaction_of(g, g.target_index) == Reaction::FRIENDLY)
      g.monsters.field(g.target_index, MonsterField::ROOM) = to_field(g.current_room);
  }
}

void roll_reaction(Game& g) {
  compute_armour_and_likeability(g);
  g.match_count = to_real(Ext(reaction_of(g, g.target_index)) - 100 + Ext(g.match_count));
  roll_percent(g);
  int result = g.match_count > g.roll ? Reaction::NEUTRAL : Reaction::HOSTILE;
  // The second roll is drawn also after a failed first one, so that the sequence stays the same.
  g.roll = 200;
  roll_die(g);
  if (result == Reaction::NEUTRAL && g.match_count > g.roll) result = Reaction::FRIENDLY;
  reaction_of(g, g.target_index) = to_field(result);
}

void compute_side_strengths(Game& g) {
  g.side_strength(1) = 0;
  g.side_strength(2) = 0;
  g.side_strength(3) = g.monsters.field(0, MonsterField::HARDINESS);
  for (g.target_index = 1; g.target_index <= g.monster_count; g.target_index = plus_one(g.target_index)) {
    if (g.monsters.field(g.target_index, MonsterField::ROOM) != g.current_room) continue;
    if (reaction_of(g, g.target_index) > 3) roll_reaction(g);
    MonsterRecord& monster = g.monsters(g.target_index);
    Ext strength = Ext(monster.fields[MonsterField::COUNT]) * Ext(monster.fields[MonsterField::HARDINESS]);
    Real& side = g.side_strength(monster.fields[MonsterField::REACTION]);
    side = to_real(Ext(side) + strength);
  }
}

void compute_armour_and_likeability(Game& g) {
  // Half the armour's protection counts, up to 3; the heaviest armour costs a further 30.
  Ext armour = Ext(g.artifacts(g.armour_artifact).wearable_protection()) / 2;
  if (armour > MAX_PROTECTION_COUNTED) armour = MAX_PROTECTION_COUNTED;
  Ext factor = -5 * Ext(g.artifacts(g.shield_artifact).wearable_protection()) - 10 * armour;
  if (armour == MAX_PROTECTION_COUNTED) factor -= 30;
  g.armour_factor = to_field(factor);
  Ext bonus = 2 * (Ext(g.charisma) - 10);
  if (bonus > 28) bonus = 28;
  g.match_count = to_real(bonus);
}

}  // namespace questor
