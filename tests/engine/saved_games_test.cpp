// Saved games: the directory and the saved game on disk, a save and restore that brings back every
// stored value, the quick save forms, the menus and their wrong answers, and the way back to the
// game or to the death menu.
#include "questor/engine/saved_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "child_process.h"
#include "loaded_game.h"
#include "questor/engine/parser.h"
#include "questor/platform/text_case.h"

namespace questor::testing {
namespace {

// Two rooms, three artifacts, two monsters; the character's four weapon slots make seven artifacts.
Adventure save_adventure(std::optional<GameDirectory> directory = GameDirectory{}) {
  Adventure a;
  a.title = "Archive";
  // The exits join the two rooms both ways, 1 north to 2 and 2 south to 1.
  a.rooms = {Room{"Reading room", exits_of({.north = 2}), 1, "Desks in rows."},
             Room{"Stacks", exits_of({.south = 1}), 1, "Shelves to the ceiling."}};
  // The positional values are name, value, type, weight and room, and the layout test finds the
  // ledger's 5, 2 and 1 in the saved file in that order, after the seen flag. Change them here and
  // that test must change too.
  a.artifacts = {Artifact{"ledger", 5, READABLE, 2, 1, {}, "A ledger."},
                 Artifact{"ink pot", 1, ORDINARY, 1, -1, {}, "Ink."},
                 Artifact{"chest", 20, CONTAINER, 10, 2, {0, 1, 0, 5}, "A chest."}};
  a.monsters = {Monster{.name = "archivist", .room = 1}, Monster{.name = "rat", .room = 2}};
  // std::nullopt leaves the adventure without a GAMEDIR.DAT, which is how the missing directory
  // test gets its error. The default argument gives one with no saved game in use.
  a.game_directory = directory;
  return a;
}

// Count and names are not checked against each other, so tests can build directories whose count
// is out of range or smaller than the number of names.
GameDirectory directory_of(int count, std::array<std::string, 5> names) {
  return GameDirectory{count, names};
}

// The count comes as finished text such as " 1 ", because the file keeps the blank in the sign's
// place and the blank after the number. The result is always six lines: the count and five names,
// used or not.
std::string directory_bytes(const std::string& count, const std::array<std::string, 5>& names) {
  std::string bytes = count + "\r\n";
  for (const std::string& name : names) bytes += name + "\r\n";
  return bytes;
}

// Splits at CR LF and drops the separators. For "a\r\nb\r\n" start moves 0, 3, 6 and ends at the
// size, 6; a last line without CR LF would leave start short of the size and fail the check, and
// would not be returned. Empty input gives no lines and passes.
std::vector<std::string> file_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  return lines;
}

// Every value a saved game holds, as text, so that two states compare at once.
std::string stored_state(Game& g) {
  // At the stream's default of six digits 1234567 and 1234568 would both print as 1.23457e+06, and
  // a difference between two states could go unseen.
  std::ostringstream out;
  out.precision(9);
  // The blank after each value and the line end after each array keep neighbours apart, so that 1
  // and 23 cannot read the same as 12 and 3.
  auto fields = [&out](const auto& array) {
    for (auto v : array) out << v << ' ';
    out << '\n';
  };
  // Artifacts and rooms are listed from 1, since their entry 0 is not saved, while the monster
  // table is taken whole. The comma operator makes the name print before its fields within a
  // single loop statement.
  for (Ext n = 1; n <= g.total_artifact_count; ++n)
    out << g.artifacts(n).name << '|', fields(g.artifacts(n).fields);
  for (auto& m : g.monsters.items()) out << m.name << '|', fields(m.fields);
  for (std::size_t n = 1; n < g.rooms.items().size(); ++n)
    out << g.rooms.items()[n].name << '|', fields(g.rooms.items()[n].fields);
  fields(g.reserved_reals.items());
  fields(g.reserved_integers.items());
  // These tables are reached through accessors that count from 1, so the loops include their upper
  // bound.
  for (int k = 1; k <= 4; ++k) out << g.side_strength(k) << ' ';
  for (int k = 1; k <= 8; ++k) out << g.spell_ability(k) << ' ';
  for (int k = 1; k <= 5; ++k) out << g.weapon_ability(k) << ' ';
  out << '\n'
      << g.armour_code << ' ' << g.armour_expertise << ' ' << g.armour_factor << ' ' << g.armour_artifact
      << ' ' << g.bank_gold << ' ' << g.charisma << ' ' << g.exit_mode << ' ' << g.gold << ' '
      << g.light_source << ' ' << g.room_lit << ' ' << g.current_room << ' ' << g.previous_room << ' '
      << g.sex << ' ' << g.shield_artifact << ' ' << g.speed_turns << ' ' << g.weight_carried << '\n';
  return out.str();
}

// Gives every stored value its own number (whole numbers and halves, which the seven digits of
// a real keep exactly) and every name its own text, commas and quotes among them.
void fill_state(Game& g, int seed) {
  // Seed 1 counts from 1000 and seed 2 from 2000. One fill must use fewer than 1000 numbers, or
  // the two fills would begin to share values.
  int next = seed * 1000;
  // Spreads the counter over the whole signed 16-bit range. 7919 is odd, so it shares no factor
  // with 65536 and different counters within one fill cannot collide. Counter 1001 gives 7926919,
  // which leaves 62599 modulo 65536 and so 29831; counter 1002 wraps round to -27786. Negative
  // values are therefore tested as well.
  auto integer = [&next] { return static_cast<Int16>((next++ * 7919) % 65536 - 32768); };
  // Counter 1000 gives 200 and 1001 gives 200.5, so consecutive reals alternate between whole
  // numbers and halves.
  auto real = [&next] { return static_cast<Real>(next++) / 2 - 300; };
  auto name = [seed, &next] {
    return "item " + std::to_string(seed) + ", \"odd\" 'one' #" + std::to_string(next++);
  };
  for (Ext n = 1; n <= g.total_artifact_count; ++n) {
    g.artifacts(n).name = name();
    for (Int16& f : g.artifacts(n).fields) f = integer();
  }
  for (auto& m : g.monsters.items()) {
    m.name = name();
    for (Int16& f : m.fields) f = integer();
  }
  for (std::size_t n = 1; n < g.rooms.items().size(); ++n) {
    g.rooms.items()[n].name = name();
    for (Int16& f : g.rooms.items()[n].fields) f = integer();
  }
  for (Real& r : g.reserved_reals.items()) r = real();
  for (Int16& i : g.reserved_integers.items()) i = integer();
  for (int k = 1; k <= 4; ++k) g.side_strength(k) = real();
  for (int k = 1; k <= 8; ++k) g.spell_ability(k) = integer();
  for (int k = 1; k <= 5; ++k) g.weapon_ability(k) = integer();
  g.armour_code = integer(), g.armour_expertise = integer(), g.armour_factor = integer();
  g.armour_artifact = integer(), g.charisma = integer(), g.light_source = integer(), g.room_lit = integer();
  g.sex = integer(), g.shield_artifact = integer();
  // The values from here on are held as reals, even the rooms and the exit mode. Every other one
  // gets a half, so a save that rounded them to whole numbers would not compare equal.
  g.bank_gold = real(), g.exit_mode = real(), g.gold = real(), g.current_room = real();
  g.previous_room = real(), g.speed_turns = real(), g.weight_carried = real();
}

// Tests call start first, which loads the adventure, and then run commands with play. The files
// those commands leave are read back from the fixture's folder.
class SavedGamesTest : public LoadedGame {
 protected:
  // May be called again within one test, as the loops over several directories do. The line count
  // is set to 1, the state after a typed command line, because play bypasses the input routine
  // that would count it.
  void start(std::optional<GameDirectory> directory = GameDirectory{}) {
    ASSERT_TRUE(load(save_adventure(directory)));
    g().output_lines = 1;
  }
  // A command line as the parser hands it on; each answer is a line.
  Next play(const std::string& line, const std::vector<std::string>& answers = {}) {
    // The answers must be queued before the command runs, because parse_command does not return
    // until its menus have been answered.
    for (const std::string& answer : answers) keys.type(answer + "\n");
    // The parser gets the line both as typed and in lower case. The typed form has to survive,
    // since the tests expect a name such as Tower to keep its capital.
    g().input_line = line;
    g().message_text = lower_case(line);
    return parse_command(g());
  }
  std::string directory() { return folder.read("GAMEDIR.DAT"); }
};

// ---- the files ----

TEST_F(SavedGamesTest, SavedGameHoldsTheItemsInTheirOrderAndLayout) {
  start();
  Game& game = g();
  game.sex = 1;
  game.shield_artifact = 0;
  game.speed_turns = 2.5;
  game.weight_carried = 17;
  game.gold = 12345678;  // more digits than a real keeps
  game.side_strength(1) = 30;
  game.spell_ability(1) = 4;
  game.spell_ability(5) = 50;
  game.weapon_ability(1) = -7;
  EXPECT_EQ(play("save 1 Reading"), Next::next_turn);
  EXPECT_EQ(directory(), directory_bytes(" 1 ", {"Reading", "(none)", "(none)", "(none)", "(none)"}));

  std::vector<std::string> lines = file_lines(folder.read("GAME1.SAV"));
  // Seven artifacts are the adventure's three and the four weapon slots. The monster count is one
  // above the two declared, because that table is saved whole.
  const std::size_t artifacts = 7, monsters = 3, rooms = 2;
  // Each of these numbers has a line to itself: 63 + 48 + 24 + 51 + 51 = 237. Six more lines and
  // the 2 + 7 + 3 names make 255. The assertion on the size comes before any indexing, so that a
  // short file stops the test instead of being read past its end.
  const std::size_t numbers = 9 * artifacts + 16 * monsters + 12 * rooms + 51 + 51;
  ASSERT_EQ(lines.size(), numbers + 4 + 1 + 1 + rooms + artifacts + monsters);
  // The ledger's fields one per line: seen, value 5, type 7 (readable), weight 2, room 1.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{" 0 ", " 5 ", " 7 ", " 2 ", " 1 "}));
  // Items of a line start 14 columns apart; the last one keeps its trailing blank.
  auto zoned = [](std::vector<std::string> items) {
    // Each item but the last is padded to 14 characters, so " 30 " gets ten blanks. An item must
    // not be longer than 14, since the subtraction is unsigned and would wrap.
    std::string line;
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
      line += items[i] + std::string(14 - items[i].size(), ' ');
    return line + items.back();
  };
  // The line holds strength 1, spell abilities 1 and 5 and weapon ability 1, which is why exactly
  // these were set above. The minus of -7 takes the place of the leading blank.
  EXPECT_EQ(lines[numbers], zoned({" 30 ", " 4 ", " 50 ", "-7 "}));
  // Gold of 12345678 is rounded to seven digits and so goes to exponent form. Only its presence in
  // the line is checked, with the blanks around it so that part of a longer number cannot match.
  EXPECT_NE(lines[numbers + 4].find(" 1.234568E+07 "), std::string::npos) << lines[numbers + 4];
  EXPECT_EQ(lines[numbers + 5], zoned({" 1 ", " 0 ", " 2.5 ", " 17 "}));
  // Names follow in the order rooms, artifacts, monsters: two rooms put the ledger at offset 8,
  // and the last monster ends the file.
  EXPECT_EQ(lines[numbers + 6], "Reading room");
  EXPECT_EQ(lines[numbers + 8], "ledger");
  EXPECT_EQ(lines.back(), "rat");
}

// Saves one filled state, overwrites it with another and restores. Values outside the saved set
// are changed in between as well, to show which of them the restore replaces and which it leaves
// alone.
TEST_F(SavedGamesTest, RestoreBringsBackEverythingSaved) {
  start();
  Game& game = g();
  fill_state(game, 1);
  std::string saved = stored_state(game);
  ASSERT_EQ(play("save 1 Before, \"the\" bridge"), Next::next_turn);
  EXPECT_EQ(directory(),
            directory_bytes(" 1 ", {"Before, \"the\" bridge", "(none)", "(none)", "(none)", "(none)"}));

  fill_state(game, 2);
  // Without this check a fill that changed nothing would let the comparison after the restore pass
  // even if nothing had been read.
  ASSERT_NE(stored_state(game), saved);
  game.artifacts(0).fields[ArtifactField::VALUE] = 77;
  game.rooms(0).fields[RoomField::LIGHT] = 3;
  game.debug_view = 1;
  game.option_flag(2) = 1;
  game.last_command = "look";
  game.save_slot_name(1) = "changed";

  EXPECT_EQ(play("restore 1"), Next::enter_room);
  EXPECT_EQ(stored_state(game), saved);
  EXPECT_EQ(game.last_command, "") << "an empty line repeats nothing after a restore";
  // fill_state does not set next_room, so this equality has to come from the restore, which hands
  // the restored room on to be entered.
  EXPECT_EQ(game.next_room, game.current_room);
  EXPECT_EQ(game.save_slot_name(1), "Before, \"the\" bridge") << "read with the directory";
  // Not stored, and so kept: entry 0 of the tables, the debug view, the options, the counts.
  EXPECT_EQ(game.rooms(0).fields[RoomField::LIGHT], 3);
  EXPECT_EQ(game.debug_view, 1);
  EXPECT_EQ(game.option_flag(2), 1);
  EXPECT_EQ(game.total_artifact_count, 7);
  EXPECT_FALSE(game.files.slot(1).open);
  EXPECT_TRUE(message_boxes().empty());
}

TEST_F(SavedGamesTest, MissingDirectoryEndsTheProgramOnTheErrorScreen) {
  start(std::nullopt);
  // Queued before the command, since the error screen takes its key before ProgramEnd leaves
  // parse_command.
  keys.type("a");  // the key that ends the error screen
  EXPECT_THROW(play("save 1"), ProgramEnd);
  EXPECT_TRUE(screen_shows("UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 53)"));
  EXPECT_FALSE(folder.exists("GAME1.SAV"));
}

TEST_F(SavedGamesTest, ASaveThatTheDiskRefusesKeepsTheOldSaveAndListsTheNewName) {
  start(directory_of(2, {"Dragon lair", "Cave", "(none)", "(none)", "(none)"}));
  write_file(folder.path() / "GAME2.SAV", "the old save\r\n");
  keys.type("a");  // the key that ends the error screen
  // Room for the directory, not for the saved game.
  int code = in_child(
      [this] {
        // The child has its own copy of the game and the screen, so the screen is checked there
        // and only 0 or 1 comes back. The folder is on disk and shared, so the parent checks the
        // files. The limit of 200 lies between the directory's 49 bytes and the saved game, whose
        // 237 lines of numbers alone take over 1000.
        EXPECT_THROW(play("save 2 Tower"), ProgramEnd);
        return screen_shows("(CODE 75)") ? 0 : 1;
      },
      200);
  EXPECT_EQ(code, 0) << "the error screen shows code 75";
  EXPECT_EQ(folder.read("GAME2.SAV"), "the old save\r\n");
  // The directory is written before the saved game, so it already lists Tower while GAME2.SAV
  // still has its old content.
  EXPECT_EQ(directory(), directory_bytes(" 2 ", {"Dragon lair", "Tower", "(none)", "(none)", "(none)"}));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file left: " << entry.path();
}

TEST_F(SavedGamesTest, ASavedGameThePlayerMadeReadOnlyIsNotReplaced) {
  start(directory_of(2, {"Dragon lair", "Cave", "(none)", "(none)", "(none)"}));
  write_file(folder.path() / "GAME2.SAV", "the old save\r\n");
  // On POSIX systems a rename can replace a file that has no write permission, because only the
  // folder's permission counts. A save that goes through a temporary file therefore has to test
  // the old file itself, and this case holds it to that.
  std::filesystem::permissions(folder.path() / "GAME2.SAV", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read |
                                                                std::filesystem::perms::others_read);
  keys.type("a");  // the key that ends the error screen
  EXPECT_THROW(play("save 2 Tower"), ProgramEnd);
  EXPECT_TRUE(screen_shows("UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 70)"));
  EXPECT_FALSE(screen_shows("Game saved."));
  EXPECT_EQ(folder.read("GAME2.SAV"), "the old save\r\n");
  // The mask leaves the owner, group and other bits, so the test also fails if the save had made
  // the file writable and then given up.
  EXPECT_EQ(std::filesystem::status(folder.path() / "GAME2.SAV").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                std::filesystem::perms::others_read);
}

// ---- quick saves ----

const GameDirectory TWO_SAVED = directory_of(2, {"Dragon lair", "Cave", "(none)", "(none)", "(none)"});

struct QuickCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from the other labels.
  std::string label;
  std::string line;
  // Every text must be on the screen. An entry that starts with "(Using #" also tells the test
  // that the slot is moved; without one the note must be absent.
  std::vector<std::string> shown;
  std::string directory;
  std::string file;  // the saved game written
  GameDirectory before = TWO_SAVED;
};

