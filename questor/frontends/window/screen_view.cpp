// The screen's window: opening it, drawing the changed cells and presenting the frame.
#include "questor/frontends/window/screen_view.h"

#include <algorithm>

namespace questor {

ScreenView::~ScreenView() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool ScreenView::open(int scale) {
  // SDL's software renderer drawing into the window's own surface: 2,000 cells need no graphics
  // processor, and the OpenGL path costs threads, memory and start-up time. Where the user names
  // a renderer or a surface through the environment (SDL_RENDER_DRIVER,
  // SDL_FRAMEBUFFER_ACCELERATION), SDL takes the user's choice over these hints.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  window_ = SDL_CreateWindow("Untitled", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH * scale,
                             SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH, SCREEN_HEIGHT);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) return false;
  // Whole factors only: at any other scale single-pixel strokes come out one or two pixels wide,
  // and below 1 rows and columns of pixels drop out. The rest of the window stays black.
  if (SDL_RenderSetLogicalSize(renderer_, SCREEN_WIDTH, SCREEN_HEIGHT) != 0 ||
      SDL_RenderSetIntegerScale(renderer_, SDL_TRUE) != 0)
    return false;
  // RGB888 reads the palette's values with their alpha byte unused, and is the format of an X
  // window's surface, so the copy to the window converts nothing.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                               SCREEN_HEIGHT);
  // The window starts as a blank screen, so that the program's first, blank screen costs nothing.
  return texture_ && SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE) == 0 &&
         SDL_UpdateTexture(texture_, nullptr, pixels_.data(), SCREEN_WIDTH * sizeof(uint32_t)) == 0;
}

int ScreenView::draw(const TextScreen& screen, bool cursor_visible) {
  ScreenLook look = look_of(screen, cursor_visible);
  int drawn = 0;
  int top = TextScreen::ROWS, bottom = 0, left = TextScreen::COLUMNS, right = 0;
  for (int row = 1; row <= TextScreen::ROWS; ++row) {
    for (int column = 1; column <= TextScreen::COLUMNS; ++column) {
      std::size_t at = (row - 1) * TextScreen::COLUMNS + column - 1;
      if (look[at] == shown_[at]) continue;
      draw_cell(pixels_.data(), row, column, look[at]);
      ++drawn;
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  if (drawn == 0) return 0;
  shown_ = look;
  // Only the rectangle around the changed cells goes to the texture.
  SDL_Rect changed = {(left - 1) * CELL_WIDTH, (top - 1) * CELL_HEIGHT, (right - left + 1) * CELL_WIDTH,
                      (bottom - top + 1) * CELL_HEIGHT};
  SDL_UpdateTexture(texture_, &changed, pixels_.data() + changed.y * SCREEN_WIDTH + changed.x,
                    SCREEN_WIDTH * sizeof(uint32_t));
  present();
  return drawn;
}

void ScreenView::present() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace questor
