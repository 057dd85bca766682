// The game state: every table, variable and hand-over cell of the game, and the Game that bundles
// it with the platform it runs on. Routines take the Game as their one parameter.
#pragma once

#include <array>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "questor/platform/platform.h"

namespace questor {

// ---- field numbers; fields stay addressable by number, because handlers compute them and saved
// games store them in order ----
struct RoomField {
  static constexpr int VISITED = 0, EXIT_NORTH = 1, EXIT_SOUTH = 2, EXIT_EAST = 3, EXIT_WEST = 4, EXIT_UP = 5,
                       EXIT_DOWN = 6, EXIT_NE = 7, EXIT_NW = 8, EXIT_SE = 9, EXIT_SW = 10, LIGHT = 11,
                       COUNT = 12;
};

struct ArtifactField {
  static constexpr int SEEN = 0, VALUE = 1, TYPE = 2, WEIGHT = 3, LOCATION = 4, WEAPON_ODDS = 5,
                       WEAPON_CLASS = 6, WEAPON_DICE = 7, WEAPON_SIDES = 8, CONTAINER_KEY = 5,
                       CONTAINER_OPEN = 6, CONTAINER_ITEM_COUNT = 7, CONTAINER_CAPACITY = 8, LIGHT_TURNS = 5,
                       CONSUMABLE_HEALING = 5, CONSUMABLE_PORTIONS = 6, CONSUMABLE_OPEN = 7,
                       READABLE_FIRST_EFFECT = 5, READABLE_EFFECT_COUNT = 6, READABLE_OPEN = 7,
                       DOOR_LEADS_TO = 5, DOOR_KEY = 6, DOOR_CLOSED = 7, DOOR_HIDDEN = 8, CAPTIVE_MONSTER = 5,
                       CAPTIVE_KEY = 6, CAPTIVE_GUARD = 7, WEARABLE_PROTECTION = 5,
                       DISGUISED_MONSTER_NUMBER = 5, DISGUISED_FIRST_EFFECT = 6, DISGUISED_EFFECT_COUNT = 7,
                       BREAKABLE_TAKEABLE = 5, COUNT = 9;
};

struct MonsterField {
  static constexpr int SEEN = 0, HARDINESS = 1, AGILITY = 2, COUNT = 3, COURAGE = 4, ROOM = 5, WEAPON_USE = 6,
                       ARMOUR = 7, WEAPON = 8, NATURAL_DICE = 9, NATURAL_SIDES = 10, REACTION = 11,
                       STARTING_COUNT = 12, DAMAGE = 13, SPARE_14 = 14, SPARE_15 = 15, FIELD_COUNT = 16;
};

// ---- code values ----
struct ArtifactType {
  static constexpr int UNTYPED = 0, ORDINARY = 1, WEAPON = 2, MAGIC_WEAPON = 3, CONTAINER = 4,
                       LIGHT_SOURCE = 5, DRINKABLE = 6, READABLE = 7, DOOR = 8, EDIBLE = 9,
                       BOUND_MONSTER = 10, WEARABLE = 11, DISGUISED_MONSTER = 12, BREAKABLE = 13;
};

inline bool is_weapon(Ext type) {
  return type == ArtifactType::WEAPON || type == ArtifactType::MAGIC_WEAPON;
}

// The key of a door or container: an artifact number, or one of these.
constexpr int KEY_WILL_NOT_OPEN = -1;
constexpr int KEY_BROKEN = -2;
// The weight of a thing fixed in place, which cannot be taken.
constexpr int FIXED_WEIGHT = -999;

constexpr int LOCATION_NOWHERE = 0;
constexpr int LOCATION_CARRIED = -1;
constexpr int LOCATION_WORN = -999;
constexpr int LOCATION_INSIDE = 1000;    // + container
constexpr int LOCATION_EMBEDDED = 2000;  // + room
constexpr int EXIT_NONE = 0;
constexpr int EXIT_DOOR = 1000;  // + door artifact
constexpr int EXIT_LEAVE = -999;

struct Reaction {
  static constexpr int HOSTILE = 1, NEUTRAL = 2, FRIENDLY = 3;
};
struct ExitMode {
  static constexpr int NORMAL = 0, DEAD = 1, QUIT_HALL = -1;
};
struct WeaponClass {
  static constexpr int NATURAL = 0, AXE = 1, MISSILE = 2, CLUB = 3, SPEAR = 4, SWORD = 5;
};
struct Spell {
  static constexpr int BLAST = 1, HEAL = 2, SPEED = 3, POWER = 4;
};

// ---- the adventure's record files and the file numbers of its description files ----
constexpr int ROOM_RECORD_LENGTH = 101;
constexpr int ARTIFACT_RECORD_LENGTH = 51;
constexpr int MONSTER_RECORD_LENGTH = 61;
constexpr int CHARACTER_RECORD_LENGTH = 200;
constexpr int DESCRIPTION_RECORD_LENGTH = 255;

// File numbers of the description files while the adventure runs.
constexpr int ROOM_DESCRIPTIONS = 2;
constexpr int ARTIFACT_DESCRIPTIONS = 3;
constexpr int MONSTER_DESCRIPTIONS = 4;
constexpr int EFFECT_DESCRIPTIONS = 5;

// ---- records ----
struct RoomRecord {
  std::string name;
  std::array<Int16, RoomField::COUNT> fields{};
  std::span<Int16, 10> exits() { return std::span<Int16, 10>(fields.data() + RoomField::EXIT_NORTH, 10); }
};

struct ArtifactRecord {
  std::string name;
  std::array<Int16, ArtifactField::COUNT> fields{};
  Int16& location() { return fields[ArtifactField::LOCATION]; }
  Int16& type() { return fields[ArtifactField::TYPE]; }
  Int16& weapon_odds() { return fields[ArtifactField::WEAPON_ODDS]; }
  Int16& weapon_class() { return fields[ArtifactField::WEAPON_CLASS]; }
  Int16& weapon_dice() { return fields[ArtifactField::WEAPON_DICE]; }
  Int16& weapon_sides() { return fields[ArtifactField::WEAPON_SIDES]; }
  Int16& wearable_protection() { return fields[ArtifactField::WEARABLE_PROTECTION]; }
  // What a weapon is worth when one is chosen among several.
  Ext dice_times_sides() { return Ext(weapon_dice()) * Ext(weapon_sides()); }
};

struct MonsterRecord {
  std::string name;
  std::array<Int16, MonsterField::FIELD_COUNT> fields{};
};

struct HintEntry {
  std::string question;
  std::array<Int16, 2> fields{};  // first answer record, number of answer records
  Int16& first_record() { return fields[0]; }
  Int16& record_count() { return fields[1]; }
};

// The kind of a record's numbered fields: 16-bit numbers, or words in the word tables.
template <class T, class = void>
struct FieldKind {
  using type = Int16;
};
template <class T>
struct FieldKind<T, std::void_t<decltype(std::declval<T&>().fields)>> {
  using type = std::remove_cvref_t<decltype(std::declval<T&>().fields[0])>;
};

// A table indexed from 0 through one checked accessor: an index outside the bounds is error 9,
// reads the element at 0 in its place and writes nowhere.
template <class T>
class Table {
 public:
  explicit Table(Platform* platform = nullptr, long long fixed_upper = -1) : platform_(platform) {
    items_.resize(static_cast<std::size_t>(fixed_upper + 1));
  }

