// Telling the program's questions apart and answering them through the key stream.
#include "prompted_keys.h"

#include <istream>
#include <sstream>

#include "questor/startup/program.h"
#include "test_host.h"

namespace questor::testing {

// Answers the keyboard reads of a headless game on demand. Callbacks from the host note the text
// of the cursor's row and whether a whole line is being read; when the key buffer runs dry,
// underflow turns these two into a Question, asks the player and serves the answer as the next
// keys. play_prompted joins stream and host for one game.
const char* question_name(Question question) {
  switch (question) {
    case Question::command:
      return "command";
    case Question::object:
      return "object";
    case Question::yes_no:
      return "yes_no";
    case Question::save_slot:
      return "save_slot";
    case Question::restore_slot:
      return "restore_slot";
    case Question::save_name:
      return "save_name";
    case Question::hint_choice:
      return "hint_choice";
    case Question::another_hint:
      return "another_hint";
    case Question::death_choice:
      return "death_choice";
    case Question::weapon_to_sell:
      return "weapon_to_sell";
    case Question::other_line:
      return "other_line";
    case Question::other_key:
      return "other_key";
  }
  return "?";
}

// All prompts but "-->" are matched by the end of the row, so "Get who or what?" and "To whom?"
// both give object.
Question question_of(std::string_view row, bool line) {
  auto ends = [row](std::string_view end) { return row.ends_with(end); };
  if (!line) return ends("Another? (Y/N):") ? Question::another_hint : Question::other_key;
  if (ends("Your command?->")) return Question::command;
  if (ends(" who or what?") || ends(" whom?") || ends(" what?")) return Question::object;
  if (ends(" (Y/N):")) return Question::yes_no;
  if (ends("Enter 1-6 for saved position:")) return Question::save_slot;
  if (ends("Your choice? (1-6):")) return Question::restore_slot;
  if (row == "-->") return Question::save_name;
  if (ends("Your choice?:")) return Question::hint_choice;
  if (ends("Your choice?")) return Question::death_choice;
  if (ends("Enter the number of a weapon to sell:")) return Question::weapon_to_sell;
  return Question::other_line;
}

// The callbacks hold a pointer to this stream, so it must outlive the host and must not be moved.
HeadlessOptions PromptedKeys::options() {
  HeadlessOptions options;
  options.on_screen = [this](const TextScreen& screen) { row_ = screen.row_text(screen.cursor_row()); };
  options.on_line_read = [this] { line_ = true; };
  return options;
}

PromptedKeys::int_type PromptedKeys::underflow() {
  if (exhausted_) return traits_type::eof();
  bool line = line_;
  // Cleared at each refill, so that a later one-key read is not taken for a line.
  line_ = false;
  std::optional<std::string> keys = player_(question_of(row_, line));
  if (!keys) {
    // Stays set, so later reads, even in another game, end at once without asking the player
    // again.
    exhausted_ = true;
    return traits_type::eof();
  }
  keys_ = std::move(*keys);
  if (line) {
    // One line, whatever the player gave: its own line ends would answer the questions after it.
    std::erase_if(keys_, [](char c) { return c == '\n' || c == '\r'; });
    keys_ += '\n';
  } else if (keys_.empty()) {
    keys_ = " ";
  } else {
    keys_.resize(1);
  }
  typed_ += keys_;
  // The get area points into keys_, so keys_ may change only when these keys are used up.
  setg(keys_.data(), keys_.data(), keys_.data() + keys_.size());
  return traits_type::to_int_type(keys_[0]);
}

int play_prompted(const std::filesystem::path& folder, PromptedKeys& keys, std::ostream& transcript) {
  std::istream input(&keys);
  std::ostringstream messages;
  HeadlessHost host(input, transcript, messages, keys.options());
  return run_program(host, folder);
}

}  // namespace questor::testing
