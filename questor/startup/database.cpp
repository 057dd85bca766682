// The adventure header, hint directory, options and record files.
#include "questor/startup/database.h"

#include <array>
#include <span>

#include "questor/platform/text_case.h"
#include "questor/startup/character.h"
#include "questor/state/word_list.h"

namespace questor {

namespace {

// How a kind of record lies in its file: the file number it is read through, its length, the width
// of the name at its start, and the fields stored after the name as 16-bit numbers, in that order.
struct RecordLayout {
  int file;
  int length;
  std::size_t name_width;
  std::span<const int> fields;
};

constexpr bool fills_record(const RecordLayout& layout) {
  return layout.name_width + 2 * layout.fields.size() == static_cast<std::size_t>(layout.length);
}

// The field numbers 1 to N, the order in which rooms and artifacts store theirs.
template <int N>
constexpr std::array<int, N> FIELDS_FROM_ONE = [] {
  std::array<int, N> numbers{};
  for (int i = 0; i < N; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
  return numbers;
}();

// A monster stores fields 1 to 11 and the two spares; its starting count and damage exist only in play.
constexpr int MONSTER_FIELDS_STORED[] = {
    MonsterField::HARDINESS,    MonsterField::AGILITY,       MonsterField::COUNT,    MonsterField::COURAGE,
    MonsterField::ROOM,         MonsterField::WEAPON_USE,    MonsterField::ARMOUR,   MonsterField::WEAPON,
    MonsterField::NATURAL_DICE, MonsterField::NATURAL_SIDES, MonsterField::REACTION, MonsterField::SPARE_14,
    MonsterField::SPARE_15};

constexpr RecordLayout ROOM_RECORDS{1, ROOM_RECORD_LENGTH, 79, FIELDS_FROM_ONE<RoomField::COUNT - 1>};
constexpr RecordLayout ARTIFACT_RECORDS{2, ARTIFACT_RECORD_LENGTH, 35,
                                        FIELDS_FROM_ONE<ArtifactField::COUNT - 1>};
constexpr RecordLayout MONSTER_RECORDS{3, MONSTER_RECORD_LENGTH, 35, MONSTER_FIELDS_STORED};
static_assert(fills_record(ROOM_RECORDS) && fills_record(ARTIFACT_RECORDS) && fills_record(MONSTER_RECORDS));

// Reads record `number` of the layout's file into `buffer`, padded with zero bytes to the record's
// length, and from it element `index` of `table`: the name with blanks trimmed, then the stored fields.
// The record is read before the element is looked up, so that a failing read is reported first.
template <class Record>
Record& load_record(Game& g, const RecordLayout& layout, Ext number, std::string& buffer,
                    Table<Record>& table, Ext index) {
  buffer = file_read_record(g, layout.file, number);
  buffer.resize(static_cast<std::size_t>(layout.length), '\0');
  Record& record = table(index);
  record.name = trim_blanks(std::string_view(buffer).substr(0, layout.name_width));
  std::size_t offset = layout.name_width;
  for (int field : layout.fields) {
    record.fields[static_cast<std::size_t>(field)] = record_int16(buffer, offset);
    offset += 2;
  }
  return record;
}

}  // namespace

Int16 record_int16(std::string_view buffer, std::size_t offset) {
  auto low = static_cast<uint8_t>(buffer[offset]);
  auto high = static_cast<uint8_t>(buffer[offset + 1]);
  return static_cast<Int16>(static_cast<uint16_t>(low | (high << 8)));
}

void read_adventure_header(Game& g) {
  file_open(g, 1, "NAME.DAT", FileMode::INPUT);
  file_read(g, 1, g.room_count, g.adventure_artifact_count, g.effect_count, g.monster_count, g.message_text,
            g.direction_count);
  g.total_artifact_count = to_real(Ext(g.adventure_artifact_count) + 6);
  g.room_record_base = g.artifact_record_base = g.monster_record_base = g.effect_record_base = 0;
  file_open(g, 2, "HINTDIR.DAT", FileMode::INPUT);
  file_open(g, 3, "SETTINGS.DAT", FileMode::INPUT);
  g.command_word_count = data_read_number(g);
  file_read(g, 2, g.hint_count);
}

void load_hint_directory(Game& g) {
  for (Ext n = 1; n <= g.hint_count; ++n) {
    std::string question = file_read_line(g, 2);
    g.hints(n).question = question;
    HintEntry& hint = g.hints(n);
    file_read(g, 2, hint.fields[0], hint.fields[1]);
  }
}

void load_options(Game& g) {
  file_read(g, 3, g.real_setting_1, g.real_setting_2, g.real_setting_3, g.real_setting_4);
  for (int k = 1; k <= 10; ++k) file_read(g, 3, g.option_flag(k));
}

void load_rooms(Game& g) {
  for (Ext n = 1; n <= g.room_count; ++n)
    load_record(g, ROOM_RECORDS, n + g.room_record_base, g.room_file_buffer, g.rooms, n);
}

void load_artifacts(Game& g) {
  for (Ext n = 1; n <= g.adventure_artifact_count; ++n)
    load_record(g, ARTIFACT_RECORDS, n + g.artifact_record_base, g.artifact_file_buffer, g.artifacts, n);
}

void load_monsters(Game& g) {
  for (Ext n = 1; n <= g.monster_count; ++n) {
    MonsterRecord& monster =
        load_record(g, MONSTER_RECORDS, n + g.monster_record_base, g.monster_file_buffer, g.monsters, n);
    monster.fields[MonsterField::STARTING_COUNT] = monster.fields[MonsterField::COUNT];
  }
}

void open_description_files(Game& g) {
  file_open(g, ROOM_DESCRIPTIONS, "ROOMS.DSC", FileMode::RECORDS, DESCRIPTION_RECORD_LENGTH);
  file_open(g, ARTIFACT_DESCRIPTIONS, "ARTIFACT.DSC", FileMode::RECORDS, DESCRIPTION_RECORD_LENGTH);
  file_open(g, MONSTER_DESCRIPTIONS, "MONSTERS.DSC", FileMode::RECORDS, DESCRIPTION_RECORD_LENGTH);
  file_open(g, EFFECT_DESCRIPTIONS, "EFFECT.DSC", FileMode::RECORDS, DESCRIPTION_RECORD_LENGTH);
}

void load_adventure_database(Game& g) {
  load_hint_directory(g);
  load_options(g);
  file_close_all(g);
  file_open(g, ROOM_RECORDS.file, "ROOMS.DAT", FileMode::RECORDS, ROOM_RECORDS.length);
  file_open(g, ARTIFACT_RECORDS.file, "ARTIFACT.DAT", FileMode::RECORDS, ARTIFACT_RECORDS.length);
  file_open(g, MONSTER_RECORDS.file, "MONSTERS.DAT", FileMode::RECORDS, MONSTER_RECORDS.length);
  file_open(g, 4, "NEW-MEAT", FileMode::RECORDS, CHARACTER_RECORD_LENGTH);
  load_rooms(g);
  load_artifacts(g);
  load_monsters(g);
  load_character(g);
  equip_character(g);
  open_description_files(g);
}

}  // namespace questor
