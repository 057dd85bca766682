// The file system calls that make a written or deleted file last, seen as the game makes them:
// test programs linked with questor_system_call_trace have them go through here, so that a test
// can see their order and make one of them fail.
#pragma once

#include <string>
#include <vector>

namespace questor::testing {

// Each call made while a trace runs, as one line: "rename NAME", "delete NAME", "sync folder PATH",
// "sync file", "chmod".
class SystemCallTrace {
 public:
  SystemCallTrace();   // starts the trace; only one runs at a time
  ~SystemCallTrace();  // stops it
  SystemCallTrace(const SystemCallTrace&) = delete;
  SystemCallTrace& operator=(const SystemCallTrace&) = delete;

  // Every later call of the kind ("sync folder", "chmod") fails with the errno instead of running.
  void fail(const std::string& kind, int error);
  const std::vector<std::string>& calls() const;
};

}  // namespace questor::testing
