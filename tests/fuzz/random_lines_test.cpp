// Random command lines into the sample adventure: the program must neither crash nor hang, however
// it is typed at. Its questions get answers of the kind they ask for, mostly, so that the lines
// reach the command prompt. When a game ends on the way, a new one starts with the lines left.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "prompted_keys.h"
#include "samples/demo/demo_adventure.h"
#include "test_host.h"

namespace questor::testing {
namespace {

constexpr int LINES = 3000;

const char* const WORDS[] = {
    "north", "south",  "east",  "west",    "up",      "down",      "ne",      "nw",     "se",
    "sw",    "flee",   "close", "drink",   "drop",    "eat",       "examine", "get",    "light",
    "open",  "put",    "read",  "ready",   "remove",  "use",       "wear",    "attack", "blast",
    "free",  "give",   "heal",  "request", "smile",   "inventory", "look",    "say",    "speed",
    "power", "status", "hints", "save",    "restore", "quit",      "all",     "in",     "from",
    "to",    "with",   "at",    "y",       "n",       "hall",      "1",       "0",      "-1",
    "99999", "lamp",   "key",   "door",    "chest",   "s",         "*",
};

std::string random_line(std::mt19937& random, const std::vector<std::string>& names) {
  std::uniform_int_distribution<int> kind(0, 3), length(0, 255), byte(1, 255), word(0, std::size(WORDS) - 1);
  std::string line;
  switch (kind(random)) {
    case 0:  // random bytes, line ends aside
      for (int n = length(random); n > 0; --n) {
        char c = static_cast<char>(byte(random));
        if (c != '\n' && c != '\r') line += c;
      }
      break;
    case 1:  // a command word and the name of something in the adventure
      line =
          std::string(WORDS[word(random)]) + " " + names[static_cast<std::size_t>(random() % names.size())];
      break;
    case 2:  // a few words of any kind
      for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n)
        line += std::string(WORDS[word(random)]) + " ";
      break;
    default:  // an empty line repeats the last command
      break;
  }
  return line;
}

// Answers every question the way a player might, mostly with what it asks for and now and then
// with anything at all, and counts the lines it typed and the questions it was asked.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::vector<std::string> names) : names_(std::move(names)) {}

  std::optional<std::string> operator()(Question question) {
    ++asked[question];
    bool line = question != Question::other_key && question != Question::another_hint;
    if (line && ++lines > LINES) return std::nullopt;
    // Keys alone never end a game; this only guards against a wait that no key ends.
    if (!line && ++keys > 20 * LINES) return std::nullopt;
    if (chance(8)) return random_line(random_, names_);
    switch (question) {
      case Question::command:
      case Question::other_line:
      case Question::save_name:
        return random_line(random_, names_);
      case Question::object:
        return names_[random_() % names_.size()];
      case Question::yes_no:
        return std::string(chance(2) ? "y" : "n");
      case Question::save_slot:
      case Question::restore_slot:
        return std::to_string(1 + random_() % 6);
      case Question::hint_choice:
        return std::to_string(random_() % 4);
      case Question::death_choice:
        // Mostly go on playing: restore or start over; now and then give up.
        return std::to_string(chance(6) ? 3 : 1 + random_() % 2);
      case Question::weapon_to_sell:
        return std::to_string(1 + random_() % 6);
      case Question::another_hint:
        return std::string(chance(2) ? "y" : "n");
      case Question::other_key:
        return std::string(1, static_cast<char>(1 + random_() % 255));
    }
    return std::nullopt;
  }

  std::map<Question, int> asked;
  int lines = 0, keys = 0;

 private:
  bool chance(int one_in) { return random_() % static_cast<unsigned>(one_in) == 0; }

  std::vector<std::string> names_;
  std::mt19937 random_{20261221};
};

TEST(RandomLines, NeitherCrashNorHang) {
  Adventure demo = demo::demo_adventure();
  std::vector<std::string> names;
  for (const auto& a : demo.artifacts) names.push_back(a.name);
  for (const auto& m : demo.monsters) names.push_back(m.name);
  RandomPlayer player(names);
  PromptedKeys keys(std::ref(player));

  TempFolder folder;
  int games = 0;
  while (!keys.exhausted()) {
    write_adventure(demo, folder.path());
    std::ostringstream transcript;
    EXPECT_EQ(play_prompted(folder.path(), keys, transcript), 0);
    ++games;
  }
  RecordProperty("games", games);
  for (const auto& [question, count] : player.asked) RecordProperty(question_name(question), count);
  // The lines go to playing the game, not into one menu that keeps asking.
  EXPECT_GE(player.asked[Question::command], 2000);
}

}  // namespace
}  // namespace questor::testing
