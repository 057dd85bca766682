// The turn loop, the timed effects at the start of each turn, the room display, and the small
// routines and endings the verbs share.
#include "questor/engine/turn_loop.h"

#include "questor/engine/leaving.h"
#include "questor/engine/monsters_turn.h"
#include "questor/engine/movement.h"
#include "questor/engine/parser.h"
#include "questor/engine/text_output.h"
#include "questor/platform/text_case.h"

namespace questor {

// Runs the adventure as a chain of phases. Each routine returns the phase to run next instead of
// calling it, so a long game does not deepen the stack. Play starts by entering a room, and
// end_play is the only case that leaves the loop.
void play_adventure(Game& g) {
  g.power_second_text.clear();
  Next next = Next::enter_room;
  for (;;) {
    switch (next) {
      case Next::next_turn:
        next = next_turn(g);
        break;
      case Next::monsters_turn:
        next = monsters_turn(g);
        break;
      case Next::enter_room:
        next = enter_room(g);
        break;
      case Next::leave_adventure:
        next = leave_adventure(g);
        break;
      case Next::end_play:
        return;
    }
  }
}

// Timed effects run before the room is shown, so the player sees their result before typing a
// command. A dead player leaves before any of them.
Next next_turn(Game& g) {
  do {
    // burn_light_source works on artifact_index. When the light goes out the loop runs once more,
    // now with light source 0, which ends it after another empty line.
    g.artifact_index = g.light_source;
    print_newline(g);
    if (g.exit_mode == ExitMode::DEAD) return Next::leave_adventure;
  } while (burn_light_source(g));
  expire_speed_spell(g);
  recover_spell_abilities(g);
  describe_room(g);
  input_command_line(g);
  return parse_command(g);
}

// Returns true only when the light went out on this turn. No light source, or one whose turns are
// -1, burns nothing; -1 marks a light that does not run down.
bool burn_light_source(Game& g) {
  if (g.artifact_index <= 0) return false;
  Int16& turns = g.artifacts(g.artifact_index).fields[ArtifactField::LIGHT_TURNS];
  if (turns == -1) return false;
  turns = to_field(Ext(turns) - 1);
  if (turns < 1) {
    light_goes_out(g);
    return true;
  }
  // Warnings start below 20 turns: going from 20 to 19 prints that the light grows dim, and from
  // 10 to 9 that it is almost out.
  g.message_suffix = turns >= 10 ? " grows dim!" : " is almost out!";
  if (turns < 20) {
    g.message_text = "The " + g.artifacts(g.artifact_index).name + g.message_suffix;
    print_message(g);
  }
  return false;
}

void expire_speed_spell(Game& g) {
  if (g.speed_turns <= 0) return;
  g.speed_turns = to_real(Ext(g.speed_turns) - 1);
  // Only the step from 1 to 0 ends the spell, so agility is halved once, for example from 30 to
  // 15.
  if (g.speed_turns != 0) return;
  Int16& agility = g.monsters(0).fields[MonsterField::AGILITY];
  agility = to_field(Ext(agility) / 2);
  g.message_text = "Your speed spell has expired!";
  print_message(g);
}

void recover_spell_abilities(Game& g) {
  for (int s = Spell::BLAST; s <= Spell::POWER; ++s) {
    // The current ability grows by a tenth each turn up to its base, stored four places higher.
    // With a base of 60, 50 becomes 55 and then stops at 60.
    Int16& current = g.spell_ability(s);
    Int16 base = g.spell_ability(s + 4);
    // The product is kept as a single-precision real before it is rounded.
    if (current < base) current = to_field(static_cast<Real>(Ext(current) * Ext(1.1L)));
    if (current > base) current = base;
  }
}

void describe_room(Game& g) {
  if (g.room_lit == 0) {
    console_set_colour(g, 8);
    g.message_text = "It's too dark to see.";
    print_message_then_red(g);
    return;
  }
  console_set_colour(g, 12);
  console_print(g, g.rooms(g.current_room).name, true);
  count_gap_line(g);
  // spacing_state tracks the gap between entries: 0 after a one-line entry, 1 when an empty line
  // is already there, 3 when a full description was just printed.
  g.spacing_state = 1;
  Int16& visited = g.rooms(g.current_room).fields[RoomField::VISITED];
  if (visited == 0) {
    visited = 1;
    g.record_number = g.current_room;
    print_room_description(g);
  }
  list_room_monsters(g);
  list_room_artifacts(g);
  // After a one-line entry no empty line has been printed yet, so one is added here to make the
  // spacing match the other cases.
  if (g.spacing_state == 0) {
    g.spacing_state = 1;
    print_newline(g);
  }
  print_newline(g);
  show_room_number(g);
}

namespace {
// An empty line that sets entries apart; it is printed but does not count toward the page.
void print_spacing_line(Game& g) {
  console_print(g, "", true);
}

// The description of something seen for the first time, with an empty line before it when the
// previous entry was a one-line one.
void first_sight(Game& g, Int16& seen, void (*print_description)(Game&), Real record) {
  // The seen flag is a reference into the record, so the description appears once and later visits
  // show only the short line. The printer finds its text through record_number, which must be set
  // before the call.
  if (seen != 0) return;
  if (g.spacing_state == 0) print_spacing_line(g);
  seen = 1;
  g.record_number = record;
  print_description(g);
  g.spacing_state = 3;
}

void end_entry(Game& g) {
  if (g.spacing_state == 3) {
    print_spacing_line(g);
    g.spacing_state = 1;
  } else {
    g.spacing_state = 0;
  }
}
}  // namespace

void list_room_monsters(Game& g) {
  for (g.monster_index = 1; g.monster_index <= g.monster_count; g.monster_index = plus_one(g.monster_index)) {
    MonsterRecord& monster = g.monsters(g.monster_index);
    if (monster.fields[MonsterField::ROOM] != g.current_room) continue;
    first_sight(g, monster.fields[MonsterField::SEEN], print_monster_description, g.monster_index);
    Int16 count = g.monsters(g.monster_index).fields[MonsterField::COUNT];
    std::string name = g.monsters(g.monster_index).name;
    // A group shares one record: a count of 3 prints the number and the name with an s, while a
    // count of 1 prints the bare name.
    console_print(g, count > 1 ? std::to_string(count) + " " + name + "s are here." : name + " is here.",
                  true);
    count_line(g);
    end_entry(g);
  }
}

void list_room_artifacts(Game& g) {
  for (g.artifact_index = 1; g.artifact_index <= g.total_artifact_count;
       g.artifact_index = plus_one(g.artifact_index)) {
    ArtifactRecord& artifact = g.artifacts(g.artifact_index);
    if (artifact.location() != g.current_room) continue;
    // Artifacts numbered above the adventure's own have no description record here;
    // print_artifact_description would report a bad record for them, so they get only a short
    // line.
    if (g.artifact_index > g.adventure_artifact_count) {
      console_print(g, "Your ");
      console_print(g, artifact.name);
      console_print(g, " is here.", true);
      count_line(g);
      g.spacing_state = 0;
      continue;
    }
    first_sight(g, artifact.fields[ArtifactField::SEEN], print_artifact_description, g.artifact_index);
    console_print(g, "You see ");
    console_print(g, g.artifacts(g.artifact_index).name);
    console_print(g, ".", true);
    count_line(g);
    ArtifactRecord& listed = g.artifacts(g.artifact_index);
    if (listed.type() == ArtifactType::CONTAINER && listed.fields[ArtifactField::CONTAINER_OPEN] == 1) {
      console_set_colour(g, 4);
      list_container_contents(g);
      console_set_colour(g, 12);
    }
    end_entry(g);
  }
}

// Lists what lies directly inside the container in artifact_index, using inner_index for the walk.
// Setting spacing_state to 0 makes end_entry treat the whole entry as a one-line one, even after a
// first description.
void list_container_contents(Game& g) {
  g.spacing_state = 0;
  // attacker serves here as a flag for whether anything was found, so its earlier value is lost.
  g.attacker = 0;
  console_print(g, "(This contains:)", true);
  count_line(g);
  Ext inside = Ext(g.artifact_index) + LOCATION_INSIDE;
  for (g.inner_index = 1; g.inner_index <= g.total_artifact_count; g.inner_index = plus_one(g.inner_index)) {
    const std::string name = g.artifacts(g.inner_index).name;
    if (g.artifacts(g.inner_index).location() != inside) continue;
    console_print(g, " --- ");
    console_print(g, upper_case(name.substr(0, 1)));
    // The length test keeps substr from throwing on an empty name.
    console_print(g, name.size() > 1 ? name.substr(1) : "", true);
    count_line(g);
    g.attacker = 1;
  }
  if (g.attacker == 0) {
    console_print(g, " --- (Nothing)", true);
    count_line(g);
  }
}

// The closed note leaves its line unfinished, so the caller must end it.
void show_container_state(Game& g) {
  if (g.artifacts(g.artifact_index).fields[ArtifactField::CONTAINER_OPEN] != 1) {
    console_print(g, "  (Closed)");
    return;
  }
  print_newline(g);
  list_container_contents(g);
}

void show_room_number(Game& g) {
  if (g.debug_view != 1) return;
  if (g.light_source > 1) {
    Int16& turns = g.artifacts(g.light_source).fields[ArtifactField::LIGHT_TURNS];
    // Adds back one turn, offsetting the one burn_light_source took when this turn began. Lights
    // marked -1 are left as they are.
    if (turns > 0) turns = to_field(Ext(turns) + 1);
  }
  g.message_text = "(Room" + format_number(g.current_room) + ")";
  for (Ext a = 1; a <= g.adventure_artifact_count; ++a) {
    if (g.artifacts(a).location() == Ext(g.current_room) + LOCATION_EMBEDDED)
      g.message_text += "   " + g.artifacts(a).name;
  }
  console_set_colour(g, 8);
  print_message_then_red(g);
}

// artifact_index must name the light, since the message takes its name from there. The room falls
// back to its own light value, so a dark room turns dark at once.
void light_goes_out(Game& g) {
  g.light_source = 0;
  g.room_lit = g.rooms(g.current_room).fields[RoomField::LIGHT];
  g.message_text = "The " + g.artifacts(g.artifact_index).name + " goes out.";
  print_message(g);
}

// Takes off only the artifact's own weight, without contents, and nothing unless it is carried:
// the factor is then 0.
void subtract_carried_weight(Game& g) {
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  Ext carried = a.location() == LOCATION_CARRIED ? 1 : 0;
  g.weight_carried = to_real(Ext(g.weight_carried) - Ext(a.fields[ArtifactField::WEIGHT]) * carried);
}

// Adds to exit_count, so the caller must set a starting value. Only direct contents count, not
// what lies in a container within this one.
void contents_weight(Game& g) {
  Ext inside = Ext(g.artifact_index) + LOCATION_INSIDE;
  for (g.loop_index = 1; g.loop_index <= g.total_artifact_count; g.loop_index = plus_one(g.loop_index)) {
    ArtifactRecord& a = g.artifacts(g.loop_index);
    // FIXED_WEIGHT marks an artifact that can't be taken and is not an amount, so it must stay out
    // of the sum.
    if (a.location() == inside && a.fields[ArtifactField::WEIGHT] != FIXED_WEIGHT)
      g.exit_count = to_real(Ext(g.exit_count) + a.fields[ArtifactField::WEIGHT]);
  }
}

void roll_percent(Game& g) {
  g.roll = 100;
  roll_die(g);
}

// roll holds the number of sides on entry and the result on return, so it must be set again before
// each roll. With 6 sides, a random value of 0.5 gives floor(3) + 1 = 4.
void roll_die(Game& g) {
  g.roll = to_real(floor_int(Ext(random_next(g)) * Ext(g.roll)) + 1);
}

// Going straight to the next turn means the monsters do not act after this message.
Next message_then_next_turn(Game& g) {
  print_paragraph(g);
  return Next::next_turn;
}

Next message_then_monsters_turn(Game& g) {
  print_paragraph(g);
  return Next::monsters_turn;
}

Next green_message_then_monsters_turn(Game& g) {
  console_set_colour(g, 2);
  print_paragraph(g);
  return Next::monsters_turn;
}

Next gap_then_monsters_turn(Game& g) {
  count_gap_line(g);
  return Next::monsters_turn;
}

// The line is printed as it stands, without wrapping or colour suffixes, and message_text is left
// alone.
Next line_then_monsters_turn(Game& g, std::string_view line) {
  console_print(g, line, true);
  return gap_then_monsters_turn(g);
}

}  // namespace questor
