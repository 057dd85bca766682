// Loading the header, hint directory, options and the record files into the game state.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "case_names.h"
#include "loaded_game.h"
#include "questor/startup/adventure_main.h"

namespace questor::testing {
namespace {

using DatabaseTest = LoadedGame;

// Checks that the game's tables hold what the adventure's files say, including files that are
// short, absent or at odds with the header's counts. Most tests pass an Adventure to load; those
// that need to change the files themselves call write_adventure, edit the folder and then call
// load_folder, in that order. A load that cannot go on returns false and leaves its text in
// message_boxes. The last test builds two games by hand to show that they share no state.
TEST_F(DatabaseTest, LoadsEveryFieldOfEveryRecordKind) {
  Adventure a;
  a.title = "Fields";
  a.effects = {"one", "two", "three"};
  a.rooms = {Room{"First", {101, 102, 103, 104, 105, 106, 107, 108, 109, 110}, 111, ""},
             Room{"Second", {-999, 0, 1, 2, 1003, 0, 0, 0, 0, -1}, -5, ""}};
  a.artifacts = {Artifact{"lamp", 10, LIGHT_SOURCE, 3, 2, {40, -6, 7, 32767}, ""},
                 Artifact{"door", -32768, DOOR, -999, 1, {2, 0, 1, 0}, ""}};
  a.monsters = {Monster{"troll", 21, 22, 3, 24, 2, -1, 27, -28, 29, 30, 150, 314, -15, ""}};
  a.real_settings = {1.5, -2, 0, 1e6};
  a.options = {1, 2, 3, 1, 5, 6, 7, 8, 9, -10};
  ASSERT_TRUE(load(a));
  Game& g = *game;

  EXPECT_EQ(g.room_count, 2);
  EXPECT_EQ(g.adventure_artifact_count, 2);
  EXPECT_EQ(g.effect_count, 3);
  EXPECT_EQ(g.monster_count, 1);
  EXPECT_EQ(g.direction_count, 10);
  EXPECT_EQ(g.command_word_count, 42);

  EXPECT_EQ(g.rooms(1).name, "First");
  EXPECT_EQ(g.rooms(1).fields,
            (std::array<Int16, 12>{0, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
  EXPECT_EQ(g.rooms(2).fields, (std::array<Int16, 12>{0, -999, 0, 1, 2, 1003, 0, 0, 0, 0, -1, -5}));
  EXPECT_EQ(g.rooms(0).name, "");

  EXPECT_EQ(g.artifacts(1).name, "lamp");
  EXPECT_EQ(g.artifacts(1).fields, (std::array<Int16, 9>{0, 10, 5, 3, 2, 40, -6, 7, 32767}));
  EXPECT_EQ(g.artifacts(2).fields, (std::array<Int16, 9>{0, -32768, 8, -999, 1, 2, 0, 1, 0}));

  EXPECT_EQ(g.monsters(1).name, "troll");
  EXPECT_EQ(g.monsters(1).fields,
            (std::array<Int16, 16>{0, 21, 22, 3, 24, 2, -1, 27, -28, 29, 30, 150, 3, 0, 314, -15}));

  EXPECT_EQ(g.real_setting_1, 1.5);
  EXPECT_EQ(g.real_setting_2, -2);
  EXPECT_EQ(g.real_setting_4, 1e6);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(g.option_flag(k), a.options[static_cast<std::size_t>(k - 1)]) << k;

  // The four description files stay open for the engine as numbers 2 to 5; the rest are closed.
  EXPECT_FALSE(g.files.slot(1).open);
  for (int n = 2; n <= 5; ++n) EXPECT_TRUE(g.files.slot(n).open) << n;
  EXPECT_EQ(g.files.slot(2).name, "ROOMS.DSC");
  EXPECT_EQ(g.files.slot(5).name, "EFFECT.DSC");
}

TEST_F(DatabaseTest, HeaderOnOneLineReadsAsOnePerLine) {
  Adventure a = small_adventure();
  // A comma ends an item just as a line end does, and the quotes around the title are not kept.
  a.name_dat_override = "2,1,0,1,\"The Mill\",6\r\n";
  ASSERT_TRUE(load(a));
  EXPECT_EQ(game->room_count, 2);
  EXPECT_EQ(game->adventure_artifact_count, 1);
  EXPECT_EQ(game->monster_count, 1);
  EXPECT_EQ(game->direction_count, 6);
  EXPECT_EQ(game->message_text, "The Mill");
}

TEST_F(DatabaseTest, UnquotedTitleWithCommaEndsAtTheComma) {
  Adventure a = small_adventure();
  // The comma turns the title line into two items, so the 10 is one item too late to be the
  // direction count.
  a.name_dat_override = "2\r\n1\r\n0\r\n1\r\nMills, and more\r\n10\r\n";
  ASSERT_TRUE(load(a));
  EXPECT_EQ(game->message_text, "Mills");
  EXPECT_EQ(game->direction_count, 0);  // read from " and more"
}

TEST_F(DatabaseTest, HintDirectoryGivesQuestionsAndAnswerRecords) {
  Adventure a = small_adventure();
  write_adventure(a, folder.path());
  // Written after write_adventure so that this text is what gets loaded. It holds the number of
  // hints, then for each a question line and a line with its first answer record and record count:
  // 4,2 means two records from record 4.
  write_file(folder.path() / "HINTDIR.DAT", "2\r\nHow do I get in?\r\n1,3\r\nWhere is the key?\r\n4,2\r\n");
  ASSERT_TRUE(load_folder());
  Game& g = *game;
  ASSERT_EQ(g.hint_count, 2);
  EXPECT_EQ(g.hints(1).question, "How do I get in?");
  EXPECT_EQ(g.hints(1).first_record(), 1);
  EXPECT_EQ(g.hints(1).record_count(), 3);
  EXPECT_EQ(g.hints(2).question, "Where is the key?");
  EXPECT_EQ(g.hints(2).first_record(), 4);
  EXPECT_EQ(g.hints(2).record_count(), 2);
}

TEST_F(DatabaseTest, NoHintsLeavesOnlyEntryZero) {
  ASSERT_TRUE(load(small_adventure()));
  EXPECT_EQ(game->hints.upper_bound(), 0);
}

TEST_F(DatabaseTest, NamesLoseBlanksAtBothEndsOnly) {
  Adventure a = small_adventure();
  a.rooms[0].name = "   Mill yard   ";
  // Underscores are not blanks, so they stay.
  a.artifacts[0].name = "__sack__";
  ASSERT_TRUE(load(a));
  EXPECT_EQ(game->rooms(1).name, "Mill yard");
  EXPECT_EQ(game->artifacts(1).name, "__sack__");
}

TEST_F(DatabaseTest, RoomsBeyondTheFileReadAsZeroBytes) {
  Adventure a = small_adventure();
  // The header now claims four rooms while the record file still holds two.
  a.counts.rooms = 4;
  ASSERT_TRUE(load(a));
  Game& g = *game;
  // Trimming takes off blanks only, so the full width of 79 NULs remains.
  EXPECT_EQ(g.rooms(3).name, std::string(79, '\0'));
  EXPECT_EQ(g.rooms(4).fields, (std::array<Int16, 12>{}));
  EXPECT_EQ(g.rooms(2).name, "Grinding floor");
}

TEST_F(DatabaseTest, CountsAreRoundedToEvenForTheTableBounds) {
  Adventure a = small_adventure();
  // A half goes to the even neighbour, so 2.5 becomes 2; rounding halves up would give 3.
  a.counts.rooms = 2.5;
  ASSERT_TRUE(load(a));
  EXPECT_EQ(game->rooms.upper_bound(), 2);
  // The loop counts with reals: rooms 1 and 2 are loaded.
  EXPECT_EQ(game->rooms(2).name, "Grinding floor");
}

TEST_F(DatabaseTest, MissingRecordFilesAreCreatedEmpty) {
  Adventure a = small_adventure();
  write_adventure(a, folder.path());
  // These have to go after write_adventure and before load_folder, or the load would find them in
  // place.
  for (const char* name : {"ROOMS.DAT", "MONSTERS.DAT", "EFFECT.DSC"})
    std::filesystem::remove(folder.path() / name);
  ASSERT_TRUE(load_folder());
  EXPECT_TRUE(folder.exists("ROOMS.DAT"));
  EXPECT_TRUE(folder.exists("EFFECT.DSC"));
  // Reading past the end does not make the file grow: the room below is all zero bytes, yet
  // nothing was written.
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "ROOMS.DAT"), 0u);
  EXPECT_EQ(game->rooms(1).name, std::string(79, '\0'));
  EXPECT_EQ(game->monsters(1).fields[MonsterField::HARDINESS], 0);
}

// A count of -1 is accepted and gives the table the upper bound -1, one below the 0 of an
// adventure without hints. The cases of OutOfMemoryTest start at -2.
TEST_F(DatabaseTest, CountOfMinusOneGivesAnEmptyTable) {
  Adventure a = small_adventure();
  a.counts.hints = -1;
  ASSERT_TRUE(load(a));
  EXPECT_EQ(game->hints.upper_bound(), -1);
}

// The parameter is the header's room count. Counts below -1 and counts far too large must end the
// same way.
class OutOfMemoryTest : public LoadedGame, public ::testing::WithParamInterface<double> {};

TEST_P(OutOfMemoryTest, EndsTheProgramWithTheMessageBox) {
  Adventure a = small_adventure();
  a.counts.rooms = GetParam();
  EXPECT_FALSE(load(a));
  EXPECT_EQ(message_boxes(), (std::vector<std::string>{"Error Out of memory"}));
}

// Equal names get ever longer marks, so n of them need about n * n / 2 characters: a header that
// counts far more artifacts than its record file holds asks for more names than memory holds.
TEST_F(DatabaseTest, MoreEqualNamesThanMemoryHoldsEndTheProgramWithTheMessageBox) {
  Adventure a = small_adventure();
  // Records beyond the file have equal names, so the marks alone come to about 40000 * 40000 / 2 =
  // 800 million characters.
  a.counts.artifacts = 40000;
  EXPECT_FALSE(load(a));
  EXPECT_EQ(message_boxes(), (std::vector<std::string>{"Error Out of memory"}));
}

INSTANTIATE_TEST_SUITE_P(Counts, OutOfMemoryTest, ::testing::Values(-2.0, -1000.0, 1e9, 3e38),
                         [](const auto& info) { return name_of_number(info.param); });

TEST(TwoGamesTest, EachReadsItsOwnFolderWhileTheProcessStaysWhereItIs) {
  // Taken before loading, to show at the end that neither load changed the process's working
  // folder.
  std::filesystem::path here = std::filesystem::current_path();
  TempFolder first, second;
  Adventure a = small_adventure(), b = small_adventure();
  b.rooms[0].name = "Orchard";
  write_adventure(a, first.path());
  write_adventure(b, second.path());
  std::istringstream no_keys;
  std::ostringstream out;
  HeadlessHost host_a(no_keys, out, out), host_b(no_keys, out, out);
  // Both games exist before either is loaded, so anything they shared would be overwritten by the
  // second load and show in the checks on game_a.
  Game game_a(host_a, first.path()), game_b(host_b, second.path());
  load_game(game_a);
  load_game(game_b);
  EXPECT_EQ(game_a.rooms(1).name, "Mill yard");
  EXPECT_EQ(game_b.rooms(1).name, "Orchard");
  // File 2 is ROOMS.DSC, still open from loading. Reading it after game_b has loaded shows that
  // game_b's own file 2 did not replace it; only the 13 characters of the text are compared.
  EXPECT_EQ(file_read_record(game_a, 2, 1).substr(0, 13), "A muddy yard.") << "its own description file";
  EXPECT_EQ(std::filesystem::current_path(), here);
}

}  // namespace
}  // namespace questor::testing
