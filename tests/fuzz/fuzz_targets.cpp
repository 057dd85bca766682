// The four fuzz targets and their seeds.
#include "fuzz_targets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "fuzz_game.h"
#include "questor/authoring/adventure_writer.h"
#include "questor/platform/numbers.h"

namespace questor::testing {

namespace {

// One slot in use, so that the restore command reads game 1.
const std::string ONE_SAVED_GAME =
    game_directory_text({.count = 1, .names = {"fuzz", "(none)", "(none)", "(none)", "(none)"}});

// Restored by number, then walked through as the sample is: every command on whatever state the
// saved game holds.
const std::vector<std::string>& saved_game_walk() {
  static const std::vector<std::string> walk = [] {
    std::vector<std::string> commands = {"restore 1", "look", "status", "inventory"};
    commands.insert(commands.end(), sample_walk().begin(), sample_walk().end());
    return commands;
  }();
  return walk;
}

const std::vector<std::string>& hint_walk() {
  static const std::vector<std::string> walk = [] {
    std::vector<std::string> commands(8, "hints");
    commands.push_back("quit hall");
    return commands;
  }();
  return walk;
}

std::string with_selector(std::size_t selector, const std::string& bytes) {
  return std::string(1, static_cast<char>(selector)) + bytes;
}

const std::string& picked(const std::vector<std::string>& names, std::string_view& bytes) {
  std::size_t selector = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
  if (!bytes.empty()) bytes.remove_prefix(1);
  return names[selector % names.size()];
}

// A header that asks for a huge adventure is not played: loading it costs time and memory that
// grow with the square of the artifact count once many names are equal (each further equal name
// gets one more mark), and every turn and save then runs through every room, artifact and monster.
// Such counts are the benchmark's and the loader tests' to try; a fuzz run must stay short. The
// header is read loosely, any of its first numbers counting, so that no way of writing a count
// slips past.
constexpr Ext LARGEST_FUZZED_COUNT = 2000;

bool asks_for_huge_adventure(std::string_view header) {
  auto number_char = [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || (c != 0 && std::strchr("+-.EeDd", c));
  };
  header = header.substr(0, 256);
  for (std::size_t at = 0, numbers = 0; at < header.size() && numbers < 8; ++numbers) {
    while (at < header.size() && !number_char(header[at])) ++at;
    std::size_t end = at;
    while (end < header.size() && number_char(header[end])) ++end;
    if (std::fabs(parse_number(header.substr(at, end - at))) > LARGEST_FUZZED_COUNT) return true;
    at = end;
  }
  return false;
}

PlayResult run_adventure_file(std::string_view bytes) {
  FuzzFolder& folder = fuzz_folder();
  const std::string& name = picked(adventure_file_names(), bytes);
  if (name == "NAME.DAT" && asks_for_huge_adventure(bytes)) return {};
  folder.lay_out({{name, std::string(bytes)}});
  return play_script(folder, sample_walk());
}

std::vector<Seed> adventure_file_seeds() {
  std::vector<Seed> seeds;
  const auto& names = adventure_file_names();
  for (std::size_t k = 0; k < names.size(); ++k)
    seeds.push_back({names[k], with_selector(k, fuzz_folder().original(names[k]))});
  return seeds;
}

PlayResult run_saved_game(std::string_view bytes) {
  FuzzFolder& folder = fuzz_folder();
  folder.lay_out({{"GAMEDIR.DAT", ONE_SAVED_GAME}, {"GAME1.SAV", std::string(bytes)}});
  return play_script(folder, saved_game_walk());
}

// Games saved along the sample walk: at the start, and after each stretch of it.
std::vector<Seed> saved_game_seeds() {
  std::vector<Seed> seeds;
  FuzzFolder& folder = fuzz_folder();
  const std::vector<std::string>& walk = sample_walk();
  for (std::size_t length : {std::size_t{0}, std::size_t{12}, std::size_t{30}, std::size_t{45}}) {
    std::vector<std::string> commands(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(length));
    commands.push_back("save 1");
    folder.lay_out();
    play_script(folder, commands);
    seeds.push_back({"after-" + std::to_string(length) + "-commands", folder.read("GAME1.SAV")});
  }
  return seeds;
}

const std::vector<std::string> HINT_FILES = {"HINTDIR.DAT", "HINTS.DSC"};

PlayResult run_hint_files(std::string_view bytes) {
  FuzzFolder& folder = fuzz_folder();
  const std::string& name = picked(HINT_FILES, bytes);
  folder.lay_out({{name, std::string(bytes)}});
  return play_script(folder, hint_walk());
}

std::vector<Seed> hint_file_seeds() {
  std::vector<Seed> seeds;
  for (std::size_t k = 0; k < HINT_FILES.size(); ++k)
    seeds.push_back({HINT_FILES[k], with_selector(k, fuzz_folder().original(HINT_FILES[k]))});
  return seeds;
}

PlayResult run_keys(std::string_view bytes) {
  FuzzFolder& folder = fuzz_folder();
  folder.lay_out();
  return play_keys(folder, bytes);
}

// The keys of the scripted games, as the player typed them.
std::vector<Seed> key_seeds() {
  FuzzFolder& folder = fuzz_folder();
  std::vector<Seed> seeds;
  folder.lay_out();
  seeds.push_back({"sample-walk", play_script(folder, sample_walk()).keys});
  folder.lay_out();
  seeds.push_back({"hints", play_script(folder, hint_walk()).keys});
  return seeds;
}

}  // namespace

const std::vector<std::string>& adventure_file_names() {
  static const std::vector<std::string> names = {
      "NAME.DAT",     "HINTDIR.DAT", "SETTINGS.DAT", "ROOMS.DAT",    "ARTIFACT.DAT",
      "MONSTERS.DAT", "ROOMS.DSC",   "ARTIFACT.DSC", "MONSTERS.DSC", "EFFECT.DSC",
      "HINTS.DSC",    "NEW-MEAT",    "GAMEDIR.DAT",
  };
  return names;
}

const std::vector<FuzzTarget>& fuzz_targets() {
  static const std::vector<FuzzTarget> targets = {
      {"adventure_file", run_adventure_file, adventure_file_seeds},
      {"saved_game", run_saved_game, saved_game_seeds},
      {"hint_files", run_hint_files, hint_file_seeds},
      {"keys", run_keys, key_seeds},
  };
  return targets;
}

const FuzzTarget* find_fuzz_target(std::string_view name) {
  const auto& targets = fuzz_targets();
  auto found =
      std::find_if(targets.begin(), targets.end(), [name](const FuzzTarget& t) { return t.name == name; });
  return found == targets.end() ? nullptr : &*found;
}

}  // namespace questor::testing
