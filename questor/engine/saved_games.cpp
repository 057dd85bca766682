// Saved games: the save and restore commands with their menus, the save directory "GAMEDIR.DAT"
// and the saved games "GAME1.SAV" to "GAME5.SAV", written and read item for item in one order.
#include "questor/engine/saved_games.h"

#include <type_traits>

#include "questor/engine/leaving.h"
#include "questor/engine/parser.h"
#include "questor/engine/text_output.h"

namespace questor {

namespace {
constexpr int SAVE_FILE = 1;
constexpr int SLOT_COUNT = 5;
constexpr Real BACK_TO_GAME = 6;
constexpr std::size_t SLOT_NAME_LENGTH = 40;
constexpr std::string_view QUICK_SAVE_NAME = "Quick Saved Game";

std::string slot_file_name(Real slot) {
  return "GAME" + format_number_trimmed(slot) + ".SAV";
}

Real slot_of(const std::string& text) {
  return to_real(floor_int(parse_number(text)));
}

void show_slot_menu(Game& g, std::string_view back_entry) {
  console_print(g, "Saved games:", true);
  count_gap_line(g);
  for (int k = 1; k <= SLOT_COUNT; ++k) {
    console_print(g, " " + std::to_string(k) + " - " + g.save_slot_name(k), true);
    count_line(g);
  }
  console_print(g, format_number(BACK_TO_GAME) + " " + std::string(back_entry), true);
  count_gap_line(g);
}

// Every item of a saved game in its fixed order, one call of `line` per line of the file; the
// writer and the reader both walk this, so they cannot disagree.
template <class Line>
void saved_game_items(Game& g, Line&& line) {
  for (g.loop_index = 1; g.loop_index <= g.total_artifact_count; g.loop_index = plus_one(g.loop_index))
    for (g.record_number = 0; g.record_number < ArtifactField::COUNT; ++g.record_number)
      line(g.artifacts.field(g.loop_index, g.record_number));
  for (g.loop_index = 0; g.loop_index <= g.monster_count; g.loop_index = plus_one(g.loop_index))
    for (g.record_number = 0; g.record_number < MonsterField::FIELD_COUNT; ++g.record_number)
      line(g.monsters.field(g.loop_index, g.record_number));
  for (g.loop_index = 1; g.loop_index <= g.room_count; g.loop_index = plus_one(g.loop_index))
    for (g.record_number = 0; g.record_number < RoomField::COUNT; ++g.record_number)
      line(g.rooms.field(g.loop_index, g.record_number));
  for (int k = 0; k <= 50; ++k) line(g.reserved_reals(k));
  for (int k = 0; k <= 50; ++k) line(g.reserved_integers(k));
  for (int k = 1; k <= 4; ++k)
    line(g.side_strength(k), g.spell_ability(k), g.spell_ability(k + 4), g.weapon_ability(k));
  line(g.weapon_ability(5), g.armour_code, g.armour_expertise, g.armour_factor, g.armour_artifact,
       g.bank_gold, g.charisma, g.exit_mode, g.gold, g.light_source, g.room_lit, g.current_room,
       g.previous_room);
  line(g.sex, g.shield_artifact, g.speed_turns, g.weight_carried);
  for (g.loop_index = 1; g.loop_index <= g.room_count; g.loop_index = plus_one(g.loop_index))
    line(g.rooms(g.loop_index).name);
  for (g.loop_index = 1; g.loop_index <= g.total_artifact_count; g.loop_index = plus_one(g.loop_index))
    line(g.artifacts(g.loop_index).name);
  for (g.loop_index = 0; g.loop_index <= g.monster_count; g.loop_index = plus_one(g.loop_index))
    line(g.monsters(g.loop_index).name);
}

// Items that share a line stand in print zones; the last one ends the line.
template <class First, class... Rest>
void write_line(Game& g, const First& first, const Rest&... rest) {
  if constexpr (sizeof...(Rest) == 0) {
    file_write_item(g, SAVE_FILE, first);
  } else {
    file_write_item(g, SAVE_FILE, first, next_zone);
    write_line(g, rest...);
  }
}

// A name is a whole line, so commas and quotes in it come back as they went.
template <class... T>
void read_line(Game& g, T&... items) {
  if constexpr (sizeof...(T) == 1 && (std::is_same_v<T, std::string> && ...)) {
    ((items = file_read_line(g, SAVE_FILE)), ...);
  } else {
    file_read(g, SAVE_FILE, items...);
  }
}

// verb_save up to the slot: the directory, the argument after the command word (a quick save
// when its first two characters name a slot), else the menu's answer; the slot's text is left in
// message_text.
void choose_save_slot(Game& g) {
  read_save_directory(g);
  g.message_text = g.input_line.substr(0, 2);
  g.object_phrase = g.input_line.size() > 2 ? g.input_line.substr(2) : std::string();
  g.indirect_phrase = "(none)";
  if (g.object_phrase.empty() && !g.message_text.empty()) g.object_phrase = QUICK_SAVE_NAME;
  Ext quick = parse_number(g.message_text);
  if (quick >= 1 && quick < 6) return;
  g.message_text.clear();
  g.object_phrase.clear();
  show_slot_menu(g, "- (Don't save, return to game)");
  console_print(g, "Enter 1-6 for saved position:");
  g.message_text = console_read_line(g);
  reset_page(g);
}

// The slot of message_text into monster_index; false when it is neither a slot nor the way back,
// which starts the save command again.
bool take_save_slot(Game& g) {
  g.monster_index = slot_of(g.message_text);
  g.output_lines = 0;
  return g.monster_index >= 1 && g.monster_index <= BACK_TO_GAME;
}

// save_to_slot once the slot is 1 .. 5 or the way back.
Next save_into_slot(Game& g) {
  if (g.monster_index == BACK_TO_GAME) return Next::next_turn;
  // The slots in use are always 1 .. count: a save beyond them takes the next free one.
  Ext next_free = Ext(g.artifact_index) + 1;
  if (g.monster_index > next_free) {
    g.monster_index = to_real(next_free);
    console_print(g, "(Using #" + format_number_trimmed(g.monster_index) + " instead)", true);
    count_gap_line(g);
  }
  if (g.monster_index == next_free) g.artifact_index = to_real(next_free);
  std::string& name = g.save_slot_name(g.monster_index);
  if (!g.object_phrase.empty()) {
    // A quick save without a name of its own keeps the name the slot has.
    if (name != g.indirect_phrase && g.object_phrase == QUICK_SAVE_NAME) g.object_phrase = name;
    name = g.object_phrase;
    console_print(g, "[QUICK SAVE" + format_number(g.monster_index) + ": " + g.object_phrase + "]", true);
    return write_saved_game(g);
  }
  if (name != g.indirect_phrase) {
    console_print(g, "Change name of save?");
    ask_yes_no(g);
    if (g.object_phrase == "y") name = g.indirect_phrase;
  }
  if (name == g.indirect_phrase) {
    console_print(g, "Enter new name:", true);
    count_gap_line(g);
    console_print(g, "-->");
    name = console_read_line(g);
  }
  return write_saved_game(g);
}
}  // namespace

void read_save_directory(Game& g) {
  file_open(g, SAVE_FILE, "GAMEDIR.DAT", FileMode::INPUT);
  file_read(g, SAVE_FILE, g.artifact_index);
  // -1 is the count of a directory reset at the end of an adventure.
  if (g.artifact_index < 0 || g.artifact_index > SLOT_COUNT) g.artifact_index = 0;
  for (int k = 1; k <= SLOT_COUNT; ++k) g.save_slot_name(k) = file_read_line(g, SAVE_FILE);
  file_close(g, SAVE_FILE);
}

Next verb_save(Game& g) {
  // A slot out of range shows the menu again; looping here rather than calling back and forth
  // keeps a long run of wrong answers off the stack.
  do {
    choose_save_slot(g);
  } while (!take_save_slot(g));
  return save_into_slot(g);
}

Next save_to_slot(Game& g) {
  if (!take_save_slot(g)) return verb_save(g);
  return save_into_slot(g);
}

Next write_saved_game(Game& g) {
  reset_page(g);
  std::string& name = g.save_slot_name(g.monster_index);
  name = name.substr(0, SLOT_NAME_LENGTH);
  // The directory goes first: should the game fail to be written, its slot is still listed.
  file_open(g, SAVE_FILE, "GAMEDIR.DAT", FileMode::OUTPUT);
  file_write_item(g, SAVE_FILE, g.artifact_index);
  for (int k = 1; k <= SLOT_COUNT; ++k) file_write_item(g, SAVE_FILE, g.save_slot_name(k));
  file_close(g, SAVE_FILE);
  g.message_text = slot_file_name(g.monster_index);
  file_open(g, SAVE_FILE, g.message_text, FileMode::OUTPUT);
  saved_game_items(g, [&g](const auto&... items) { write_line(g, items...); });
  file_close(g, SAVE_FILE);
  console_print(g, "Game saved.", true);
  count_gap_line(g);
  return Next::next_turn;
}

std::optional<Next> restore_or_back(Game& g) {
  for (;;) {
    read_save_directory(g);
    g.spell_number = slot_of(g.object_phrase);
    if (g.spell_number < 1 || g.spell_number > g.artifact_index) {
      show_slot_menu(g, "- (Don't restore, return to game)");
      console_print(g, "Your choice? (1-6):");
      g.message_text = console_read_line(g);
      g.spell_number = slot_of(g.message_text);
    }
    reset_page(g);
    if (g.spell_number == BACK_TO_GAME) {
      if (g.exit_mode == ExitMode::NORMAL) return Next::next_turn;
      return std::nullopt;
    }
    // The menu lists all five slots, but only those in use can be restored.
    if (g.spell_number >= 1 && g.spell_number <= g.artifact_index) return read_saved_game(g);
  }
}

Next verb_restore(Game& g) {
  if (std::optional<Next> next = restore_or_back(g)) return *next;
  return death_menu(g);
}

Next read_saved_game(Game& g) {
  g.message_text = slot_file_name(g.spell_number);
  file_open(g, SAVE_FILE, g.message_text, FileMode::INPUT);
  saved_game_items(g, [&g](auto&... items) { read_line(g, items...); });
  file_close(g, SAVE_FILE);
  g.last_command.clear();
  g.next_room = g.current_room;
  return Next::enter_room;
}

}  // namespace questor
