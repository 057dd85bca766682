// Hosts and runners for game tests: a console whose keys are all typed ahead, a headless game run
// in-process, and temporary folders.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "questor/authoring/adventure_writer.h"
#include "questor/frontends/headless/headless_host.h"
#include "questor/platform/console.h"
#include "questor/platform/text_screen.h"

namespace questor::testing {

// Game tests describe their adventures in the writer's terms.
using namespace questor::authoring;

// Keys typed ahead, all waiting in the buffer before the program looks: every take finds the next
// one, as in the window when the player types faster than the program reads. When the keys run
// out, a take finds none, and waiting for one ends the program as a closed window ends it.
class TypedAheadHost : public ConsoleHost {
 public:
  explicit TypedAheadHost(std::string_view keys = "") { type(keys); }
  void type(std::string_view keys);
  void type_key(Key key) { keys_.push_back(key); }

  std::optional<Key> poll_key(bool in_wait_loop) override;
  Key next_key() override;
  void between_steps() override {}
  bool message_box(std::string_view caption, std::string_view text, bool yes_no) override;

  std::vector<std::string> message_boxes;  // "caption text"
  bool answer_yes = true;
  int polls = 0;

 private:
  std::deque<Key> keys_;
};

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

struct GameRun {
  int exit_code = -1;
  std::string transcript;           // UTF-8, "\n" per new line, "\f" per clearing
  std::string messages;             // message boxes, a line each
  std::vector<TextScreen> screens;  // each screen the keyboard was read under
  TextScreen last_screen;
};

// Plays the adventure in the folder headless, in this process, with the keys as a person types them.
GameRun run_game(const std::filesystem::path& folder, std::string_view keys);

// The lines of a transcript.
std::vector<std::string> lines_of(std::string_view transcript);

}  // namespace questor::testing
