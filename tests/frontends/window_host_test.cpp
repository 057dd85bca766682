// The window's console host on the program thread's side: keys, stops, pauses, the passes of a wait
// loop counted against the clock, the screen handed to the window thread, and message boxes with
// and without a window thread to show them.
#include "questor/frontends/window/window_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "questor/platform/runtime_error.h"

namespace questor {
namespace {

using namespace std::chrono_literals;

class WindowHostTest : public ::testing::Test {
 protected:
  // True when f, run on a thread of its own, ends by ending the program with exit code 0.
  template <class F>
  static std::future<bool> ends_program(F f) {
    return std::async(std::launch::async, [f] {
      try {
        f();
      } catch (const ProgramEnd& end) {
        return end.exit_code == 0;
      }
      return false;
    });
  }

  KeyBuffer keys;
  WindowHost host{keys};
};

TEST_F(WindowHostTest, NextKeyTakesTheKeysInOrder) {
  keys.push({'a', 0});
  keys.push({0, 72});
  EXPECT_EQ(host.next_key(), (Key{'a', 0}));
  EXPECT_EQ(host.next_key(), (Key{0, 72}));
}

TEST_F(WindowHostTest, AStopEndsTheWaitForAKey) {
  std::future<bool> waiting = ends_program([this] { host.next_key(); });
  EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
  keys.request_stop();
  ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(waiting.get());
}

TEST_F(WindowHostTest, PollsTakeTypedKeysInAndOutOfWaitLoops) {
  EXPECT_EQ(host.poll_key(false), std::nullopt);
  keys.push({'x', 0});
  keys.push({'y', 0});
  EXPECT_EQ(host.poll_key(false), (Key{'x', 0}));
  EXPECT_EQ(host.poll_key(true), (Key{'y', 0}));
}

TEST_F(WindowHostTest, AWaitLoopSleepsBetweenPolls) {
  // A title screen polls until a key comes. The polls must give the processor away, yet come about
  // once a millisecond, since each of them is a moment of the player's wait.
  constexpr int POLLS = 200;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < POLLS; ++i) ASSERT_EQ(host.poll_key(true), std::nullopt);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, POLLS * 1ms * 9 / 10) << "the wait spins";
  EXPECT_LT(waited, 2 * (POLLS * 1ms + WindowHost::WAIT_LOOP_POLL)) << "fewer polls than milliseconds waited";
}

// The title's wait against a fake clock. The player types a key as soon as the wait has found none and
// reads the clock to go to sleep; when the key wakes it, the clock reads `typed_after` later. The
// result is the number of polls that found no key, one draw of the random source each.
int passes_until_key(std::chrono::milliseconds typed_after) {
  const std::chrono::steady_clock::time_point start{1h};
  KeyBuffer keys;
  bool typed = false;
  WindowHost host(keys, [&] {
    if (typed) return start + typed_after;
    typed = true;
    keys.push({'k', 0});
    return start;
  });
  EXPECT_EQ(host.poll_key(false), std::nullopt);
  int passes = 0;
  while (!host.poll_key(true)) {
    ++passes;
    if (!typed) {
      ADD_FAILURE() << "the wait slept without reading the clock";
      return -1;
    }
  }
  return passes;
}

TEST(WaitLoopPasses, EveryMillisecondWaitedGivesAnotherGame) {
  constexpr int LONGEST = 60;  // more than one sleep of the wait
  auto start = std::chrono::steady_clock::now();
  std::vector<int> passes;
  for (int ms = 0; ms <= LONGEST; ++ms) passes.push_back(passes_until_key(std::chrono::milliseconds(ms)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, LONGEST * WindowHost::WAIT_LOOP_POLL / 4)
      << "a key typed did not end the sleep at once";
  for (int ms = 0; ms <= LONGEST; ++ms) {
    EXPECT_GE(passes[ms], ms) << "fewer passes than milliseconds waited";
    if (ms > 0) {
      EXPECT_GT(passes[ms], passes[ms - 1])
          << "a key at " << ms << " ms gives the game of a key 1 ms earlier";
    }
  }
  EXPECT_GE(passes_until_key(10min), 600'000);
}

TEST(WaitLoopPasses, AStopEndsTheWaitBeforeThePassesOwed) {
  const std::chrono::steady_clock::time_point start{1h};
  KeyBuffer keys;
  bool closed = false;
  WindowHost host(keys, [&] {
    if (closed) return start + 1min;
    closed = true;
    keys.request_stop();
    return start;
  });
  EXPECT_EQ(host.poll_key(false), std::nullopt);
  try {
    for (int i = 0; i < 3; ++i) host.poll_key(true);
    ADD_FAILURE() << "the wait went on after the window closed";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
}

TEST_F(WindowHostTest, AStopEndsTheProgramAtTheNextStepOrPoll) {
  keys.request_stop();
  EXPECT_TRUE(ends_program([this] { host.between_steps(); }).get());
  EXPECT_TRUE(ends_program([this] { host.poll_key(false); }).get());
  EXPECT_TRUE(ends_program([this] { host.poll_key(true); }).get());
}

TEST_F(WindowHostTest, PauseHoldsTheNextStepUntilAKeyThatIsNotPassedOn) {
  keys.request_pause();
  std::future<void> step = std::async(std::launch::async, [this] { host.between_steps(); });
  EXPECT_EQ(step.wait_for(50ms), std::future_status::timeout);
  keys.push({'k', 0});
  ASSERT_EQ(step.wait_for(5s), std::future_status::ready);
  step.get();
  EXPECT_EQ(host.poll_key(false), std::nullopt);
}

TEST_F(WindowHostTest, AStopEndsAPause) {
  keys.request_pause();
  std::future<bool> step = ends_program([this] { host.between_steps(); });
  EXPECT_EQ(step.wait_for(50ms), std::future_status::timeout);
  keys.request_stop();
  ASSERT_EQ(step.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(step.get());
}

TEST_F(WindowHostTest, TheScreenIsHandedOverAtTheEndOfAStep) {
  uint64_t seen = ~uint64_t{0};
  Console console(host);
  std::optional<TextScreen> shown = host.screen_if_changed(seen);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->row_text(1), "");
  EXPECT_EQ(host.screen_if_changed(seen), std::nullopt);

  console.with_screen([](TextScreen& s) { s.print("hello"); });
  EXPECT_EQ(host.screen_if_changed(seen), std::nullopt) << "handed over in the middle of a step";
  host.between_steps();
  shown = host.screen_if_changed(seen);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->row_text(1), "hello");
  host.between_steps();
  EXPECT_EQ(host.screen_if_changed(seen), std::nullopt) << "handed over again without a change";

  // A wait for a key shows what the line read has echoed so far.
  console.with_screen([](TextScreen& s) { s.print("!"); });
  keys.push({'q', 0});
  host.next_key();
  shown = host.screen_if_changed(seen);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->row_text(1), "hello!");
}

TEST_F(WindowHostTest, ANewConsoleIsHandedOverAtOnce) {
  uint64_t seen = ~uint64_t{0};
  {
    Console first(host);
    first.with_screen([](TextScreen& s) { s.print("old"); });
    host.between_steps();
    ASSERT_TRUE(host.screen_if_changed(seen));
  }
  // The new console's version numbers may repeat the old one's; its screen still shows.
  Console second(host);
  std::optional<TextScreen> shown = host.screen_if_changed(seen);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->row_text(1), "");
}

