// The launcher: changes into the game folder and starts the sibling program in its own place.
//
// `launcher` and `launcher1` are built from the same `main` (launcher_main.cpp) and differ only in the
// target's name. Everything they do lives here so that the tests can reach each step without exec'ing.
#pragma once

#include <optional>
#include <string_view>

namespace launcher {

// The target names of the two deliverables.
inline constexpr const char* kLauncherTarget = "OPR_SA";
inline constexpr const char* kLauncher1Target = "OPR_SA1";

// The game folder, relative to the folder the launcher is started from.
inline constexpr const char* kGameFolder = "PR_FILES";

// Printed (followed by a line end) on standard output before ending with kOldProcessorExitCode.
inline constexpr std::string_view kOldProcessorMessage = "This program requires at least a 486 to run.";
inline constexpr int kOldProcessorExitCode = 1;

// The exit code after a failed start of the target (missing "PR_FILES" and missing target included).
inline constexpr int kStartFailedExitCode = 0;

// One entry of the Part's table of fatal signals.
struct FatalSignal {
  int signal_number;      // SIGINT, SIGILL, ...
  int code;               // the runtime error code and exit code, 9 .. 14
  std::string_view name;  // e.g. "interrupted"
};

// Installs the handler for the six fatal signals (SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM, SIGABRT). The
// handler writes the signal's message to standard error and ends the process with the signal's code; it runs
// on an alternate signal stack, so a stack overflow is caught too. It uses only async-signal-safe calls
// (write, _exit). Algorithms step 1.
void install_fatal_signal_handlers();

// The table entry of a fatal signal, or nullopt for a signal the launcher does not handle.
std::optional<FatalSignal> fatal_signal(int signal_number);

// The exact bytes the handler writes for a fatal signal, e.g. for SIGINT
// "\nAborting due to runtime error 9 (\"interrupted\" signal)\n\n"; empty for a signal not handled.
std::string_view fatal_signal_message(int signal_number);

// The processor family: on x86 from the processor's identification (the family field of its signature,
// plus the extended family when the field is 15); an x86 processor without identification counts as
// family 4 when the alignment-check flag can be changed, else as family 3. On other processors nullopt
// (no check applies). Algorithms step 2.
std::optional<int> processor_family();

// Whether the launcher may go on with a processor of this family: family 4 (a 486) or later, or not x86.
bool processor_supported(std::optional<int> family);

// The whole work after the signal handlers are in place (Algorithms steps 2 to 5) for a given processor
// family: refuses an old processor (message, returns kOldProcessorExitCode), else changes into "PR_FILES"
// (result ignored) and replaces the process by `target` started by its bare name from the current folder,
// with argument 0 `target` and one empty argument. Returns kStartFailedExitCode when the start failed.
int launch(const char* target, std::optional<int> family);

// The routine `launcher_main` of the Part: installs the signal handlers and runs launch() with this
// machine's processor family. Returns the exit code (only when the target could not be started, or on an
// old processor).
int launcher_main(const char* target);

}  // namespace launcher
