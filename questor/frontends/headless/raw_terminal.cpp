// The terminal's raw mode, the signals that must give it back first, and keys read so that
// Ctrl+C ends a wait for one.
#include "questor/frontends/headless/raw_terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace questor {

namespace {
// The signals that can be caught and whose default action ends the program: crashes, being told
// to end, a closed output, limits and timers.
constexpr int ENDING_SIGNALS[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGTRAP,
                                  SIGSYS,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM};

// The signal handlers' view: set before they are installed.
int terminal_fd = -1;
termios given_settings, raw_settings;
volatile std::sig_atomic_t stop_flag = 0;
struct sigaction before_ending[std::size(ENDING_SIGNALS)];
struct sigaction before_interrupt, before_suspend;

void on_interrupt(int) {
  stop_flag = 1;
}

void on_ending_signal(int number) {
  tcsetattr(terminal_fd, TCSANOW, &given_settings);
  // The handler was reset as it was entered: the signal now does what it would have done.
  raise(number);
}

// Ctrl+Z: the shell gets its terminal back while the program is suspended, and the program its raw
// mode when the play goes on.
void on_suspend(int) {
  int saved_errno = errno;
  tcsetattr(terminal_fd, TCSANOW, &given_settings);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction self;
  sigaction(SIGTSTP, &stop, &self);
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
  raise(SIGTSTP);  // stops here until continued
  sigprocmask(SIG_BLOCK, &suspend, nullptr);
  sigaction(SIGTSTP, &self, nullptr);
  tcsetattr(terminal_fd, TCSANOW, &raw_settings);
  errno = saved_errno;
}

// Installs the handler unless the program was started with the signal ignored.
void handle(int number, void (*handler)(int), int flags, struct sigaction& before) {
  sigaction(number, nullptr, &before);
  if (before.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(number, &action, nullptr);
}

void give_back() {
  if (terminal_fd < 0) return;
  tcsetattr(terminal_fd, TCSADRAIN, &given_settings);
  for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i)
    sigaction(ENDING_SIGNALS[i], &before_ending[i], nullptr);
  sigaction(SIGINT, &before_interrupt, nullptr);
  sigaction(SIGTSTP, &before_suspend, nullptr);
  terminal_fd = -1;
}
}  // namespace

RawTerminal::RawTerminal(int fd) {
  if (!isatty(fd) || tcgetattr(fd, &given_settings) != 0) return;
  terminal_fd = fd;
  stop_flag = 0;
  for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i)
    handle(ENDING_SIGNALS[i], on_ending_signal, SA_RESETHAND | SA_NODEFER, before_ending[i]);
  raw_settings = given_settings;
  // Keys as typed, CR and LF as they come; no echo, for the game echoes what it takes. Signals stay.
  raw_settings.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw_settings.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;
  handle(SIGINT, on_interrupt, 0, before_interrupt);
  handle(SIGTSTP, on_suspend, 0, before_suspend);
  active_ = tcsetattr(fd, TCSANOW, &raw_settings) == 0;
  // A terminal that keeps its line mode is read as a pipe is, and Ctrl+C does what it did.
  if (!active_) give_back();
}

RawTerminal::~RawTerminal() {
  give_back();
}

bool RawTerminal::stop_requested() {
  return stop_flag != 0;
}

namespace {
// Waits until a key can be read, the time given has passed (none: no end) or Ctrl+C is pressed;
// true when a key can be read. Ctrl+C is let in only while the wait sleeps, so that one pressed
// between the look at the stop and the wait cannot leave the wait to the next key.
bool wait_for_key(int fd, const timespec* time) {
  sigset_t interrupt, outside;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &outside);
  int ready = 0;
  while (!stop_flag) {
    pollfd keys{fd, POLLIN, 0};
    ready = ppoll(&keys, 1, time, &outside);
    if (ready >= 0 || errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &outside, nullptr);
  return !stop_flag && ready > 0;
}
}  // namespace

bool TerminalKeys::key_within(std::chrono::milliseconds time) {
  if (gptr() < egptr()) return true;
  timespec wait{static_cast<time_t>(time.count() / 1000), static_cast<long>(time.count() % 1000) * 1'000'000};
  return wait_for_key(fd_, &wait);
}

TerminalKeys::int_type TerminalKeys::underflow() {
  ssize_t count = 0;
  while (wait_for_key(fd_, nullptr)) {
    count = read(fd_, buffer_, sizeof buffer_);
    if (count >= 0 || (errno != EINTR && errno != EAGAIN)) break;
  }
  if (count <= 0) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + count);
  return traits_type::to_int_type(buffer_[0]);
}

}  // namespace questor
