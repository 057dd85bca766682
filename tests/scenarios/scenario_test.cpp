// Plays every scenario file of this folder as a test of its own.
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "samples/demo/demo_adventure.h"

namespace questor::testing {
namespace {

// The demo adventure is registered during static initialisation, so its name is known before a
// scenario plays. One test is made for each .scenario file: scenario_files gives the stems, and
// Plays rebuilds the path and hands the text to run_scenario.
const bool demo_registered = register_adventure("demo", [] { return demo::demo_adventure(); });

std::vector<std::string> scenario_files() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SCENARIO_DIR))
    if (entry.path().extension() == ".scenario") names.push_back(entry.path().stem().string());
  // directory_iterator promises no order; sorting keeps the test order stable.
  std::sort(names.begin(), names.end());
  return names;
}

class Scenario : public ::testing::TestWithParam<std::string> {};
// Without this, GoogleTest adds a failing test when the folder yields no names.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

TEST_P(Scenario, Plays) {
  std::ifstream file(std::filesystem::path(SCENARIO_DIR) / (GetParam() + ".scenario"));
  std::stringstream script;
  script << file.rdbuf();
  ScenarioOutcome outcome = run_scenario(script.str());
  for (const std::string& failure : outcome.failures) ADD_FAILURE() << failure;
  // SCENARIO_TRANSCRIPT=1 shows what the game printed, for writing new scenarios.
  if (std::getenv("SCENARIO_TRANSCRIPT")) std::cout << outcome.transcript;
}

// The stem becomes the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, Scenario, ::testing::ValuesIn(scenario_files()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace questor::testing
