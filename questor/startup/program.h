// The program thread's whole life: the game from its first step to the end of the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "questor/platform/console.h"

namespace questor {

// Runs the adventure in the folder on the calling thread, restarts included, until the program
// ends; returns the exit code.
int run_program(ConsoleHost& host, const std::string& folder);

// run_program for a program's main: a fatal file error leaves a line on standard error that names
// the file and the folder; anything else thrown out of the game is reported there too, and shown
// with show_failure when given, and ends the program with exit code 1. Lines start with the
// program's name.
int run_program_reporting(ConsoleHost& host, const std::string& folder, std::string_view program_name,
                          const std::function<void(const std::string&)>& show_failure = {});

}  // namespace questor
