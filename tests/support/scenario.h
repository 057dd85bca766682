// Scenario tests: a script of typed lines and the lines the game must show after each, played
// headless on an adventure written by the test support.
//
//   # a comment
//   adventure: NAME         the adventure registered under NAME (first line that is not a comment)
//   lines expected before the first command belong to the first room display
//   > get lamp              types the line and Enter; ">" alone types only Enter
//   key: x                  types keys without Enter ("\n" Enter, "\0" a moment without a key)
//   Lamp taken.             this line must follow, in order, before the next line is read
//   ~taken                  a line holding this text must follow, in order
//   !dropped                no line of this command's output may hold this text
//
// A key for the title screen is typed before everything else.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "questor/authoring/adventure_writer.h"

namespace questor::testing {

// Game tests describe their adventures in the writer's terms.
using namespace questor::authoring;

using AdventureMaker = std::function<Adventure()>;

// Adventures that scenarios name; a source file registers its own with a static initializer.
std::map<std::string, AdventureMaker>& adventure_registry();
bool register_adventure(const std::string& name, AdventureMaker maker);

struct ScenarioOutcome {
  std::vector<std::string> failures;  // empty when the scenario passed
  std::string transcript;
};

ScenarioOutcome run_scenario(std::string_view script);

}  // namespace questor::testing
