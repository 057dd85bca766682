// Playing from a terminal: its raw mode while the program runs, given back as it was on every way
// out, Ctrl+C as a request to stop, and the keys as they are typed.
#pragma once

#include <chrono>
#include <streambuf>

namespace questor {

// While it lives, the terminal on the file descriptor sends each key as it is typed and echoes
// nothing; Ctrl+C still signals, and asks the program to stop as Break does. Its settings come back
// when it dies, and also when a signal ends the program. Only one may live at a time.
class RawTerminal {
 public:
  // Does nothing when the file descriptor is not a terminal.
  explicit RawTerminal(int fd);
  ~RawTerminal();
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  bool active() const { return active_; }
  // Whether Ctrl+C was pressed.
  static bool stop_requested();

 private:
  bool active_ = false;
};

// The bytes read from a terminal as they are typed. A wait for one ends, as the end of the input,
// once a stop is requested.
class TerminalKeys : public std::streambuf {
 public:
  explicit TerminalKeys(int fd) : fd_(fd) {}
  // Whether a key comes within the time given; a stop requested ends the wait too.
  bool key_within(std::chrono::milliseconds time);

 protected:
  int_type underflow() override;

 private:
  int fd_;
  char buffer_[256];
};

}  // namespace questor
