// What every fuzz target stands on: the sample adventure laid out afresh before each run, some of
// its files replaced by the fuzzer's bytes, and a player that walks a script of commands through
// it in this process up to the normal end of the program.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "prompted_keys.h"
#include "test_host.h"

namespace questor::testing {

// The files of the sample adventure in a folder of this process's own.
class FuzzFolder {
 public:
  FuzzFolder();
  // Every file back as the sample has it, whatever the last run wrote or removed, and then the
  // replacements written over them.
  void lay_out(const std::map<std::string, std::string>& replacements = {});
  const std::filesystem::path& path() const { return folder_.path(); }
  // The sample's own bytes of a file.
  const std::string& original(const std::string& name) const { return files_.at(name); }
  // A file as it lies in the folder now.
  std::string read(const std::string& name) const { return folder_.read(name); }

 private:
  TempFolder folder_;
  std::map<std::string, std::string> files_;
};

// The folder of the process, laid out once when first asked for.
FuzzFolder& fuzz_folder();

// Plays the commands in order and answers every other question so that the game goes on: yes,
// slot 1, a name, the next hint, and when a question comes again before the next command, the way
// back out of it; after a death it restores, the next time starts over, and then gives up. After the last
// command the keys end, as a closed window ends the program.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(std::vector<std::string> commands) : commands_(std::move(commands)) {}
  std::optional<std::string> operator()(Question question);

  int commands_played() const { return static_cast<int>(next_command_); }

 private:
  std::vector<std::string> commands_;
  std::size_t next_command_ = 0;
  std::map<Question, std::size_t> asked_since_command_;
  int hint_choices_ = 0;
  int death_choices_ = 0;
  int answers_ = 0;
};

struct PlayResult {
  std::string transcript;  // UTF-8, as the headless host writes it
  std::string keys;        // every key the player typed, Enter as "\n"
  int commands_played = 0;
};

// Plays the commands in the folder as it lies; a run that ends other than with exit code 0, or
// that throws, aborts the process, which the fuzzer reports as a crash.
PlayResult play_script(const FuzzFolder& folder, const std::vector<std::string>& commands);
// Types the keys, as they are, from the title screen on.
PlayResult play_keys(const FuzzFolder& folder, std::string_view keys);

// A walk through the sample adventure that uses nearly every command word and the questions and
// menus that come with them: hints, save and restore, a fight, a freed captive, and the way out.
const std::vector<std::string>& sample_walk();

}  // namespace questor::testing
