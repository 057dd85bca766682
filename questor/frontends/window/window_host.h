// The console host of the window front end: the program thread's side of the window. It takes keys
// from the key buffer that the window thread fills, lets stops and pauses take effect, hands the
// screen over for drawing and has the window thread show message boxes.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "questor/platform/console.h"
#include "questor/platform/key_buffer.h"
#include "questor/platform/text_screen.h"
#include "questor/platform/wait_passes.h"

namespace questor {

// Shows a message box on the calling thread (UTF-8 texts); where no box can be shown, writes
// "caption: text" to stderr and answers Yes.
bool show_message_box(SDL_Window* parent, const std::string& caption, const std::string& text, bool yes_no);

class WindowHost : public ConsoleHost {
 public:
  // A poll in a wait loop sleeps for a key at the most this long; a key typed ends the sleep at once,
  // and the loop counts at least one pass a millisecond waited.
  static constexpr std::chrono::milliseconds WAIT_LOOP_POLL = WaitPasses::SLEEP;

  explicit WindowHost(KeyBuffer& keys, WaitPasses::Clock clock = std::chrono::steady_clock::now)
      : keys_(keys), passes_(std::move(clock)) {}

  // ---- the program thread ----
  std::optional<Key> poll_key(bool in_wait_loop) override;
  Key next_key() override;
  void reading_line() override;
  void between_steps() override;
  bool message_box(std::string_view caption, std::string_view text, bool yes_no) override;
  void attach(Console& console) override;
  // The console is gone (a restart's game ended): nothing is handed over until the next one.
  void detach() override { console_ = nullptr; }

  // ---- the window thread ----
  // From now on a hand-over of a changed screen pushes an SDL event of `event_type`, unless one
  // pushed before has not been followed by screen_if_changed yet; so the window can sleep until
  // there is something to draw.
  void notify_screen_changes(uint32_t event_type);
  // The screen as the program thread last handed it over, when that was after `seen`; `seen`
  // then becomes the new hand-over number. A start or end of reading is handed over as well.
  std::optional<TextScreen> screen_if_changed(uint64_t& seen);
  // Whether the program is reading a line, which is when the window shows the cursor.
  bool reading() const { return reading_; }
  // From now on message boxes are asked for with an SDL event of `event_type` and shown by
  // serve_message_box, on the thread that owns `window`.
  void start_serving_message_boxes(SDL_Window* window, uint32_t event_type);
  void serve_message_box();
  // No more boxes are served; a box still asked for is answered Yes, so that a program thread
  // waiting for it can reach its end.
  void stop_serving_message_boxes();

 private:
  // Copies the console's screen for the window thread when it changed. The window thread never
  // touches the console itself: the console belongs to the program thread and may be gone (at a
  // restart, at the end of the program) while the window still draws.
  void publish_screen();

  struct BoxRequest {
    std::string caption;
    std::string text;
    bool yes_no;
  };

  KeyBuffer& keys_;
  WaitPasses passes_;           // program thread only
  Console* console_ = nullptr;  // program thread only, like the two below
  uint64_t published_version_ = 0;
  bool published_reading_ = false;
  bool published_any_ = false;
  std::atomic<bool> reading_ = false;

  std::mutex shown_mutex_;
  TextScreen shown_;
  uint64_t shown_number_ = 0;
  uint32_t change_event_type_ = 0;
  bool change_event_pending_ = false;

  std::mutex box_mutex_;
  std::condition_variable box_answered_;
  SDL_Window* box_window_ = nullptr;
  uint32_t box_event_type_ = 0;
  bool serving_boxes_ = false;
  std::optional<BoxRequest> box_request_;
  std::optional<bool> box_answer_;
};

}  // namespace questor
