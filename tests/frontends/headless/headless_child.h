// questor-headless run as a child process, its keys typed through a pipe or a pseudo-terminal and
// its output read as it comes. Every wait has a timeout, so that a program that waits where it
// should act fails a test instead of hanging it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace questor::testing {

using namespace std::chrono_literals;

// Where the child's standard input comes from, or its standard output and error go.
enum class Line { PIPE, TERMINAL };

class HeadlessChild {
 public:
  // Starts questor-headless on the folder. A terminal is the child's controlling terminal, so that
  // Ctrl+C typed on it signals the child; `before` is what it is set to first. As a job, the program
  // runs as a shell runs a command: in a process group of its own, in the foreground of the
  // terminal, under a process that waits for it and ends as it ends; only so may Ctrl+Z stop it.
  HeadlessChild(const std::filesystem::path& folder, Line keys, Line output,
                std::function<void(termios&)> before = {}, bool as_job = false);
  // Kills a child that still runs.
  ~HeadlessChild();
  HeadlessChild(const HeadlessChild&) = delete;
  HeadlessChild& operator=(const HeadlessChild&) = delete;

  void type(std::string_view keys);
  // Closes the keys' pipe: the end of the input.
  void close_keys();
  // Reads the output until the condition holds for all of it read so far, or the timeout passes.
  bool wait_until(const std::function<bool(const std::string&)>& condition,
                  std::chrono::milliseconds timeout = 5s);
  // Reads the output until the part of it after `from` holds the text.
  bool wait_for(std::string_view text, std::size_t from = 0, std::chrono::milliseconds timeout = 5s);
  const std::string& output() const { return output_; }

  void signal(int number);
  // Sends the signal to the terminal's foreground process group (the job).
  void signal_foreground(int number);
  // The child's wait status, or nothing when it did not end in time.
  std::optional<int> wait_end(std::chrono::milliseconds timeout = 5s);

  // The terminal's settings now, and as they were when the child started.
  termios terminal_settings() const;
  const termios& settings_before() const { return before_; }

 private:
  // Reads what output has come, waiting at most the time given; false once the output ended.
  bool read_some(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int keys_fd_ = -1;    // the pipe's write end, or the terminal's master side
  int output_fd_ = -1;  // the pipe's read end, or the terminal's master side
  int master_ = -1;
  int terminal_ = -1;  // the child's side of the terminal, kept open to read its settings
  termios before_{};
  std::string output_;
  std::optional<int> status_;
};

// What a terminal shows of output written to it, line by line: the text after carriage returns,
// backspaces, line feeds and the escapes for "erase to the end of the line" and "one line up".
std::vector<std::string> shown_lines(std::string_view output);

}  // namespace questor::testing
