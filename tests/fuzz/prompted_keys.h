// Keys made up while the game runs: each time the program reads the keyboard and no key waits, a
// player of the caller's choosing answers what the program asks, told from the row the cursor
// stands in. So a script of commands or a run of random lines goes to the command prompt and not
// into a menu that keeps asking.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "questor/frontends/headless/headless_host.h"

namespace questor::testing {

enum class Question {
  command,         // "Your command?->"
  object,          // "Get who or what?", "From whom?", "To whom?", ...
  yes_no,          // a question that ends in " (Y/N):"
  save_slot,       // "Enter 1-6 for saved position:"
  restore_slot,    // "Your choice? (1-6):"
  save_name,       // "-->" after "Enter new name:"
  hint_choice,     // "Your choice?:"
  another_hint,    // "Another? (Y/N):", one key
  death_choice,    // "Your choice?" under the death menu
  weapon_to_sell,  // "Enter the number of a weapon to sell:"
  other_line,      // a line read after anything else
  other_key,       // one key: the title screen, "[MORE]", an error screen
};

const char* question_name(Question question);

// The question of a keyboard read, from the text of the cursor's row.
Question question_of(std::string_view row, bool line);

// The keys for a question: a line (Enter is added) or, for one key, its first byte; nothing ends
// the keys, which ends the program as a closed window does.
using Player = std::function<std::optional<std::string>(Question)>;

// The stream the headless host reads its keys from; it asks the player whenever it runs dry.
class PromptedKeys : public std::streambuf {
 public:
  explicit PromptedKeys(Player player) : player_(std::move(player)) {}
  // Options for a headless host that tell this stream what the screen asks.
  HeadlessOptions options();
  bool exhausted() const { return exhausted_; }
  // Every key the player gave, Enter as "\n".
  const std::string& typed() const { return typed_; }

 protected:
  int_type underflow() override;

 private:
  Player player_;
  std::string row_;
  bool line_ = false;
  bool exhausted_ = false;
  std::string keys_;
  std::string typed_;
};

// Plays the adventure in the folder headless, in this process, with the player's keys, up to the end
// of the program; returns the exit code.
int play_prompted(const std::filesystem::path& folder, PromptedKeys& keys, std::ostream& transcript);

}  // namespace questor::testing
