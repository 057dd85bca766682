// Starting another program by its name in the game's folder.
#pragma once

#include <string>

namespace questor {

// Starts the program of that name in the folder, with the folder as its current one, detached and
// without waiting. The name is never looked up on a search path. False when there is no such
// program or it cannot be started.
bool spawn_program(const std::string& folder, const std::string& name);

}  // namespace questor
