// The real program in a real window, under a private Xvfb server: started in an empty folder it
// shows its error screen for the missing adventure, which the window must draw in the font and
// colours, at any window size scaled by a whole factor and centred on black, in a window that
// asks to be no smaller than the screen; a key, Break, closing the window and SIGTERM must each
// end it with exit code 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "x_display.h"

namespace questor::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the error screen for a missing file says last.
constexpr std::string_view PROMPT = "Hit any key to exit to Main Menu...";
constexpr int ERROR_COLOUR = 15;

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef QUESTOR_HAVE_X11
    if (std::optional<XvfbServer> started = XvfbServer::start(why_not_))
      server_ = new XvfbServer(std::move(*started));
#else
    why_not_ = "the tests were built without Xlib";
#endif
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << "no X server for the window test: " << why_not_;
    std::string test_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test_name.begin(), test_name.end(), '/', '_');
    folder_ = fs::temp_directory_path() / ("questor_window_" + std::to_string(getpid()) + "_" + test_name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (linked_) {
      fs::create_symlink(QUESTOR_BINARY, folder_ / "questor");
    } else {
      fs::copy_file(QUESTOR_BINARY, folder_ / "questor");
    }
    x_ = std::make_unique<XDisplay>(server_->display());
    ASSERT_TRUE(x_->connected()) << "cannot connect to " << server_->display();
    // Started from another folder, as it is from a launcher's; it must look for its files beside itself.
    pid_ =
        start_process((folder_ / "questor").string(), "/", {"DISPLAY=" + server_->display()}, errors_file());
    ASSERT_GT(pid_, 0);
    window_ = x_->find_window("Untitled", 15s);
    if (!window_) {
      std::optional<int> status = wait_for_exit(pid_, 0ms);
      FAIL() << "no window named Untitled; the program "
             << (status ? "ended with " + std::to_string(*status) : std::string("still runs"));
    }
  }

  void TearDown() override {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      wait_for_exit(pid_, 5000ms);
    }
    x_.reset();
    if (!folder_.empty()) {
      fs::remove_all(folder_);
      fs::remove(errors_file());
    }
  }

  // Where the program's standard error goes, beside its folder.
  std::string errors_file() const {
    return folder_.string() + ".stderr";
  }
  std::string errors() const {
    std::ifstream in(errors_file());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Waits for the program's exit status.
  std::optional<int> exit_status() {
    std::optional<int> status = wait_for_exit(pid_, 10s);
    ended_ = status.has_value();
    return status;
  }

  // Waits until the window shows `text` on some row; gives the row (0-based) and its cells.
  std::optional<std::pair<int, std::vector<ScreenCell>>> wait_for_text(std::string_view text) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      std::vector<std::vector<ScreenCell>> rows = x_->read_screen(window_);
      for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (row_text(rows[row]).find(text) != std::string::npos) return std::pair{row, rows[row]};
      }
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  bool type(const std::string& keys) {
    x_->focus(window_);
    std::string command = "DISPLAY=" + server_->display() + " xdotool key " + keys;
    return std::system(command.c_str()) == 0;
  }

  static inline XvfbServer* server_ = nullptr;
  static inline std::string why_not_;
  fs::path folder_;
  std::unique_ptr<XDisplay> x_;
  pid_t pid_ = 0;
  unsigned long window_ = 0;
  bool ended_ = false;
  bool linked_ = false;  // the folder holds a link to the program instead of a copy
};

TEST_F(WindowTest, ShowsTheErrorScreenAndEndsAfterAKey) {
  // Started from another folder, it plays the adventure that lies beside it.
  std::optional<std::pair<int, int>> size = x_->window_size(window_);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->first * 400, size->second * 640) << "not the shape of 640 by 400";

  std::optional<std::pair<int, std::vector<ScreenCell>>> found = wait_for_text(PROMPT);
  ASSERT_TRUE(found) << "the window never showed \"" << PROMPT << "\"";
  auto& [row, cells] = *found;
  std::size_t column = row_text(cells).find(PROMPT);
  for (std::size_t i = 0; i < PROMPT.size(); ++i) {
    if (PROMPT[i] != ' ') {
      EXPECT_EQ(cells[column + i].colour, ERROR_COLOUR) << "column " << column + i + 1;
    }
  }

  if (!have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed, so no key can be typed";
  ASSERT_TRUE(type("y"));
  EXPECT_EQ(exit_status(), 0);
  EXPECT_EQ(errors(), "questor: NAME.DAT: not found in " + folder_.string() + "\n");
}