class QuickSaveTest : public SavedGamesTest, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickSaveTest, ArgumentNamesTheSlotAndTheName) {
  const QuickCase& c = GetParam();
  start(c.before);
  EXPECT_EQ(play(c.line), Next::next_turn);
  for (const std::string& text : c.shown) EXPECT_TRUE(screen_shows(text)) << text;
  bool moved =
      std::ranges::any_of(c.shown, [](const std::string& text) { return text.starts_with("(Using #"); });
  EXPECT_EQ(screen_shows("(Using #"), moved) << "the note only where the slot is moved";
  EXPECT_TRUE(screen_shows("Game saved."));
  EXPECT_FALSE(screen_shows("Saved games:"));
  EXPECT_EQ(directory(), c.directory);
  EXPECT_TRUE(folder.exists(c.file));
  EXPECT_EQ(g().output_lines, 2) << "the page restarts, then the gap after the confirmation";
}

// Five blocks of ten characters, so the cut at forty drops exactly the last block, 0123456789.
const std::string FIFTY = "abcdefghij0123456789ABCDEFGHIJabcdefghij0123456789";

// A slot up to one past the count is taken as asked, and a higher one becomes count + 1: with two
// games saved, 4 turns into 3. The count grows only when a new slot is filled, so saving to 1
// leaves it at 2. Without a name a used slot keeps its own and a new one becomes "Quick Saved
// Game"; in "3x" the x is not taken as a name.
INSTANTIATE_TEST_SUITE_P(
    Forms, QuickSaveTest,
    ::testing::Values(
        QuickCase{.label = "unnamed_keeps_the_slot_name",
                  .line = "save 2",
                  .shown = {"[QUICK SAVE 2: Cave]"},
                  .directory = directory_bytes(" 2 ", {"Dragon lair", "Cave", "(none)", "(none)", "(none)"}),
                  .file = "GAME2.SAV"},
        QuickCase{.label = "named_renames",
                  .line = "save 2 Tower",
                  .shown = {"[QUICK SAVE 2: Tower]"},
                  .directory = directory_bytes(" 2 ", {"Dragon lair", "Tower", "(none)", "(none)", "(none)"}),
                  .file = "GAME2.SAV"},
        QuickCase{.label = "beyond_the_count_takes_the_next_free",
                  .line = "save 4 Castle",
                  .shown = {"(Using #3 instead)", "[QUICK SAVE 3: Castle]"},
                  .directory = directory_bytes(" 3 ", {"Dragon lair", "Cave", "Castle", "(none)", "(none)"}),
                  .file = "GAME3.SAV"},
        QuickCase{.label = "next_free_slot_is_taken_as_it_is",
                  .line = "save 3 Castle",
                  .shown = {"[QUICK SAVE 3: Castle]"},
                  .directory = directory_bytes(" 3 ", {"Dragon lair", "Cave", "Castle", "(none)", "(none)"}),
                  .file = "GAME3.SAV"},
        // With all five slots in use a save overwrites one of them and the count stays 5.
        QuickCase{.label = "full_directory_overwrites_the_last_slot",
                  .line = "save 5 Summit",
                  .shown = {"[QUICK SAVE 5: Summit]"},
                  .directory = directory_bytes(" 5 ", {"a", "b", "c", "d", "Summit"}),
                  .file = "GAME5.SAV",
                  .before = directory_of(5, {"a", "b", "c", "d", "e"})},
        QuickCase{.label = "two_characters_name_the_slot",
                  .line = "save 3x",
                  .shown = {"[QUICK SAVE 3: Quick Saved Game]"},
                  .directory = directory_bytes(" 3 ", {"Dragon lair", "Cave", "Quick Saved Game", "(none)",
                                                       "(none)"}),
                  .file = "GAME3.SAV"},
        QuickCase{
            .label = "a_name_is_cut_to_forty",
            .line = "save 1 " + FIFTY,
            .shown = {"[QUICK SAVE 1: "},
            .directory = directory_bytes(" 2 ", {FIFTY.substr(0, 40), "Cave", "(none)", "(none)", "(none)"}),
            .file = "GAME1.SAV"}),
    [](const auto& info) { return info.param.label; });

