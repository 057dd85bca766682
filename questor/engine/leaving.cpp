// Every way out of the turn loop: the quit command, leaving through the way out with the sale of
// the loot, the death menu and starting the whole program over.
#include "questor/engine/leaving.h"

#include "questor/engine/parser.h"
#include "questor/engine/saved_games.h"
#include "questor/engine/text_output.h"
#include "questor/platform/text_case.h"

namespace questor {

namespace {
constexpr int WEAPONS_ALLOWED = 4;
constexpr std::size_t LISTED_NAME_LENGTH = 20;
constexpr std::size_t NAME_AND_LEADER = 21;

Int16& player_agility(Game& g) {
  return g.monsters(0).fields[MonsterField::AGILITY];
}

// Entry k of the kept-weapon list, held in the seen flag of artifact k while the loot is settled.
Int16& kept_weapon(Game& g, Ext k) {
  return g.artifacts(k).fields[ArtifactField::SEEN];
}

Ext protection_of(Game& g, Int16 artifact) {
  return artifact == 0 ? 0 : Ext(g.artifacts(artifact).wearable_protection());
}

// The worn armour and shield become the armour code and leave play.
void settle_armour(Game& g) {
  g.armour_code = to_field(protection_of(g, g.armour_artifact) + protection_of(g, g.shield_artifact));
  if (g.armour_artifact != 0) g.artifacts(g.armour_artifact).location() = LOCATION_NOWHERE;
  if (g.shield_artifact != 0) g.artifacts(g.shield_artifact).location() = LOCATION_NOWHERE;
}

// One pass over the artifacts: worn things and the contents of carried open containers become
// carried, and the carried weapons are put aside in the kept-weapon list (their number in
// exit_count).
void collect_weapons(Game& g) {
  g.exit_count = 0;
  for (g.artifact_index = 1; g.artifact_index <= g.total_artifact_count;
       g.artifact_index = plus_one(g.artifact_index)) {
    ArtifactRecord& a = g.artifacts(g.artifact_index);
    a.fields[ArtifactField::SEEN] = 0;
    if (a.location() == LOCATION_WORN) a.location() = LOCATION_CARRIED;
    if (a.location() > LOCATION_INSIDE && a.location() < LOCATION_EMBEDDED) {
      g.loop_index = Ext(a.location()) - LOCATION_INSIDE;
      ArtifactRecord& container = g.artifacts(g.loop_index);
      if (container.location() == LOCATION_CARRIED && container.fields[ArtifactField::CONTAINER_OPEN] == 1)
        a.location() = LOCATION_CARRIED;
    }
    if (a.location() == LOCATION_CARRIED && is_weapon(a.type())) {
      g.exit_count = plus_one(g.exit_count);
      kept_weapon(g, g.exit_count) = to_field(g.artifact_index);
      a.location() = LOCATION_NOWHERE;
    }
  }
}

void show_weapon_list(Game& g) {
  clear_page(g);
  g.message_text = "Your weapons are:";
  print_message(g);
  for (Ext k = 1; k <= g.exit_count; ++k) {
    ArtifactRecord& w = g.artifacts(kept_weapon(g, k));
    std::string name = w.name.substr(0, LISTED_NAME_LENGTH);
    std::size_t leader = NAME_AND_LEADER - name.size();  // counted before trailing blanks go
    if (!name.empty()) name[0] = upper_case(name.substr(0, 1))[0];
    name = without_trailing_blanks(name);  // a leading blank stays, the leader counted it
    std::string line = std::string(5 + (k < 10) + (k < 100), ' ') + format_number(to_real(k)) + " : " + name +
                       g.object_phrase.substr(0, leader) + "(" + format_number_trimmed(w.weapon_dice()) +
                       "D" + format_number_trimmed(w.weapon_sides()) + ")";
    console_print(g, line, true);
    count_line(g);
  }
}

// The price of artifact_index with the charisma bonus in scratch_number; a price beyond the 16-bit
// range is error 6 and counts as nothing.
Int16 sale_price(Game& g) {
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  Ext value = a.fields[ArtifactField::VALUE];
  Ext bonus = a.type() > 0 ? Ext(g.scratch_number) : 0;
  if (std::optional<Int16> price = to_int16_checked(value + value * bonus)) return *price;
  g.errors.raise(RuntimeErrorCode::OVERFLOW);
  check_events(g);
  return 0;
}
}  // namespace

Next verb_quit(Game& g) {
  if (g.object_phrase == "hall") {
    console_print(g, "Return to the Main Hall?");
    ask_yes_no(g);
    if (g.object_phrase != "y") return Next::next_turn;
    g.exit_mode = ExitMode::QUIT_HALL;
    return Next::end_play;
  }
  g.message_text =
      "[You haven't saved a game yet but your character will be left here should "
      "you choose to return. Use QUIT HALL if you don't want them to stay.]";
  read_save_directory(g);
  if (g.artifact_index < 1) {
    console_set_colour(g, 2);
    print_coloured_message(g);
  }
  console_print(g, "Do you really want to quit?");
  ask_yes_no(g);
  if (g.object_phrase != "y") return Next::next_turn;
  console_clear(g);
  change_directory(g, "..");
  end_program(g);
}

Next leave_adventure(Game& g) {
  console_set_colour(g, 3);
  print_newline(g);
  more_pause(g);
  if (g.exit_mode == ExitMode::NORMAL) {
    console_print(g, "Leave this adventure?");
    ask_yes_no(g);
    if (g.object_phrase != "y") return Next::next_turn;
  }
  if (g.speed_turns > 0) player_agility(g) = to_field(Ext(player_agility(g)) / 2);
  g.speed_turns = 0;
  if (g.exit_mode > 0) return death_menu(g);
  settle_armour(g);
  collect_weapons(g);
  if (g.exit_count > WEAPONS_ALLOWED) return sell_excess_weapons(g);
  return sell_carried_items(g);
}

Next sell_excess_weapons(Game& g) {
  clear_page(g);
  g.object_phrase = "Lord William Emberquill";
  g.message_text = "As you enter the Main Hall, " + g.object_phrase + " approaches you and says, " +
                   g.quote_mark + "You have too many weapons to keep them all, four is the legal " +
                   "limit." + g.quote_mark;
  print_message(g);
  more_pause(g);
  g.object_phrase = std::string(NAME_AND_LEADER + 1, '.');
  while (g.exit_count > WEAPONS_ALLOWED) {
    show_weapon_list(g);
    console_set_colour(g, 2);
    print_newline(g);
    console_print(g, "Enter the number of a weapon to sell:");
    g.message_text = console_read_line(g);
    reset_page(g);
    g.monster_index = to_real(floor_int(parse_number(g.message_text)));
    if (g.monster_index < 1 || g.monster_index > g.exit_count) continue;
    // The buyer buys what is carried; the last entry fills the gap so the list stays whole.
    g.artifacts(kept_weapon(g, g.monster_index)).location() = LOCATION_CARRIED;
    kept_weapon(g, g.monster_index) = kept_weapon(g, g.exit_count);
    g.exit_count = to_real(Ext(g.exit_count) - 1);
  }
  return sell_carried_items(g);
}

Next sell_carried_items(Game& g) {
  clear_page(g);
  g.object_phrase = "Sam Tallowby";
  g.message_text = "You deliver your goods to " + g.object_phrase + ", the local buyer for such things" +
                   ". He examines your items and pays you what they are worth...";
  print_message(g);
  g.exit_count = 0;
  g.scratch_number = to_real(0.05L * ((g.charisma > 15) + (g.charisma > 20)));
  for (g.artifact_index = 1; g.artifact_index <= g.total_artifact_count;
       g.artifact_index = plus_one(g.artifact_index)) {
    if (g.artifacts(g.artifact_index).location() != LOCATION_CARRIED) continue;
    capitalized_artifact_name(g);
    ArtifactRecord& a = g.artifacts(g.artifact_index);
    if (a.type() == ArtifactType::DRINKABLE && a.fields[ArtifactField::CONSUMABLE_PORTIONS] <= 0)
      g.message_text += "(empty) ";
    g.monster_index = sale_price(g);
    g.exit_count = to_real(Ext(g.exit_count) + g.monster_index);
    console_print(g, g.message_text);
    const std::string& name = g.artifacts(g.artifact_index).name;
    g.object_phrase = !name.empty() && name.back() == 's' ? "are" : "is";
    console_print(g, g.object_phrase);
    console_print(g, " worth ");
    if (g.monster_index < 1)
      g.object_phrase = "nothing";
    else
      g.object_phrase =
          format_number_trimmed(g.monster_index) + " gold piece" + (g.monster_index > 1 ? "s" : "");
    console_print(g, g.object_phrase);
    console_print(g, ".", true);
    count_gap_line(g);
  }
  g.gold = to_real(floor_int(Ext(g.gold) + Ext(g.exit_count)));
  if (g.gold < 0) g.gold = 0;
  print_newline(g);
  g.message_text = "He pays you " + format_number_trimmed(g.exit_count) + " gold pieces total.";
  print_message(g);
  more_pause(g);
  return Next::end_play;
}

Next death_menu(Game& g) {
  constexpr std::string_view CHOICES = "123";
  for (;;) {
    console_clear(g);
    console_locate(g, 5);
    console_set_colour(g, 15);
    console_print(g, "You have perished. Now what?", true);
    console_print(g, " 1. Restore a saved game", true);
    console_print(g, " 2. Start over", true);
    console_print(g, " 3. Give up, accept death", true);
    console_print(g, "", true);
    console_print(g, "Your choice?");
    g.message_text = console_read_line(g);
    // The answer counts as typed: its place within "123", so an empty line chooses 1.
    std::size_t at = CHOICES.find(g.message_text);
    int choice = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    if (choice == 3) return Next::end_play;
    if (choice == 2) restart_program(g);
    if (choice == 1) {
      // Leaving the restore menu without a game comes back here, without a call of its own.
      if (std::optional<Next> next = restore_or_back(g)) return *next;
    }
  }
}

[[noreturn]] void restart_program(Game& g) {
  console_reset(g);
  g.random.reset();
  clear_game_state(g);
  // Unwinds to the top of the program thread, which runs adventure_main again.
  throw RestartProgram{};
}

}  // namespace questor
