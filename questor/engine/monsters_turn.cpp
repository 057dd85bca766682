// The monsters' turn: every group in the player's room that is not neutral tests its courage and
// may flee, then strikes up to five blows, hostile groups at the player or a friend, friendly
// groups at a hostile one; once no hostile strength is left, monsters without a weapon re-arm.
#include "questor/engine/monsters_turn.h"

#include "questor/engine/combat.h"
#include "questor/engine/command.h"
#include "questor/engine/damage.h"
#include "questor/engine/movement.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"

namespace questor {

namespace {
constexpr Int16 MOST_BLOWS = 5;
constexpr int NEVER_FLEES = 99;       // a courage above this stands whatever the roll
constexpr Real FRIEND_TARGETED = 35;  // a roll below this makes the friend the hostile's target
constexpr Real TARGET_SETTLED = 20;   // a roll below this ends the search for a target

Int16& field_of(Game& g, Real monster, int field) {
  return g.monsters.field(monster, field);
}

bool in_player_room(Game& g, Real monster) {
  return field_of(g, monster, MonsterField::ROOM) == g.current_room;
}

bool vertical(Ext direction) {
  return direction == number_of(Command::UP) || direction == number_of(Command::DOWN);
}

// A hostile blow goes at the player, unless friends stand beside the player: each friend in the
// room may draw the blow, and the last one that does is struck.
void choose_friend_to_strike(Game& g) {
  if (!(g.side_strength(3) > field_of(g, 0, MonsterField::HARDINESS))) return;
  for (g.target_index = 1; g.target_index <= g.monster_count; g.target_index = plus_one(g.target_index)) {
    if (field_of(g, g.target_index, MonsterField::REACTION) != Reaction::FRIENDLY) continue;
    if (!in_player_room(g, g.target_index)) continue;
    roll_percent(g);
    if (g.roll < FRIEND_TARGETED) g.defender = g.target_index;
    if (g.roll < TARGET_SETTLED) return;
  }
}

// A friendly blow goes at a hostile monster of the room; defender stays 0 when there is none.
void choose_hostile_to_strike(Game& g) {
  for (g.target_index = 1; g.target_index <= g.monster_count; g.target_index = plus_one(g.target_index)) {
    if (field_of(g, g.target_index, MonsterField::REACTION) != Reaction::HOSTILE) continue;
    if (!in_player_room(g, g.target_index)) continue;
    g.defender = g.target_index;
    roll_percent(g);
    if (g.roll < TARGET_SETTLED) return;
  }
}

// "goblin", or for a group "3 goblins" / "1 goblin" by the number that flees.
std::string fleeing_name(Game& g, Ext fleeing) {
  std::string text = g.monsters(g.monster_index).name;
  if (field_of(g, g.monster_index, MonsterField::COUNT) > 1) {
    text = format_number_trimmed(to_real(fleeing)) + " " + text;
  }
  if (fleeing > 1) text += "s";
  return text;
}

Next cannot_flee(Game& g, const std::string& name, Ext fleeing) {
  g.message_text = name + (fleeing > 1 ? " try " : " tries ") + "to flee, but can't find an exit!";
  print_message(g);
  return Next::monsters_turn;
}
}  // namespace

Next monsters_turn(Game& g) {
  console_set_colour(g, 3);
  print_newline(g);
  if (g.exit_mode == ExitMode::DEAD) return Next::leave_adventure;
  if (g.side_strength(1) < 0) g.side_strength(1) = 0;
  if (g.side_strength(1) == 0) return rearm_monsters(g);
  // Tested once: a later group acts also when the hostiles have been beaten meanwhile.
  for (g.monster_index = 1; g.monster_index <= g.monster_count; g.monster_index = plus_one(g.monster_index)) {
    if (field_of(g, g.monster_index, MonsterField::REACTION) == Reaction::NEUTRAL) continue;
    if (!in_player_room(g, g.monster_index)) continue;
    if (monster_flee_check(g) == Next::leave_adventure) return Next::leave_adventure;
  }
  compute_side_strengths(g);
  return rearm_monsters(g);
}

Next monster_flee_check(Game& g) {
  MonsterRecord& group = g.monsters(g.monster_index);
  Ext damage = group.fields[MonsterField::DAMAGE];
  Ext count = group.fields[MonsterField::COUNT];
  Ext hardiness = group.fields[MonsterField::HARDINESS];
  Ext courage = group.fields[MonsterField::COURAGE];
  // A hurt group, or one that has lost members, is readier to run; one near death more so.
  Ext points = damage > 0 || count < group.fields[MonsterField::STARTING_COUNT] ? 1 : 0;
  if (damage + 4 >= hardiness) points += 1;
  g.spell_number = to_real(points);
  roll_percent(g);
  if (courage > NEVER_FLEES || courage >= Ext(g.roll) + 5 * points) return monster_attacks(g);

  count_exits(g);
  g.roll = to_real(count);
  roll_die(g);
  Ext fleeing = g.roll;
  std::string name = fleeing_name(g, fleeing);
  if (g.loop_index == 0) return cannot_flee(g, name, fleeing);
  std::string verb = fleeing > 1 ? " flee" : " flees";
  Int16 reaction = field_of(g, g.monster_index, MonsterField::REACTION);

  if (count > fleeing) {
    // Those who run from a group that holds its ground are gone for good.
    Real& strength = g.side_strength(reaction);
    strength = to_real(Ext(strength) - hardiness * fleeing);
    field_of(g, g.monster_index, MonsterField::COUNT) = to_field(count - fleeing);
    g.message_text = name + verb + "!";
    print_message(g);
    return monster_attacks(g);
  }

  pick_random_exit(g);
  // Every exit that counts leads back into this room: the group cannot get away and stays.
  if (g.roll == 0) return cannot_flee(g, name, fleeing);
  Real& strength = g.side_strength(reaction);
  strength = to_real(Ext(strength) - hardiness * fleeing);
  field_of(g, g.monster_index, MonsterField::ROOM) = to_field(g.next_room);
  Ext direction = g.roll;
  g.message_text = name + verb + (vertical(direction) ? "" : " to the") + " " + g.command_word(direction) +
                   (vertical(direction) ? "ward" : "") + "!";
  print_message(g);
  return Next::monsters_turn;
}

Next monster_attacks(Game& g) {
  g.blow_number = 0;
  g.attacker = g.monster_index;
  for (;;) {
    g.blow_number = to_field(Ext(g.blow_number) + 1);
    g.defender = 0;
    if (g.blow_number > MOST_BLOWS || g.blow_number > field_of(g, g.monster_index, MonsterField::COUNT))
      break;
    // A group that died of its own blows is out of the room.
    if (!in_player_room(g, g.monster_index)) break;
    Int16 reaction = field_of(g, g.monster_index, MonsterField::REACTION);
    if (reaction == Reaction::HOSTILE) choose_friend_to_strike(g);
    if (reaction == Reaction::FRIENDLY) {
      choose_hostile_to_strike(g);
      if (g.defender == 0) break;
    }
    strike_blow(g);
    if (g.exit_mode == ExitMode::DEAD) return Next::leave_adventure;
    if (!(g.side_strength(1) > 0)) break;
  }
  return Next::monsters_turn;
}

Next rearm_monsters(Game& g) {
  if (g.side_strength(1) != 0) return Next::next_turn;
  for (g.attacker = 1; g.attacker <= g.monster_count; g.attacker = plus_one(g.attacker)) {
    if (field_of(g, g.attacker, MonsterField::WEAPON) < 0 && in_player_room(g, g.attacker)) arm_monster(g);
  }
  return Next::next_turn;
}

}  // namespace questor
