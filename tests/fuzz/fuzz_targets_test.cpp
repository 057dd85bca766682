// The fuzz targets reach what they fuzz: on its seeds, each target plays its whole script through
// the input it replaces, without an error, so that the fuzzer's mutations start from a game that
// gets somewhere.
#include "fuzz_targets.h"

#include <gtest/gtest.h>

#include <set>

namespace questor::testing {
namespace {

const FuzzTarget& target(std::string_view name) {
  const FuzzTarget* found = find_fuzz_target(name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

// The codes of the error screens in a transcript, but for the one that ends every way out of the
// adventure here: the sibling program "OPR_SA" is not in the folder.
std::vector<std::string> errors_in(const std::string& transcript) {
  std::vector<std::string> codes;
  const std::string mark = "PROGRAM ERROR JUST POPPED UP! (CODE ";
  for (std::size_t at = transcript.find(mark); at != std::string::npos; at = transcript.find(mark, at + 1)) {
    std::string code = transcript.substr(at + mark.size(), transcript.find(')', at) - at - mark.size());
    if (code != "53") codes.push_back(code);
  }
  return codes;
}

TEST(FuzzTargets, AdventureFileSeedsPlayTheWalkToTheWayOut) {
  const FuzzTarget& t = target("adventure_file");
  std::vector<Seed> seeds = t.seeds();
  ASSERT_EQ(seeds.size(), adventure_file_names().size());
  for (const Seed& seed : seeds) {
    PlayResult run = t.run(seed.bytes);
    EXPECT_EQ(run.commands_played, static_cast<int>(sample_walk().size())) << seed.name;
    EXPECT_EQ(errors_in(run.transcript), std::vector<std::string>{}) << seed.name;
    EXPECT_NE(run.transcript.find("He pays you "), std::string::npos) << seed.name;
  }
}

TEST(FuzzTargets, SavedGameSeedsAreRestoredAndPlayed) {
  const FuzzTarget& t = target("saved_game");
  std::vector<Seed> seeds = t.seeds();
  ASSERT_EQ(seeds.size(), 4u);
  std::set<std::string> rooms;
  for (const Seed& seed : seeds) {
    PlayResult run = t.run(seed.bytes);
    EXPECT_EQ(run.commands_played, static_cast<int>(sample_walk().size()) + 4) << seed.name;
    EXPECT_EQ(errors_in(run.transcript), std::vector<std::string>{}) << seed.name;
    std::size_t restored = run.transcript.find("RESTORE 1");
    ASSERT_NE(restored, std::string::npos) << seed.name;
    rooms.insert(lines_of(run.transcript.substr(restored)).at(3));
  }
  // Restored by number, each seed shows its own room at once; saved along the walk, they stand in
  // different places.
  EXPECT_GE(rooms.size(), 3u);
}

TEST(FuzzTargets, HintFileSeedsShowEveryAnswer) {
  const FuzzTarget& t = target("hint_files");
  for (const Seed& seed : t.seeds()) {
    PlayResult run = t.run(seed.bytes);
    EXPECT_EQ(errors_in(run.transcript), std::vector<std::string>{}) << seed.name;
    EXPECT_NE(run.transcript.find("Look among the ruins"), std::string::npos) << seed.name;
    EXPECT_NE(run.transcript.find("then FREE the"), std::string::npos) << seed.name;
  }
}

TEST(FuzzTargets, KeySeedsReplayTheScriptedGames) {
  const FuzzTarget& t = target("keys");
  std::vector<Seed> seeds = t.seeds();
  ASSERT_FALSE(seeds.empty());
  fuzz_folder().lay_out();
  std::string scripted = play_script(fuzz_folder(), sample_walk()).transcript;
  EXPECT_EQ(t.run(seeds[0].bytes).transcript, scripted);
}

}  // namespace
}  // namespace questor::testing
