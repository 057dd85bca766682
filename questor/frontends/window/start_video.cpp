// Starting SDL's video: the driver SDL picked, and what the libraries it tried said on the way.
#include "questor/frontends/window/start_video.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace questor {

namespace {

// Runs `f` with stderr going to a temporary file; gives what was written there.
template <class F>
std::string stderr_of(F&& f) {
  std::fflush(stderr);
  std::FILE* held = std::tmpfile();
  int saved = held ? dup(STDERR_FILENO) : -1;
  if (saved < 0) {
    if (held) std::fclose(held);
    f();
    return "";
  }
  dup2(fileno(held), STDERR_FILENO);
  f();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(held);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, held)) > 0;) text.append(buffer, n);
  std::fclose(held);
  return text;
}

bool driver_asked_for() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

bool shows_nothing(const char* driver) {
  return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

}  // namespace

bool start_video() {
  // Without a desktop session SDL tries one driver after the other, and some of their libraries
  // complain on stderr about the session that is not there (Wayland's about XDG_RUNTIME_DIR):
  // their words are kept back until it is known whether a window can open.
  bool started = false;
  std::string error;
  std::string said = stderr_of([&] {
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started) error = SDL_GetError();
  });
  if (!driver_asked_for() && (!started || shows_nothing(SDL_GetCurrentVideoDriver()))) {
    if (started) SDL_Quit();
    std::cerr << NO_WINDOW_MESSAGE << std::endl;
    return false;
  }
  std::cerr << said;
  if (!started) std::cerr << "questor: cannot open a window: " << error << std::endl;
  return started;
}

}  // namespace questor
