// questor: the game in an SDL window. The main thread owns the window: it draws the text screen
// about 30 times a second, turns key presses into keys, stops and pauses, and shows message
// boxes; the game runs on the program thread.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "questor/frontends/window/keys.h"
#include "questor/frontends/window/renderer.h"
#include "questor/frontends/window/window_host.h"
#include "questor/platform/runtime_error.h"
#include "questor/startup/program.h"

namespace questor {
namespace {

constexpr Uint32 FRAME_MS = 33;
constexpr Uint32 BLINK_MS = 250;

// The adventure's files lie beside the program, wherever it was started from.
std::string program_folder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : program.parent_path().string();
}

// The largest whole multiple of 640 by 400 that leaves room for the desktop's frame and panels.
int window_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int scale = std::min((usable.w - 32) / SCREEN_WIDTH, (usable.h - 64) / SCREEN_HEIGHT);
  return std::max(scale, 1);
}

// The window, its renderer and the screen texture; presents a frame only when it would differ
// from the last one.
class ScreenView {
 public:
  ~ScreenView() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  bool open() {
    int scale = window_scale();
    window_ = SDL_CreateWindow("Untitled", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    // The logical size keeps the text's aspect in a window of any shape, with black bars.
    SDL_RenderSetLogicalSize(renderer_, SCREEN_WIDTH, SCREEN_HEIGHT);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 SCREEN_WIDTH, SCREEN_HEIGHT);
    return texture_ != nullptr;
  }

  SDL_Window* window() const { return window_; }
  void invalidate() { stale_ = true; }

  void draw(WindowHost& host) {
    Uint32 now = SDL_GetTicks();
    if (std::optional<TextScreen> changed = host.screen_if_changed(seen_)) {
      screen_ = *changed;
      blink_start_ = now;  // the cursor shows at once where typing goes on
      stale_ = true;
    }
    bool cursor = host.reading() && (now - blink_start_) / BLINK_MS % 2 == 0;
    if (cursor != cursor_shown_) stale_ = true;
    if (!stale_) return;
    render_screen(screen_, pixels_.data(), cursor);
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), SCREEN_WIDTH * sizeof(uint32_t));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    cursor_shown_ = cursor;
    stale_ = false;
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT);
  TextScreen screen_;
  uint64_t seen_ = ~uint64_t{0};
  Uint32 blink_start_ = 0;
  bool cursor_shown_ = false;
  bool stale_ = true;
};

int run_game(WindowHost& host) {
  try {
    return run_program(host, program_folder());
  } catch (const ProgramEnd& end) {
    return end.exit_code;
  } catch (const std::exception& error) {
    std::cerr << "questor: " << error.what() << std::endl;
    return 1;
  }
}

int run_window() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "questor: cannot open a window: " << SDL_GetError() << std::endl;
    return 1;
  }
  Uint32 program_ended = SDL_RegisterEvents(2);
  Uint32 message_box_asked = program_ended + 1;
  auto view = std::make_unique<ScreenView>();
  if (program_ended == static_cast<Uint32>(-1) || !view->open()) {
    std::cerr << "questor: cannot open a window: " << SDL_GetError() << std::endl;
    view.reset();
    SDL_Quit();
    return 1;
  }

  KeyBuffer keys;
  WindowHost host(keys);
  host.start_serving_message_boxes(view->window(), message_box_asked);
  std::atomic<int> exit_code = 0;
  std::thread program([&] {
    exit_code = run_game(host);
    SDL_Event event{};
    event.type = program_ended;
    SDL_PushEvent(&event);
  });

  SDL_StartTextInput();
  view->draw(host);
  bool ended = false;
  bool closed = false;
  Uint32 next_frame = SDL_GetTicks() + FRAME_MS;
  while (!ended && !closed) {
    Uint32 now = SDL_GetTicks();
    int wait = SDL_TICKS_PASSED(now, next_frame) ? 0 : static_cast<int>(next_frame - now);
    SDL_Event event;
    // The wait sleeps until an event comes or the next frame is due.
    for (bool got = SDL_WaitEventTimeout(&event, wait); got; got = SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        closed = true;
      } else if (event.type == program_ended) {
        ended = true;
      } else if (event.type == message_box_asked) {
        host.serve_message_box();
      } else if (event.type == SDL_WINDOWEVENT) {
        view->invalidate();  // exposed, resized, restored: the window needs its pixels again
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
    if (SDL_TICKS_PASSED(SDL_GetTicks(), next_frame)) {
      view->draw(host);
      next_frame += FRAME_MS;
      // After a long stall (a message box) go on from now rather than catch up.
      if (SDL_TICKS_PASSED(SDL_GetTicks(), next_frame)) next_frame = SDL_GetTicks() + FRAME_MS;
    }
  }

  // The program thread ends at its next step or wait; a box it waits for is answered for it.
  host.stop_serving_message_boxes();
  keys.request_stop();
  view.reset();
  program.join();
  SDL_Quit();
  return closed ? 0 : exit_code.load();
}

}  // namespace
}  // namespace questor

int main(int, char**) {
  SDL_SetMainReady();
  return questor::run_window();
}
