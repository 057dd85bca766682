// A forked child for tests of failing disks and of reads that must not block, without root.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace questor::testing {

// Runs the body in a forked child whose files may grow to at most max_file_bytes (0: no limit) and
// that dies after timeout_seconds; the body's return value is the child's exit code, -1 when the
// child died instead.
inline int in_child(const std::function<int()>& body, long max_file_bytes = 0,
                    unsigned timeout_seconds = 30) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    alarm(timeout_seconds);
    if (max_file_bytes > 0) {
      // A write past the limit then fails with EFBIG instead of killing the child.
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(max_file_bytes), static_cast<rlim_t>(max_file_bytes)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    int code = 1;
    try {
      code = body();
    } catch (...) {
      code = 2;
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace questor::testing
