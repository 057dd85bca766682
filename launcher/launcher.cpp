// The launcher: changes into the game folder and starts the sibling program in its own place.
#include "launcher/launcher.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace launcher {
namespace {

struct FatalSignalEntry {
  int signal_number;
  int code;
  std::string_view name;
  std::string_view message;  // exactly what the handler writes to standard error
};

// The signals that end the launcher with a message of their own. Each message is a line break,
// "Aborting due to runtime error ", the code, a blank, in parentheses the name in double quotes followed
// by a blank and "signal", then two line breaks; written out whole, so the handler only copies bytes.
constexpr std::array<FatalSignalEntry, 6> FATAL_SIGNALS{{
    {SIGINT, 9, "interrupted", "\nAborting due to runtime error 9 (\"interrupted\" signal)\n\n"},
    {SIGILL, 10, "illegal instruction",
     "\nAborting due to runtime error 10 (\"illegal instruction\" signal)\n\n"},
    {SIGFPE, 11, "floating point error",
     "\nAborting due to runtime error 11 (\"floating point error\" signal)\n\n"},
    {SIGSEGV, 12, "segmentation violation",
     "\nAborting due to runtime error 12 (\"segmentation violation\" signal)\n\n"},
    {SIGTERM, 13, "termination request",
     "\nAborting due to runtime error 13 (\"termination request\" signal)\n\n"},
    {SIGABRT, 14, "abnormal termination",
     "\nAborting due to runtime error 14 (\"abnormal termination\" signal)\n\n"},
}};

// The handler's own stack, so that a stack overflow (SIGSEGV on the exhausted stack) still reaches it.
constexpr std::size_t ALTERNATE_STACK_SIZE = 64 * 1024;
alignas(16) char alternate_stack[ALTERNATE_STACK_SIZE];

// Writes all of `text` to standard error; only write(2) is used.
void write_all_to_stderr(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(STDERR_FILENO, text, length);
    if (written > 0) {
      text += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

extern "C" void fatal_signal_handler(int signal_number) {
  // Async-signal-safe only: a loop over a constant table, write(2) and _exit(2).
  for (const FatalSignalEntry& entry : FATAL_SIGNALS) {
    if (entry.signal_number == signal_number) {
      write_all_to_stderr(entry.message.data(), entry.message.size());
      ::_exit(entry.code);
    }
  }
  ::_exit(1);  // not reached: the handler is installed only for the table's signals
}

#if defined(__i386__)
// Whether the alignment-check flag (EFLAGS bit 18) can be changed: true from the 486 on.
bool alignment_check_flag_changeable() {
  unsigned long changed = 0;
  __asm__ volatile(
      "pushfl\n\t"
      "popl %%eax\n\t"
      "movl %%eax, %%ecx\n\t"
      "xorl $0x40000, %%eax\n\t"
      "pushl %%eax\n\t"
      "popfl\n\t"
      "pushfl\n\t"
      "popl %%eax\n\t"
      "xorl %%ecx, %%eax\n\t"
      "pushl %%ecx\n\t"
      "popfl\n\t"
      : "=a"(changed)
      :
      : "ecx", "cc");
  return (changed & 0x40000UL) != 0;
}
#endif

}  // namespace

std::optional<FatalSignal> fatal_signal(int signal_number) {
  for (const FatalSignalEntry& entry : FATAL_SIGNALS) {
    if (entry.signal_number == signal_number) return FatalSignal{entry.signal_number, entry.code, entry.name};
  }
  return std::nullopt;
}

std::string_view fatal_signal_message(int signal_number) {
  for (const FatalSignalEntry& entry : FATAL_SIGNALS) {
    if (entry.signal_number == signal_number) return entry.message;
  }
  return {};
}

void install_fatal_signal_handlers() {
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  stack.ss_flags = 0;
  const bool have_alternate_stack = ::sigaltstack(&stack, nullptr) == 0;

  struct sigaction action {};
  action.sa_handler = fatal_signal_handler;
  ::sigfillset(&action.sa_mask);  // one message only, even when a second signal arrives meanwhile
  action.sa_flags = have_alternate_stack ? SA_ONSTACK : 0;
  for (const FatalSignalEntry& entry : FATAL_SIGNALS) ::sigaction(entry.signal_number, &action, nullptr);
}

std::optional<int> processor_family() {
#if defined(__i386__) || defined(__x86_64__)
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  // __get_cpuid fails when the processor has no identification (on 32-bit x86 it tests the ID flag first).
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0) {
    const int family = static_cast<int>((eax >> 8) & 0xFU);
    if (family == 0xF) return family + static_cast<int>((eax >> 20) & 0xFFU);
    return family;
  }
#if defined(__i386__)
  return alignment_check_flag_changeable() ? 4 : 3;
#else
  return 4;  // not reached: every x86-64 processor has the identification
#endif
#else
  return std::nullopt;
#endif
}

bool processor_supported(std::optional<int> family) {
  return !family.has_value() || *family >= 4;
}

int launch(const char* target, std::optional<int> family) {
  if (!processor_supported(family)) {
    std::fwrite(OLD_PROCESSOR_MESSAGE.data(), 1, OLD_PROCESSOR_MESSAGE.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return OLD_PROCESSOR_EXIT_CODE;
  }
  // The result is not looked at: without "PR_FILES" the target is looked for where we are.
  [[maybe_unused]] const int chdir_result = ::chdir(GAME_FOLDER);
  // The bare name as the path, relative to the current folder (no search path), argument 0 the name,
  // then one empty argument. Returns only when the start failed.
  ::execl(target, target, "", static_cast<char*>(nullptr));
  return START_FAILED_EXIT_CODE;
}

int launcher_main(const char* target) {
  install_fatal_signal_handlers();
  return launch(target, processor_family());
}

}  // namespace launcher
