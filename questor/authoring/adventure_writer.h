// The adventure writer of the tests: lays out a complete adventure folder (header, hint directory,
// options, record files, the character, description files and the save directory) from a compact
// description in C++, plus the byte-level helpers that tests reuse to write odd files of their own.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace questor::authoring {

// Widths of the fixed records and of the names inside them.
constexpr std::size_t ROOM_RECORD_LENGTH = 101;
constexpr std::size_t ARTIFACT_RECORD_LENGTH = 51;
constexpr std::size_t MONSTER_RECORD_LENGTH = 61;
constexpr std::size_t CHARACTER_RECORD_LENGTH = 200;
constexpr std::size_t DESCRIPTION_RECORD_LENGTH = 255;
constexpr std::size_t ROOM_NAME_WIDTH = 79;
constexpr std::size_t ARTIFACT_NAME_WIDTH = 35;
constexpr std::size_t MONSTER_NAME_WIDTH = 35;
constexpr std::size_t CHARACTER_NAME_WIDTH = 40;
constexpr std::size_t WEAPON_NAME_WIDTH = 20;

// Exit, location and weight codes, so that adventures read as what they mean. Named apart from the
// game's own constants, so that a test may use both.
constexpr int16_t WAY_OUT = -999;
constexpr int16_t CARRIED = -1;
constexpr int16_t WORN = -999;
constexpr int16_t FIXED = -999;
constexpr int16_t through_door(int door) {
  return static_cast<int16_t>(1000 + door);
}
constexpr int16_t inside(int container) {
  return static_cast<int16_t>(1000 + container);
}
constexpr int16_t embedded_in(int room) {
  return static_cast<int16_t>(2000 + room);
}
constexpr int16_t carried_by(int monster) {
  return static_cast<int16_t>(-(monster + 1));
}
constexpr int16_t worn_by(int monster) {
  return static_cast<int16_t>(-(monster + 1000));
}

// Artifact types (artifact field 2).
constexpr int16_t UNTYPED = 0;
constexpr int16_t ORDINARY = 1;
constexpr int16_t WEAPON = 2;
constexpr int16_t MAGIC_WEAPON = 3;
constexpr int16_t CONTAINER = 4;
constexpr int16_t LIGHT_SOURCE = 5;
constexpr int16_t DRINKABLE = 6;
constexpr int16_t READABLE = 7;
constexpr int16_t DOOR = 8;
constexpr int16_t EDIBLE = 9;
constexpr int16_t BOUND_MONSTER = 10;
constexpr int16_t WEARABLE = 11;
constexpr int16_t DISGUISED_MONSTER = 12;
constexpr int16_t BREAKABLE = 13;

// Weapon classes (weapon field 6).
constexpr int16_t AXE = 1;
constexpr int16_t MISSILE = 2;
constexpr int16_t CLUB = 3;
constexpr int16_t SPEAR = 4;
constexpr int16_t SWORD = 5;

// Reactions (monster field 11); above 3 is undecided: 100 + friendliness in percent.
constexpr int16_t HOSTILE = 1;
constexpr int16_t NEUTRAL = 2;
constexpr int16_t FRIENDLY = 3;
constexpr int16_t undecided(int friendly_percent) {
  return static_cast<int16_t>(100 + friendly_percent);
}

// The ten exits by name; exits_of() puts them into field order (north .. sw).
struct Directions {
  int16_t north = 0, south = 0, east = 0, west = 0, up = 0, down = 0, ne = 0, nw = 0, se = 0, sw = 0;
};
std::array<int16_t, 10> exits_of(const Directions& d);

struct Room {
  std::string name{};
  std::array<int16_t, 10> exits{};  // north, south, east, west, up, down, ne, nw, se, sw
  int16_t light = 1;
  std::string description{};  // record of ROOMS.DSC, markers and colour suffix as the author writes them
};

