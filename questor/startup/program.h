// The program thread's whole life: the game from its first step to the end of the program.
#pragma once

#include <string>

#include "questor/platform/console.h"

namespace questor {

// Runs the adventure in the folder on the calling thread, restarts included, until the program
// ends; returns the exit code.
int run_program(ConsoleHost& host, const std::string& folder);

}  // namespace questor
