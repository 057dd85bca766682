// Tests of the adventure writer: the byte layout of each record and the files of a written folder.
#include "questor/authoring/adventure_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace questor::authoring {
namespace {

namespace fs = std::filesystem;

// Each byte becomes unsigned before it is widened; otherwise a low byte of 0x80 or more would
// sign-extend and overwrite the high half. Bytes 19 FC give 0xFC19, or 64537, which as int16_t is
// -999. A record that is too short makes at() throw.
int16_t field16(const std::string& bytes, std::size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes.at(offset)) |
                              static_cast<uint8_t>(bytes.at(offset + 1)) << 8);
}

// Runs from the last byte to the first, since the highest is stored last. For 70000, stored as 70
// 11 01 00, value goes 0, 1, 0x111, 0x11170. Shifting in an unsigned type keeps negative numbers
// well defined until the final cast.
int32_t field32(const std::string& bytes, std::size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(offset + i));
  return static_cast<int32_t>(value);
}

// Binary mode keeps every CR LF pair as stored on all platforms. A file that can't be opened
// yields an empty string, just like an empty file, so tests of presence ask fs::exists instead.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(RecordLayout, RoomNameIsBlankPaddedAndFieldsAreLittleEndianInOrder) {
  const std::string bytes =
      room_record({.name = "Hall", .exits = {-999, 2, 1003, 4, 5, 6, 7, 8, 9, 300}, .light = 7});

  // A wrong length ends the test here, before the reads at fixed offsets below could run past the
  // end and throw.
  ASSERT_EQ(bytes.size(), ROOM_RECORD_LENGTH);
  EXPECT_EQ(bytes.substr(0, 79), "Hall" + std::string(75, ' '));
  const std::array<int16_t, 10> exits = {-999, 2, 1003, 4, 5, 6, 7, 8, 9, 300};
  for (std::size_t d = 0; d < exits.size(); ++d) EXPECT_EQ(field16(bytes, 79 + 2 * d), exits[d]) << d;
  EXPECT_EQ(field16(bytes, 99), 7);
  // Raw bytes check the order without field16, which would hide a mistake it shared with the
  // writer. The last exit, 300 or 0x012C, starts at 79 + 2 * 9 = 97.
  EXPECT_EQ(bytes.substr(79, 2), "\x19\xFC");  // -999, low byte first
  EXPECT_EQ(bytes.substr(97, 2), std::string("\x2C\x01"));
}

// The eight values all differ, so two swapped fields would show. Field f starts at 35 + 2 * (f -
// 1), which puts field 8, the largest int16_t, at 49; the failure message counts from 1 in the
// same way.
TEST(RecordLayout, ArtifactFieldsOneToEightFollowTheName) {
  const std::string bytes = artifact_record({.name = "oak door",
                                             .value = 1234,
                                             .type = DOOR,
                                             .weight = -999,
                                             .location = 2005,
                                             .extra = {3, 12, 1, 32767}});

  ASSERT_EQ(bytes.size(), ARTIFACT_RECORD_LENGTH);
  EXPECT_EQ(bytes.substr(0, 35), "oak door" + std::string(27, ' '));
  const std::array<int16_t, 8> fields = {1234, DOOR, -999, 2005, 3, 12, 1, 32767};
  for (std::size_t f = 0; f < fields.size(); ++f) EXPECT_EQ(field16(bytes, 35 + 2 * f), fields[f]) << f + 1;
}

// Eleven two-byte fields from 35 end at 57, where the first spare begins. The negative values show
// that the sign survives.
TEST(RecordLayout, MonsterStoresFieldsOneToElevenThenTheSpares) {
  const std::string bytes = monster_record({.name = "troll",
                                            .hardiness = 1,
                                            .agility = 2,
                                            .count = 3,
                                            .courage = 4,
                                            .room = 5,
                                            .weapon_use = -2,
                                            .armour = 7,
                                            .weapon = -13,
                                            .natural_dice = 9,
                                            .natural_sides = 10,
                                            .reaction = 150,
                                            .spare_14 = 1400,
                                            .spare_15 = -1500});

  ASSERT_EQ(bytes.size(), MONSTER_RECORD_LENGTH);
  EXPECT_EQ(bytes.substr(0, 35), "troll" + std::string(30, ' '));
  const std::array<int16_t, 11> fields = {1, 2, 3, 4, 5, -2, 7, -13, 9, 10, 150};
  for (std::size_t f = 0; f < fields.size(); ++f) EXPECT_EQ(field16(bytes, 35 + 2 * f), fields[f]) << f + 1;
  EXPECT_EQ(field16(bytes, 57), 1400);
  EXPECT_EQ(field16(bytes, 59), -1500);
}

