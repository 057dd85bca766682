// Keys typed for the headless host, temporary folders and the in-process headless run.
#include "test_host.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "questor/startup/program.h"

namespace questor::testing {

// The base is built before typed_ exists, so it starts without a buffer and gets it in the body.
TypedKeys::TypedKeys(std::string_view keys) : std::istream(nullptr) {
  rdbuf(&typed_);
  type(keys);
}

void TypedKeys::type(std::string_view keys) {
  typed_.keys += keys;
  // A read past the keys typed before left the stream at its end; the new keys come after them.
  clear();
}

// Looks at the next key without taking it. No get area is set up, so reads come through here or
// uflow() and see keys added later.
TypedKeys::Typed::int_type TypedKeys::Typed::underflow() {
  return next < keys.size() ? traits_type::to_int_type(keys[next]) : traits_type::eof();
}

TypedKeys::Typed::int_type TypedKeys::Typed::uflow() {
  int_type key = underflow();
  // At the end the position stays put, so the next key typed is the next one read.
  if (key != traits_type::eof()) ++next;
  return key;
}

TempFolder::TempFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  // A random name keeps folders of tests running side by side apart.
  path_ = std::filesystem::temp_directory_path() / ("questor-test-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Gives the bytes unchanged, or an empty string when the file can't be opened.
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
    // Copied while the host still exists, as it is gone after this block.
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
  // Keeps a last line without a newline, but adds no empty one after a final newline.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace questor::testing