struct Artifact {
  std::string name{};
  int16_t value = 0, type = ORDINARY, weight = 1, location = 0;
  std::array<int16_t, 4> extra{};  // fields 5 .. 8, by type
  std::string description{};
};

// By default one neutral monster standing in room 1 (room 0 is out of play), fighting with 1d4.
struct Monster {
  std::string name{};
  int16_t hardiness = 10, agility = 10, count = 1, courage = 50, room = 1, weapon_use = 0, armour = 0,
          weapon = 0, natural_dice = 1, natural_sides = 4, reaction = NEUTRAL, spare_14 = 0, spare_15 = 0;
  std::string description{};
};

struct Character {
  struct Weapon {
    std::string name{};  // blank (or "none") for an empty slot
    int16_t odds = 0, weapon_class = SWORD, dice = 1, sides = 6;
  };
  std::string name{};
  int16_t hardiness = 15, agility = 12, charisma = 10;
  std::array<int16_t, 4> spell_ability{};   // blast, heal, speed, power
  std::array<int16_t, 5> weapon_ability{};  // axe, missile, club, spear, sword
  int16_t armour_expertise = 0, sex = 0;
  int32_t gold = 0, bank_gold = 0;
  int16_t armour_code = 0;  // 2 x armour level, + 1 with a shield
  std::array<Weapon, 4> weapons{};
};

// A plain fighter: one short sword, no armour, no spells, 100 gold.
Character default_character();

struct Hint {
  std::string question{};
  std::vector<std::string> answers{};  // records of HINTS.DSC, given out in hint order
};

// The slot count and five names of GAMEDIR.DAT.
struct GameDirectory {
  int count = -1;
  std::array<std::string, 5> names{"(none)", "(none)", "(none)", "(none)", "(none)"};
};

// Counts for NAME.DAT and HINTDIR.DAT that differ from the vectors, for inconsistent adventures.
struct CountOverrides {
  std::optional<double> rooms{}, artifacts{}, effects{}, monsters{}, hints{};
};

struct Adventure {
  std::string title{};
  double direction_count = 10;
  std::vector<Room> rooms{};
  std::vector<Artifact> artifacts{};
  std::vector<Monster> monsters{};
  std::vector<std::string> effects{};
  std::vector<Hint> hints{};
  std::optional<Character> character = default_character();  // no NEW-MEAT when empty
  std::array<double, 4> real_settings{};
  std::array<int16_t, 10> options{};
  CountOverrides counts{};
  std::optional<std::string> name_dat_override{};                 // raw text of NAME.DAT when set
  std::optional<GameDirectory> game_directory = GameDirectory{};  // no GAMEDIR.DAT when empty
};

// Creates the folder and writes every file of the adventure into it, replacing what was there; a
// file the adventure leaves out (NEW-MEAT, GAMEDIR.DAT) is removed. Throws std::invalid_argument
// for a name or text too long for its record.
void write_adventure(const Adventure& adventure, const std::filesystem::path& folder);

// The bytes of one record of each file, and of the text files.
std::string room_record(const Room& room);
std::string artifact_record(const Artifact& artifact);
std::string monster_record(const Monster& monster);
std::string character_record(const Character& character);
std::string description_record(std::string_view text);  // 255 bytes, blank-padded
std::string name_dat_text(const Adventure& adventure);
std::string hint_directory_text(const Adventure& adventure);
std::string settings_text(const Adventure& adventure);
std::string game_directory_text(const GameDirectory& directory);

// The text with a continuation marker into EFFECT.DSC record effect_record appended: "*NNN", or
// "**NNN" when the continuation follows without an empty line.
std::string continued(std::string text, int effect_record, bool without_gap = false);

// Little-endian 16- and 32-bit fields, a blank-padded text of a given width.
std::string le16(int16_t value);
std::string le32(int32_t value);
std::string padded(std::string_view text, std::size_t width);

// Writes the bytes as the whole file, replacing it.
void write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace questor::authoring