TEST(RecordLayout, CharacterFieldsStandAtTheirOffsets) {
  const Character hero = {
      .name = "Ada",
      .hardiness = 21,
      .agility = 22,
      .charisma = 23,
      .spell_ability = {31, 32, 33, 34},
      .weapon_ability = {41, 42, 43, 44, 45},
      .armour_expertise = 51,
      .sex = 1,
      .gold = 70000,
      .bank_gold = -2,
      .armour_code = 7,
      .weapons = {
          {{"sword", 61, 5, 71, 81}, {"axe", 62, 1, 72, 82}, {"", 63, 2, 73, 83}, {"none", 64, 3, 74, 84}}}};
  const std::string bytes = character_record(hero);

  ASSERT_EQ(bytes.size(), CHARACTER_RECORD_LENGTH);
  EXPECT_EQ(bytes.substr(0, 40), "Ada" + std::string(37, ' '));
  EXPECT_EQ(bytes.substr(40, 2), std::string(2, '\0'));
  // Weapons are stored by column, not one after another: four names from 80, then the odds from
  // 160, classes from 168, dice from 176 and sides from 184. The axe, second of the four, thus has
  // its numbers at 162, 170, 178 and 186. The two gold amounts take four bytes each and are
  // checked apart.
  const std::vector<std::pair<std::size_t, int16_t>> fields = {
      {42, 21},  {44, 22},  {46, 23},  {48, 31},  {50, 32},  {52, 33},  {54, 34}, {56, 41},
      {58, 42},  {60, 43},  {62, 44},  {64, 45},  {66, 51},  {68, 1},   {78, 7},  {160, 61},
      {162, 62}, {164, 63}, {166, 64}, {168, 5},  {170, 1},  {172, 2},  {174, 3}, {176, 71},
      {178, 72}, {180, 73}, {182, 74}, {184, 81}, {186, 82}, {188, 83}, {190, 84}};
  for (const auto& [offset, value] : fields) EXPECT_EQ(field16(bytes, offset), value) << "offset " << offset;
  EXPECT_EQ(field32(bytes, 70), 70000);  // beyond 16 bits: both halves must be there
  EXPECT_EQ(field32(bytes, 74), -2);
  EXPECT_EQ(bytes.substr(80, 20), "sword" + std::string(15, ' '));
  EXPECT_EQ(bytes.substr(100, 20), "axe" + std::string(17, ' '));
  EXPECT_EQ(bytes.substr(120, 20), std::string(20, ' '));
  EXPECT_EQ(bytes.substr(140, 20), "none" + std::string(16, ' '));
  // substr runs to the end of the record, so this also fixes its length at 200 bytes.
  EXPECT_EQ(bytes.substr(192), std::string(8, '\0'));
}

