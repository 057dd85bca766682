// Tests of the key buffer: the keys that wait and the one dropped, the key that ends a pause, and
// the waits that a key, a pause's end or a stop ends.
#include "questor/platform/key_buffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace questor {
namespace {

using namespace std::chrono_literals;

// The buffer and the keys taken from it so far.
struct Keyboard {
  KeyBuffer buffer;
  // Holds the code of each key as one character; the second member of Key is not recorded.
  std::string taken;
};
using Step = std::function<void(Keyboard&)>;

// The keys are captured by value, because the step runs long after this call's argument is gone.
Step type(std::string keys) {
  return [keys](Keyboard& k) {
    for (char c : keys) k.buffer.push(Key{static_cast<uint8_t>(c), 0});
  };
}
// Takes up to n keys. pop does not wait: on an empty buffer it gives no value, and the step adds
// nothing.
Step take(int n) {
  return [n](Keyboard& k) {
    for (int i = 0; i < n; ++i)
      if (std::optional<Key> key = k.buffer.pop()) k.taken += static_cast<char>(key->code);
  };
}
Step pause() {
  return [](Keyboard& k) { k.buffer.request_pause(); };
}

// As many keys as the buffer holds; the cases add to it to go past the limit.
const std::string FIFTEEN = "abcdefghijklmno";

struct BufferCase {
  std::string name;
  std::vector<Step> steps;
  std::string taken;  // everything taken, the keys left at the end included
  // The state after the last step, looked at before the remaining keys are taken.
  bool paused = false;
};
void PrintTo(const BufferCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyBufferKeys : public ::testing::TestWithParam<BufferCase> {};

TEST_P(KeyBufferKeys, ComeOutAsTyped) {
  Keyboard k;
  for (const Step& step : GetParam().steps) step(k);
  EXPECT_EQ(k.buffer.paused(), GetParam().paused);
  // More than the 15 keys that can wait, so this empties the buffer whatever the steps left in it.
  take(100)(k);
  EXPECT_EQ(k.taken, GetParam().taken);
}

// A full buffer drops the new key and keeps the old ones. After FIFTEEN + "p" the p is lost;
// taking a frees one place, y fills it and z is lost, which gives FIFTEEN + "y". A pause uses up
// one key: with ab waiting, x ends the pause and vanishes, and c joins the others as abc.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBufferKeys,
    ::testing::Values(
        BufferCase{.name = "InTheOrderTyped", .steps = {type("abc")}, .taken = "abc"},
        BufferCase{.name = "FifteenKeysWait", .steps = {type(FIFTEEN)}, .taken = FIFTEEN},
        BufferCase{.name = "TheSixteenthKeyIsDropped", .steps = {type(FIFTEEN + "pq")}, .taken = FIFTEEN},
        BufferCase{.name = "AKeyTakenMakesRoomForOneMore",
                   .steps = {type(FIFTEEN + "p"), take(1), type("yz")},
                   .taken = FIFTEEN + "y"},
        BufferCase{.name = "APauseHoldsUntilAKey", .steps = {pause()}, .taken = "", .paused = true},
        BufferCase{.name = "TheKeyThatEndsAPauseIsSwallowed", .steps = {pause(), type("xy")}, .taken = "y"},
        BufferCase{
            .name = "KeysTypedBeforeAPauseStay", .steps = {type("ab"), pause(), type("xc")}, .taken = "abc"},
        BufferCase{.name = "EveryPauseSwallowsItsOwnKey",
                   .steps = {pause(), type("x"), pause(), type("yz")},
                   .taken = "z"}),
    [](const ::testing::TestParamInfo<BufferCase>& info) { return info.param.name; });

// A wait run on a thread of its own, as the program thread runs it while the window thread types.
template <class F>
auto waiting(F f) {
  // launch::async forces a real thread; without it the call could be put off until get and would
  // never block beside the test. The future's destructor waits for that thread to finish.
  return std::async(std::launch::async, f);
}
// Ends a wait still running when a test stops early, so that a failure cannot hang the run: a stop,
// and a key for a wait that only the end of a pause ends.
struct StopAtEnd {
  KeyBuffer& buffer;
  // Locals are destroyed in reverse order, so a StopAtEnd declared after the future runs before
  // the future's destructor blocks on the thread. Declared before it, it would come too late to
  // free a wait that is stuck.
  ~StopAtEnd() {
    buffer.request_stop();
    buffer.push({' ', 0});
  }
};

TEST(KeyBufferWaits, AKeyEndsTheWaitForIt) {
  KeyBuffer buffer;
  auto wait = waiting([&] { return buffer.wait_pop_forever(); });
  StopAtEnd stop_at_end{buffer};
  // Still running after 30ms: the wait really blocks on an empty buffer.
  EXPECT_EQ(wait.wait_for(30ms), std::future_status::timeout);
  buffer.push({'a', 0});
  // The 5s are a limit and not a delay, since wait_for returns as soon as the thread is done. If
  // it fails, the test returns here and stop_at_end frees the thread.
  ASSERT_EQ(wait.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(wait.get(), (Key{'a', 0}));
}

TEST(KeyBufferWaits, AWaitWithATimeoutEndsWithoutAKey) {
  KeyBuffer buffer;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(buffer.wait_for_key(30ms));
  // The bound is slightly below the 30ms asked for, which leaves room for timer differences. There
  // is no upper bound, because a busy machine may wake the thread late.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 25ms);
}

TEST(KeyBufferWaits, APauseHoldsTheKeysThatWait) {
  KeyBuffer buffer;
  buffer.push({'a', 0});
  buffer.request_pause();
  // The a is in the buffer, but during a pause it does not count as a key to be had.
  EXPECT_FALSE(buffer.wait_for_key(20ms));
  buffer.push({'x', 0});
  // The x has ended the pause, so a is there at once, even with no time to wait.
  EXPECT_TRUE(buffer.wait_for_key(0ms));
  EXPECT_EQ(buffer.pop(), (Key{'a', 0}));
  // The key that ended the pause was not stored behind the a.
  EXPECT_EQ(buffer.pop(), std::nullopt);
}

TEST(KeyBufferWaits, TheKeyThatEndsAPauseEndsTheWaitWhilePaused) {
  KeyBuffer buffer;
  buffer.request_pause();
  auto wait = waiting([&] { buffer.wait_while_paused(); });
  StopAtEnd stop_at_end{buffer};
  EXPECT_EQ(wait.wait_for(30ms), std::future_status::timeout);
  buffer.push({'x', 0});
  ASSERT_EQ(wait.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(buffer.paused());
  EXPECT_EQ(buffer.pop(), std::nullopt);
}

TEST(KeyBufferWaits, AStopWinsOverTheKeysThatWait) {
  KeyBuffer buffer;
  buffer.push({'a', 0});
  buffer.request_stop();
  EXPECT_TRUE(buffer.stop_requested());
  // A stop makes the wait give no value although a is waiting, so a program that loops on this
  // call ends without working through old keys.
  EXPECT_EQ(buffer.wait_pop_forever(), std::nullopt);
  EXPECT_FALSE(buffer.wait_for_key(10ms));
}

struct WaitCase {
  std::string name;
  bool paused = false;
  // Returns an optional key so that different waits can be checked alike; a stop must make each of
  // them give nullopt.
  std::function<std::optional<Key>(KeyBuffer&)> wait;
};
void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyBufferStop : public ::testing::TestWithParam<WaitCase> {};

TEST_P(KeyBufferStop, EndsTheWait) {
  const WaitCase& c = GetParam();
  KeyBuffer buffer;
  if (c.paused) buffer.request_pause();
  auto wait = waiting([&] { return c.wait(buffer); });
  StopAtEnd stop_at_end{buffer};
  // Makes sure the wait has not ended by itself before the stop is requested.
  EXPECT_EQ(wait.wait_for(30ms), std::future_status::timeout);
  buffer.request_stop();
  ASSERT_EQ(wait.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(wait.get(), std::nullopt);
}

// The wait with a timeout is given 60s while the test allows 5s after the stop, so it passes only
// if the stop cuts it short. The paused cases show that a stop also ends a wait that no key has
// released.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBufferStop,
    ::testing::Values(
        WaitCase{.name = "WaitForAKey", .wait = [](KeyBuffer& b) { return b.wait_pop_forever(); }},
        WaitCase{.name = "WaitForAKeyWithATimeout",
                 .wait = [](KeyBuffer& b) { return b.wait_for_key(60s) ? b.pop() : std::nullopt; }},
        WaitCase{.name = "WaitForAKeyWhilePaused",
                 .paused = true,
                 .wait = [](KeyBuffer& b) { return b.wait_pop_forever(); }},
        WaitCase{.name = "WaitWhilePaused",
                 .paused = true,
                 .wait =
                     [](KeyBuffer& b) {
                       // This wait returns nothing, so the case supplies the empty result itself;
                       // what it tests is that the call returns.
                       b.wait_while_paused();
                       return std::optional<Key>{};
                     }}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace questor
