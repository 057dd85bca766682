// questor-headless [--screens] [--colours] ADVENTURE_DIR < KEYS: the game without a window, for
// tests, benchmarks, scripted play and play from a terminal.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "questor/frontends/headless/headless_host.h"
#include "questor/frontends/headless/raw_terminal.h"
#include "questor/startup/program.h"

int main(int argc, char** argv) {
  questor::HeadlessOptions options;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screens") == 0) {
      options.screens = true;
    } else if (std::strcmp(argv[i], "--colours") == 0) {
      options.colours = true;
    } else if (!folder && argv[i][0] != '-') {
      folder = argv[i];
    } else {
      folder = nullptr;
      break;
    }
  }
  if (!folder) {
    std::cerr << "usage: questor-headless [--screens] [--colours] ADVENTURE_DIR < KEYS\n";
    return 2;
  }
  struct stat info;
  if (stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
    std::cerr << "questor-headless: cannot enter " << folder << ": "
              << std::strerror(errno != 0 ? errno : ENOTDIR) << '\n';
    return 2;
  }
  std::ios::sync_with_stdio(false);
  // From a terminal, each key acts as it is typed, and the game's echo is the only one.
  questor::RawTerminal terminal(STDIN_FILENO);
  questor::TerminalKeys typed(STDIN_FILENO);
  std::istream terminal_keys(&typed);
  if (terminal.active()) {
    options.echo_as_typed = isatty(STDOUT_FILENO);
    options.terminal_keys = true;
    options.key_within = [&typed](std::chrono::milliseconds time) { return typed.key_within(time); };
    options.stop_requested = questor::RawTerminal::stop_requested;
  }
  questor::HeadlessHost host(terminal.active() ? terminal_keys : std::cin, std::cout, std::cerr, options);
  return questor::run_program_reporting(host, folder, "questor-headless");
}
