// Starting another program by its name in the game's folder.
#pragma once

#include <string>

namespace questor {

// Starts the program of that name in the folder, with the folder as its current one, detached and
// without waiting. The name is never looked up on a search path. False when there is no such
// program or it cannot be started.
bool spawn_program(const std::string& folder, const std::string& name);

// The game's folder: the folder of the path the program was started by, made absolute but with its
// links left as they are, so that a link to the program in an adventure's folder plays that
// adventure. A start path without a folder (a program found on the search path) gives the folder
// of the program file itself.
std::string program_folder(const std::string& start_path);

}  // namespace questor
