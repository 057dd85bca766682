// The launcher: changes into the game folder and starts the sibling program in its own place.
//
// `launcher` and `launcher1` are built from the same `main` (launcher_main.cpp) and differ only in the
// target's name. Everything they do lives here so that the tests can call each piece without exec'ing.
#pragma once

#include <optional>
#include <string_view>

namespace launcher {

// The programs that `launcher` and `launcher1` start.
inline constexpr const char* LAUNCHER_TARGET_NAME = "OPR_SA";
inline constexpr const char* LAUNCHER1_TARGET_NAME = "OPR_SA1";

// The game folder, relative to the folder the launcher is started from.
inline constexpr const char* GAME_FOLDER = "PR_FILES";

// Printed (followed by a line end) on standard output before ending with OLD_PROCESSOR_EXIT_CODE.
inline constexpr std::string_view OLD_PROCESSOR_MESSAGE = "This program requires at least a 486 to run.";
inline constexpr int OLD_PROCESSOR_EXIT_CODE = 1;

// The exit code after a failed start of the target (missing "PR_FILES" and missing target included).
inline constexpr int START_FAILED_EXIT_CODE = 0;

// A fatal signal the launcher handles: the code it ends with and the name its message gives.
struct FatalSignal {
  int signal_number;      // SIGINT, SIGILL, ...
  int code;               // the runtime error code and exit code, 9 .. 14
  std::string_view name;  // e.g. "interrupted"
};

// Installs the handler for the six fatal signals (SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM, SIGABRT). The
// handler writes the signal's message to standard error and ends the process with the signal's code; it runs
// on an alternate signal stack, so a stack overflow is caught too. It uses only async-signal-safe calls
// (write, _exit).
void install_fatal_signal_handlers();

// The table entry of a fatal signal, or nullopt for a signal the launcher does not handle.
std::optional<FatalSignal> fatal_signal(int signal_number);

// The exact bytes the handler writes for a fatal signal, e.g. for SIGINT
// "\nAborting due to runtime error 9 (\"interrupted\" signal)\n\n"; empty for a signal not handled.
std::string_view fatal_signal_message(int signal_number);

// The processor family: on x86 from the processor's identification (the family field of its signature,
// plus the extended family when the field is 15); an x86 processor without identification counts as
// family 4 when the alignment-check flag can be changed, else as family 3. On other processors nullopt
// (no check applies).
std::optional<int> processor_family();

// Whether the launcher may go on with a processor of this family: family 4 (a 486) or later, or not x86.
bool processor_supported(std::optional<int> family);

// The whole work after the signal handlers are in place, for a given processor family: refuses an old
// processor (message, returns OLD_PROCESSOR_EXIT_CODE), else changes into "PR_FILES" (result ignored) and
// replaces the process by `target` started by its bare name from the current folder, with argument 0
// `target` and one empty argument. Returns START_FAILED_EXIT_CODE when the start failed.
int launch(const char* target, std::optional<int> family);

// The launcher's whole life: installs the signal handlers and runs launch() with this machine's processor
// family. Returns the exit code (only when the target could not be started, or on an old processor).
int launcher_main(const char* target);

}  // namespace launcher
