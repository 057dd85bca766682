// The window front end's console host: keys, stops, pauses, the screen hand-over and message boxes.
#include "questor/frontends/window/window_host.h"

#include <iostream>

#include "questor/platform/code_page.h"
#include "questor/platform/runtime_error.h"

namespace questor {

bool show_message_box(SDL_Window* parent, const std::string& caption, const std::string& text, bool yes_no) {
  int answer = 0;  // a Yes/No box closed without a button answers No
  int shown;
  if (yes_no) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION, parent, caption.c_str(), text.c_str(), 2, buttons, nullptr};
    shown = SDL_ShowMessageBox(&box, &answer);
  } else {
    shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), parent);
  }
  if (shown < 0) {
    std::cerr << caption << ": " << text << std::endl;
    return true;
  }
  // A plain box answers true however it is closed. A Yes/No box does so only for button id 1, so
  // any other id counts as No.
  return !yes_no || answer == 1;
}

std::optional<Key> WindowHost::poll_key(bool in_wait_loop) {
  between_steps();
  if (!in_wait_loop) passes_.end();
  // While passes are owed the key buffer isn't looked at, so a typed key stays queued for a later
  // poll.
  if (passes_.owed()) return std::nullopt;
  std::optional<Key> key = keys_.pop();
  if (key || !in_wait_loop) {
    passes_.end();
    return key;
  }
  // Even when a key ends this sleep the poll gives nothing; a later poll pops it.
  passes_.sleep([this](std::chrono::milliseconds most) { keys_.wait_for_key(most); });
  return std::nullopt;
}

Key WindowHost::next_key() {
  // Set before publishing, because publish_screen hands the screen over for a changed reading flag
  // even if the text is the same. The flag stays set until between_steps clears it.
  reading_ = true;
  publish_screen();
  std::optional<Key> key = keys_.wait_pop_forever();
  if (!key) throw ProgramEnd{0};
  return *key;
}

void WindowHost::reading_line() {
  reading_ = true;
  publish_screen();
}

void WindowHost::between_steps() {
  reading_ = false;
  // Published before the pause, so the window has the latest output while the program stands
  // still. The stop is checked after it, so one requested during the pause takes effect before
  // another step runs.
  publish_screen();
  keys_.wait_while_paused();
  if (keys_.stop_requested()) throw ProgramEnd{0};
}

bool WindowHost::message_box(std::string_view caption, std::string_view text, bool yes_no) {
  publish_screen();
  BoxRequest request{cp437_to_utf8(caption), cp437_to_utf8(text), yes_no};
  std::unique_lock lock(box_mutex_);
  if (serving_boxes_) {
    SDL_Event event{};
    event.type = box_event_type_;
    box_request_ = request;
    // An answer left from an earlier box would end the wait below at once. The request is complete
    // before the event goes out, and the lock keeps serve_message_box from reading it until the
    // wait releases it.
    box_answer_.reset();
    if (SDL_PushEvent(&event) == 1) {
      box_answered_.wait(lock, [&] { return box_answer_.has_value() || !serving_boxes_; });
      box_request_.reset();
      return box_answer_.value_or(true);
    }
    box_request_.reset();
  }
  // The box blocks until it is closed, so the mutex must not be held meanwhile.
  lock.unlock();
  return show_message_box(nullptr, request.caption, request.text, request.yes_no);
}

void WindowHost::attach(Console& console) {
  console_ = &console;
  // Another console's version may equal the last one published; clearing this forces a hand-over.
  published_any_ = false;
  publish_screen();
}

void WindowHost::publish_screen() {
  if (!console_) return;
  bool reading = reading_;
  uint32_t notify = 0;  // the event type to push, or 0
  console_->with_screen([&](TextScreen& screen) {
    if (published_any_ && screen.version() == published_version_ && reading == published_reading_) return;
    std::lock_guard lock(shown_mutex_);
    shown_ = screen;
    // Counts hand-overs: the first makes it 1, so a window with `seen` 0 gets that screen, and
    // asking again with 1 gets nothing.
    ++shown_number_;
    published_version_ = screen.version();
    published_reading_ = reading;
    published_any_ = true;
    if (change_event_type_ != 0 && !change_event_pending_) {
      notify = change_event_type_;
      change_event_pending_ = true;
    }
  });
  if (notify != 0) {
    SDL_Event event{};
    event.type = notify;
    SDL_PushEvent(&event);
  }
}

void WindowHost::notify_screen_changes(uint32_t event_type) {
  std::lock_guard lock(shown_mutex_);
  change_event_type_ = event_type;
  change_event_pending_ = false;
}

std::optional<TextScreen> WindowHost::screen_if_changed(uint64_t& seen) {
  std::lock_guard lock(shown_mutex_);
  // Cleared even when nothing is new, so the next hand-over pushes an event again.
  change_event_pending_ = false;
  if (shown_number_ == seen) return std::nullopt;
  seen = shown_number_;
  return shown_;
}

void WindowHost::start_serving_message_boxes(SDL_Window* window, uint32_t event_type) {
  std::lock_guard lock(box_mutex_);
  box_window_ = window;
  box_event_type_ = event_type;
  serving_boxes_ = true;
}

void WindowHost::serve_message_box() {
  std::optional<BoxRequest> request;
  SDL_Window* window;
  {
    std::lock_guard lock(box_mutex_);
    // The event can arrive after its request was withdrawn or answered, and then no box is shown.
    if (!serving_boxes_ || !box_request_ || box_answer_) return;
    request = box_request_;
    window = box_window_;
  }
  bool answer = show_message_box(window, request->caption, request->text, request->yes_no);
  std::lock_guard lock(box_mutex_);
  box_answer_ = answer;
  box_answered_.notify_all();
}

void WindowHost::stop_serving_message_boxes() {
  std::lock_guard lock(box_mutex_);
  // Changed under the mutex, so a waiting message_box can't miss it between testing its condition
  // and sleeping.
  serving_boxes_ = false;
  box_answered_.notify_all();
}

}  // namespace questor
