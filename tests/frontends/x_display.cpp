// Xvfb, child processes and the screen read back from a window's pixels.
#include "x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "questor/frontends/window/font.h"
#include "questor/frontends/window/renderer.h"

#ifdef QUESTOR_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace questor::test {

using namespace std::chrono_literals;

// Runs and talks to an X server for the window test. A server is started as a child that reports
// its display number through a pipe, the program under test is started as another child, and both
// are ended through the same polling wait. XDisplay then finds the program's window, and
// read_screen turns its pixels back into character cells in steps: whole factor and margins, black
// border, one-colour squares, glyph lookup. Requests to the window return once the server has
// handled them, not once the program has reacted, so callers have to poll for the effect. Without
// Xlib the XDisplay methods are stubs that report nothing.
bool have_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// The parent learns that the server is ready by reading its display number up to the newline. A
// failed fork, a failed exec and a silent server all end in the same check after the read loop.
std::optional<XvfbServer> XvfbServer::start(std::string& why_not) {
  if (!have_program("Xvfb")) {
    why_not = "Xvfb is not installed";
    return std::nullopt;
  }
  int ready[2];
  if (pipe(ready) != 0) {
    why_not = "no pipe for Xvfb";
    return std::nullopt;
  }
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    // -displayfd: the server takes a free display number and writes it when it accepts clients.
    std::string fd = std::to_string(ready[1]);
    // Room for a window of twice 640 by 400 and more, so that whole-factor scaling shows.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only when execlp fails. _exit skips the exit handlers and buffered output copied
    // from the test process, and closes the pipe's write end, so the parent sees end of file at
    // once.
    _exit(127);
  }
  // The parent must drop its own copy of the write end; while it is open, the read below could
  // never see end of file and a dead server would cost the full 15 seconds.
  close(ready[1]);
  std::string number;
  auto deadline = std::chrono::steady_clock::now() + 15s;
  // The number may arrive in pieces, so bytes are gathered until the newline. Polling in slices of
  // 100 ms lets the deadline be checked even when nothing is written.
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{ready[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[16];
    ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, n);
  }
  close(ready[0]);
  if (pid < 0 || number.find('\n') == std::string::npos) {
    if (pid > 0) {
      // SIGKILL cannot be ignored, so the blocking waitpid that reaps the child is sure to return.
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    why_not = "Xvfb did not start";
    return std::nullopt;
  }
  // Drops the newline: "97\n" becomes the display name ":97".
  number.pop_back();
  return XvfbServer(pid, ":" + number);
}

XvfbServer::~XvfbServer() {
  // A moved-from server has pid_ 0, and kill with pid 0 would signal the test's whole process
  // group. SIGTERM comes first so that Xvfb can remove its lock file and socket.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (!wait_for_exit(pid_, 5000ms)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

// Returns the child's pid, or -1 when fork fails. A program that could not be started still gives
// a valid pid; the failure shows later as an exit code, 126 for the folder or the stderr file and
// 127 for execve.
pid_t start_process(const std::string& program, const std::string& folder,
                    const std::vector<std::string>& environment, const std::string& stderr_file) {
  std::vector<std::string> variables = environment;
  // The system's D-Bus and GL libraries keep some memory to the end of the process, which the
  // leak check of a sanitizer build would count against the program.
  variables.push_back("ASAN_OPTIONS=detect_leaks=0");
  // These pointers lead into the strings of `variables`, so that vector must not change from here
  // on. The list ends with a null pointer, as execve requires.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // The folder is changed before the exec, so a relative `program` or `stderr_file` is looked up
    // from `folder`.
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (!stderr_file.empty()) {
      int errors = open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (errors < 0) _exit(126);
      dup2(errors, 2);
    }
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  return pid;
}

pid_t start_process(const std::string& program, const std::string& folder, const std::string& display) {
  return start_process(program, folder, std::vector<std::string>{"DISPLAY=" + display});
}

// Polls with WNOHANG every 10 ms. The child is checked before the clock, so a timeout of 0 still
// makes one check. A result also reaps the child, so a second call for the same pid gives -1.
std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
}

// Each cell adds exactly one byte, so a position found in the text is also the column of the cell.
std::string row_text(const std::vector<ScreenCell>& row) {
  std::string text;
  for (const ScreenCell& cell : row) text += cell.code < 0 ? '?' : static_cast<char>(cell.code);
  return text;
}

#ifdef QUESTOR_HAVE_X11

namespace {

// A window gone between two calls is no reason to end the test program.
int ignore_error(Display*, XErrorEvent*) {
  return 0;
}

// Only the low 24 bits are compared, since the top byte of a pixel holds no colour here. Gives -1
// for a colour outside the palette.
int palette_index(unsigned long pixel) {
  for (int i = 0; i < 16; ++i) {
    if ((PALETTE[i] & 0xFFFFFF) == (pixel & 0xFFFFFF)) return i;
  }
  return -1;
}

// The palette colour of a square of `scale` pixels, or -1 when they are not all one such colour:
// an uneven scale makes some strokes wider than others and so breaks the squares.
int block_colour(XImage* image, int left, int top, int scale) {
  unsigned long first = XGetPixel(image, left, top);
  for (int y = 0; y < scale; ++y) {
    for (int x = 0; x < scale; ++x) {
      if ((XGetPixel(image, left + x, top + y) & 0xFFFFFF) != (first & 0xFFFFFF)) return -1;
    }
  }
  return palette_index(first);
}

// Rebuilds the glyph's bitmap from the pixels and looks it up in the font. Colour 0 counts as
// background and every other pixel must share one ink, so a cell on a coloured background gives
// code -1.
ScreenCell match_cell(XImage* image, int left, int top, int scale) {
  uint8_t bits[CELL_HEIGHT] = {};
  int ink = 0;
  for (int y = 0; y < CELL_HEIGHT; ++y) {
    for (int x = 0; x < CELL_WIDTH; ++x) {
      int colour = block_colour(image, left + x * scale, top + y * scale, scale);
      if (colour < 0 || (colour != 0 && ink != 0 && colour != ink)) return {};
      if (colour == 0) continue;
      ink = colour;
      // The leftmost pixel is the high bit: ink at x = 0 and x = 7 gives 0x80 | 0x01 = 0x81.
      bits[y] |= 0x80 >> x;
    }
  }
  // Blank glyphs cannot be told apart by their pixels, so every empty cell is reported as a space
  // of colour 0.
  if (ink == 0) return {' ', 0};
  // Where two codes share a bitmap, the lower one is reported.
  for (int code = 1; code < 256; ++code) {
    if (std::equal(bits, bits + CELL_HEIGHT, font[code])) return {code, ink};
  }
  return {};
}

}  // namespace

