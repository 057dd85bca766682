// window_probe FOLDER: measures the window program FOLDER/questor on the X display named by DISPLAY.
// It starts the program in FOLDER and prints one line of figures:
//   first_frame_ms  from the start to the first pixels of text in its window
//   title_cpu       percent of one core (user + system) over 10 s at the title screen
//   prompt_cpu      the same at the command prompt, after one key has started the game
//   key_median_ms, key_worst_ms
//                   of 20 typed letters, from the key press sent to the X server to the letter's
//                   pixels in the window (the cursor's underline rows are not looked at, so a
//                   blink is not taken for a letter)
//   peak_rss_mb     the program's peak resident set (VmHWM) at the end
//   threads         its threads at the end
// Keys are sent to the window as X key events, so that no helper process adds its start-up time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 400;
constexpr int CELL_HEIGHT = 16;
constexpr int UNDERLINE_FIRST_ROW = 14;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int ignore_error(Display*, XErrorEvent*) {
  return 0;
}

// The process that owns a window, as its _NET_WM_PID tells; 0 when it does not tell.
long window_pid(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && count == 1)
    pid = *reinterpret_cast<long*>(data);
  if (data) XFree(data);
  return pid;
}

// The mapped top-level window of process `pid`; a window of an earlier run may still be there.
Window find_window(Display* display, pid_t pid) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (window_pid(display, children[i]) == pid && XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

// The window's pixels of the text area as 32-bit words, without the underline rows of the cells;
// nothing when the window is gone. Read raw, so that a poll takes well under a millisecond.
std::optional<std::vector<uint32_t>> text_pixels(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  int scale = std::max(1, std::min(attributes.width / SCREEN_WIDTH, attributes.height / SCREEN_HEIGHT));
  int left = std::max(0, (attributes.width - SCREEN_WIDTH * scale) / 2);
  int top = std::max(0, (attributes.height - SCREEN_HEIGHT * scale) / 2);
  int width = std::min(attributes.width - left, SCREEN_WIDTH * scale);
  int height = std::min(attributes.height - top, SCREEN_HEIGHT * scale);
  XImage* image = XGetImage(display, window, left, top, width, height, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  if (image->bits_per_pixel != 32) {
    XDestroyImage(image);
    return std::nullopt;
  }
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    if (y / scale % CELL_HEIGHT >= UNDERLINE_FIRST_ROW) continue;
    const auto* line = reinterpret_cast<const uint32_t*>(image->data + y * image->bytes_per_line);
    for (int x = 0; x < width; ++x) pixels.push_back(line[x] & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

bool any_ink(const std::vector<uint32_t>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p != 0; });
}

// User plus system time of the process, in clock ticks.
long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));  // the name may hold spaces
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

double cpu_percent(pid_t pid, std::chrono::seconds over) {
  long before = cpu_ticks(pid);
  std::this_thread::sleep_for(over);
  long after = cpu_ticks(pid);
  return 100.0 * (after - before) / sysconf(_SC_CLK_TCK) / over.count();
}

// A line of /proc/PID/status ("VmHWM:", "Threads:"), its number.
long status_number(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

void send_key(Display* display, Window window, KeySym symbol) {
  XKeyEvent key{};
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.subwindow = None;
  key.time = CurrentTime;
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(display, symbol);
  for (int type : {KeyPress, KeyRelease}) {
    key.type = type;
    XEvent event{};
    event.xkey = key;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }
  XFlush(display);
}

int fail(const std::string& message) {
  std::cerr << "window_probe: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: window_probe FOLDER");
  Display* display = XOpenDisplay(nullptr);
  if (!display) return fail("cannot open the display; set DISPLAY");
  XSetErrorHandler(ignore_error);

  Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(argv[1]) != 0) _exit(126);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl("./questor", "./questor", static_cast<char*>(nullptr));
    _exit(127);
  }

  Window window = 0;
  std::optional<double> first_frame;
  while (!first_frame && ms_since(start) < 15000) {
    if (!window) window = find_window(display, pid);
    if (window) {
      std::optional<std::vector<uint32_t>> pixels = text_pixels(display, window);
      if (pixels && any_ink(*pixels)) first_frame = ms_since(start);
    }
    if (!first_frame) std::this_thread::sleep_for(1ms);
  }
  if (!first_frame) {
    kill(pid, SIGKILL);
    return fail("no text in a window of the program within 15 s");
  }
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);

  std::this_thread::sleep_for(1s);
  double title_cpu = cpu_percent(pid, 10s);

  send_key(display, window, XK_x);  // any key begins the game
  std::this_thread::sleep_for(2s);
  double prompt_cpu = cpu_percent(pid, 10s);

  std::vector<double> latencies;
  for (int i = 0; i < 20; ++i) {
    std::optional<std::vector<uint32_t>> before = text_pixels(display, window);
    Clock::time_point sent = Clock::now();
    send_key(display, window, XK_a + i % 26);
    std::optional<double> shown;
    while (!shown && ms_since(sent) < 2000) {
      std::optional<std::vector<uint32_t>> now = text_pixels(display, window);
      if (before && now && *now != *before) shown = ms_since(sent);
    }
    if (!shown) {
      kill(pid, SIGKILL);
      return fail("a typed letter did not show within 2 s");
    }
    latencies.push_back(*shown);
    // Keys at uneven moments, so that they meet the redraw at every point of its period.
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + 37 * i % 120));
  }
  std::sort(latencies.begin(), latencies.end());

  long peak_kb = status_number(pid, "VmHWM:");
  long threads = status_number(pid, "Threads:");
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);

  std::printf(
      "first_frame_ms=%.0f title_cpu=%.2f prompt_cpu=%.2f key_median_ms=%.1f key_worst_ms=%.1f "
      "peak_rss_mb=%.1f threads=%ld\n",
      *first_frame, title_cpu, prompt_cpu, (latencies[9] + latencies[10]) / 2, latencies.back(),
      peak_kb / 1024.0, threads);
  return 0;
}
