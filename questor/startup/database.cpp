// The adventure header, hint directory, options and record files.
#include "questor/startup/database.h"

#include "questor/platform/text_case.h"
#include "questor/startup/character.h"
#include "questor/state/word_list.h"

namespace questor {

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
  for (Ext n = 1; n <= g.room_count; ++n) {
    g.room_file_buffer = file_read_record(g, 1, n + g.room_record_base);
    g.room_file_buffer.resize(ROOM_RECORD_LENGTH, '\0');
    RoomRecord& room = g.rooms(n);
    room.name = trim_blanks(std::string_view(g.room_file_buffer).substr(0, 79));
    for (int f = RoomField::EXIT_NORTH; f <= RoomField::LIGHT; ++f)
      room.fields[f] = record_int16(g.room_file_buffer, 79 + 2 * (f - 1));
  }
}

void load_artifacts(Game& g) {
  for (Ext n = 1; n <= g.adventure_artifact_count; ++n) {
    g.artifact_file_buffer = file_read_record(g, 2, n + g.artifact_record_base);
    g.artifact_file_buffer.resize(ARTIFACT_RECORD_LENGTH, '\0');
    ArtifactRecord& artifact = g.artifacts(n);
    artifact.name = trim_blanks(std::string_view(g.artifact_file_buffer).substr(0, 35));
    for (int f = ArtifactField::VALUE; f < ArtifactField::COUNT; ++f)
      artifact.fields[f] = record_int16(g.artifact_file_buffer, 35 + 2 * (f - 1));
  }
}

void load_monsters(Game& g) {
  for (Ext n = 1; n <= g.monster_count; ++n) {
    g.monster_file_buffer = file_read_record(g, 3, n + g.monster_record_base);
    g.monster_file_buffer.resize(MONSTER_RECORD_LENGTH, '\0');
    MonsterRecord& monster = g.monsters(n);
    monster.name = trim_blanks(std::string_view(g.monster_file_buffer).substr(0, 35));
    for (int f = MonsterField::HARDINESS; f <= MonsterField::REACTION; ++f)
      monster.fields[f] = record_int16(g.monster_file_buffer, 35 + 2 * (f - 1));
    monster.fields[MonsterField::SPARE_14] = record_int16(g.monster_file_buffer, 57);
    monster.fields[MonsterField::SPARE_15] = record_int16(g.monster_file_buffer, 59);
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
  file_open(g, 1, "ROOMS.DAT", FileMode::RECORDS, ROOM_RECORD_LENGTH);
  file_open(g, 2, "ARTIFACT.DAT", FileMode::RECORDS, ARTIFACT_RECORD_LENGTH);
  file_open(g, 3, "MONSTERS.DAT", FileMode::RECORDS, MONSTER_RECORD_LENGTH);
  file_open(g, 4, "NEW-MEAT", FileMode::RECORDS, CHARACTER_RECORD_LENGTH);
  load_rooms(g);
  load_artifacts(g);
  load_monsters(g);
  load_character(g);
  equip_character(g);
  open_description_files(g);
}

}  // namespace questor