// A count outside 0 to 5 is treated as 0. The request for slot 3 then moves to slot 1, the count
// is written as 1, and the names b to e stay although their slots are not in use.
TEST_F(SavedGamesTest, CountOutOfRangeReadsAsNoSavedGame) {
  for (int count : {-1, 6, 7}) {
    start(directory_of(count, {"a", "b", "c", "d", "e"}));
    EXPECT_EQ(play("save 3 Fresh"), Next::next_turn);
    EXPECT_TRUE(screen_shows("(Using #1 instead)")) << count;
    EXPECT_EQ(directory(), directory_bytes(" 1 ", {"Fresh", "b", "c", "d", "e"}));
  }
}

// ---- the save menu ----

class SaveMenuTest : public SavedGamesTest {};

TEST_F(SaveMenuTest, ArgumentWithoutASlotShowsTheMenu) {
  // Only a number from 1 to 5 picks a slot directly. The list has no argument at all, text, values
  // on both sides of the range, a fraction, and 6, which is the menu's own way out.
  for (std::string line : {"save", "save 12", "save x", "save 0", "save .5", "save 6"}) {
    start(directory_of(1, {"Old", "(none)", "(none)", "(none)", "(none)"}));
    EXPECT_EQ(play(line, {"6"}), Next::next_turn) << line;
    EXPECT_TRUE(screen_shows("Saved games:")) << line;
    EXPECT_TRUE(screen_shows(" 1 - Old"));
    EXPECT_TRUE(screen_shows(" 5 - (none)"));
    EXPECT_TRUE(screen_shows(" 6 - (Don't save, return to game)"));
    EXPECT_TRUE(screen_shows("Enter 1-6 for saved position:6"));
    EXPECT_FALSE(folder.exists("GAME1.SAV")) << "nothing is written";
    EXPECT_EQ(directory(), directory_bytes(" 1 ", {"Old", "(none)", "(none)", "(none)", "(none)"}));
  }
}

