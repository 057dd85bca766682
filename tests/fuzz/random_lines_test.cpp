// Random command lines into the sample adventure: the program must neither crash nor hang, however
// it is typed at. When a game ends on the way, a new one starts with the lines that are left.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "questor/frontends/headless/headless_host.h"
#include "questor/startup/program.h"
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

TEST(RandomLines, NeitherCrashNorHang) {
  Adventure demo = demo::demo_adventure();
  std::vector<std::string> names;
  for (const auto& a : demo.artifacts) names.push_back(a.name);
  for (const auto& m : demo.monsters) names.push_back(m.name);
  std::mt19937 random(20261221);
  std::string keys;
  for (int i = 0; i < LINES; ++i) keys += random_line(random, names) + "\n";

  TempFolder folder;
  std::istringstream input(keys);
  int games = 0;
  while (input.peek() != std::char_traits<char>::eof()) {
    write_adventure(demo, folder.path());
    std::ostringstream output, messages;
    HeadlessHost host(input, output, messages);
    EXPECT_EQ(run_program(host, folder.path()), 0);
    ++games;
  }
  RecordProperty("games", games);
}

}  // namespace
}  // namespace questor::testing
