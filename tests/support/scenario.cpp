// Reading and playing scenario scripts.
#include "scenario.h"

#include <sstream>

#include "questor/frontends/headless/headless_host.h"
#include "questor/platform/text_case.h"
#include "questor/startup/program.h"
#include "test_host.h"

namespace questor::testing {

// Parses a scenario script into one keystroke string and a list of steps, plays the registered
// adventure with those keys in a single headless run, then checks the output piece by piece.
// Nothing is compared while the game runs: a callback notes the transcript's length at each line
// read, and those offsets later cut the transcript into one segment per step. Script errors end
// the run before play, while failed expectations are gathered so that one run reports them
// together.
std::map<std::string, AdventureMaker>& adventure_registry() {
  // Built on first use, so static initializers in other source files can register in whatever
  // order they run.
  static std::map<std::string, AdventureMaker> registry;
  return registry;
}

bool register_adventure(const std::string& name, AdventureMaker maker) {
  // A name registered twice keeps the later maker.
  adventure_registry()[name] = std::move(maker);
  return true;
}

namespace {

struct Expectation {
  enum Kind { EXACT, CONTAINS, ABSENT } kind;
  std::string text;
  int script_line;
};

struct Step {
  std::vector<Expectation> expectations;  // for the output after this step's line read
};

// An unknown escape yields the character after the backslash, and a lone backslash at the end
// stays as it is.
std::string unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char c = text[++i];
      out += c == 'n' ? '\n' : c == '0' ? '\0' : c;
    } else {
      out += text[i];
    }
  }
  return out;
}

void check_segment(const std::string& segment, const std::vector<Expectation>& expectations,
                   std::vector<std::string>& failures) {
  std::vector<std::string> lines = lines_of(segment);
  std::size_t next = 0;
  for (const Expectation& e : expectations) {
    std::string where = "script line " + std::to_string(e.script_line) + ": ";
    // Searches the whole segment and leaves the position alone, so its place among the other
    // expectations doesn't matter.
    if (e.kind == Expectation::ABSENT) {
      for (const std::string& line : lines)
        if (line.find(e.text) != std::string::npos) failures.push_back(where + "unexpected \"" + line + "\"");
      continue;
    }
    bool found = false;
    for (std::size_t i = next; i < lines.size() && !found; ++i) {
      std::string line = without_trailing_blanks(lines[i]);
      if (e.kind == Expectation::EXACT ? line == without_trailing_blanks(e.text)
                                       : line.find(e.text) != std::string::npos) {
        found = true;
        next = i + 1;
      }
    }
    if (!found) failures.push_back(where + "missing \"" + e.text + "\" in:\n" + segment);
  }
}

}  // namespace

ScenarioOutcome run_scenario(std::string_view script) {
  ScenarioOutcome outcome;
  std::string adventure_name;
  std::string keys = " ";
  // Step 0 has no typed line; it holds what is expected before the first command.
  std::vector<Step> steps(1);
  std::istringstream in{std::string(script)};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (adventure_name.empty()) {
      if (line.rfind("adventure:", 0) != 0) {
        outcome.failures.push_back("the first line must name the adventure");
        return outcome;
      }
      adventure_name = line.substr(line.find_first_not_of(' ', 10));
      continue;
    }
    if (line[0] == '>') {
      keys += line.substr(line.size() > 1 && line[1] == ' ' ? 2 : 1) + "\n";
      steps.emplace_back();
    } else if (line.rfind("key:", 0) == 0) {
      keys += unescape(line.substr(line.size() > 4 && line[4] == ' ' ? 5 : 4));
    } else if (line[0] == '~') {
      steps.back().expectations.push_back({Expectation::CONTAINS, line.substr(1), number});
    } else if (line[0] == '!') {
      steps.back().expectations.push_back({Expectation::ABSENT, line.substr(1), number});
    } else {
      steps.back().expectations.push_back({Expectation::EXACT, line, number});
    }
  }
  auto found = adventure_registry().find(adventure_name);
  if (found == adventure_registry().end()) {
    outcome.failures.push_back("no adventure named \"" + adventure_name + "\"");
    return outcome;
  }

  TempFolder folder;
  write_adventure(found->second(), folder.path());
  std::istringstream input(keys);
  std::ostringstream output, messages;
  std::vector<std::size_t> reads;
  HeadlessOptions options;
  options.on_line_read = [&] { reads.push_back(static_cast<std::size_t>(output.tellp())); };
  {
    HeadlessHost host(input, output, messages, options);
    run_program(host, folder.path());
  }
  outcome.transcript = output.str();
  for (std::size_t s = 0; s < steps.size(); ++s) {
    // Step s starts at read s - 1, so it needs at least s reads.
    if (s > reads.size()) {
      outcome.failures.push_back("the game ended before line " + std::to_string(s) + " was read");
      break;
    }
    // With reads at 120 and 180, step 0 covers 0 to 120, step 1 covers 120 to 180 and step 2 runs
    // from 180 to the end.
    std::size_t begin = s == 0 ? 0 : reads[s - 1];
    std::size_t end = s < reads.size() ? reads[s] : outcome.transcript.size();
    check_segment(outcome.transcript.substr(begin, end - begin), steps[s].expectations, outcome.failures);
  }
  return outcome;
}

}  // namespace questor::testing
