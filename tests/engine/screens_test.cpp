// Whole screens, row by row with their colours: the help screen and a first room display.
#include <gtest/gtest.h>

#include "adventure_writer.h"
#include "test_host.h"

namespace questor::testing {
namespace {

struct Row {
  std::string text;
  int colour;  // of every character that is not a blank; -1 for an empty row, 0 not checked
};

// The rows from first_row on; every other row of the screen is empty.
void expect_screen(const TextScreen& screen, const std::vector<Row>& rows, int first_row = 1) {
  for (int r = 1; r <= TextScreen::ROWS; ++r) {
    int i = r - first_row;
    Row want = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : Row{"", -1};
    EXPECT_EQ(screen.row_text(r), want.text) << "row " << r;
    for (std::size_t c = 0; c < want.text.size(); ++c)
      if (want.text[c] != ' ' && want.colour != 0) {
        EXPECT_EQ(screen.cell(r, static_cast<int>(c) + 1).colour, want.colour)
            << "row " << r << " column " << c + 1;
      }
  }
}

const TextScreen* screen_starting(const GameRun& run, const std::string& first_row) {
  for (const TextScreen& s : run.screens)
    if (s.row_text(1) == first_row) return &s;
  return nullptr;
}

Adventure one_room() {
  Adventure a;
  a.title = "One room";
  a.rooms = {Room{"Smithy", {}, 1, "Soot blackens every wall of the smithy."}};
  a.artifacts = {Artifact{"tongs", 2, ORDINARY, 2, 1, {}, "Long iron tongs."}};
  a.monsters = {
      Monster{.name = "smith", .room = 1, .reaction = FRIENDLY, .description = "A smith at her anvil."}};
  return a;
}

TEST(Screens, HelpScreen) {
  TempFolder folder;
  write_adventure(one_room(), folder.path());
  GameRun run = run_game(folder.path(), " help me\nx");
  const TextScreen* help = screen_starting(run, "Movement Commands:");
  ASSERT_NE(help, nullptr);
  auto zones = [](std::vector<std::string> words) {
    std::string row;
    for (std::size_t i = 0; i < words.size(); ++i) {
      row += words[i];
      if (i + 1 < words.size()) row.resize((i + 1) * 14, ' ');
    }
    return row;
  };
  expect_screen(*help, {{"Movement Commands:", 15},
                        {zones({"NORTH", "SOUTH", "EAST", "WEST", "UP", "DOWN"}), 12},
                        {zones({"NE", "NW", "SE", "SW", "FLEE"}), 12},
                        {"", -1},
                        {"Artifact Manipulation:", 15},
                        {zones({"CLOSE", "DRINK", "DROP", "EAT", "EXAMINE", "GET"}), 12},
                        {zones({"LIGHT", "OPEN", "PUT", "READ", "READY", "REMOVE"}), 12},
                        {zones({"USE", "WEAR"}), 12},
                        {"", -1},
                        {"Interactive:", 15},
                        {zones({"ATTACK", "BLAST", "FREE", "GIVE", "HEAL", "REQUEST"}), 12},
                        {"SMILE", 12},
                        {"", -1},
                        {"Miscellaneous:", 15},
                        {zones({"INVENTORY", "LOOK", "SAY", "SPEED", "POWER", "STATUS"}), 12},
                        {zones({"HINTS", "SAVE", "RESTORE", "QUIT", "QUIT HALL"}), 12},
                        {"", -1},
                        {"New commands: (None)", 0},
                        {"", -1},
                        {"", -1},
                        {"[MORE]", 3}});
  EXPECT_EQ(help->cell(18, 1).colour, 2);
  EXPECT_EQ(help->cell(18, 15).colour, 7);
}

TEST(Screens, HelpScreenWithSixDirections) {
  TempFolder folder;
  Adventure a = one_room();
  a.direction_count = 6;
  write_adventure(a, folder.path());
  GameRun run = run_game(folder.path(), " help\nx");
  const TextScreen* help = screen_starting(run, "Movement Commands:");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->row_text(3), "FLEE");
}

TEST(Screens, FirstRoomDisplay) {
  TempFolder folder;
  write_adventure(one_room(), folder.path());
  GameRun run = run_game(folder.path(), " ");
  ASSERT_GE(run.screens.size(), 2u);
  // The game begins with the cursor on row 24, so the display scrolls up from the bottom.
  expect_screen(run.screens[1],
                {{"", -1},
                 {"Smithy", 12},
                 {"", -1},
                 {"Soot blackens every wall of the smithy.", 12},
                 {"", -1},
                 {"A smith at her anvil.", 12},
                 {"", -1},
                 {"smith is here.", 12},
                 {"", -1},
                 {"Long iron tongs.", 12},
                 {"", -1},
                 {"You see tongs.", 12},
                 {"", -1},
                 {"", -1},
                 {"Your command?->", 12}},
                10);
}

}  // namespace
}  // namespace questor::testing
