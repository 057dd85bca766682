// Starting another program from the game's folder, and ending this one.
#include "questor/platform/programs.h"

#include <spawn.h>
#include <unistd.h>

#include <filesystem>

#include "questor/platform/platform.h"

extern char** environ;

namespace questor {

bool spawn_program(const std::string& folder, const std::string& name) {
  // Absolute, because the program's path is looked up after the change into its folder.
  std::error_code error;
  std::string where = std::filesystem::absolute(folder, error).string();
  if (error) return false;
  std::string path = where + "/" + name;
  if (access(path.c_str(), X_OK) != 0) return false;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  bool started = false;
  if (posix_spawn_file_actions_addchdir_np(&actions, where.c_str()) == 0) {
    pid_t pid;
    char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
    // The path is given whole: the program is the one in the folder, never one found elsewhere.
    started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
  }
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

std::string program_folder(const std::string& start_path) {
  std::error_code error;
  std::filesystem::path program = start_path.find('/') != std::string::npos
                                      ? std::filesystem::absolute(start_path, error)
                                      : std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : program.parent_path().string();
}

void start_program(Platform& p, const std::string& name) {
  if (!p.errors.pending()) {
    if (spawn_program(p.files.folder(), name)) throw ProgramEnd{0};
    p.errors.raise(RuntimeErrorCode::FILE_NOT_FOUND, name);
  }
  check_events(p);
}

[[noreturn]] void end_program(Platform&, std::string report) {
  throw ProgramEnd{0, std::move(report)};
}

}  // namespace questor
