// The window program where no window can be shown: without a desktop session it must end at once
// with exit code 1 and one line that says what is missing and what plays instead, not run on
// unseen; a video driver asked for through SDL_VIDEODRIVER is taken as it is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "questor/frontends/window/start_video.h"
#include "x_display.h"

namespace questor::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class NoDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string test_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test_name.begin(), test_name.end(), '/', '_');
    folder_ =
        fs::temp_directory_path() / ("questor_no_display_" + std::to_string(getpid()) + "_" + test_name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(QUESTOR_BINARY, folder_ / "questor");
  }
  void TearDown() override {
    if (pid_ > 0 && !wait_for_exit(pid_, 0ms)) {
      kill(pid_, SIGKILL);
      wait_for_exit(pid_, 5000ms);
    }
    fs::remove_all(folder_);
  }

  void start(const std::vector<std::string>& environment) {
    pid_ = start_process((folder_ / "questor").string(), folder_.string(), environment,
                         (folder_ / "errors.txt").string());
    ASSERT_GT(pid_, 0);
  }
  std::string errors() const {
    std::ifstream in(folder_ / "errors.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
  pid_t pid_ = 0;
};

struct Session {
  const char* name;
  bool runtime_folder;  // a login without a desktop, as over SSH, has one
};

class WithoutADesktopSession : public NoDisplayTest, public ::testing::WithParamInterface<Session> {};

TEST_P(WithoutADesktopSession, EndsAtOnceWithOneLineThatSaysSo) {
  std::vector<std::string> environment = {"HOME=" + folder_.string()};
  if (GetParam().runtime_folder) {
    fs::create_directories(folder_ / "run");
    chmod((folder_ / "run").c_str(), 0700);
    environment.push_back("XDG_RUNTIME_DIR=" + (folder_ / "run").string());
  }
  start(environment);
  EXPECT_EQ(wait_for_exit(pid_, 10s), 1) << "the program did not end with exit code 1";
  EXPECT_EQ(errors(), std::string(NO_WINDOW_MESSAGE) + "\n") << "not the one line alone";
}

INSTANTIATE_TEST_SUITE_P(Window, WithoutADesktopSession,
                         ::testing::Values(Session{"NothingOfASession", false},
                                           Session{"ALoginWithoutADesktop", true}),
                         [](const ::testing::TestParamInfo<Session>& info) { return info.param.name; });

TEST_F(NoDisplayTest, ADriverAskedForByNameIsTaken) {
  start({"SDL_VIDEODRIVER=dummy"});
  // In the empty folder the program shows its error screen, unseen, and waits for a key.
  EXPECT_EQ(wait_for_exit(pid_, 1s), std::nullopt) << "the program ended: " << errors();
  kill(pid_, SIGTERM);
  EXPECT_EQ(wait_for_exit(pid_, 10s), 0);
  EXPECT_EQ(errors().find(NO_WINDOW_MESSAGE), std::string::npos) << errors();
}

}  // namespace
}  // namespace questor::test
