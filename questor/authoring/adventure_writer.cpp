// The adventure writer: the byte layout of every file of an adventure folder.
#include "questor/authoring/adventure_writer.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace questor::authoring {
namespace {

// Turns an in-memory adventure into the bytes of its data files and puts them in a folder. Small
// encoders for integers and padded text feed the record builders, which are joined into whole
// files, while the text files are built line by line from numbers and strings. Record files carry
// no separators or indexes, so a record's position is its number and its exact length matters.
// write_adventure drives it all: it builds the contents in memory, then touches the disk. The
// builders keep no state between calls and report unusable input by throwing
// std::invalid_argument.
constexpr std::string_view CRLF = "\r\n";

// Numbers of the text files as an author would type them: 3, 2.5, -1.
std::string number_text(double value) {
  // Whole values print without a decimal point, so 10.0 becomes "10". The 1e15 bound keeps the
  // cast within the range of long long; larger values and fractions go to to_chars.
  if (value == std::trunc(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same value, with
  // a point whatever the locale. It writes no terminator, hence the string is built from the end
  // pointer.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc{}) throw std::invalid_argument("number does not fit a text item");
  return std::string(buffer, end);
}

// An override wins even when it is 0, so a header can claim 500 artifacts while the vector holds
// one.
std::string count_text(const std::optional<double>& override_count, std::size_t size) {
  return override_count ? number_text(*override_count) : std::to_string(size);
}

// Text n, counted from 1, starts at byte 255 * (n - 1).
std::string description_file(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const auto& text : texts) bytes += description_record(text);
  return bytes;
}

template <typename Entity, typename Record>
std::string record_file(const std::vector<Entity>& entities, Record record) {
  std::string bytes;
  for (const auto& entity : entities) bytes += record(entity);
  return bytes;
}

// An entity with an empty description still takes a slot, which keeps record n of the description
// file matched to record n of the data file.
template <typename Entity>
std::vector<std::string> descriptions_of(const std::vector<Entity>& entities) {
  std::vector<std::string> texts;
  for (const auto& entity : entities) texts.push_back(entity.description);
  return texts;
}

}  // namespace

// The order here is the stored order of the exits: {.north = 2, .south = WAY_OUT} gives 2, -999
// and eight zeros.
std::array<int16_t, 10> exits_of(const Directions& d) {
  return {d.north, d.south, d.east, d.west, d.up, d.down, d.ne, d.nw, d.se, d.sw};
}

Character default_character() {
  Character hero;
  hero.name = "Hero";
  hero.weapon_ability = {10, 10, 10, 10, 10};
  hero.gold = 100;
  hero.weapons[0] = {.name = "short sword", .odds = 10, .weapon_class = SWORD, .dice = 1, .sides = 6};
  return hero;
}

// Going through the unsigned type keeps the shift from dragging the sign along: -999 is 0xFC19 and
// is stored as 19 FC.
std::string le16(int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

std::string le32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((bits >> shift) & 0xFF);
  return bytes;
}

// Throws rather than cuts, since an overlong field would shift everything after it. The width
// counts bytes, so a multi-byte character uses up several; a text of exactly the width passes.
std::string padded(std::string_view text, std::size_t width) {
  if (text.size() > width) {
    throw std::invalid_argument("\"" + std::string(text) + "\" is longer than " + std::to_string(width) +
                                " characters");
  }
  std::string bytes(text);
  bytes.resize(width, ' ');
  return bytes;
}

// 79 name bytes, ten exits and the light make 79 + 20 + 2 = 101 bytes, ROOM_RECORD_LENGTH.
std::string room_record(const Room& room) {
  std::string bytes = padded(room.name, ROOM_NAME_WIDTH);
  for (int16_t exit : room.exits) bytes += le16(exit);
  return bytes + le16(room.light);
}

// 35 name bytes and eight 16-bit fields make 51 bytes.
std::string artifact_record(const Artifact& a) {
  std::string bytes = padded(a.name, ARTIFACT_NAME_WIDTH);
  for (int16_t field : {a.value, a.type, a.weight, a.location}) bytes += le16(field);
  for (int16_t field : a.extra) bytes += le16(field);
  return bytes;
}

std::string monster_record(const Monster& m) {
  // 35 name bytes and the thirteen fields below make 35 + 26 = 61 bytes.
  std::string bytes = padded(m.name, MONSTER_NAME_WIDTH);
  // Fields 1 .. 11, then the two spare fields 14 and 15; 12 and 13 are not stored.
  for (int16_t field : {m.hardiness, m.agility, m.count, m.courage, m.room, m.weapon_use, m.armour, m.weapon,
                        m.natural_dice, m.natural_sides, m.reaction, m.spare_14, m.spare_15}) {
    bytes += le16(field);
  }
  return bytes;
}

std::string character_record(const Character& c) {
  std::string bytes = padded(c.name, CHARACTER_NAME_WIDTH);
  bytes += le16(0);  // reserved
  for (int16_t field : {c.hardiness, c.agility, c.charisma}) bytes += le16(field);
  for (int16_t field : c.spell_ability) bytes += le16(field);
  for (int16_t field : c.weapon_ability) bytes += le16(field);
  bytes += le16(c.armour_expertise) + le16(c.sex) + le32(c.gold) + le32(c.bank_gold) + le16(c.armour_code);
  // Weapons are stored by column, not weapon by weapon: four names, then four odds, four classes,
  // four dice and four sides.
  for (const auto& w : c.weapons) bytes += padded(w.name, WEAPON_NAME_WIDTH);
  for (const auto& w : c.weapons) bytes += le16(w.odds);
  for (const auto& w : c.weapons) bytes += le16(w.weapon_class);
  for (const auto& w : c.weapons) bytes += le16(w.dice);
  for (const auto& w : c.weapons) bytes += le16(w.sides);
  // The fields above fill 192 bytes, so this adds eight zeros.
  bytes.resize(CHARACTER_RECORD_LENGTH, '\0');  // the reserved tail
  return bytes;
}

std::string description_record(std::string_view text) {
  return padded(text, DESCRIPTION_RECORD_LENGTH);
}

std::string continued(std::string text, int effect_record, bool without_gap) {
  // The upper bound also protects the padding below, where 3 - digits.size() is unsigned and would
  // wrap for four digits.
  if (effect_record < 0 || effect_record > 999) {
    throw std::invalid_argument("continuation record " + std::to_string(effect_record) +
                                " has no three digits");
  }
  // Record 7 becomes "*007", or "**007" without the gap.
  const std::string digits = std::to_string(effect_record);
  return text + (without_gap ? "**" : "*") + std::string(3 - digits.size(), '0') + digits;
}

std::string name_dat_text(const Adventure& a) {
  if (a.name_dat_override) return *a.name_dat_override;
  std::string text;
  // The items are told apart only by their line, so this order is part of the format.
  for (const auto& item :
       {count_text(a.counts.rooms, a.rooms.size()), count_text(a.counts.artifacts, a.artifacts.size()),
        count_text(a.counts.effects, a.effects.size()), count_text(a.counts.monsters, a.monsters.size()),
        "\"" + a.title + "\"", number_text(a.direction_count)}) {
    text += item;
    text += CRLF;
  }
  return text;
}

std::string hint_directory_text(const Adventure& a) {
  std::string text = count_text(a.counts.hints, a.hints.size());
  text += CRLF;
  // Runs through the answer records, counted from 1. Hints with 2 and 3 answers give "1,2" and
  // "3,3". This holds only while write_adventure lays the answers end to end in the same hint
  // order.
  std::size_t first = 1;
  for (const auto& hint : a.hints) {
    text += hint.question;
    text += CRLF;
    text += std::to_string(first) + "," + std::to_string(hint.answers.size());
    text += CRLF;
    first += hint.answers.size();
  }
  return text;
}

std::string settings_text(const Adventure& a) {
  std::string text;
  for (double setting : a.real_settings) text += number_text(setting) + std::string(CRLF);
  for (int16_t option : a.options) text += std::to_string(option) + std::string(CRLF);
  return text;
}

// As the game writes it: a number item (a leading blank unless negative, one trailing blank), then
// each name on its own line.
std::string game_directory_text(const GameDirectory& directory) {
  // A count of 3 gives " 3 " and -1 gives "-1 ".
  std::string text = (directory.count < 0 ? "" : " ") + std::to_string(directory.count) + " ";
  text += CRLF;
  for (const auto& name : directory.names) {
    text += name;
    text += CRLF;
  }
  return text;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  // Binary mode keeps the line ends and record bytes from being translated on platforms that do
  // so.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state too, so this check also covers a path that
  // cannot be opened.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void write_adventure(const Adventure& a, const std::filesystem::path& folder) {
  std::vector<std::string> answers;
  for (const auto& hint : a.hints) answers.insert(answers.end(), hint.answers.begin(), hint.answers.end());

  // Every file is laid out before the first is written, so that a text too long for its record
  // leaves the folder untouched.
  std::vector<std::pair<std::string, std::string>> files = {
      {"NAME.DAT", name_dat_text(a)},
      {"HINTDIR.DAT", hint_directory_text(a)},
      {"SETTINGS.DAT", settings_text(a)},
      {"ROOMS.DAT", record_file(a.rooms, room_record)},
      {"ARTIFACT.DAT", record_file(a.artifacts, artifact_record)},
      {"MONSTERS.DAT", record_file(a.monsters, monster_record)},
      {"ROOMS.DSC", description_file(descriptions_of(a.rooms))},
      {"ARTIFACT.DSC", description_file(descriptions_of(a.artifacts))},
      {"MONSTERS.DSC", description_file(descriptions_of(a.monsters))},
      {"EFFECT.DSC", description_file(a.effects)},
      {"HINTS.DSC", description_file(answers)},
  };
  if (a.character) files.emplace_back("NEW-MEAT", character_record(*a.character));
  if (a.game_directory) files.emplace_back("GAMEDIR.DAT", game_directory_text(*a.game_directory));

  std::filesystem::create_directories(folder);
  // A file left by an earlier adventure in the same folder would otherwise be taken as part of
  // this one. Removing a file that does not exist is no error.
  if (!a.character) std::filesystem::remove(folder / "NEW-MEAT");
  if (!a.game_directory) std::filesystem::remove(folder / "GAMEDIR.DAT");
  // A failure here throws at once, leaving the files before it already replaced.
  for (const auto& [name, bytes] : files) write_file(folder / name, bytes);
}

}  // namespace questor::authoring
