// The program thread's whole life: the game from its first step to the end of the program.
#pragma once

#include <string>
#include <string_view>

#include "questor/platform/console.h"

namespace questor {

// Runs the adventure in the folder on the calling thread, restarts included, until the program
// ends; returns the exit code.
int run_program(ConsoleHost& host, const std::string& folder);

// run_program for a program's main: anything else thrown out of the game is reported on standard
// error under the program's name and ends the program with exit code 1.
int run_program_reporting(ConsoleHost& host, const std::string& folder, std::string_view program_name);

}  // namespace questor