  T& operator()(Ext index) {
    long long i = to_index(index);
    if (i >= 0 && i < static_cast<long long>(items_.size())) return items_[static_cast<std::size_t>(i)];
    out_of_bounds();
    spare_ = items_.empty() ? T{} : items_[0];
    return spare_;
  }

  // A field of an element, each index tested by itself.
  template <class U = T>
  auto& field(Ext index, Ext field_number) {
    auto& element = (*this)(index);
    long long f = to_index(field_number);
    if (f >= 0 && f < static_cast<long long>(element.fields.size()))
      return element.fields[static_cast<std::size_t>(f)];
    out_of_bounds();
    spare_field_ = element.fields[0];
    return spare_field_;
  }

  // Elements 0 .. the count rounded to an integer; a count of -1 leaves no element.
  void size_to(Ext count) { items_.assign(static_cast<std::size_t>(to_index(count) + 1), T{}); }
  void drop() { items_.clear(); }
  long long upper_bound() const { return static_cast<long long>(items_.size()) - 1; }
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

 private:
  void out_of_bounds() {
    if (!platform_) return;
    platform_->errors.raise(RuntimeErrorCode::INDEX_OUT_OF_BOUNDS);
    check_events(*platform_);
  }

  Platform* platform_;
  std::vector<T> items_;
  T spare_{};
  typename FieldKind<T>::type spare_field_{};
};

// A row of a two-dimensional word table.
template <std::size_t N>
struct WordRow {
  std::array<std::string, N> fields{};
};

// ---- the state ----
struct GameState {
  explicit GameState(Platform* platform = nullptr);