// 0 and 7 lie just outside the menu's range and word is no number.
TEST_F(SaveMenuTest, WrongAnswersShowTheMenuAgain) {
  start(directory_of(1, {"Old", "(none)", "(none)", "(none)", "(none)"}));
  // Had any of the first three been taken, the keys would run out before the menu is left.
  EXPECT_EQ(play("save", {"0", "7", "word", "6"}), Next::next_turn);
  EXPECT_FALSE(folder.exists("GAME1.SAV"));
}

TEST_F(SaveMenuTest, NamedSlotAsksWhetherToRename) {
  struct Case {
    std::vector<std::string> answers;
    std::string name;
    bool asked_for_name;
  };
  // Slot 1 is in use, so the menu first asks whether to rename it; slot 2 is free and goes
  // straight to the name. An empty answer there is stored as an empty name and is not replaced by
  // "(none)".
  for (const Case& c : {Case{.answers = {"1", "n"}, .name = "Old", .asked_for_name = false},
                        Case{.answers = {"1", "y", "Ravine"}, .name = "Ravine", .asked_for_name = true},
                        Case{.answers = {"2", ""}, .name = "", .asked_for_name = true}}) {
    start(directory_of(1, {"Old", "(none)", "(none)", "(none)", "(none)"}));
    EXPECT_EQ(play("save", c.answers), Next::next_turn);
    EXPECT_EQ(screen_shows("Change name of save?"), c.answers[0] == "1");
    EXPECT_EQ(screen_shows("Enter new name:"), c.asked_for_name);
    EXPECT_TRUE(screen_shows("Game saved."));
    int slot = std::stoi(c.answers[0]);
    std::array<std::string, 5> names{"Old", "(none)", "(none)", "(none)", "(none)"};
    names[static_cast<std::size_t>(slot - 1)] = c.name;
    // Saving to slot 2 fills a new slot and raises the count from 1 to 2, while slot 1 is
    // overwritten and the count stays.
    EXPECT_EQ(directory(), directory_bytes(slot == 2 ? " 2 " : " 1 ", names));
    EXPECT_TRUE(folder.exists("GAME" + std::to_string(slot) + ".SAV"));
  }
}

