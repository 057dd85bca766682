// Runners for game tests: keys a test types as it goes for the headless host, a headless game run
// in-process, and temporary folders.
#pragma once

#include <filesystem>
#include <istream>
#include <streambuf>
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

// The headless host's keyboard in a test: the keys are its input bytes, and a test may type more
// between two routines it runs. The host takes them as it takes the headless program's standard
// input: only while the program waits for a key, "\n" as Enter, NUL as a moment without a key, the
// next key as the answer of a Yes/No box, and the end of the keys typed so far as the end of the
// program, as a closed window ends it.
class TypedKeys : public std::istream {
 public:
  explicit TypedKeys(std::string_view keys = "");
  // Adds keys after those typed so far; a program ended by running out of keys reads on from here.
  void type(std::string_view keys);
  // The keys typed that the program has not read yet.
  std::string untaken() const { return typed_.keys.substr(typed_.next); }

 private:
  // Hands out the keys one at a time, so that keys typed later simply follow.
  struct Typed : std::streambuf {
    int_type underflow() override;
    int_type uflow() override;
    std::string keys;
    std::size_t next = 0;
  };
  Typed typed_;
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

// The lines of a transcript, or of the headless host's messages: one message box a line.
std::vector<std::string> lines_of(std::string_view transcript);

}  // namespace questor::testing
