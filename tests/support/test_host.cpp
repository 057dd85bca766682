// Typed-ahead keys, temporary folders and the in-process headless run.
#include "test_host.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "questor/platform/runtime_error.h"
#include "questor/startup/program.h"

namespace questor::testing {

void TypedAheadHost::type(std::string_view keys) {
  for (char c : keys) keys_.push_back(Key{static_cast<uint8_t>(c == '\n' ? 13 : c), 0});
}

std::optional<Key> TypedAheadHost::poll_key(bool in_wait_loop) {
  ++polls;
  if (keys_.empty()) {
    if (in_wait_loop) throw ProgramEnd{0};
    return std::nullopt;
  }
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

Key TypedAheadHost::next_key() {
  if (keys_.empty()) throw ProgramEnd{0};
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

bool TypedAheadHost::message_box(std::string_view caption, std::string_view text, bool yes_no) {
  message_boxes.push_back(std::string(caption) + " " + std::string(text));
  return yes_no ? answer_yes : true;
}

TempFolder::TempFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  path_ = std::filesystem::temp_directory_path() / ("questor-test-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

GameRun run_game(const std::filesystem::path& folder, std::string_view keys) {
  GameRun run;
  std::istringstream input{std::string(keys)};
  std::ostringstream output, messages;
  HeadlessOptions options;
  options.on_screen = [&run](const TextScreen& s) { run.screens.push_back(s); };
  {
    HeadlessHost host(input, output, messages, options);
    run.exit_code = run_program(host, folder);
    run.last_screen = host.last_screen();
  }
  run.transcript = output.str();
  run.messages = messages.str();
  return run;
}

std::vector<std::string> lines_of(std::string_view transcript) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : transcript) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace questor::testing
