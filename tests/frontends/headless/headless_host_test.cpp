// The headless output as a script reads it line by line: screen blocks on lines of their own that
// can be cut out to leave the plain transcript, and print zones shown as the blanks they skip.
#include "questor/frontends/headless/headless_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "loaded_game.h"
#include "questor/startup/program.h"

namespace questor::testing {
namespace {

// The title key, the help screen, the status screen and its key, then the end of the keys.
constexpr std::string_view KEYS = "x\nhelp\nstatus\nx";

std::string play(bool screens) {
  TempFolder folder;
  write_adventure(small_adventure(), folder.path());
  std::istringstream keys{std::string(KEYS)};
  std::ostringstream out, messages;
  HeadlessOptions options;
  options.screens = screens;
  {
    HeadlessHost host(keys, out, messages, options);
    run_program(host, folder.path());
  }
  return out.str();
}

TEST(HeadlessOutputTest, EveryScreenBlockStartsALineOfItsOwn) {
  std::string output = play(true);
  std::size_t markers = 0;
  for (std::size_t at = output.find("--- screen ---"); at != std::string::npos;
       at = output.find("--- screen ---", at + 1)) {
    ++markers;
    EXPECT_TRUE(at == 0 || output[at - 1] == '\n') << "a marker glued to the line before it at " << at;
  }
  std::vector<std::string> lines = lines_of(output);
  EXPECT_GE(markers, 3u) << "the title, the prompts and the status screen";
  EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "--- screen ---")), markers);
}

// True when the pieces of transcript between the blocks make up the plain transcript, each piece
// before a block with or without its last line end (which may be the block's own).
bool makes_up(const std::vector<std::string>& pieces, std::size_t i, std::string_view plain) {
  if (i == pieces.size()) return plain.empty();
  std::string_view piece = pieces[i];
  bool last = i + 1 == pieces.size();
  if (plain.substr(0, piece.size()) == piece && makes_up(pieces, i + 1, plain.substr(piece.size())))
    return true;
  if (last || piece.empty() || piece.back() != '\n') return false;
  piece.remove_suffix(1);
  return plain.substr(0, piece.size()) == piece && makes_up(pieces, i + 1, plain.substr(piece.size()));
}

TEST(HeadlessOutputTest, CuttingTheScreenBlocksOutLeavesThePlainTranscript) {
  std::string plain = play(false);
  std::string output = play(true);
  const std::string_view END = "--- end ---\n";
  std::vector<std::string> pieces;
  std::size_t at = 0;
  for (std::size_t begin; (begin = output.find("--- screen ---\n", at)) != std::string::npos;) {
    pieces.push_back(output.substr(at, begin - at));
    std::size_t end = output.find(END, begin);
    ASSERT_NE(end, std::string::npos);
    at = end + END.size();
  }
  pieces.push_back(output.substr(at));
  ASSERT_GE(pieces.size(), 4u);
  EXPECT_TRUE(makes_up(pieces, 0, plain));
}

TEST(HeadlessOutputTest, PrintZonesShowAsTheBlanksTheySkip) {
  std::vector<std::string> lines = lines_of(play(false));
  auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("NORTH         SOUTH         EAST          WEST          UP            DOWN"));
}

// Keys that must play as the same keys with LF for Enter: CR is Enter at once, and an LF directly
// after it is that same Enter's.
struct EnterCase {
  std::string_view name;
  std::string_view keys;
  std::string_view as_lf;
};

class HeadlessEnterTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(HeadlessEnterTest, PlaysAsTheSameKeysWithLfForEnter) {
  TempFolder folder;
  write_adventure(small_adventure(), folder.path());
  auto transcript = [&folder](std::string_view keys) { return run_game(folder.path(), keys).transcript; };
  // An Enter too many is an empty command, which shows the help screen.
  ASSERT_NE(transcript("x\nlook\n"), transcript("x\nlook\n\n"));
  EXPECT_EQ(transcript(GetParam().keys), transcript(GetParam().as_lf));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeadlessEnterTest,
    ::testing::Values(EnterCase{"cr", "x\rlook\r", "x\nlook\n"},
                      EnterCase{"cr_lf_is_one_enter", "x\r\nlook\r\n", "x\nlook\n"},
                      EnterCase{"cr_lf_at_the_title", "\r\nlook\n", "\rlook\n"},
                      EnterCase{"lf_cr_is_two", "x\nlook\n\r", "x\nlook\n\n"},
                      EnterCase{"cr_cr_lf_is_two", "x\nlook\r\r\n", "x\nlook\n\n"},
                      EnterCase{"cr_lf_lf_is_two", "x\nlook\r\n\n", "x\nlook\n\n"},
                      EnterCase{"lf_after_a_moment_is_its_own", std::string_view("x\nlook\r\0\n", 10),
                                std::string_view("x\nlook\n\0\n", 10)}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

// The wait loop of a host whose keys come as time goes by (a terminal), on a fake clock: the key is
// typed `typed_after` the wait began. The number of polls that found no key, one draw each.
int terminal_passes_until_key(std::chrono::milliseconds typed_after) {
  using namespace std::chrono_literals;
  const std::chrono::steady_clock::time_point start{1h};
  auto now = start;
  std::istringstream keys("k");
  std::ostringstream out, messages;
  HeadlessOptions options;
  options.clock = [&] { return now; };
  options.key_within = [&](std::chrono::milliseconds time) {
    now = std::min(now + time, std::max(now, start + typed_after));
    return now >= start + typed_after;
  };
  HeadlessHost host(keys, out, messages, options);
  EXPECT_EQ(host.poll_key(false), std::nullopt);
  int passes = 0;
  while (!host.poll_key(true)) {
    if (++passes > 1'000'000) return -1;
  }
  return passes;
}

TEST(HeadlessWaitLoopTest, FromATerminalEveryMillisecondWaitedGivesAnotherGame) {
  std::vector<int> passes;
  for (int ms = 0; ms <= 120; ++ms)
    passes.push_back(terminal_passes_until_key(std::chrono::milliseconds(ms)));
  for (int ms = 1; ms <= 120; ++ms) {
    EXPECT_GE(passes[ms], ms) << "fewer passes than milliseconds waited";
    EXPECT_GT(passes[ms], passes[ms - 1]) << "a key at " << ms << " ms gives the game of a key 1 ms earlier";
  }
}

TEST(HeadlessWaitLoopTest, KeysFromAFileTakeOnePassAPoll) {
  std::istringstream keys(std::string("\0\0k", 3));
  std::ostringstream out, messages;
  HeadlessHost host(keys, out, messages, {});
  EXPECT_EQ(host.poll_key(true), std::nullopt);
  EXPECT_EQ(host.poll_key(true), std::nullopt);
  EXPECT_EQ(host.poll_key(true), (Key{'k', 0}));
}

}  // namespace
}  // namespace questor::testing
