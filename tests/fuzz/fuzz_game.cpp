// The sample adventure's folder for fuzz runs, the scripted player, and the runs themselves.
#include "fuzz_game.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>

#include "questor/startup/program.h"
#include "samples/demo/demo_adventure.h"

namespace questor::testing {

namespace fs = std::filesystem;

// Plays the sample adventure in this process for the fuzz targets. The folder object keeps the
// original bytes of the adventure's files in memory, so that lay_out can undo one run and plant
// altered files for the next. A run feeds keys to a headless host, either from a scripted player
// that answers each question as it comes or from a fixed string, and collects the transcript. The
// runs do not restore the folder themselves, so lay_out has to be called between them when a clean
// start matters. An exception or a nonzero exit code aborts the process.
FuzzFolder::FuzzFolder() {
  write_adventure(demo::demo_adventure(), path());
  for (const auto& entry : fs::directory_iterator(path())) {
    std::string name = entry.path().filename().string();
    files_[name] = folder_.read(name);
  }
}

// Files the sample does not have, such as those a run created, go first. Then each sample file is
// written whole, from its replacement if there is one, and last come the replacements under names
// the sample lacks.
void FuzzFolder::lay_out(const std::map<std::string, std::string>& replacements) {
  for (const auto& entry : fs::directory_iterator(path()))
    if (!files_.contains(entry.path().filename().string())) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files_) {
    auto replacement = replacements.find(name);
    write_file(path() / name, replacement == replacements.end() ? bytes : replacement->second);
  }
  for (const auto& [name, bytes] : replacements)
    if (!files_.contains(name)) write_file(path() / name, bytes);
}

FuzzFolder& fuzz_folder() {
  static FuzzFolder folder;
  return folder;
}

// An empty result means that the keys end. Command requests count towards the limit too: with 3
// commands it is 20 * 3 + 200 = 260 answers, and request 261 gets nothing.
std::optional<std::string> ScriptedPlayer::operator()(Question question) {
  // However the game answers, a run ends: a loop of questions without a command runs dry here.
  if (++answers_ > 20 * static_cast<int>(commands_.size()) + 200) return std::nullopt;
  if (question == Question::command) {
    // The counts belong to one command, so the next one starts again with the first answer to each
    // question.
    asked_since_command_.clear();
    if (next_command_ == commands_.size()) return std::nullopt;
    return commands_[next_command_++];
  }
  // The first answer goes on; asked again, the player backs out.
  auto pick = [this, question](std::initializer_list<const char*> answers) {
    // Counted per question: yes_no gets "y" the first time and "n" every time after that until the
    // next command, because the index stops at the last answer.
    std::size_t n = asked_since_command_[question]++;
    return std::string(answers.begin()[std::min(n, answers.size() - 1)]);
  };
  switch (question) {
    case Question::command:
      break;
    case Question::object:
      return pick({"lantern", "all"});
    case Question::yes_no:
      return pick({"y", "n"});
    case Question::save_slot:
    case Question::restore_slot:
      return pick({"1", "6"});
    case Question::save_name:
      return std::string("walk");
    case Question::hint_choice:
      // This count runs on through the whole game, so a second "hints" command asks for the next
      // hint and not for the first again.
      return std::to_string(++hint_choices_);
    case Question::another_hint:
      return std::string("y");
    case Question::death_choice:
      // Over the run: restore, then start over, then give up.
      return std::to_string(std::min(++death_choices_, 3));
    case Question::weapon_to_sell:
      // Counts 1, 2, 3 while the question repeats within one command, then starts at 1 again after
      // the next.
      return std::to_string(++asked_since_command_[question]);
    case Question::other_line:
      return std::string();
    case Question::other_key:
      return std::string(" ");
  }
  return std::nullopt;
}

namespace {
// Calls abort and does not throw, so a call inside the try block of play cannot end up in its
// catch clauses.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "the game ended abnormally: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

// Fills in only the transcript; the callers add the keys and the command count. What the host
// writes to `messages` is dropped.
PlayResult play(const FuzzFolder& folder, std::streambuf& keys, HeadlessOptions options) {
  PlayResult result;
  std::istream input(&keys);
  std::ostringstream transcript, messages;
  try {
    HeadlessHost host(input, transcript, messages, std::move(options));
    if (int code = run_program(host, folder.path()); code != 0)
      fail(("exit code " + std::to_string(code)).c_str());
  } catch (const std::exception& e) {
    fail(e.what());
  } catch (...) {
    fail("an exception of an unknown kind");
  }
  // The host was destroyed at the end of the try block, so nothing more can be written to the
  // transcript.
  result.transcript = transcript.str();
  return result;
}
}  // namespace

PlayResult play_script(const FuzzFolder& folder, const std::vector<std::string>& commands) {
  ScriptedPlayer player(commands);
  // Passed by reference so that the questions advance this very player; with a copy,
  // commands_played() below would still be 0.
  PromptedKeys keys(std::ref(player));
  PlayResult result = play(folder, keys, keys.options());
  result.commands_played = player.commands_played();
  result.keys = keys.typed();
  return result;
}

// Nobody answers questions here: the bytes are consumed in order whatever the game asks, and
// commands_played stays 0.
PlayResult play_keys(const FuzzFolder& folder, std::string_view keys) {
  std::stringbuf typed{std::string(keys)};
  PlayResult result = play(folder, typed, {});
  result.keys = keys;
  return result;
}

// The order matters, since later commands build on earlier ones: the hatchet is taken before it is
// readied, the lantern before it is lit, and "save" comes before "restore". The answers to the
// questions in between come from ScriptedPlayer and are not part of the list.
const std::vector<std::string>& sample_walk() {
  static const std::vector<std::string> walk = {
      "look",
      "status",
      "inventory",
      "hints",
      "hints",
      "smile",
      "remove shield",
      "wear shield",
      "remove leather armor",
      "wear leather armor",
      "north",
      "north",
      "get rusty hatchet",
      "ready rusty hatchet",
      "west",
      "open sea chest",
      "remove iron key from sea chest",
      "remove pouch of coins from sea chest",
      "put pouch of coins in sea chest",
      "close sea chest",
      "get tin lantern",
      "east",
      "open tower door",
      "north",
      "get keeper's logbook",
      "open keeper's logbook",
      "read keeper's logbook",
      "save",
      "light tin lantern",
      "down",
      "get blue phial",
      "examine keeper's ring",
      "get all",
      "open blue phial",
      "drink blue phial",
      "up",
      "up",
      "attack fen goblin",
      "blast fen goblin",
      "attack fen goblin",
      "attack fen goblin",
      "attack fen goblin",
      "get all",
      "free bound apprentice",
      "heal",
      "speed",
      "power",
      "say hello",
      "say GLIM",
      "look",
      "status",
      "say GLIM",
      "say ka view",
      "inventory",
      "say ka view",
      "wear keeper's ring",
      "remove keeper's ring",
      "drop rusty hatchet",
      "down",
      "south",
      "south",
      "ne",
      "get smoked eel",
      "give smoked eel to eel-fisher",
      "use smoked eel",
      "eat smoked eel",
      "give 5 to eel-fisher",
      "request fowler's sling from eel-fisher",
      "get fowler's sling",
      "give fowler's sling to Wenna",
      "give jagged cleaver to grey hound",
      "request jagged cleaver from grey hound",
      "sw",
      "nw",
      "close tin lantern",
      "flee",
      "restore",
      "inventory",
      "save",
      "south",
      "south",
      "south",
      "south",
  };
  return walk;
}

}  // namespace questor::testing
