// The start-up fixture.
#include "loaded_game.h"

#include "questor/platform/runtime_error.h"
#include "questor/startup/adventure_main.h"

namespace questor::testing {

// Writes into the fixture's own folder first, because load_folder() reads the adventure back from
// there.
bool LoadedGame::load(const Adventure& adventure) {
  write_adventure(adventure, folder.path());
  return load_folder();
}

bool LoadedGame::load_folder() {
  // The new Game replaces the one from an earlier load, so references taken before through g() or
  // artifact() no longer hold.
  game = std::make_unique<Game>(host, folder.path());
  Game& g = *game;
  try {
    load_game(g);
  } catch (const ProgramEnd&) {
    // The game object stays in place here, so a test can still look at its screen after the
    // program ended. Other exceptions go on to the test.
    return false;
  }
  return true;
}

std::vector<std::string> LoadedGame::rows(int count) {
  std::vector<std::string> out;
  for (int r = 1; r <= count; ++r) out.push_back(row(r));
  return out;
}

std::vector<std::string> LoadedGame::rows() {
  // One snapshot serves all rows. Only empty rows at the bottom are dropped: text in rows 1 and 3
  // alone gives three entries, the second empty.
  TextScreen s = g().console.snapshot();
  std::vector<std::string> out;
  for (int r = 1; r <= TextScreen::ROWS; ++r) out.push_back(s.row_text(r));
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

bool LoadedGame::screen_shows(const std::string& text) {
  TextScreen screen = g().console.snapshot();
  for (int r = 1; r <= TextScreen::ROWS; ++r)
    if (screen.row_text(r).find(text) != std::string::npos) return true;
  return false;
}

Adventure small_adventure() {
  Adventure a;
  a.title = "The Mill";
  a.rooms = {Room{"Mill yard", exits_of({.north = 2}), 1, "A muddy yard."},
             Room{"Grinding floor", exits_of({.south = 1}), 0, "Flour dust hangs in the air."}};
  a.artifacts = {Artifact{"sack", 5, ORDINARY, 4, 1, {}, "A sack of flour."}};
  a.monsters = {Monster{.name = "miller", .room = 2, .description = "A floury old man."}};
  return a;
}

Artifact plain_item(std::string name, int16_t type, int16_t weight, int16_t location,
                    std::array<int16_t, 4> extra) {
  // Built before the name is moved into the artifact below, as it still needs it.
  std::string description = "A plain " + name + ".";
  return Artifact{.name = std::move(name),
                  .type = type,
                  .weight = weight,
                  .location = location,
                  .extra = extra,
                  .description = std::move(description)};
}

}  // namespace questor::testing
