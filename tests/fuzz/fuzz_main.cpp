// The entry libFuzzer calls, for the target this program was built for (QUESTOR_FUZZ_TARGET).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const questor::testing::FuzzTarget* target = [] {
    const auto* found = questor::testing::find_fuzz_target(QUESTOR_FUZZ_TARGET);
    if (!found) {
      std::fprintf(stderr, "no fuzz target named %s\n", QUESTOR_FUZZ_TARGET);
      std::abort();
    }
    return found;
  }();
  target->run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
