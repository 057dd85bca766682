// The wrapped calls (the linker's --wrap): each is recorded while a trace runs and passed on to the
// system unless the trace makes it fail.
#include "system_call_trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>
#include <mutex>

extern "C" {
int __real_fsync(int fd);
int __real_renameat(int old_folder, const char* old_name, int new_folder, const char* new_name);
int __real_unlinkat(int folder, const char* name, int flags);
int __real_fchmod(int fd, mode_t mode);
}

namespace questor::testing {
namespace {

struct Trace {
  bool running = false;
  std::vector<std::string> calls;
  std::map<std::string, int> failures;
};

std::mutex trace_mutex;
Trace trace;

std::string path_of_fd(int fd) {
  char path[PATH_MAX + 1];
  ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, PATH_MAX);
  return n < 0 ? std::string("?") : std::string(path, static_cast<std::size_t>(n));
}

// Records a call; the errno it is to fail with, or 0 to run it.
int record(const std::string& kind, const std::string& detail) {
  std::lock_guard lock(trace_mutex);
  if (!trace.running) return 0;
  trace.calls.push_back(detail.empty() ? kind : kind + " " + detail);
  auto failure = trace.failures.find(kind);
  return failure == trace.failures.end() ? 0 : failure->second;
}

int failed(int error) {
  errno = error;
  return -1;
}

}  // namespace

SystemCallTrace::SystemCallTrace() {
  std::lock_guard lock(trace_mutex);
  trace = Trace{};
  trace.running = true;
}

SystemCallTrace::~SystemCallTrace() {
  std::lock_guard lock(trace_mutex);
  trace = Trace{};
}

void SystemCallTrace::fail(const std::string& kind, int error) {
  std::lock_guard lock(trace_mutex);
  trace.failures[kind] = error;
}

const std::vector<std::string>& SystemCallTrace::calls() const {
  return trace.calls;
}

}  // namespace questor::testing

using questor::testing::failed;
using questor::testing::path_of_fd;
using questor::testing::record;

extern "C" int __wrap_fsync(int fd) {
  struct stat info;
  bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  int error = folder ? record("sync folder", path_of_fd(fd)) : record("sync file", "");
  return error ? failed(error) : __real_fsync(fd);
}

extern "C" int __wrap_renameat(int old_folder, const char* old_name, int new_folder, const char* new_name) {
  int error = record("rename", new_name);
  return error ? failed(error) : __real_renameat(old_folder, old_name, new_folder, new_name);
}

extern "C" int __wrap_unlinkat(int folder, const char* name, int flags) {
  // The temporary files that go are not deletes of the game's.
  int error = name[0] == '.' ? 0 : record("delete", name);
  return error ? failed(error) : __real_unlinkat(folder, name, flags);
}

extern "C" int __wrap_fchmod(int fd, mode_t mode) {
  int error = record("chmod", "");
  return error ? failed(error) : __real_fchmod(fd, mode);
}
