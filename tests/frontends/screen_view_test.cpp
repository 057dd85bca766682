// The window's drawing under SDL's dummy video driver: only the cells that look different are
// drawn (a blink of the cursor is one cell), and the frame drawn cell by cell is the frame the
// whole screen gives.
#include "questor/frontends/window/screen_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace questor {
namespace {

// Draws a text screen through a real ScreenView and checks both how many cells each draw touches
// and what the renderer then holds. A test changes the shared screen, calls draw(), and may
// compare frame(), read back from SDL, with expected_frame(), rendered from the same screen in one
// go. The view remembers what it drew before, so each result depends on the draws that came
// earlier in the test. The view lives inside the span between SDL_Init and SDL_Quit.
class ScreenViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because setenv may invalidate the pointer from getenv. Left empty, it
    // tells TearDown to unset the variable again.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) saved_driver_ = driver;
    // Must come before SDL_Init, which chooses the video driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    view_.emplace();
    ASSERT_TRUE(view_->open(1)) << SDL_GetError();
  }
  void TearDown() override {
    // The view goes before SDL_Quit, while the renderer it uses still exists.
    view_.reset();
    SDL_Quit();
    if (saved_driver_)
      setenv("SDL_VIDEODRIVER", saved_driver_->c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }

  int draw(bool cursor) { return view_->draw(screen, cursor); }
  // The frame presented last, 640 by 400 pixels, without their alpha.
  std::vector<uint32_t> frame() {
    std::vector<uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
    // A null rectangle reads the whole target; the pitch is in bytes, 640 * 4 = 2560 a row.
    EXPECT_EQ(SDL_RenderReadPixels(view_->renderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                                   SCREEN_WIDTH * sizeof(uint32_t)),
              0)
        << SDL_GetError();
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }
  // The frame the whole screen gives, drawn at once.
  std::vector<uint32_t> expected_frame(bool cursor) const {
    std::vector<uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
    render_screen(screen, pixels.data(), cursor);
    // The same mask as in frame(), so that 0xFFAA0000 and 0x00AA0000 count as one colour.
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }

  TextScreen screen;

 private:
  std::optional<std::string> saved_driver_;
  std::optional<ScreenView> view_;
};

TEST_F(ScreenViewTest, DrawsOnlyTheCellsThatLookDifferent) {
  screen.print("hello");
  EXPECT_EQ(draw(false), 5) << "the window starts blank; only the letters differ";
  EXPECT_EQ(draw(false), 0);
  EXPECT_EQ(draw(true), 1) << "the cursor shows";
  EXPECT_EQ(draw(false), 1) << "the cursor blinks off";
  EXPECT_EQ(draw(true), 1) << "the cursor blinks on";
  screen.print("!");
  // The "!" lands in column 6, where the cursor stood, and the cursor moves on to column 7.
  EXPECT_EQ(draw(true), 2) << "a typed character and the cursor after it";
  screen.set_colour(12);
  EXPECT_EQ(draw(true), 1) << "the cursor in a new colour";
  ASSERT_TRUE(screen.locate(25, 80));
  EXPECT_EQ(draw(true), 2) << "the cursor moved from its cell to another";
}

TEST_F(ScreenViewTest, TheFrameDrawnCellByCellIsTheWholeScreensFrame) {
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture and must work on the screen
    // passed in.
    void (*change)(TextScreen&);
    bool cursor;
  };
  const Step steps[] = {
      {"text in two colours",
       [](TextScreen& s) {
         s.print("Gatehouse");
         s.new_line();
         s.set_colour(14);
         s.print("\xC9\xCD\xBB");
       },
       true},
      {"the cursor off", [](TextScreen&) {}, false},
      {"a cell far from the others",
       [](TextScreen& s) {
         s.locate(25, 80);
         s.print("\xDB");
       },
       false},
      {"a scroll of the whole screen",
       [](TextScreen& s) {
         s.locate(24, 1);
         s.new_line();
       },
       true},
      {"a clear", [](TextScreen& s) { s.clear(); }, true},
  };
  // The steps share one screen and one view, so a cell that a step wrongly leaves undrawn shows up
  // as a stale pixel in its frame.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(screen);
    draw(step.cursor);
    EXPECT_TRUE(frame() == expected_frame(step.cursor));
  }
}

}  // namespace
}  // namespace questor
