// questor: the game in an SDL window. The main thread owns the window: it draws the text screen
// when it changed, at most about 30 times a second, blinks the cursor, turns key presses into
// keys, stops and pauses, and shows message boxes; the game runs on the program thread. Between
// those it sleeps.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "questor/frontends/window/keys.h"
#include "questor/frontends/window/renderer.h"
#include "questor/frontends/window/screen_view.h"
#include "questor/frontends/window/start_video.h"
#include "questor/frontends/window/window_host.h"
#include "questor/platform/programs.h"
#include "questor/platform/runtime_error.h"
#include "questor/startup/program.h"

namespace questor {
namespace {

constexpr Uint32 FRAME_MS = 33;
constexpr Uint32 BLINK_MS = 250;

// The largest whole multiple of 640 by 400 that leaves room for the desktop's frame and panels.
int window_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int scale = std::min((usable.w - 32) / SCREEN_WIDTH, (usable.h - 64) / SCREEN_HEIGHT);
  return std::max(scale, 1);
}

int run_window(const std::string& folder) {
  if (!start_video()) return 1;
  Uint32 program_ended = SDL_RegisterEvents(3);
  Uint32 message_box_asked = program_ended + 1;
  Uint32 screen_changed = program_ended + 2;
  auto view = std::make_unique<ScreenView>();
  if (program_ended == static_cast<Uint32>(-1) || !view->open(window_scale())) {
    std::cerr << "questor: cannot open a window: " << SDL_GetError() << std::endl;
    view.reset();
    SDL_Quit();
    return 1;
  }

  KeyBuffer keys;
  WindowHost host(keys);
  host.start_serving_message_boxes(view->window(), message_box_asked);
  host.notify_screen_changes(screen_changed);
  std::atomic<int> exit_code = 0;
  std::thread program([&] {
    // Whatever escapes the game is shown before the window goes, not only on standard error.
    exit_code = run_program_reporting(host, folder, "questor", [&host](const std::string& line) {
      host.message_box("questor", line, false);
    });
    SDL_Event event{};
    event.type = program_ended;
    SDL_PushEvent(&event);
  });

  SDL_StartTextInput();
  TextScreen screen;
  uint64_t seen = ~uint64_t{0};
  bool screen_waits = true;  // a hand-over not taken yet
  Uint32 last_taken = SDL_GetTicks() - FRAME_MS;
  Uint32 blink_start = 0;
  bool ended = false;
  bool closed = false;
  while (!ended && !closed) {
    Uint32 now = SDL_GetTicks();
    // One hand-over a frame at most: a program that prints fast has its screens drawn at the
    // frame rate, not at its own.
    if (screen_waits && now - last_taken >= FRAME_MS) {
      if (std::optional<TextScreen> changed = host.screen_if_changed(seen)) {
        screen = *changed;
        last_taken = now;
        blink_start = now;  // the cursor shows at once where typing goes on
      }
      screen_waits = false;
    }
    bool reading = host.reading();
    view->draw(screen, reading && (now - blink_start) / BLINK_MS % 2 == 0);

    // Sleep until an event, a hand-over held back to keep to the frame rate, or the next blink.
    int wait = -1;
    if (screen_waits) wait = static_cast<int>(FRAME_MS - (now - last_taken));
    if (reading) {
      int to_blink = static_cast<int>(BLINK_MS - (now - blink_start) % BLINK_MS);
      wait = wait < 0 ? to_blink : std::min(wait, to_blink);
    }
    SDL_Event event;
    bool got = wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, std::max(wait, 1));
    for (; got; got = SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        closed = true;
      } else if (event.type == program_ended) {
        ended = true;
      } else if (event.type == message_box_asked) {
        host.serve_message_box();
      } else if (event.type == screen_changed) {
        screen_waits = true;
      } else if (event.type == SDL_WINDOWEVENT) {
        // A new size or lost pixels: black over all of it and the frame again, before the old
        // frame can show at the old geometry.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED)
          view->present();
      } else {
        for (const KeyPress& press : translate_key(event)) {
          switch (press.action) {
            case KeyPress::Action::KEY:
              keys.push(press.key);
              break;
            case KeyPress::Action::STOP:
              keys.request_stop();
              break;
            case KeyPress::Action::PAUSE:
              keys.request_pause();
              break;
          }
        }
      }
    }
  }

  // The program thread ends at its next step or wait; a box it waits for is answered for it.
  host.stop_serving_message_boxes();
  keys.request_stop();
  program.join();
  view.reset();
  // No SDL_Quit: an event the program thread pushed last woke the loop through a message to the
  // window on a connection of its own, which the X server may take only after the window is gone.
  // Closing that connection would read the error and let Xlib end the program with exit code 1;
  // the end of the process closes the connections without reading anything.
  return closed ? 0 : exit_code.load();
}

}  // namespace
}  // namespace questor

int main(int argc, char** argv) {
  SDL_SetMainReady();
  // The adventure's files lie beside the program (or the link to it), wherever it was started from.
  return questor::run_window(questor::program_folder(argc > 0 ? argv[0] : ""));
}
