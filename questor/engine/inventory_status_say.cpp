// The inventory of the player or of a monster here, the character's status screen, and the say
// command, whose two hidden phrases switch the debug view and the screen clearing for this run.
#include "questor/engine/inventory_status_say.h"

#include "questor/engine/damage.h"
#include "questor/engine/dealing_with_monsters.h"
#include "questor/engine/movement.h"
#include "questor/engine/name_search.h"
#include "questor/engine/parser.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"
#include "questor/platform/text_case.h"

namespace questor {

namespace {
constexpr std::size_t STATUS_NAME_WIDTH = 38;
constexpr std::size_t SAID_WIDTH = 70;
constexpr std::string_view DEBUG_CODE_WORD = "GLIM";
constexpr std::string_view SCREEN_CLEARING_PHRASE = "ka view";
// Packed names, cut out by position in status_ability_table: 7 characters for each weapon, 5 for
// each spell. A changed name must keep its width or the later ones shift.
constexpr std::string_view WEAPON_NAMES = "Axe....MissileClub...Spear..";
constexpr std::string_view SPELL_NAMES = "BlastHeal.SpeedPower";

// Blanks until the row holds n characters; nothing when it already holds that many.
void fill_to(Game& g, int n) {
  // The cursor column counts from 1, so column 20 means 19 characters held. After fill_to(g, 40)
  // on a shorter row the next text starts in column 41.
  int held = console_cursor_column(g) - 1;
  if (held < n) console_print(g, std::string(static_cast<std::size_t>(n - held), ' '));
}

void status_name_row(Game& g) {
  MonsterRecord& player = g.monsters(0);
  console_set_colour(g, 11);
  console_print(g, upper_case(player.name.substr(0, STATUS_NAME_WIDTH)));
  console_set_colour(g, 3);
  fill_to(g, 40);
  console_print(g, "Sex: " + g.sex_name(g.sex));
  fill_to(g, 53);
  console_print(g, "Damage Taken:");
  Int16 damage = g.monsters(0).fields[MonsterField::DAMAGE];
  console_set_colour(g, damage > 0 ? 2 : 3);
  console_print(g, format_number(damage));
  console_set_colour(g, 3);
  console_print(g, "/" + format_number_trimmed(g.monsters(0).fields[MonsterField::HARDINESS]), true);
}

void status_abilities_row(Game& g) {
  MonsterRecord& player = g.monsters(0);
  console_print(g, "Hardiness:" + format_number(player.fields[MonsterField::HARDINESS]));
  fill_to(g, 19);
  console_print(g, "Agility:");
  std::string agility = format_number(g.monsters(0).fields[MonsterField::AGILITY]);
  // Padding to 9 keeps the next label in place: 19 columns, 8 for "Agility:" and 9 here put
  // "Charisma:" in column 37.
  if (agility.size() < 9) agility.resize(9, ' ');
  console_set_colour(g, g.speed_turns > 0 ? 11 : 3);
  console_print(g, agility);
  console_set_colour(g, 3);
  // A negative bonus brings its own minus sign. match_count holds the likeability bonus here, left
  // by compute_armour_and_likeability, so no search that counts matches may run between that call
  // and this row.
  g.object_phrase = g.match_count < 0 ? "" : "+";
  console_print(g,
                "Charisma:" + format_number(g.charisma) + " (" + g.object_phrase +
                    format_number_trimmed(g.match_count) + "% Likeability Bonus)",
                true);
}

// Rows 5 to 10: the weapon abilities on the left, the spell abilities on the right.
void status_ability_table(Game& g) {
  console_locate(g, 5, 1);
  console_print(g, "Weapon Abilities:");
  console_locate(g, 5, 41);
  console_print(g, "Spell Abilities:", true);
  for (g.artifact_index = 1; g.artifact_index <= 4; g.artifact_index = plus_one(g.artifact_index)) {
    // Entry k sits at a fixed offset: k = 3 cuts "Club..." from position 14 and "Speed" from
    // position 10, and both go on row 8.
    int k = static_cast<int>(to_index(g.artifact_index));
    int row = 5 + k;
    console_locate(g, row, 1);
    console_print(g, " " + std::string(WEAPON_NAMES.substr(static_cast<std::size_t>(k - 1) * 7, 7)) + ".." +
                         format_number(g.weapon_ability(k)) + "%");
    console_locate(g, row, 42);
    // Entries 1 to 4 hold the current spell abilities and 5 to 8 the base values: k = 2 reads
    // entries 2 and 6.
    Int16 current = g.spell_ability(k);
    Int16 base = g.spell_ability(k + 4);
    g.object_phrase = std::string(SPELL_NAMES.substr(static_cast<std::size_t>(k - 1) * 5, 5));
    std::string ability = format_number_trimmed(current);
    // Dots make up for short numbers so that the percent signs line up: "75" gets four, "100"
    // three.
    if (ability.size() < 6) g.object_phrase += std::string(6 - ability.size(), '.');
    console_print(g, g.object_phrase);
    console_set_colour(g, current < base ? 2 : 3);
    console_print(g, ability + "%");
    console_set_colour(g, 3);
    console_print(g, " /" + format_number(base) + "%", true);
  }
  console_locate(g, 10, 1);
  console_print(g, " Sword...." + format_number(g.weapon_ability(5)) + "%");
  console_locate(g, 10, 24);
  console_print(g, "Gold:" + format_number(g.gold) + " ", true);
  // Printing the gold ended the line, so row 10 has to be set again for the bank.
  console_locate(g, 10, 55);
  console_print(g, "In bank:" + format_number(g.bank_gold) + " ", true);
}

void status_armour_rows(Game& g) {
  console_print(g, g.message_suffix);
  fill_to(g, 39);
  console_print(g, "Armor Expertise:" + format_number(g.armour_expertise) + "%", true);
  console_print(g, "", true);
  if (g.debug_view == 1) {
    // The part of the armour's penalty that expertise does not make up for.
    Ext result = 0;
    // A negative factor is a penalty: -30 with an expertise of 10 leaves -20, while an expertise
    // of 30 or more leaves 0.
    if (g.armour_expertise < -Ext(g.armour_factor)) result = Ext(g.armour_factor) + Ext(g.armour_expertise);
    console_locate(g, 13, 43);
    console_print(g,
                  "Armor Factor: " + format_number(g.armour_factor) + " " +
                      " Result =" + format_number(to_real(result)) + " ",
                  true);
  }
}
}  // namespace

Next verb_inventory(Game& g) {
  if (g.object_phrase.empty()) {
    list_worn_items(g);
    return Next::monsters_turn;
  }
  // Looking at what a monster has needs light; the listing without an object phrase comes before
  // this test and works in the dark.
  if (g.room_lit == 0) return Next::next_turn;
  ask_object(g);
  find_monster_here(g);
  if (g.match_count == 0) return refuse_nobody_here(g);
  // A friend shows its things, and the debug view opens everyone's; otherwise the monster just
  // shows its reaction.
  if (g.monsters.field(g.monster_index, MonsterField::REACTION) == Reaction::FRIENDLY || g.debug_view == 1) {
    list_carried_items(g);
  } else {
    show_reaction(g);
  }
  return Next::monsters_turn;
}

void list_worn_items(Game& g) {
  bool heading = false;
  for (g.artifact_index = 1; g.artifact_index <= g.total_artifact_count;
       g.artifact_index = plus_one(g.artifact_index)) {
    if (g.artifacts(g.artifact_index).location() != LOCATION_WORN) continue;
    // The heading waits for the first worn artifact, so it is left out when nothing is worn.
    if (!heading) {
      console_print(g, g.monsters(0).name + " is wearing:", true);
      count_gap_line(g);
      heading = true;
    }
    capitalized_artifact_name(g);
    console_print(g, " " + g.message_text, true);
    count_line(g);
  }
  list_carried_items(g);
}

void list_carried_items(Game& g) {
  const Real owner = g.monster_index;
  print_newline(g);
  console_print(g, g.monsters(owner).name + " is carrying:", true);
  count_gap_line(g);
  bool player = owner == 0;
  // Monster 3 carries things at location -4 and wears them at -1003. For the player both codes are
  // LOCATION_CARRIED, so worn things, which list_worn_items prints, do not show up here.
  g.search_location = player ? Int16(LOCATION_CARRIED) : to_field(-(Ext(owner) + 1));
  g.search_location_room = player ? Int16(LOCATION_CARRIED) : to_field(-(Ext(owner) + 1000));
  bool any = false;
  for (g.artifact_index = 1; g.artifact_index <= g.total_artifact_count;
       g.artifact_index = plus_one(g.artifact_index)) {
    Int16 location = g.artifacts(g.artifact_index).location();
    if (location != g.search_location && location != g.search_location_room) continue;
    any = true;
    capitalized_artifact_name(g);
    console_print(g, " " + g.message_text + "   ");
    console_set_colour(g, 2);
    // The player is left out because both codes are equal there and every line would be marked as
    // worn.
    if (!player && location == g.search_location_room) console_print(g, "(Being worn)");
    if (g.artifact_index == g.monsters.field(owner, MonsterField::WEAPON)) console_print(g, "[Ready Weapon]");
    if (g.artifact_index == g.light_source) console_print(g, "(Providing light)");
    console_set_colour(g, 3);
    if (g.artifacts(g.artifact_index).type() == ArtifactType::CONTAINER) show_container_state(g);
    print_newline(g);
  }
  if (!any) {
    console_print(g, " (Nothing)", true);
    count_line(g);
  }
  if (player) {
    console_print(g, format_number_trimmed(g.gold) + " gold pieces", true);
    count_line(g);
  }
  print_newline(g);
  g.defender = owner;
  // Zero points turn apply_damage into a plain health report for the owner.
  g.damage_points = 0;
  apply_damage(g);
}

// Prepares what show_status prints without working it out: message_suffix for the armour line and,
// through compute_armour_and_likeability, the bonus in match_count. Both have to be ready before
// that call.
Next verb_status(Game& g) {
  g.message_text = g.artifacts(g.armour_artifact).name;
  if (g.armour_artifact > 0 && g.shield_artifact > 0) g.message_text += " and ";
  g.message_text += g.artifacts(g.shield_artifact).name;
  if (g.message_text.empty()) g.message_text = "(none)";
  capitalize_text(g);
  g.message_suffix = "Armor: " + g.message_text;
  compute_armour_and_likeability(g);
  clear_page(g);
  show_status(g);
  console_locate(g, 23);
  console_set_colour(g, 3);
  more_pause(g);
  console_clear(g);
  console_locate(g, 24);
  return Next::next_turn;
}

// Expects a cleared page: the first rows are printed from the cursor on, while the ability table
// goes to fixed rows.
void show_status(Game& g) {
  status_name_row(g);
  console_print(g, "", true);
  status_abilities_row(g);
  status_ability_table(g);
  console_print(g, "", true);
  status_armour_rows(g);
  // The limit shown is ten times the hardiness: a hardiness of 12 gives 120.
  console_print(g,
                "Weight carried: " + format_number_trimmed(g.weight_carried) + "/" +
                    format_number_trimmed(to_real(10 * Ext(g.monsters(0).fields[MonsterField::HARDINESS]))) +
                    " Gronds (One Grond = Ten DOS)",
                true);
  console_print(g, "", true);
}

// The debug word is compared with the whole input_line in its exact case, before anything is
// echoed. Both switches return next_turn, while ordinary speech gives the monsters their turn.
Next verb_say(Game& g) {
  ask_object(g);
  if (!g.object_phrase.empty()) g.object_phrase[0] = upper_case(g.object_phrase.substr(0, 1))[0];
  if (g.object_phrase.size() > SAID_WIDTH) g.object_phrase.resize(SAID_WIDTH);
  if (g.input_line == DEBUG_CODE_WORD) {
    g.debug_view = g.debug_view == 0 ? 1 : 0;
    console_set_colour(g, g.debug_view == 1 ? 15 : 14);
    g.message_text = "(GLIM = SPOT)";
    return message_then_next_turn(g);
  }
  g.message_text = "Okay, " + g.quote_mark + g.object_phrase + g.quote_mark + ".";
  print_paragraph(g);
  // Lower-casing undoes the capital set above, so the phrase matches however it was typed.
  if (lower_case(g.object_phrase) == SCREEN_CLEARING_PHRASE) {
    Int16& clearing = g.option_flag(4);
    clearing = clearing == 0 ? 1 : 0;
    // Each word takes 9 characters, the blank included: a flag of 0 picks "disabled." and 1 picks
    // "enabled. ".
    g.message_text = "Screen clearing " + std::string("disabled.enabled. ").substr(clearing == 1 ? 9 : 0, 9);
    return message_then_next_turn(g);
  }
  return Next::monsters_turn;
}

}  // namespace questor
