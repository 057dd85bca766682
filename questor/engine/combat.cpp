// One blow of combat: the weapon a member of a group strikes with, the odds to hit, the attack
// sentence, the miss, the fumble table, the player's ability gains, plain and critical hits, and
// the damage roll against the defender's armour.
#include "questor/engine/combat.h"

#include <algorithm>
#include <cmath>

#include "questor/engine/damage.h"
#include "questor/engine/movement.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"

namespace questor {

namespace {
constexpr Int16 NEVER_STRIKES = -2;
constexpr Int16 NATURAL_WHEN_UNARMED = -1;
constexpr Int16 PLAIN_WORDING = 1;
constexpr Ext AGILITY_CAP = 30;
constexpr Ext ARMOUR_CAP = 7;
constexpr Ext ABILITY_CAP = 100;
constexpr Ext SURE_HIT = 5;    // a roll below it always hits
constexpr Ext SURE_MISS = 97;  // a roll from it never hits
constexpr Ext CRITICAL = 5;    // a hit with a roll up to it is critical
constexpr Ext TOP_EXPERTISE = 65;

// The blow's weapon W stays in inner_index for all the steps of the blow; 0 is natural weapons.
Ext blow_weapon(Game& g) {
  return g.inner_index;
}

Int16 class_of(Game& g, Ext weapon) {
  return weapon > 0 ? g.artifacts(weapon).weapon_class() : Int16(WeaponClass::NATURAL);
}

// One draw scaled to 0 .. n - 1.
int draw_below(Game& g, Ext n) {
  return static_cast<int>(floor_int(Ext(random_next(g)) * n));
}

void print_line(Game& g, int colour, std::string_view text) {
  console_set_colour(g, colour);
  console_print(g, text, true);
}

// A later member of a group strikes with the weapon of its place among the weapons the group
// carries; the ready weapon belongs to the first member, so the member at its place fights bare.
void weapon_of_member(Game& g) {
  Ext carried = -(Ext(g.attacker) + 1);
  Ext ready = g.monsters.field(g.attacker, MonsterField::WEAPON);
  g.inner_index = 0;
  g.exit_count = 0;
  for (g.loop_index = 1; g.loop_index <= g.total_artifact_count; g.loop_index = plus_one(g.loop_index)) {
    ArtifactRecord& a = g.artifacts(g.loop_index);
    if (!is_weapon(a.type()) || a.location() != carried) continue;
    g.exit_count = plus_one(g.exit_count);
    if (g.exit_count == g.blow_number) {
      g.inner_index = g.loop_index;
      break;
    }
  }
  if (g.inner_index == ready) g.inner_index = 0;
}

void compute_chance(Game& g) {
  compute_armour_and_likeability(g);
  MonsterRecord& a = g.monsters(g.attacker);
  MonsterRecord& d = g.monsters(g.defender);
  Ext agility_a = std::min<Ext>(a.fields[MonsterField::AGILITY], AGILITY_CAP);
  Ext agility_d = std::min<Ext>(d.fields[MonsterField::AGILITY], AGILITY_CAP);
  Ext armour_a = std::min<Ext>(a.fields[MonsterField::ARMOUR], ARMOUR_CAP);
  Ext armour_d = std::min<Ext>(d.fields[MonsterField::ARMOUR], ARMOUR_CAP);
  g.chance = to_field(2 * (agility_a - agility_d - armour_a + armour_d) + 50);
  Ext w = blow_weapon(g);
  if (w > 0) {
    // Odds above 50 count as 30, not as 50: no weapon is worth more than a fair bonus.
    Ext odds = g.artifacts(w).weapon_odds();
    if (odds > 50) odds = 30;
    g.chance = to_field(Ext(g.chance) + odds / 2);
  }
  if (g.attacker == 0) {
    // Expertise covers the armour's penalty up to its own size.
    if (-Ext(g.armour_factor) > g.armour_expertise)
      g.chance = to_field(Ext(g.chance) + g.armour_expertise + g.armour_factor);
    Ext ability = std::min<Ext>(g.weapon_ability(class_of(g, w)), ABILITY_CAP);
    g.chance = to_field(Ext(g.chance) + ability / 4);
  }
}

void announce_blow(Game& g) {
  std::string verb = "attacks ";
  if (g.monsters.field(g.attacker, MonsterField::WEAPON_USE) != PLAIN_WORDING) {
    int variant = draw_below(g, 3);
    verb = g.attack_verb.field(class_of(g, blow_weapon(g)), variant) + " at ";
  }
  g.message_text = g.monsters(g.attacker).name + " " + verb + g.monsters(g.defender).name + "...";
  print_wrapped(g);
}

// The dice and sides of the blow, the armour counting, and the hit marker.
void ready_hit(Game& g) {
  MonsterRecord& a = g.monsters(g.attacker);
  g.door_destination = a.fields[MonsterField::NATURAL_DICE];
  g.spell_number = a.fields[MonsterField::NATURAL_SIDES];
  Ext w = blow_weapon(g);
  if (w > 0) {
    ArtifactRecord& weapon = g.artifacts(w);
    g.door_destination = weapon.weapon_dice();
    g.spell_number = weapon.weapon_sides();
  }
  g.artifact_index = 1;
  console_set_colour(g, 3);
  console_print(g, g.defender == 0 ? " *** " : " +++ ");
}

// damage_points reaches the defender, or is turned by its skin or its armour.
void deal_damage(Game& g) {
  if (g.damage_points < 1) {
    bool armoured = g.monsters.field(g.defender, MonsterField::ARMOUR) > 0;
    console_print(g, armoured ? "  Blow bounces off armor!" : "  Blow turned!", true);
    count_gap_line(g);
    return;
  }
  apply_damage(g);
}

void fumble(Game& g) {
  print_line(g, 2, "...A fumble!");
  count_line(g);
  roll_percent(g);
  Ext roll = g.roll;
  Ext w = blow_weapon(g);
  if (roll < 41) {
    print_line(g, 3, "    Recovered.");
    count_gap_line(g);
    return;
  }
  if (roll <= 80) {
    g.artifact_index = to_real(w);
    subtract_carried_weight(g);
    g.artifacts(w).location() = to_field(g.current_room);
    // The monster remembers what it dropped, to take it back when it re-arms.
    g.monsters.field(g.attacker, MonsterField::WEAPON) = to_field(-(w + 1));
    g.message_text = g.monsters(g.attacker).name + " drops " + g.artifacts(w).name + "!";
    console_set_colour(g, 3);
    print_paragraph(g);
    return;
  }
  if (g.artifacts(w).type() == ArtifactType::MAGIC_WEAPON) {
    g.message_text = "Sparks fly from " + g.artifacts(w).name + "!";
    console_set_colour(g, 14);
    print_coloured_message(g);
    return;
  }
  if (roll >= 96) {
    print_line(g, 14, " Weapon hits user!");
    count_line(g);
    g.defender = g.attacker;
    if (roll < 100) {
      resolve_hit(g);
    } else {
      ready_hit(g);
      critical_hit(g);
    }
    return;
  }
  if (roll <= 90) {
    Int16& sides = g.artifacts(w).weapon_sides();
    sides = to_field(Ext(sides) - 1);
    if (sides > 0) {
      console_print(g, " Weapon damaged!", true);
      console_set_colour(g, 3);
      count_gap_line(g);
      return;
    }
  }
  print_line(g, 15, " Weapon broken!");
  console_set_colour(g, 3);
  g.artifact_index = to_real(w);
  subtract_carried_weight(g);
  g.artifacts(w).location() = LOCATION_NOWHERE;
  g.monsters.field(g.attacker, MonsterField::WEAPON) = -1;
  if (draw_below(g, 100) + 1 > 50) {
    count_gap_line(g);
    return;
  }
  print_line(g, 14, "Broken weapon hits user!");
  console_set_colour(g, 3);
  count_line(g);
  g.defender = g.attacker;
  // The roll is still the fumble roll, far above a critical one.
  resolve_hit(g);
}

void miss(Game& g) {
  Ext defence = g.monsters.field(g.defender, MonsterField::WEAPON);
  Int16 defence_class = defence >= 1 && defence <= g.total_artifact_count ? class_of(g, defence) : 0;
  if (blow_weapon(g) == 0 || g.roll < SURE_MISS) {
    int variant = draw_below(g, 2);
    console_print(g, " --- " + g.miss_word.field(defence_class, variant) + "!", true);
    count_gap_line(g);
    return;
  }
  fumble(g);
}
}  // namespace

void strike_blow(Game& g) {
  Int16 weapon_use = g.monsters.field(g.attacker, MonsterField::WEAPON_USE);
  g.inner_index = g.monsters.field(g.attacker, MonsterField::WEAPON);
  if (weapon_use == NEVER_STRIKES || g.inner_index > g.total_artifact_count) return;
  if (g.inner_index < 0 && (g.monsters.field(g.attacker, MonsterField::COUNT) == 1 || g.blow_number == 1)) {
    arm_monster(g);
    // Arming takes the blow.
    if (g.monsters.field(g.attacker, MonsterField::WEAPON) > 0) return;
    if (weapon_use != NATURAL_WHEN_UNARMED) return;
    g.inner_index = 0;
  } else if (g.blow_number > 1 && g.inner_index > 0 &&
             g.monsters.field(g.attacker, MonsterField::COUNT) > 1) {
    weapon_of_member(g);
  }
  if (g.inner_index < 0 || g.inner_index > g.total_artifact_count) return;
  compute_chance(g);
  announce_blow(g);
  roll_percent(g);
  if (g.roll < SURE_MISS && (g.roll < SURE_HIT || g.roll <= g.chance)) {
    gain_abilities(g);
    resolve_hit(g);
    return;
  }
  miss(g);
}

void gain_abilities(Game& g) {
  if (g.attacker != 0) return;
  Int16 weapon_class = class_of(g, blow_weapon(g));
  g.scratch_number = g.roll;
  roll_percent(g);
  Ext first = g.roll;
  roll_percent(g);
  Ext second = g.roll;
  Ext ability = g.weapon_ability(weapon_class);
  if (first > 75 && second + 1 > ability && (ability <= 99 || g.armour_expertise <= 64)) {
    // The suffix is set after the empty line: a page pause there would leave its key in it, and
    // the player would read that key in place of the ability.
    print_newline(g);
    g.message_suffix = g.weapon_class_name(weapon_class) + " ability";
    announce_increase(g);
    Int16& trained = g.weapon_ability(weapon_class);
    trained = to_field(Ext(trained) + 1);
    g.roll = 70;
    roll_die(g);
    if (g.armour_expertise <= 64 && g.roll > std::abs(Ext(g.armour_factor))) {
      g.armour_expertise = to_field(std::min<Ext>(Ext(g.armour_expertise) + 2, TOP_EXPERTISE));
      g.message_suffix = "armour expertise";
      announce_increase(g);
    }
  }
  g.roll = g.scratch_number;
}

void resolve_hit(Game& g) {
  ready_hit(g);
  if (g.roll > CRITICAL) {
    console_print(g, "A hit!", true);
    count_line(g);
    roll_damage(g);
    return;
  }
  critical_hit(g);
}

void critical_hit(Game& g) {
  print_line(g, 2, "A critical hit!");
  console_set_colour(g, 3);
  count_line(g);
  roll_percent(g);
  if (g.roll == 100) {
    // Two points short of death, whatever the armour.
    MonsterRecord& d = g.monsters(g.defender);
    g.damage_points =
        to_real(Ext(d.fields[MonsterField::HARDINESS]) - Ext(d.fields[MonsterField::DAMAGE]) - 2);
    deal_damage(g);
    return;
  }
  if (g.roll < 50) {
    g.artifact_index = 0;
  } else {
    Ext factor = g.roll > 95 ? 3.5 : g.roll > 85 ? 2.5 : 1.5;
    g.spell_number = to_real(Ext(g.spell_number) * factor);
  }
  roll_damage(g);
}

void roll_damage(Game& g) {
  // The sum is a real after every die, so a huge one loses its low bits as it grows.
  g.damage_points = 0;
  for (Ext die = 1; die <= g.door_destination; ++die)
    g.damage_points =
        to_real(Ext(g.damage_points) + floor_int(Ext(random_next(g)) * Ext(g.spell_number)) + 1);
  Ext armour = g.monsters.field(g.defender, MonsterField::ARMOUR);
  g.damage_points = to_real(floor_int(Ext(g.damage_points) - armour * Ext(g.artifact_index)));
  deal_damage(g);
}

}  // namespace questor