// ---- the restore menu ----

class RestoreTest : public SavedGamesTest {
 protected:
  // Two saved games that differ in their gold.
  void save_two() {
    // The slots must be filled in ascending order, because a save to 2 in an empty directory would
    // be moved to 1. Gold ends at 0, so a later 111 or 222 can only come from a restored file.
    start();
    g().gold = 111;
    ASSERT_EQ(play("save 1 first"), Next::next_turn);
    g().gold = 222;
    ASSERT_EQ(play("save 2 second"), Next::next_turn);
    g().gold = 0;
  }
};

TEST_F(RestoreTest, SlotInUseRestoresWithoutTheMenu) {
  save_two();
  EXPECT_EQ(play("restore 2"), Next::enter_room);
  EXPECT_EQ(g().gold, 222);
  EXPECT_FALSE(screen_shows("Your choice? (1-6):"));
}

TEST_F(RestoreTest, EverySlotOfAFullDirectoryRestoresWithoutTheMenu) {
  start();
  for (int slot = 1; slot <= 5; ++slot) {
    g().gold = static_cast<Real>(100 * slot);
    ASSERT_EQ(play("save " + std::to_string(slot) + " game"), Next::next_turn);
  }
  ASSERT_EQ(directory(), directory_bytes(" 5 ", {"game", "game", "game", "game", "game"}));
  for (int slot = 5; slot >= 1; --slot) {
    // Clears what earlier passes printed, so the check for the menu below speaks for this restore
    // alone.
    console_clear(g());
    g().gold = 0;
    EXPECT_EQ(play("restore " + std::to_string(slot)), Next::enter_room) << slot;
    EXPECT_EQ(g().gold, 100 * slot) << slot;
    EXPECT_FALSE(screen_shows("Saved games:")) << slot;
  }
}

