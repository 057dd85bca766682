// Damage and death: the health line of a defender, a dead member of a group or a whole group leaving
// play with its things, and a monster without a weapon taking one back, readying or picking one up.
#include "questor/engine/damage.h"

#include "questor/engine/text_output.h"

namespace questor {

namespace {
// Health levels 0 (unhurt) to 5, by fifths of the hardiness lost.
constexpr const char* HEALTH_PHRASES[] = {
    "in perfect health.", "still in good shape.", "hurting.",
    "in pain.",           "badly injured.",       "at death's door, knocking loudly.",
};

// What a weapon is worth to a monster: its dice times its sides; no weapon is worth nothing.
Ext worth(Game& g, Ext weapon) {
  return weapon == 0 ? 0 : g.artifacts(weapon).dice_times_sides();
}

// exit_count = the best weapon at the location (the lowest number among equals), searched with
// target_index; unchanged when none is worth more than what exit_count names. Only artifacts seen
// by the player count on the floor.
void best_weapon_at(Game& g, Ext location, bool only_seen) {
  for (g.target_index = 1; g.target_index <= g.total_artifact_count;
       g.target_index = plus_one(g.target_index)) {
    ArtifactRecord& a = g.artifacts(g.target_index);
    if (!is_weapon(a.type()) || a.location() != location) continue;
    if (only_seen && a.fields[ArtifactField::SEEN] <= 0) continue;
    if (worth(g, g.target_index) > worth(g, g.exit_count)) g.exit_count = g.target_index;
  }
}

void announce_armed(Game& g, const char* how) {
  g.message_text = g.monsters(g.attacker).name + how + g.artifacts(g.exit_count).name + ".";
  g.monsters.field(g.attacker, MonsterField::WEAPON) = to_field(g.exit_count);
  print_message(g);
}
}  // namespace

void apply_damage(Game& g) {
  bool plural = g.defender < 0;
  if (plural) g.defender = to_real(-Ext(g.defender));
  MonsterRecord& m = g.monsters(g.defender);
  Int16& damage = m.fields[MonsterField::DAMAGE];
  damage = to_field(Ext(damage) + Ext(g.damage_points));
  if (plural) {
    g.message_text = "They are ";
  } else {
    g.message_text = (m.fields[MonsterField::COUNT] > 1 ? "One " : "") + m.name + " is ";
  }
  Int16 hardiness = m.fields[MonsterField::HARDINESS];
  if (damage >= hardiness) {
    g.message_text += "dead!";
    print_message(g);
    if (g.defender == 0) {
      // The caller sees it and goes to the leaving sequence.
      g.exit_mode = ExitMode::DEAD;
      return;
    }
    remove_dead_monster(g);
    return;
  }
  // Below the hardiness, so the level stays within 1 .. 5.
  int level = damage <= 0 ? 0 : static_cast<int>(floor_int(5 * Ext(damage) / Ext(hardiness))) + 1;
  g.message_text += HEALTH_PHRASES[level];
  console_set_colour(g, 3);
  print_paragraph(g);
}

void remove_dead_monster(Game& g) {
  MonsterRecord& m = g.monsters(g.defender);
  Int16& count = m.fields[MonsterField::COUNT];
  Int16& weapon = m.fields[MonsterField::WEAPON];
  Ext carried = -(Ext(g.defender) + 1);
  if (count > 1) {
    if (weapon > 0) {
      // The members hold the group's weapons in artifact order; the one at the dying member's
      // place falls, unless it is the ready weapon the group fights with.
      g.match_count = 0;
      for (g.target_index = 1; g.target_index <= g.total_artifact_count;
           g.target_index = plus_one(g.target_index)) {
        ArtifactRecord& a = g.artifacts(g.target_index);
        if (!is_weapon(a.type()) || a.location() != carried) continue;
        g.match_count = plus_one(g.match_count);
        if (g.match_count != count) continue;
        if (g.target_index != weapon) a.location() = to_field(g.current_room);
        break;
      }
    }
    count = to_field(Ext(count) - 1);
    m.fields[MonsterField::DAMAGE] = 0;
  } else {
    weapon = weapon > 0 ? -1 : 0;
    m.fields[MonsterField::ROOM] = 0;
    // A whole, unhurt group again, should it ever come back into play.
    count = m.fields[MonsterField::STARTING_COUNT];
    m.fields[MonsterField::DAMAGE] = 0;
    Ext worn = -(Ext(g.defender) + 1000);
    for (g.target_index = 1; g.target_index <= g.total_artifact_count;
         g.target_index = plus_one(g.target_index)) {
      ArtifactRecord& a = g.artifacts(g.target_index);
      if (a.location() == worn || a.location() == carried) a.location() = to_field(g.current_room);
    }
  }
  Real& side = g.side_strength(m.fields[MonsterField::REACTION]);
  side = to_real(Ext(side) - Ext(m.fields[MonsterField::HARDINESS]));
}

void arm_monster(Game& g) {
  MonsterRecord& m = g.monsters(g.attacker);
  if (m.fields[MonsterField::WEAPON_USE] == -2) return;
  g.scratch_number = g.exit_count;
  Ext w = m.fields[MonsterField::WEAPON];
  if (w < 0) w = -w - 1;
  if (w < 1 || w > g.total_artifact_count) w = 0;
  g.exit_count = to_real(w);
  // The weapon it dropped, when the player has seen it lying here.
  if (w > 0) {
    ArtifactRecord& dropped = g.artifacts(w);
    if (dropped.location() == g.current_room && dropped.fields[ArtifactField::SEEN] == 1 &&
        is_weapon(dropped.type())) {
      g.artifacts(g.exit_count).location() = to_field(-(Ext(g.attacker) + 1));
      announce_armed(g, " picks up ");
      return;
    }
  }
  g.exit_count = 0;
  best_weapon_at(g, -(Ext(g.attacker) + 1), false);
  if (g.exit_count > 0) {
    announce_armed(g, " readies ");
    return;
  }
  best_weapon_at(g, g.current_room, true);
  if (g.exit_count > 0) {
    g.artifacts(g.exit_count).location() = to_field(-(Ext(g.attacker) + 1));
    announce_armed(g, " picks up ");
    return;
  }
  g.exit_count = g.scratch_number;
}

}  // namespace questor
