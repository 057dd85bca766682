// Helpers for the window test: a private Xvfb server, child processes, and reading the text screen
// back from a window's pixels through Xlib.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Xlib's Display, declared as Xlib does, so that this header needs no Xlib.
struct _XDisplay;

namespace questor::test {

// An Xvfb server on a display number of its own choosing; stopped when destroyed.
class XvfbServer {
 public:
  // Starts the server; nothing, with the reason in `why_not`, where it cannot start.
  static std::optional<XvfbServer> start(std::string& why_not);
  XvfbServer(XvfbServer&& other) noexcept : pid_(other.pid_), display_(std::move(other.display_)) {
    other.pid_ = 0;
  }
  XvfbServer& operator=(XvfbServer&&) = delete;
  ~XvfbServer();
  // ":97"
  const std::string& display() const { return display_; }

 private:
  XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
  pid_t pid_;
  std::string display_;
};

// Starts `program` in `folder` with no arguments and an environment of `environment` alone
// ("NAME=value" each, and the sanitizer's options), its stderr written to `stderr_file` where one
// is named.
pid_t start_process(const std::string& program, const std::string& folder,
                    const std::vector<std::string>& environment, const std::string& stderr_file = "");
// The same with an environment of DISPLAY alone.
pid_t start_process(const std::string& program, const std::string& folder, const std::string& display);
// The exit status of a child (the exit code, or 128 + the signal that ended it), or nothing when
// it has not ended within `timeout`.
std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds timeout);
// Whether `name` is a program on PATH.
bool have_program(const std::string& name);

struct ScreenCell {
  int code = -1;  // -1: the pixels match no glyph in one colour
  int colour = 0;
};

// A connection to the test's display.
class XDisplay {
 public:
  explicit XDisplay(const std::string& name);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  bool connected() const { return display_ != nullptr; }

  // The first mapped top-level window named `name`, waiting for it up to `timeout`; 0 for none.
  unsigned long find_window(const std::string& name, std::chrono::milliseconds timeout);
  // The window's size, or nothing when it is gone.
  std::optional<std::pair<int, int>> window_size(unsigned long window);
  // The 25 rows of 80 cells the window shows, read from its pixels and matched against the font:
  // the screen scaled by the largest whole factor that fits the window, centred. A cell matches a
  // glyph only when every pixel of the font stands as a square of that factor in one colour.
  // Empty when the window is gone or a pixel around the screen is not black.
  std::vector<std::vector<ScreenCell>> read_screen(unsigned long window);
  // The smallest size the window asks the window manager to allow, or nothing when it asks none.
  std::optional<std::pair<int, int>> minimum_size(unsigned long window);
  // Resizes the window, as a window manager would when its frame is dragged, and moves it to the
  // screen's top left corner.
  void resize(unsigned long window, int width, int height);
  // Gives the window the keyboard focus, as a window manager would when it is clicked.
  void focus(unsigned long window);
  // Asks the window to close, as a window manager's close button does.
  void close(unsigned long window);

 private:
  ::_XDisplay* display_ = nullptr;
};

// The code page 437 text of a row of cells, '?' for a cell that matched no glyph.
std::string row_text(const std::vector<ScreenCell>& row);

}  // namespace questor::test