TEST_F(RestoreTest, SlotNotInUseShowsTheMenu) {
  save_two();
  // Only two slots are in use, so 3 opens the menu and the answer 1 picks the first game, with
  // gold 111.
  EXPECT_EQ(play("restore 3", {"1"}), Next::enter_room);
  EXPECT_TRUE(screen_shows(" 2 - second"));
  EXPECT_TRUE(screen_shows(" 6 - (Don't restore, return to game)"));
  EXPECT_EQ(g().gold, 111);
}

TEST_F(RestoreTest, EmptySlotCannotBeRestored) {
  start(directory_of(0, {"(none)", "(none)", "(none)", "(none)", "(none)"}));
  g().gold = 5;
  // Slot 1 is listed but not in use: the menu comes again until it is left with 6.
  EXPECT_EQ(play("restore 1", {"1", "0", "6"}), Next::next_turn);
  EXPECT_TRUE(screen_shows(" 1 - (none)"));
  EXPECT_EQ(g().gold, 5);
  EXPECT_EQ(g().exit_mode, 0);
}

TEST_F(RestoreTest, LeavingTheMenuWhileDeadGoesBackToTheDeathMenu) {
  start(directory_of(0, {"(none)", "(none)", "(none)", "(none)", "(none)"}));
  g().exit_mode = ExitMode::DEAD;
  // An empty phrase names no slot, so the restore goes to the menu, where 6 leaves it.
  g().object_phrase = "";
  keys.type("6\n");
  // An empty result means that the menu was left while the character is dead and there is no game
  // to return to. verb_restore turns it into the death menu, as the second half shows.
  EXPECT_EQ(restore_or_back(g()), std::nullopt);
  // verb_restore itself continues at the death menu, which is then left with 3.
  keys.type("6\n3\n");
  EXPECT_EQ(verb_restore(g()), Next::end_play);
  EXPECT_TRUE(screen_shows("You have perished. Now what?"));
}

TEST_F(RestoreTest, RestoredGameComesBackToLife) {
  start();
  ASSERT_EQ(play("save 1 alive"), Next::next_turn);
  g().exit_mode = ExitMode::DEAD;
  // The slot is set as the parsed object, because verb_restore is called directly and not through
  // parse_command.
  g().object_phrase = "1";
  EXPECT_EQ(verb_restore(g()), Next::enter_room);
  // The exit mode is one of the saved values, so the 0 from the living game replaces DEAD.
  EXPECT_EQ(g().exit_mode, 0);
}

}  // namespace
}  // namespace questor::testing
