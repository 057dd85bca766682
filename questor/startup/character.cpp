// Reading the character record and turning it into the player's monster, variables and artifacts.
#include "questor/startup/character.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "questor/platform/text_case.h"
#include "questor/startup/database.h"

namespace questor {

namespace {
constexpr int CHARACTER_BYTES_READ = 192;
constexpr int WEAPON_NAME_WIDTH = 20;

int32_t record_int32(std::string_view buffer, std::size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<uint8_t>(buffer[offset + static_cast<std::size_t>(i)]);
  return static_cast<int32_t>(v);
}
}  // namespace

void load_character(Game& g) {
  g.character_buffer = file_read_record(g, 4, 1);
  g.character_buffer.resize(CHARACTER_RECORD_LENGTH, '\0');
  g.character_buffer.resize(CHARACTER_BYTES_READ);
  std::string_view record = g.character_buffer;
  MonsterRecord& player = g.monsters(0);
  player.name = trim_blanks(record.substr(0, 40));
  player.fields[MonsterField::HARDINESS] = record_int16(record, 42);
  player.fields[MonsterField::AGILITY] = record_int16(record, 44);
  g.charisma = record_int16(record, 46);
  for (int s = 0; s < 4; ++s) g.spell_ability(5 + s) = record_int16(record, 48 + 2 * s);
  for (int w = 0; w < 5; ++w) g.weapon_ability(1 + w) = record_int16(record, 56 + 2 * w);
  g.armour_expertise = record_int16(record, 66);
  g.sex = record_int16(record, 68);
  g.gold = static_cast<Real>(record_int32(record, 70));
  g.bank_gold = static_cast<Real>(record_int32(record, 74));
  g.armour_code = record_int16(record, 78);

  Ext first_slot = Ext(g.adventure_artifact_count) + 1;
  g.total_artifact_count = to_real(Ext(g.adventure_artifact_count) + 4);
  for (int slot = 0; slot < 4; ++slot) {
    ArtifactRecord& weapon = g.artifacts(first_slot + slot);
    weapon.name = std::string(record.substr(80 + WEAPON_NAME_WIDTH * slot, WEAPON_NAME_WIDTH));
    for (int f = 0; f < 4; ++f)
      weapon.fields[ArtifactField::WEAPON_ODDS + f] = record_int16(record, 160 + 8 * f + 2 * slot);
  }
  file_close_all(g);
  Int16& hardiness = player.fields[MonsterField::HARDINESS];
  hardiness = std::clamp<Int16>(hardiness, 5, 500);
}

void equip_character(Game& g) {
  Ext na = g.adventure_artifact_count;
  Ext best = 0;
  for (Ext a = na + 1; a <= na + 4; ++a) {
    ArtifactRecord& slot = g.artifacts(a);
    slot.fields[ArtifactField::SEEN] = 1;
    slot.name = trim_blanks(slot.name);
    for (int f : {ArtifactField::WEAPON_CLASS, ArtifactField::WEAPON_DICE, ArtifactField::WEAPON_SIDES})
      slot.fields[f] = std::max<Int16>(slot.fields[f], 1);
    slot.weapon_class() = std::min<Int16>(slot.weapon_class(), WeaponClass::SWORD);
    if (lower_case(slot.name) != "none" && !slot.name.empty()) {
      Ext product = slot.dice_times_sides();
      int type = product > 24 ? ArtifactType::MAGIC_WEAPON : ArtifactType::WEAPON;
      slot.type() = static_cast<Int16>(type);
      slot.fields[ArtifactField::VALUE] = static_cast<Int16>(25 * type - 25);
      slot.fields[ArtifactField::WEIGHT] = 5;
      slot.location() = LOCATION_CARRIED;
      if (product > g.artifacts(best).dice_times_sides()) best = a;
    }
  }
  g.monsters(0).fields[MonsterField::WEAPON] = best > 0 ? to_field(best) : Int16(-1);

  g.armour_code = std::min<Int16>(g.armour_code, 15);
  Ext level = floor_int(Ext(g.armour_code) / 2);
  bool shield = Ext(g.armour_code) / 2 != level;
  if (level > 0) {
    g.total_artifact_count = plus_one(g.total_artifact_count);
    g.armour_artifact = to_field(g.total_artifact_count);
    ArtifactRecord& armour = g.artifacts(g.armour_artifact);
    armour.name = g.weapon_class_name(std::min<Ext>(level, 4)) + " armor";
    armour.wearable_protection() = to_field(2 * level);
    armour.fields[ArtifactField::VALUE] = to_field(100 * level + (level > 3 ? 1000 : 0));
    armour.type() = ArtifactType::WEARABLE;
    armour.fields[ArtifactField::WEIGHT] = 25;
    armour.location() = LOCATION_WORN;
  }
  if (shield) {
    g.total_artifact_count = plus_one(g.total_artifact_count);
    g.shield_artifact = to_field(g.total_artifact_count);
    ArtifactRecord& s = g.artifacts(g.shield_artifact);
    s.name = "shield";
    s.wearable_protection() = 1;
    s.fields[ArtifactField::VALUE] = 40;
    s.type() = ArtifactType::WEARABLE;
    s.fields[ArtifactField::WEIGHT] = 5;
    s.location() = LOCATION_WORN;
  }

  mark_duplicate_names(g);

  g.current_room = g.next_room = g.previous_room = 1;
  g.quote_mark = "\"";
  g.sex_name(0) = "Male";
  g.sex_name(1) = "Female";
  for (Ext a = na + 1; a <= g.total_artifact_count; ++a) {
    ArtifactRecord& carried = g.artifacts(a);
    g.weight_carried = to_real(Ext(g.weight_carried) + carried.fields[ArtifactField::WEIGHT]);
    carried.fields[ArtifactField::SEEN] = 1;
  }
  Ext protection = Ext(g.artifacts(g.armour_artifact).wearable_protection()) / 2 +
                   g.artifacts(g.shield_artifact).wearable_protection();
  g.monsters(0).fields[MonsterField::ARMOUR] = to_field(protection);
  g.monsters(0).fields[MonsterField::REACTION] = Reaction::FRIENDLY;
  for (int k = 1; k <= 4; ++k) g.spell_ability(k) = g.spell_ability(k + 4);
  if (g.direction_count == 6) {
    for (int k = 7; k <= 10; ++k) g.command_word(k).clear();
  }
}

namespace {
constexpr std::size_t MOST_MARKS = std::size_t{256} << 20;
}  // namespace

void mark_duplicate_names(Game& g) {
  // A name is a stem, folded to lower case, and the marks that end it; only names of one stem can
  // ever meet. The passes add a mark only to move a name off one that an earlier artifact holds,
  // and a name once held by an earlier artifact stays held by one (its holder moves off only for a
  // still earlier one). So when the passes end, each artifact has the fewest marks, at least its
  // own, that no earlier artifact of its stem has; one sweep in order gives that, in time that
  // grows with the length of the names.
  std::unordered_map<std::string, std::vector<bool>> marks_taken;  // by stem: mark counts in use
  std::size_t marks_made = 0;
  for (Ext a = 1; a <= g.total_artifact_count; ++a) {
    std::string& name = g.artifacts(a).name;
    std::size_t last = name.find_last_not_of('#');
    std::size_t stem_length = last == std::string::npos ? 0 : last + 1;
    std::size_t own = name.size() - stem_length;
    std::vector<bool>& taken = marks_taken[lower_case(std::string_view(name).substr(0, stem_length))];
    std::size_t marks = own;
    while (marks < taken.size() && taken[marks]) ++marks;
    if (marks >= taken.size()) taken.resize(marks + 1);
    taken[marks] = true;
    // n equal names need about n * n / 2 marks: a header that counts far more artifacts than its
    // file holds would take all memory, so past a bound that no real adventure comes near, memory
    // has run out as for a table too large.
    marks_made += marks - own;
    if (marks_made > MOST_MARKS) out_of_memory(g);
    name.append(marks - own, '#');
  }
}

}  // namespace questor
