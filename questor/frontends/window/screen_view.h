// The window that shows the text screen: the SDL window, its renderer and the screen's texture.
// It draws only the cells that look different from the last frame, and scales the 640 by 400
// pixels by whole factors, centred on black.
#pragma once

#include <SDL.h>

#include <vector>

#include "questor/frontends/window/renderer.h"
#include "questor/platform/text_screen.h"

namespace questor {

class ScreenView {
 public:
  ScreenView() = default;
  ~ScreenView();
  ScreenView(const ScreenView&) = delete;
  ScreenView& operator=(const ScreenView&) = delete;

  // Opens a resizable window of `scale` times 640 by 400 pixels that cannot be made smaller than
  // 640 by 400, drawn by SDL's software renderer unless the environment asks for another. False
  // when it cannot (SDL_GetError says why).
  bool open(int scale);
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Draws the cells that look different from the last frame (at first, from a blank screen) and,
  // when there are any, presents the frame. Gives the number of cells drawn.
  int draw(const TextScreen& screen, bool cursor_visible);
  // Clears the window to black and presents the last frame again: the window's size changed or
  // its pixels were lost.
  void present();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, PALETTE[0]);
  ScreenLook shown_ = look_of(TextScreen{}, false);
};

}  // namespace questor
