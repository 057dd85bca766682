// Start-up in its fixed order, the built-in word tables, the title screen, and the program thread's
// top, where the end of the program and a restart are caught.
#include "questor/startup/adventure_main.h"

#include <exception>
#include <iostream>
#include <memory>

#include "questor/engine/turn_loop.h"
#include "questor/startup/database.h"
#include "questor/startup/error_screen.h"
#include "questor/startup/finish_adventure.h"
#include "questor/startup/program.h"
#include "questor/state/word_list.h"

namespace questor {

void read_data_tables(Game& g, bool second_half) {
  if (!second_half) {
    for (int k = 1; k <= 4; ++k) g.weapon_class_name(k) = data_read_text(g);
    for (Ext k = 1; k <= g.command_word_count; ++k) g.command_word(k) = data_read_text(g);
    return;
  }
  for (int c = 0; c <= 5; ++c)
    for (int v = 0; v <= 2; ++v) g.attack_verb(c).fields[static_cast<std::size_t>(v)] = data_read_text(g);
  for (int c = 0; c <= 5; ++c)
    for (int v = 0; v <= 1; ++v) g.miss_word(c).fields[static_cast<std::size_t>(v)] = data_read_text(g);
  for (int r = 1; r <= 3; ++r) g.reaction_word(r) = data_read_text(g);
  for (int k = 1; k <= 5; ++k) g.weapon_class_name(k) = data_read_text(g);
}

void show_title_screen(Game& g) {
  console_clear(g);
  console_set_colour(g, 15);
  console_print(g, "(Base Program 5.0)", true);
  console_locate(g, 11);
  console_set_colour(g, 2);
  console_print(g, "     Welcome to the Ombrel Prastel fantasy gaming system!", true);
  console_print(g, "", true);
  console_print(g, std::string(18, ' ') + "Hit any key to begin.", true);
  // A key typed while the database loaded does not start the game.
  console_read_key(g);
  // How long the player takes decides where the random source stands when the game begins.
  std::string key;
  do {
    random_next(g);
    key = console_read_key(g);
  } while (key.empty());
}

void load_game(Game& g) {
  create_game_state(g);
  g.errors.set_handler([&g](int code) { program_error_handler(g, code); });
  read_adventure_header(g);
  size_adventure_tables(g);
  read_data_tables(g, false);
  load_adventure_database(g);
  read_data_tables(g, true);
}

void adventure_main(Game& g) {
  // Reals are computed in long double, which is the 64-bit mantissa of x86's extended precision.
  load_game(g);
  show_title_screen(g);
  console_clear(g);
  console_locate(g, 24, 1);
  play_adventure(g);
  finish_adventure(g);
}

namespace {

// The program's whole run: the exit code and the line a fatal file error leaves, if any.
ProgramEnd play_program(ConsoleHost& host, const std::string& folder) {
  auto game = std::make_unique<Game>(host, folder);
  Game& g = *game;
  g.errors.set_fallback([&g](int code) { unhandled_error(g, code); });
  for (;;) {
    try {
      adventure_main(g);
    } catch (const RestartProgram&) {
      continue;
    } catch (ProgramEnd& end) {
      file_abandon_all(g);
      return std::move(end);
    }
  }
}

}  // namespace

int run_program(ConsoleHost& host, const std::string& folder) {
  return play_program(host, folder).exit_code;
}

int run_program_reporting(ConsoleHost& host, const std::string& folder, std::string_view program_name,
                          const std::function<void(const std::string&)>& show_failure) {
  try {
    ProgramEnd end = play_program(host, folder);
    if (!end.report.empty()) std::cerr << program_name << ": " << end.report << std::endl;
    return end.exit_code;
  } catch (const std::exception& error) {
    std::string line = std::string(program_name) + ": " + error.what();
    std::cerr << line << std::endl;
    if (show_failure) show_failure(line);
    return 1;
  }
}

}  // namespace questor
