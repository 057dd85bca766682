// A fixture that writes an adventure into a folder of its own and runs the start-up on it up to
// the title screen, leaving the loaded game and its screen to look at. The game runs on the
// headless host, over keys the test types as it goes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "questor/authoring/adventure_writer.h"
#include "questor/state/game_state.h"
#include "test_host.h"

namespace questor::testing {

class LoadedGame : public ::testing::Test {
 protected:
  // Runs the start-up up to the title screen; false when the program ended on the way.
  bool load(const Adventure& adventure);
  bool load_folder();

  // Each message box shown so far, "caption text".
  std::vector<std::string> message_boxes() const { return lines_of(messages.str()); }

  TempFolder folder;
  TypedKeys keys;
  std::ostringstream transcript, messages;
  HeadlessHost host{keys, transcript, messages};
  std::unique_ptr<Game> game;

 protected:
  // ---- the loaded game and its screen, as the tests read them ----
  Game& g() { return *game; }
  ArtifactRecord& artifact(int n) { return g().artifacts(n); }
  std::string row(int r) { return g().console.snapshot().row_text(r); }
  int colour(int r, int c = 1) { return g().console.snapshot().cell(r, c).colour; }
  int cursor_row() { return g().console.snapshot().cursor_row(); }
  // Rows 1 to count.
  std::vector<std::string> rows(int count);
  // The rows from the top down to the last one that holds anything.
  std::vector<std::string> rows();
  // Whether any row holds the text.
  bool screen_shows(const std::string& text);
};

// A small adventure: two rooms, one artifact, one monster, the default character.
Adventure small_adventure();

// An artifact whose description is "A plain " and its name.
Artifact plain_item(std::string name, int16_t type, int16_t weight, int16_t location,
                    std::array<int16_t, 4> extra = {});

}  // namespace questor::testing
