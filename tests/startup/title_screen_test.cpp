// The title screen: its rows and colours, and one random draw per moment it waits. The key typed
// while loading that it drops can only wait in the window; the window's tests cover it.
#include <gtest/gtest.h>

#include <sstream>

#include "loaded_game.h"
#include "questor/startup/adventure_main.h"

namespace questor::testing {
namespace {

using TitleScreenTest = LoadedGame;

uint32_t state_after_draws(int draws) {
  RandomSource r;
  for (int i = 0; i < draws; ++i) r.next();
  return r.state();
}

TEST_F(TitleScreenTest, ShowsItsRowsInTheirColours) {
  write_adventure(small_adventure(), folder.path());
  GameRun run = run_game(folder.path(), "x");
  ASSERT_FALSE(run.screens.empty());
  const TextScreen& title = run.screens.front();
  for (int row = 1; row <= 25; ++row) {
    std::string expected;
    int colour = -1;
    if (row == 1) {
      expected = "(Base Program 5.0)";
      colour = 15;
    } else if (row == 11) {
      expected = "     Welcome to the Ombrel Prastel fantasy gaming system!";
      colour = 2;
    } else if (row == 13) {
      expected = std::string(18, ' ') + "Hit any key to begin.";
      colour = 2;
    }
    EXPECT_EQ(title.row_text(row), expected) << "row " << row;
    if (colour >= 0) {
      for (std::size_t c = 0; c < expected.size(); ++c)
        if (expected[c] != ' ') {
          EXPECT_EQ(title.cell(row, static_cast<int>(c) + 1).colour, colour) << row;
        }
    }
  }
  EXPECT_EQ(title.cursor_row(), 14);
  EXPECT_EQ(run.exit_code, 0);
}

TEST_F(TitleScreenTest, EachMomentWithoutAKeyIsOneMoreDraw) {
  ASSERT_TRUE(load(small_adventure()));
  for (int waits : {0, 1, 5}) {
    game->random.reset();
    std::istringstream keys(std::string(static_cast<std::size_t>(waits), '\0') + "k");
    std::ostringstream out, messages;
    HeadlessHost headless(keys, out, messages);
    Game g(headless);
    show_title_screen(g);
    EXPECT_EQ(g.random.state(), state_after_draws(waits + 1)) << waits;
  }
}

}  // namespace
}  // namespace questor::testing
