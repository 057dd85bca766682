// Starting another program by its bare name from the program's own folder.
#pragma once

#include <string>

namespace questor {

// Starts "./name" in the current folder, detached, without waiting. False when there is no such
// program or it cannot be started.
bool spawn_program(const std::string& name);

}  // namespace questor