  // tables sized from the counts
  Table<RoomRecord> rooms;
  Table<ArtifactRecord> artifacts;
  Table<MonsterRecord> monsters;
  Table<HintEntry> hints;
  Table<std::string> command_word;
  // fixed word tables
  Table<WordRow<3>> attack_verb;  // (weapon class, variant)
  Table<WordRow<2>> miss_word;    // (weapon class, variant)
  Table<std::string> reaction_word;
  Table<std::string> weapon_class_name;
  Table<std::string> sex_name;
  Table<std::string> save_slot_name;
  // fixed number tables
  Table<Int16> option_flag;
  Table<Int16> spell_ability;  // 1 .. 4 current, 5 .. 8 base
  Table<Int16> weapon_ability;
  Table<Real> side_strength;
  Table<Real> reserved_reals;
  Table<Int16> reserved_integers;

  // counts
  Real room_count = 0, adventure_artifact_count = 0, effect_count = 0, monster_count = 0;
  Real direction_count = 0, hint_count = 0, command_word_count = 0, total_artifact_count = 0;

  // the player character outside the tables
  Real gold = 0, bank_gold = 0, weight_carried = 0, speed_turns = 0;
  Int16 charisma = 0, sex = 0, armour_code = 0, armour_expertise = 0, armour_factor = 0;
  Int16 armour_artifact = 0, shield_artifact = 0;

  // game variables
  Real current_room = 0, previous_room = 0, next_room = 0;
  Int16 light_source = 0, room_lit = 0;
  Real exit_mode = 0, debug_view = 0, output_lines = 0, spacing_state = 0, chain_without_gap = 0;
  Real room_record_base = 0, artifact_record_base = 0, monster_record_base = 0, effect_record_base = 0;
  double real_setting_1 = 0, real_setting_2 = 0, real_setting_3 = 0, real_setting_4 = 0;
  std::string power_second_text;  // the power spell's, emptied whenever play begins

  // text variables
  std::string input_line, last_command, verb_word, object_phrase, indirect_phrase;
  std::string message_text, message_suffix, quote_mark, synonym_word, error_reply;

  // hand-over cells
  Real artifact_index = 0, monster_index = 0, match_count = 0, word_length = 0, match_position = 0;
  Int16 search_location = 0, search_location_room = 0, search_location_embedded = 0;
  Real target_index = 0, record_number = 0, roll = 0, attacker = 0, defender = 0;
  Int16 blow_number = 0, chance = 0;
  Real damage_points = 0, command_number = 0;
  Real inner_index = 0, loop_index = 0, spell_number = 0, exit_count = 0, scratch_number = 0;
  Real door_destination = 0;

  // record buffers
  std::string description_buffer, room_file_buffer, artifact_file_buffer, monster_file_buffer;
  std::string character_buffer;

  // the read position of the built-in word list, counted from item 1
  int word_list_position = 1;
};

// The game: its state and the platform it runs on. No globals, so a test can run several games.
struct Game : Platform, GameState {
  explicit Game(ConsoleHost& host, std::string folder = ".")
      : Platform(host, std::move(folder)), GameState(static_cast<Platform*>(this)) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
};

// The critical error: a table that cannot be had ends the program at once with a message box.
[[noreturn]] void out_of_memory(Game& g);

// Creates every variable and fixed-size table, all zero or empty (the Game's constructor does it;
// a later call finds everything in place and changes nothing).
void create_game_state(Game& g);
// Gives the tables sized from the counts their elements, each up to its count rounded.
void size_adventure_tables(Game& g);
// Everything back to zero or empty, the sized tables without elements, every file closed, the word
// list read from its first item again, and the error screen disarmed.
void clear_game_state(Game& g);

}  // namespace questor
