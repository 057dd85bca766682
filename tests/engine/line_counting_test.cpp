// Which printed lines count toward the page: typed commands whose last lines are printed with a
// line end of their own (not counted) beside those that end with an empty line or gap that counts.
#include <gtest/gtest.h>

#include <ostream>

#include "loaded_game.h"
#include "questor/engine/parser.h"

namespace questor::testing {
namespace {

// A lit hall with a carried axe and hat, a worn cloak, a broken chest on the floor and one hint.
Adventure hall() {
  Adventure a;
  a.title = "Counting";
  a.rooms = {Room{"Hall", exits_of({}), 1, "A plain hall."}};
  a.artifacts = {plain_item("axe", WEAPON, 2, CARRIED, {0, AXE, 1, 6}),
                 plain_item("hat", WEARABLE, 1, CARRIED), plain_item("cloak", WEARABLE, 1, WORN),
                 plain_item("chest", CONTAINER, 20, 1, {-2, 1, 0, 5})};
  a.hints = {Hint{"How?", {"Like this."}}};
  return a;
}

struct CountCase {
  std::string label;
  std::string keys;  // the command line and any answers after it
  std::string last;  // the last line on the screen, so a silent refusal cannot pass
  int lines;         // output_lines when the command hands back to the turn loop
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.label; }
};

std::string last_line(Game& g) {
  TextScreen screen = g.console.snapshot();
  for (int r = 25; r >= 1; --r)
    if (!screen.row_text(r).empty()) return screen.row_text(r);
  return "";
}

class LineCountTest : public LoadedGame, public ::testing::WithParamInterface<CountCase> {};

// The command line itself counts as 1 and its echo with the empty line after it adds nothing.
TEST_P(LineCountTest, CountsOnlyTheLinesItsRoutinesCount) {
  const CountCase& c = GetParam();
  ASSERT_TRUE(load(hall()));
  Game& g = *game;
  g.room_lit = 1;  // the start-up stops before the first room is entered and lit
  keys.type(c.keys);
  input_command_line(g);
  parse_command(g);
  EXPECT_EQ(last_line(g), c.last);
  EXPECT_EQ(g.output_lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LineCountTest,
    ::testing::Values(
        // "Axe readied." ends its line itself; only the empty line before it counts.
        CountCase{
            .label = "readied_line_not_counted", .keys = "ready axe\n", .last = "Axe readied.", .lines = 2},
        CountCase{.label = "worn_line_not_counted", .keys = "wear hat\n", .last = "Hat worn.", .lines = 1},
        CountCase{.label = "removed_line_and_its_gap_counted",
                  .keys = "remove cloak\n",
                  .last = "Cloak removed.",
                  .lines = 3},
        // The empty line before "You broke it!" and the message with its own empty line.
        CountCase{.label = "empty_line_before_broken_counted",
                  .keys = "close chest\n",
                  .last = "You broke it!",
                  .lines = 4},
        CountCase{.label = "smile_with_nobody_counts_its_empty_line",
                  .keys = "smile\n",
                  .last = "Your command?->SMILE",
                  .lines = 2},
        // The choice restarts the page: its empty line, the question and the answer, each with an
        // empty line; the line end that closes the hints is not counted.
        CountCase{.label = "closing_line_end_of_hints_not_counted",
                  .keys = "hints\n1\n",
                  .last = "Like this.",
                  .lines = 5}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace questor::testing
