// The headless program as a child process over pipes or a pseudo-terminal.
#include "headless_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace questor::testing {

namespace {
// A child that hangs dies by itself after this, whatever the test does.
constexpr unsigned CHILD_SECONDS = 60;

// Both ends close by themselves on exec, so the program does not inherit them under their own
// numbers. The copies that dup2 makes on 0, 1 and 2 do not have this flag and stay open.
void make_pipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
}

// In the child that leads the terminal's session: forks the program off into a process group of
// its own in the terminal's foreground, as a shell does, and ends as it ends. Returns in the program.
void run_as_job() {
  pid_t job = fork();
  if (job < 0) _exit(126);
  if (job == 0) {
    // The group is set here and in the parent as well, since either process may run first and both
    // go on as if the group existed.
    setpgid(0, 0);
    return;
  }
  setpgid(job, job);
  // Changing the foreground group from a background process raises SIGTTOU, which would stop the
  // leader. It is ignored only after the fork, because an ignored signal would pass to the job and
  // stay ignored through exec.
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(0, job);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  // Ends the leader by the same signal as the job, so that the status the test waits for shows a
  // signal and not an exit code.
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
}
}  // namespace

HeadlessChild::HeadlessChild(const std::filesystem::path& folder, Line keys, Line output,
                             std::function<void(termios&)> before, bool as_job) {
  int keys_pipe[2] = {-1, -1}, output_pipe[2] = {-1, -1};
  if (keys == Line::TERMINAL || output == Line::TERMINAL) {
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &terminal_, nullptr, nullptr, &size) != 0) throw std::runtime_error("no pty");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(terminal_, F_SETFD, FD_CLOEXEC);
    termios settings{};
    tcgetattr(terminal_, &settings);
    if (before) before(settings);
    tcsetattr(terminal_, TCSANOW, &settings);
    // Read back after setting, so that before_ holds what the terminal really accepted and can be
    // compared with terminal_settings() later.
    tcgetattr(terminal_, &before_);
  }
  if (keys == Line::PIPE) make_pipe(keys_pipe);
  if (output == Line::PIPE) make_pipe(output_pipe);
  // With keys and output both on the terminal, the two descriptors are the same master. The
  // destructor and close_keys have to allow for that.
  keys_fd_ = keys == Line::PIPE ? keys_pipe[1] : master_;
  output_fd_ = output == Line::PIPE ? output_pipe[0] : master_;
  int child_in = keys == Line::PIPE ? keys_pipe[0] : terminal_;
  int child_out = output == Line::PIPE ? output_pipe[1] : terminal_;

  std::string program = QUESTOR_HEADLESS;
  std::string folder_text = folder.string();
  // Text still in the stdio buffers would be copied by the fork and could be written twice.
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("no fork");
  if (pid_ == 0) {
    if (terminal_ >= 0) {
      // Must come before the ioctl: only a session leader without a terminal can take one as its
      // controlling terminal.
      setsid();
      ioctl(terminal_, TIOCSCTTY, 0);
    }
    dup2(child_in, 0);
    dup2(child_out, 1);
    dup2(child_out, 2);
    // The alarm lives on through execl, but a forked child does not inherit it; with as_job it
    // therefore stays with the leader.
    alarm(CHILD_SECONDS);
    if (as_job) run_as_job();
    // The crash signals that tests send leave no core files behind.
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    execl(program.c_str(), program.c_str(), folder_text.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (keys == Line::PIPE) close(keys_pipe[0]);
  // As long as this copy of the writing end is open, reading would not report the end of the
  // output after the child has gone.
  if (output == Line::PIPE) close(output_pipe[1]);
}

HeadlessChild::~HeadlessChild() {
  // A known status means that the child has been waited for, and its number may by now belong to
  // another process.
  if (!status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // The master can stand in this list up to three times, so it is skipped here and closed once
  // below.
  for (int fd : {keys_fd_, output_fd_, master_, terminal_})
    if (fd >= 0 && fd != master_) close(fd);
  if (master_ >= 0) close(master_);
}

void HeadlessChild::type(std::string_view keys) {
  while (!keys.empty()) {
    ssize_t written = write(keys_fd_, keys.data(), keys.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::runtime_error("the keys cannot be typed");
    keys.remove_prefix(static_cast<std::size_t>(written));
  }
}

void HeadlessChild::close_keys() {
  // The master stays open, as the output may still be read through it. The -1 keeps the destructor
  // from closing a pipe twice.
  if (keys_fd_ != master_) close(keys_fd_);
  keys_fd_ = -1;
}

// False means that no more output will come. A timeout or an interrupted call gives true, so the
// caller decides by its own clock whether to go on.
bool HeadlessChild::read_some(std::chrono::milliseconds timeout) {
  pollfd ready{output_fd_, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return true;
  char bytes[4096];
  ssize_t n = read(output_fd_, bytes, sizeof bytes);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;
  output_.append(bytes, static_cast<std::size_t>(n));
  return true;
}

bool HeadlessChild::wait_until(const std::function<bool(const std::string&)>& condition,
                               std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition(output_)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left <= 0ms) return false;
    // The output has ended, so waiting longer is useless, and the condition gets one last look at
    // all of it.
    if (!read_some(left)) return condition(output_);
  }
}

bool HeadlessChild::wait_for(std::string_view text, std::size_t from, std::chrono::milliseconds timeout) {
  return wait_until(
      [&](const std::string& output) {
        return output.size() >= from && output.find(text, from) != std::string::npos;
      },
      timeout);
}

void HeadlessChild::signal(int number) {
  kill(pid_, number);
}

void HeadlessChild::signal_foreground(int number) {
  pid_t job = tcgetpgrp(master_);
  // The negative number reaches every process of the group, as a key such as Ctrl-C would.
  if (job > 0) kill(-job, number);
}

std::optional<int> HeadlessChild::wait_end(std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int status = 0;
    pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) {
      status_ = status;
      break;
    }
    if (ended < 0 || std::chrono::steady_clock::now() >= end) break;
    // The output is read on meanwhile, so that a child blocked on a full pipe can end.
    read_some(10ms);
  }
  // The raw wait status, to be taken apart with WIFEXITED and the like, or empty if the child was
  // still running at the end of the time. Once set it is kept, so later calls return at once.
  return status_;
}

termios HeadlessChild::terminal_settings() const {
  termios settings{};
  tcgetattr(terminal_, &settings);
  return settings;
}

// Replays the output on a sheet of lines to get what a viewer would see: "ab\bc" gives "ac". A
// line feed keeps the column, so only a carriage return goes back to the start.
std::vector<std::string> shown_lines(std::string_view output) {
  std::vector<std::string> lines(1);
  std::size_t row = 0, column = 0;
  for (std::size_t i = 0; i < output.size(); ++i) {
    char c = output[i];
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      if (++row == lines.size()) lines.emplace_back();
    } else if (c == '\b') {
      if (column > 0) --column;
    } else if (c == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
      // Finds the letter that ends the sequence. K cuts the line at the cursor and A goes up one
      // row, whatever numbers they carry; others, such as colours, are skipped. A sequence cut
      // short ends the replay.
      std::size_t end = output.find_first_not_of("0123456789;", i + 2);
      if (end == std::string_view::npos) break;
      if (output[end] == 'K') lines[row].resize(std::min(column, lines[row].size()));
      if (output[end] == 'A' && row > 0) --row;
      i = end;
    } else {
      std::string& line = lines[row];
      if (line.size() <= column) line.resize(column + 1, ' ');
      line[column++] = c;
    }
  }
  return lines;
}

}  // namespace questor::testing