// Checks both sides of each limit: a text of exactly the width is kept whole, and one byte more is
// refused rather than cut.
TEST(RecordLayout, TextsFillTheirWidthExactlyAndNoFurther) {
  struct Case {
    const char* what;
    std::size_t width;
    std::function<std::string(const std::string&)> write;
  };
  const std::vector<Case> cases = {
      {"room name", 79, [](const std::string& t) { return room_record({.name = t}); }},
      {"artifact name", 35, [](const std::string& t) { return artifact_record({.name = t}); }},
      {"monster name", 35, [](const std::string& t) { return monster_record({.name = t}); }},
      {"character name", 40, [](const std::string& t) { return character_record({.name = t}); }},
      {"weapon name", 20,
       [](const std::string& t) { return character_record({.weapons = {{{.name = t}}}}); }},
      {"description", 255, [](const std::string& t) { return description_record(t); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string full(c.width, 'x');
    // Searching for the text, not reading at an offset, lets one check serve all the cases,
    // including the weapon name deep inside its record.
    EXPECT_NE(c.write(full).find(full), std::string::npos);
    EXPECT_THROW(c.write(full + "x"), std::invalid_argument);
  }
}

// Braces and continuation markers are ordinary bytes here and count towards the 255: this text
// takes 21, leaving 234 blanks.
TEST(DescriptionText, RecordKeepsTheTextAsWrittenAndPadsWithBlanks) {
  const std::string text = "A dusty hall.{12}*003";
  EXPECT_EQ(description_record(text), text + std::string(255 - text.size(), ' '));
  EXPECT_EQ(description_record(""), std::string(255, ' '));
}

// The third argument chooses two stars over one. Numbers are zero-filled to three digits, so 0 and
// 999 are the limits and both neighbours beyond them throw.
TEST(DescriptionText, ContinuedAppendsAThreeDigitMarker) {
  EXPECT_EQ(continued("A hall.", 7), "A hall.*007");
  EXPECT_EQ(continued("A hall.", 123, true), "A hall.**123");
  EXPECT_EQ(continued("A dusty hall.{12}", 3), "A dusty hall.{12}*003");
  EXPECT_EQ(continued("", 0), "*000");
  EXPECT_THROW(continued("A hall.", 1000), std::invalid_argument);
  EXPECT_THROW(continued("A hall.", -1), std::invalid_argument);
}

// A count has a blank after it, and a blank before it unless a minus sign takes that place. Unused
// slots still get a line, so there are five names whatever the count.
TEST(DescriptionText, GameDirectoryIsWrittenAsTheGameWritesIt) {
  EXPECT_EQ(game_directory_text({}), "-1 \r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n");
  EXPECT_EQ(game_directory_text({.count = 2, .names = {"first", "second", "(none)", "(none)", "(none)"}}),
            " 2 \r\nfirst\r\nsecond\r\n(none)\r\n(none)\r\n(none)\r\n");
}

// Gives each test its own folder path, clears it before and after, and supplies a small adventure
// to write there.
class WrittenFolder : public ::testing::Test {
 protected:
  // The process id and test name keep parallel runs apart. The folder is cleared but not created:
  // making it is the writer's job, and one test relies on its absence.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("questor_writer_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string file(const std::string& name) const { return read_file(folder_ / name); }

  // Two rooms, three artifacts and three effects, no monsters: every count differs.
  static Adventure small_adventure() {
    // Each call builds a new value, so a test can alter its copy. Character, game directory and
    // settings stay unset to bring out the defaults.
    return {.title = "Test, Title",
            .direction_count = 6,
            .rooms = {{.name = "Cave", .exits = exits_of({.north = 2}), .description = "A cave."},
                      {.name = "Hall",
                       .exits = exits_of({.south = 1, .sw = WAY_OUT}),
                       .light = 0,
                       .description = continued("A hall.", 1)}},
            .artifacts = {{.name = "lamp", .type = LIGHT_SOURCE, .location = 1, .description = "A lamp."},
                          {.name = "rock", .location = 2, .description = "A rock."},
                          {.name = "coin", .value = 3, .location = 2, .description = "A coin."}},
            .effects = {"One.", "Two.", "Three."}};
  }

  fs::path folder_;
};

// The quotes keep the comma in the title from reading as a separator between fields.
TEST_F(WrittenFolder, NameDatHoldsTheCountsTheQuotedTitleAndTheDirections) {
  write_adventure(small_adventure(), folder_);
  EXPECT_EQ(file("NAME.DAT"), "2\r\n3\r\n3\r\n0\r\n\"Test, Title\"\r\n6\r\n");
}

// The overrides go out as given, even a fraction or a negative number, while the record files
// still follow the real lists. The hint count lands in HINTDIR.DAT, not in NAME.DAT.
TEST_F(WrittenFolder, CountOverridesChangeOnlyTheHeader) {
  Adventure adventure = small_adventure();
  adventure.counts = {.rooms = 2.5, .artifacts = -2, .effects = 9, .monsters = 4, .hints = 3};
  write_adventure(adventure, folder_);

  EXPECT_EQ(file("NAME.DAT"), "2.5\r\n-2\r\n9\r\n4\r\n\"Test, Title\"\r\n6\r\n");
  EXPECT_EQ(file("HINTDIR.DAT"), "3\r\n");
  EXPECT_EQ(file("ROOMS.DAT").size(), 2 * ROOM_RECORD_LENGTH);
  EXPECT_EQ(file("ARTIFACT.DAT").size(), 3 * ARTIFACT_RECORD_LENGTH);
  EXPECT_EQ(file("EFFECT.DSC").size(), 3 * DESCRIPTION_RECORD_LENGTH);
}

// The override replaces the whole file: no quotes and no line end are added.
TEST_F(WrittenFolder, NameDatOverrideIsWrittenAsGiven) {
  Adventure adventure = small_adventure();
  adventure.name_dat_override = "2,3,3,0,Title,10";
  write_adventure(adventure, folder_);
  EXPECT_EQ(file("NAME.DAT"), "2,3,3,0,Title,10");
}

// Record N starts at (N - 1) times the record length, so the coin, artifact 3, is at twice that
// length. Expected bytes come from the record functions, whose layout the RecordLayout tests
// cover; this test is about order.
TEST_F(WrittenFolder, RecordNOfEachFileIsEntityN) {
  write_adventure(small_adventure(), folder_);
  const Adventure adventure = small_adventure();

  EXPECT_EQ(file("ROOMS.DAT"), room_record(adventure.rooms[0]) + room_record(adventure.rooms[1]));
  const std::string artifacts = file("ARTIFACT.DAT");
  ASSERT_EQ(artifacts.size(), 3 * ARTIFACT_RECORD_LENGTH);
  EXPECT_EQ(artifacts.substr(2 * ARTIFACT_RECORD_LENGTH), artifact_record(adventure.artifacts[2]));
  EXPECT_EQ(file("MONSTERS.DAT"), "");
  EXPECT_EQ(file("MONSTERS.DSC"), "");

  const std::string rooms = file("ROOMS.DSC");
  ASSERT_EQ(rooms.size(), 2 * DESCRIPTION_RECORD_LENGTH);
  EXPECT_EQ(rooms.substr(DESCRIPTION_RECORD_LENGTH), description_record("A hall.*001"));
  EXPECT_EQ(file("ARTIFACT.DSC").substr(DESCRIPTION_RECORD_LENGTH, 7), "A rock.");
  EXPECT_EQ(file("EFFECT.DSC").substr(2 * DESCRIPTION_RECORD_LENGTH), description_record("Three."));
}

// Each pair is first answer and number of answers. The first answers run 1, 1 + 1 = 2, 2 + 2 = 4;
// the hint without answers uses up no number, so the last one starts at 4 as well.
TEST_F(WrittenFolder, HintAnswersAreNumberedInHintOrder) {
  Adventure adventure = small_adventure();
  adventure.hints = {{.question = "Where is the key?", .answers = {"Under the mat."}},
                     {.question = "How do I open the box, then?", .answers = {"Gently.", "With the key."}},
                     {.question = "Anything else?", .answers = {}},
                     {.question = "Last one?", .answers = {"Yes."}}};
  write_adventure(adventure, folder_);

  EXPECT_EQ(file("HINTDIR.DAT"),
            "4\r\nWhere is the key?\r\n1,1\r\nHow do I open the box, then?\r\n2,2\r\n"
            "Anything else?\r\n4,0\r\nLast one?\r\n4,1\r\n");
  EXPECT_EQ(file("HINTS.DSC"), description_record("Under the mat.") + description_record("Gently.") +
                                   description_record("With the key.") + description_record("Yes."));
}

TEST_F(WrittenFolder, SettingsHoldFourRealsThenTenOptions) {
  Adventure adventure = small_adventure();
  adventure.real_settings = {1.5, 0, -2, 100000};
  adventure.options[3] = 1;
  adventure.options[9] = -7;
  write_adventure(adventure, folder_);
  EXPECT_EQ(file("SETTINGS.DAT"),
            "1.5\r\n0\r\n-2\r\n100000\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-7\r\n");
}

TEST_F(WrittenFolder, CharacterAndGameDirectoryAreWrittenByDefault) {
  write_adventure(small_adventure(), folder_);
  EXPECT_EQ(file("NEW-MEAT"), character_record(default_character()));
  EXPECT_EQ(file("GAMEDIR.DAT"), "-1 \r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n");
}

// The second write must delete what the first one left; merely skipping the two files would keep
// the old ones in the folder.
TEST_F(WrittenFolder, FilesLeftOutAreRemovedFromAnEarlierWrite) {
  write_adventure(small_adventure(), folder_);
  Adventure adventure = small_adventure();
  adventure.character.reset();
  adventure.game_directory.reset();
  write_adventure(adventure, folder_);

  EXPECT_FALSE(fs::exists(folder_ / "NEW-MEAT"));
  EXPECT_FALSE(fs::exists(folder_ / "GAMEDIR.DAT"));
  EXPECT_TRUE(fs::exists(folder_ / "NAME.DAT"));
}

// Shorter lists must shrink the files, as old records left at the end would still count as
// entities. The remaining room keeps its exit to room 2, which the writer has to accept.
TEST_F(WrittenFolder, RewritingReplacesLongerFiles) {
  write_adventure(small_adventure(), folder_);
  Adventure adventure = small_adventure();
  adventure.rooms.resize(1);
  adventure.effects.clear();
  write_adventure(adventure, folder_);

  EXPECT_EQ(file("ROOMS.DAT").size(), ROOM_RECORD_LENGTH);
  EXPECT_EQ(file("ROOMS.DSC").size(), DESCRIPTION_RECORD_LENGTH);
  EXPECT_EQ(file("EFFECT.DSC"), "");
}

// The fault sits in the last artifact, after valid rooms and artifacts, so the missing folder
// shows that the texts are checked before anything is created on disk.
TEST_F(WrittenFolder, ATextTooLongForItsRecordWritesNothing) {
  Adventure adventure = small_adventure();
  adventure.artifacts[2].description = std::string(256, 'x');
  EXPECT_THROW(write_adventure(adventure, folder_), std::invalid_argument);
  EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
}  // namespace questor::authoring
