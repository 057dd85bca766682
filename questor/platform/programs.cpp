// Starting another program from the program's folder, and ending this one.
#include "questor/platform/programs.h"

#include <spawn.h>
#include <unistd.h>

#include "questor/platform/platform.h"

extern char** environ;

namespace questor {

bool spawn_program(const std::string& name) {
  // Only the program's own folder counts: the name is never looked up on a search path.
  std::string path = "./" + name;
  if (access(path.c_str(), X_OK) != 0) return false;
  pid_t pid;
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

void start_program(Platform& p, const std::string& name) {
  if (!p.errors.pending()) {
    if (spawn_program(name)) throw ProgramEnd{0};
    p.errors.raise(RuntimeErrorCode::FILE_NOT_FOUND);
  }
  check_events(p);
}

void end_program(Platform&) {
  throw ProgramEnd{0};
}

}  // namespace questor