// The error handler applies to the whole process and replaces Xlib's default, which would exit. A
// failed open leaves display_ null, so check connected() before calling the other methods.
XDisplay::XDisplay(const std::string& name) {
  XSetErrorHandler(ignore_error);
  display_ = XOpenDisplay(name.c_str());
}

XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(display_);
}

// Looks only at direct children of the root window, and at least once whatever the timeout. A
// window with the right title that is not yet viewable is passed over and tried again 50 ms later.
unsigned long XDisplay::find_window(const std::string& name, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    Window root_return, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display_, children[i], &title) && title) {
          if (name == title && XGetWindowAttributes(display_, children[i], &attributes) &&
              attributes.map_state == IsViewable)
            found = children[i];
          XFree(title);
        }
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

std::optional<std::pair<int, int>> XDisplay::window_size(unsigned long window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return std::nullopt;
  return std::pair{attributes.width, attributes.height};
}

std::vector<std::vector<ScreenCell>> XDisplay::read_screen(unsigned long window) {
  std::optional<std::pair<int, int>> size = window_size(window);
  if (!size) return {};
  auto [width, height] = *size;
  // For a 640 by 400 screen, a 1300 by 860 window gives min(2, 2) = 2, with margins of (1300 -
  // 1280) / 2 = 10 and (860 - 800) / 2 = 30. A 700 by 1100 window gives min(1, 2) = 1, with
  // margins of 30 and 350.
  int scale = std::max(1, std::min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT));
  int left = (width - SCREEN_WIDTH * scale) / 2;
  int top = (height - SCREEN_HEIGHT * scale) / 2;
  if (left < 0 || top < 0) return {};
  XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return {};
  bool black_around = true;
  for (int y = 0; y < height && black_around; ++y) {
    bool beside = y < top || y >= top + SCREEN_HEIGHT * scale;
    for (int x = 0; x < width && black_around; ++x) {
      if (beside || x < left || x >= left + SCREEN_WIDTH * scale)
        black_around = (XGetPixel(image, x, y) & 0xFFFFFF) == 0;
    }
  }
  std::vector<std::vector<ScreenCell>> rows;
  // With a stray pixel in the margin the result stays empty, just as for a vanished window, so a
  // caller that polls simply tries again after the next redraw.
  if (black_around) {
    rows.assign(TextScreen::ROWS, std::vector<ScreenCell>(TextScreen::COLUMNS));
    for (int row = 0; row < TextScreen::ROWS; ++row) {
      for (int column = 0; column < TextScreen::COLUMNS; ++column)
        rows[row][column] =
            match_cell(image, left + column * CELL_WIDTH * scale, top + row * CELL_HEIGHT * scale, scale);
    }
  }
  XDestroyImage(image);
  return rows;
}

std::optional<std::pair<int, int>> XDisplay::minimum_size(unsigned long window) {
  XSizeHints hints{};
  long supplied = 0;
  // The fields mean something only when PMinSize is set; other hints may be present without it.
  if (!XGetWMNormalHints(display_, window, &hints, &supplied) || !(hints.flags & PMinSize))
    return std::nullopt;
  return std::pair{hints.min_width, hints.min_height};
}

void XDisplay::resize(unsigned long window, int width, int height) {
  // In the top left corner, so that all of it is on the screen to be read back.
  XMoveResizeWindow(display_, window, 0, 0, width, height);
  XSync(display_, False);
}

// Must come before keys are typed, because xdotool sends them to whichever window has the focus.
void XDisplay::focus(unsigned long window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window, &attributes))
    XWarpPointer(display_, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

// Sends the WM_DELETE_WINDOW message and leaves the window in place, so the program itself decides
// how to end.
void XDisplay::close(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window, whatever events
  // it selected.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

#else

// display_ keeps its null default, so connected() is false in a build without Xlib.
XDisplay::XDisplay(const std::string&) {}
XDisplay::~XDisplay() {}
unsigned long XDisplay::find_window(const std::string&, std::chrono::milliseconds) {
  return 0;
}
std::optional<std::pair<int, int>> XDisplay::window_size(unsigned long) {
  return std::nullopt;
}
std::vector<std::vector<ScreenCell>> XDisplay::read_screen(unsigned long) {
  return {};
}
std::optional<std::pair<int, int>> XDisplay::minimum_size(unsigned long) {
  return std::nullopt;
}
void XDisplay::resize(unsigned long, int, int) {}
void XDisplay::focus(unsigned long) {}
void XDisplay::close(unsigned long) {}

#endif

}  // namespace questor::test