// A link to the program in an adventure's folder plays that folder, not the one the program lies in.
class LinkedWindowTest : public WindowTest {
 protected:
  LinkedWindowTest() { linked_ = true; }
};

TEST_F(LinkedWindowTest, PlaysTheFolderOfTheLink) {
  ASSERT_TRUE(wait_for_text(PROMPT)) << "the program never came to wait for a key";
  if (!have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed, so no key can be typed";
  ASSERT_TRUE(type("y"));
  EXPECT_EQ(exit_status(), 0);
  EXPECT_EQ(errors(), "questor: NAME.DAT: not found in " + folder_.string() + "\n");
}

TEST_F(WindowTest, AsksToBeNoSmallerThanTheScreen) {
  EXPECT_EQ(x_->minimum_size(window_), (std::pair{640, 400}));
}

struct WindowSize {
  int width, height;
};

class WindowScaling : public WindowTest, public ::testing::WithParamInterface<WindowSize> {};

// read_screen finds the text only at the whole factor that fits, centred, with every font pixel a
// square of that factor and nothing but black around: an uneven scale, a stretched screen or an
// old frame left at the side all fail.
TEST_P(WindowScaling, DrawsTheScreenAtTheLargestWholeFactorCentredOnBlack) {
  ASSERT_TRUE(wait_for_text(PROMPT)) << "the program never came to wait for a key";
  x_->resize(window_, GetParam().width, GetParam().height);
  std::optional<std::pair<int, int>> size;
  for (int i = 0; i < 100 && size != std::pair{GetParam().width, GetParam().height}; ++i) {
    std::this_thread::sleep_for(20ms);
    size = x_->window_size(window_);
  }
  ASSERT_EQ(size, (std::pair{GetParam().width, GetParam().height}));
  EXPECT_TRUE(wait_for_text(PROMPT)) << "the screen is not drawn at the whole factor, centred on black";
}

void PrintTo(const WindowSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

INSTANTIATE_TEST_SUITE_P(Window, WindowScaling,
                         ::testing::Values(WindowSize{1300, 860},   // twice, with a margin all round
                                           WindowSize{1000, 700},   // once: 1.56 by 1.75 would be uneven
                                           WindowSize{700, 1100}),  // once, with bars above and below
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

enum class Ending { BREAK, CLOSE, TERMINATE };

class WindowEnding : public WindowTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(WindowEnding, EndsTheProgramWithExitCodeZero) {
  ASSERT_TRUE(wait_for_text(PROMPT)) << "the program never came to wait for a key";
  switch (GetParam()) {
    case Ending::BREAK:
      if (!have_program("xdotool")) GTEST_SKIP() << "xdotool is not installed, so no key can be typed";
      ASSERT_TRUE(type("ctrl+Pause"));
      break;
    case Ending::CLOSE:
      x_->close(window_);
      break;
    case Ending::TERMINATE:
      kill(pid_, SIGTERM);
      break;
  }
  EXPECT_EQ(exit_status(), 0);
}

const char* name_of(Ending ending) {
  switch (ending) {
    case Ending::BREAK:
      return "Break";
    case Ending::CLOSE:
      return "Close";
    case Ending::TERMINATE:
      return "Terminate";
  }
  return "";
}
void PrintTo(Ending ending, std::ostream* out) {
  *out << name_of(ending);
}
std::string ending_name(const ::testing::TestParamInfo<Ending>& info) {
  return name_of(info.param);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowEnding,
                         ::testing::Values(Ending::BREAK, Ending::CLOSE, Ending::TERMINATE), ending_name);

}  // namespace
}  // namespace questor::test