TEST_F(WindowHostTest, AConsoleThatIsGoneIsNeverLookedAt) {
  uint64_t seen = ~uint64_t{0};
  auto console = std::make_unique<Console>(host);
  ASSERT_TRUE(host.screen_if_changed(seen));
  console.reset();
  host.between_steps();
  host.reading_line();
  EXPECT_EQ(host.screen_if_changed(seen), std::nullopt);
}

// The window sleeps until told that there is something to draw; one event stands for every
// hand-over up to the window's next look at the screen.
class ScreenChangeEventTest : public WindowHostTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    event_type = SDL_RegisterEvents(1);
    host.notify_screen_changes(event_type);
  }
  void TearDown() override { SDL_Quit(); }
  // The events of the type waiting in SDL's queue, taken out of it.
  int events() {
    SDL_PumpEvents();
    SDL_Event taken[8];
    return SDL_PeepEvents(taken, 8, SDL_GETEVENT, event_type, event_type);
  }

  Uint32 event_type = 0;
  uint64_t seen = ~uint64_t{0};
};

TEST_F(ScreenChangeEventTest, AHandOverAsksTheWindowOnceUntilItLooks) {
  Console console(host);
  EXPECT_EQ(events(), 1) << "the new console's screen";
  console.with_screen([](TextScreen& s) { s.print("a"); });
  host.between_steps();
  EXPECT_EQ(events(), 0) << "asked again before the window looked";
  ASSERT_TRUE(host.screen_if_changed(seen));

  host.between_steps();
  EXPECT_EQ(events(), 0) << "asked without a change";
  console.with_screen([](TextScreen& s) { s.print("b"); });
  host.between_steps();
  EXPECT_EQ(events(), 1);
  ASSERT_TRUE(host.screen_if_changed(seen));

  // The start of a line read shows the cursor, also where the screen stays as it was.
  host.reading_line();
  EXPECT_EQ(events(), 1) << "the start of reading was not handed over";
  ASSERT_TRUE(host.screen_if_changed(seen));
  EXPECT_TRUE(host.reading());
}

// Without a display no box can be shown; the message goes to stderr and the answer is Yes.
class MessageBoxTest : public WindowHostTest {
 protected:
  void SetUp() override {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(MessageBoxTest, WithoutADisplayTheMessageGoesToStderr) {
  for (bool yes_no : {false, true}) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(host.message_box("Caf\x82", "Leave this adventure?", yes_no));
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Caf\u00E9: Leave this adventure?\n"), std::string::npos) << written;
  }
}

class ServedMessageBoxTest : public MessageBoxTest {
 protected:
  void SetUp() override {
    MessageBoxTest::SetUp();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    event_type = SDL_RegisterEvents(1);
    host.start_serving_message_boxes(nullptr, event_type);
  }
  void TearDown() override {
    SDL_Quit();
    MessageBoxTest::TearDown();
  }
  std::future<bool> ask() {
    return std::async(std::launch::async, [this] { return host.message_box("Caption", "Text", true); });
  }
  bool wait_for_request() {
    SDL_Event event;
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (SDL_WaitEventTimeout(&event, 100) && event.type == event_type) return true;
    }
    return false;
  }

  Uint32 event_type = 0;
};

TEST_F(ServedMessageBoxTest, TheWindowThreadShowsTheBox) {
  ::testing::internal::CaptureStderr();
  std::future<bool> answer = ask();
  ASSERT_TRUE(wait_for_request());
  EXPECT_EQ(answer.wait_for(50ms), std::future_status::timeout) << "answered before the box was shown";
  host.serve_message_box();
  ASSERT_EQ(answer.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(answer.get());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Caption: Text"), std::string::npos);
}

TEST_F(ServedMessageBoxTest, ABoxAskedForWhenTheWindowClosesIsAnswered) {
  std::future<bool> answer = ask();
  ASSERT_TRUE(wait_for_request());
  host.stop_serving_message_boxes();
  ASSERT_EQ(answer.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(answer.get());
}

}  // namespace
}  // namespace questor
