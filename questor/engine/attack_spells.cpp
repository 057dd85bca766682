// Attacking monsters, doors, containers and breakable things, and the four spells with the casting
// test that every spell word passes before its handler runs.
#include "questor/engine/attack_spells.h"

#include "questor/engine/combat.h"
#include "questor/engine/command.h"
#include "questor/engine/damage.h"
#include "questor/engine/movement.h"
#include "questor/engine/name_search.h"
#include "questor/engine/parser.h"
#include "questor/engine/take_drop.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"
#include "questor/platform/text_case.h"
#include "questor/state/word_list.h"

namespace questor {

namespace {
// A state value from here up is the strength of a door or container; hits wear it down to here.
constexpr Ext STRENGTH_FLOOR = 1000;
// A blast rolls the same dice against things, in attack_artifact, and against monsters, where
// blast_monster hands them to roll_damage.
constexpr Ext BLAST_DICE = 2;
constexpr Ext BLAST_SIDES = 5;

// Asks before a non-enemy is attacked; a yes makes it one step less friendly. False when the
// player said no.
bool confirmed_against(Game& g) {
  // The answer comes back in object_phrase and replaces the name the player typed, so from here on
  // only monster_index tells who is attacked.
  confirm_attack(g);
  if (g.object_phrase != "y") return false;
  Int16& reaction = g.monsters.field(g.monster_index, MonsterField::REACTION);
  reaction = to_field(Ext(reaction) - 1);
  // The side strengths depend on the reaction just changed, so they are computed again before the
  // fight goes on.
  compute_side_strengths(g);
  if (g.monsters.field(g.monster_index, MonsterField::REACTION) == Reaction::HOSTILE) {
    g.message_text = g.monsters(g.monster_index).name + " gets angry!";
    print_message(g);
  }
  return true;
}

// The sum of the dice, each the floor of a draw times the sides, plus 1.
Ext roll_dice(Game& g, Ext dice, Ext sides) {
  Ext total = 0;
  // A draw of 0.62 on a five-sided die gives floor(3.1) + 1 = 4. With no dice the loop does not
  // run and the sum is 0.
  for (Ext k = 1; k <= dice; ++k) total += floor_int(Ext(random_next(g)) * sides) + 1;
  return total;
}

// A door or container hit hard enough: open for good, no lock, nothing hidden or held, no worth.
void break_open(Game& g, Int16& state, Int16& key) {
  ArtifactRecord& target = g.artifacts(g.artifact_index);
  bool container = target.type() == ArtifactType::CONTAINER;
  state = container ? 1 : 0;
  // attack_artifact looks for this key value first, so a broken thing cannot be broken twice.
  key = KEY_BROKEN;
  target.fields[container ? ArtifactField::CONTAINER_CAPACITY : ArtifactField::DOOR_HIDDEN] = 0;
  target.fields[ArtifactField::VALUE] = 0;
  if (!container) return;
  // The contents are found by their location code, the container's number plus LOCATION_INSIDE,
  // and spill into the current room.
  Ext inside = Ext(g.artifact_index) + LOCATION_INSIDE;
  for (Ext a = 1; a <= g.total_artifact_count; ++a) {
    if (g.artifacts(a).location() == inside) g.artifacts(a).location() = to_field(g.current_room);
  }
  g.artifacts(g.artifact_index).fields[ArtifactField::CONTAINER_ITEM_COUNT] = 0;
}
}  // namespace

// The weapon test must come first: attack_artifact uses the readied weapon's number as an artifact
// index without checking it again.
Next verb_attack(Game& g) {
  if (g.monsters.field(0, MonsterField::WEAPON) <= 0) {
    g.message_text = "You must first READY a weapon!";
    return print_refusal(g);
  }
  ask_object(g);
  find_monster_here(g);
  if (g.match_count >= 1) return attack_monster(g);
  return attack_artifact(g);
}

Next attack_monster(Game& g) {
  // A player who backs out goes straight to the next turn, without a monsters' turn.
  if (g.monsters.field(g.monster_index, MonsterField::REACTION) > Reaction::HOSTILE && !confirmed_against(g))
    return Next::next_turn;
  g.blow_number = 1;
  g.attacker = 0;
  g.defender = g.monster_index;
  strike_blow(g);
  // The player's own blow can end in exit mode DEAD, so this is tested before the monsters get
  // their turn.
  if (g.exit_mode == ExitMode::DEAD) return Next::leave_adventure;
  return Next::monsters_turn;
}

// Serves both ATTACK and BLAST once no monster matched; the command word decides which blow is
// struck. No match and several matches are both refused.
Next attack_artifact(Game& g) {
  find_artifact_in_room(g);
  if (g.match_count != 1) return refuse_nobody_here(g);
  bool blast = command_is(g, Command::BLAST);
  ArtifactRecord& target = g.artifacts(g.artifact_index);
  int type = target.type();

  if (type == ArtifactType::BREAKABLE) {
    // blast_hit overwrites message_text, so it has to print before the closing message is set.
    if (blast) blast_hit(g);
    g.artifacts(g.artifact_index).location() = LOCATION_NOWHERE;
    g.message_text = std::string("You ") + (blast ? "blast" : "hack") + " it to bits!";
    return green_message_then_monsters_turn(g);
  }
  if (type == ArtifactType::DISGUISED_MONSTER) {
    // From here the monster behind the disguise is fought like one met openly, including the
    // question before a non-enemy is attacked.
    take_artifact(g);
    g.monster_index = g.artifacts.field(g.artifact_index, ArtifactField::DISGUISED_MONSTER_NUMBER);
    return blast ? blast_monster(g) : attack_monster(g);
  }
  if (type != ArtifactType::CONTAINER && type != ArtifactType::DOOR) {
    g.message_text = "Why would you attack a " + target.name + "?";
    return print_refusal(g);
  }

  bool container = type == ArtifactType::CONTAINER;
  // state and key refer to the record itself, so every change below, and in break_open, is stored
  // at once.
  Int16& state = target.fields[container ? ArtifactField::CONTAINER_OPEN : ArtifactField::DOOR_CLOSED];
  Int16& key = target.fields[container ? ArtifactField::CONTAINER_KEY : ArtifactField::DOOR_KEY];
  if (key == KEY_BROKEN) {
    g.message_text = "You already broke it!";
    return green_message_then_monsters_turn(g);
  }
  // Smaller adventures write strengths without the 1000 in front; such a value is raised once, and
  // from then on lies in the strength range.
  if (state > 100 && state <= 999 && g.adventure_artifact_count < 100) state = to_field(Ext(state) + 900);
  bool locked = (key >= 1 && key <= g.adventure_artifact_count) || key == KEY_WILL_NOT_OPEN;
  // A lock without a strength cannot be forced. The test relies on the raise above: a locked door
  // written as 150 is 1050 by now and can be hit.
  if (locked && state <= 999) {
    return line_then_monsters_turn(g, "Nothing happens.");
  }

  // Only a weapon blow prints this text; in a blast, blast_hit replaces it with its own.
  g.message_text = "Wham! You hit the " + target.name + "!";
  Ext damage;
  if (blast) {
    blast_hit(g);
    damage = roll_dice(g, BLAST_DICE, BLAST_SIDES);
  } else {
    print_message(g);
    ArtifactRecord& weapon = g.artifacts(g.monsters.field(0, MonsterField::WEAPON));
    damage = roll_dice(g, weapon.weapon_dice(), weapon.weapon_sides());
  }

  // With state 1012, a hit of 7 leaves 1005; a further hit of 5 would reach exactly 1000, which
  // already breaks it. An unlocked thing without a strength lies below the floor and breaks at the
  // first hit.
  if (Ext(state) - damage > STRENGTH_FLOOR) {
    state = to_field(Ext(state) - damage);
    return Next::monsters_turn;
  }
  break_open(g, state, key);
  g.message_text = "The " + target.name + " smashes to pieces!";
  return green_message_then_monsters_turn(g);
}

Next verb_blast(Game& g) {
  ask_object(g);
  find_monster_here(g);
  if (g.match_count == 0) return attack_artifact(g);
  return blast_monster(g);
}

Next blast_monster(Game& g) {
  if (g.monsters.field(g.monster_index, MonsterField::REACTION) != Reaction::HOSTILE && !confirmed_against(g))
    return Next::next_turn;
  blast_hit(g);
  // The spell passes through armour.
  g.door_destination = to_real(BLAST_DICE);
  // door_destination and spell_number are borrowed to carry the dice and sides, so spell_number no
  // longer names the spell after this line.
  g.spell_number = to_real(BLAST_SIDES);
  g.defender = g.monster_index;
  g.attacker = 0;
  g.artifact_index = 0;
  roll_damage(g);
  return Next::monsters_turn;
}

// Without an object the spell works on whichever monster monster_index already holds.
Next verb_heal(Game& g) {
  if (!g.object_phrase.empty()) {
    find_monster_here(g);
    if (g.match_count == 0) return refuse_nobody_here(g);
  }
  Int16& damage = g.monsters.field(g.monster_index, MonsterField::DAMAGE);
  if (damage > 0) {
    monster_possessive(g);
    g.message_text += "health improves!";
    print_wrapped(g);
    // roll goes in as 12 and comes back as the result. Damage of 5 and a roll of 9 would give -4,
    // which is raised to 0.
    g.roll = 12;
    roll_die(g);
    damage = to_field(Ext(damage) - Ext(g.roll));
    if (damage < 0) damage = 0;
  }
  g.defender = g.monster_index;
  // Cleared so that no points left from an earlier blow reach apply_damage.
  g.damage_points = 0;
  apply_damage(g);
  return Next::monsters_turn;
}

Next verb_speed(Game& g) {
  // Agility doubles only when no speed spell is running; a further cast just adds turns. With 7
  // turns left and a roll of 4, the new count is 7 + 10 + 4 = 21.
  if (g.speed_turns <= 0) {
    Int16& agility = g.monsters.field(0, MonsterField::AGILITY);
    agility = to_field(Ext(agility) * 2);
  }
  g.roll = 10;
  roll_die(g);
  g.speed_turns = to_real(Ext(g.speed_turns) + 10 + Ext(g.roll));
  g.message_text = "You can feel the new agility flowing through you!";
  return green_message_then_monsters_turn(g);
}

Next verb_power(Game& g) {
  roll_percent(g);
  if (g.roll > 50) {
    g.message_text = "You hear a loud sonic boom which echoes all around you!";
  } else {
    data_restore(g);
    g.message_text = data_read_text(g);
    g.power_second_text = data_read_text(g);
    // Rolls of 26 to 50 replace the second text with the third; lower rolls keep the second.
    if (g.roll > 25) g.power_second_text = data_read_text(g);
    g.message_text = g.message_text + g.quote_mark + g.power_second_text + g.quote_mark + " How strange...";
  }
  return green_message_then_monsters_turn(g);
}

// Leaves its verdict in chance, 1 for a cast that works and 0 otherwise. Spell 2 keeps its current
// ability in slot 2 and its base ability in slot 6.
void check_spell(Game& g) {
  Int16& current = g.spell_ability(g.spell_number);
  Int16 base = g.spell_ability(Ext(g.spell_number) + 4);
  roll_percent(g);
  // A roll of 0 marks a spell the player cannot cast: it skips the overload at 100 and fails the
  // test below.
  if (current <= 0 || base <= 0) g.roll = 0;
  std::string spell_word = upper_case(g.command_word(g.command_number));
  if (g.roll == 100) {
    current = 0;
    g.message_text = "The strain of attempting to cast " + spell_word +
                     " overloads your brain and you forget it completely for the rest of this adventure.";
    print_message(g);
    g.chance = 0;
    return;
  }
  // With ability 30, a roll of 29 works and 30 fails. Rolls 1 to 4 work at any positive ability,
  // and 95 or more never do.
  bool cast = (current > g.roll || g.roll < 5) && g.roll < 95 && g.roll > 0;
  g.chance = cast ? 1 : 0;
  if (!cast) {
    console_print(g, "Nothing happened.", true);
    count_gap_line(g);
    return;
  }
  // Each cast tires the caster until the turns restore the ability.
  current = to_field(Ext(current) * 0.5L + 1);
  // A second roll decides whether the base ability grows, which gets rarer as it rises: at 40, a
  // roll of 41 or more makes it 42. The current ability is not raised with it.
  roll_percent(g);
  if (g.roll > base) {
    g.spell_ability(Ext(g.spell_number) + 4) = to_field(Ext(base) + 2);
    g.message_suffix = "ability to cast " + spell_word;
    announce_increase(g);
  }
}

void blast_hit(Game& g) {
  console_set_colour(g, 14);
  g.message_text = "ZAP! Direct hit!";
  print_coloured_message(g);
}

}  // namespace questor
