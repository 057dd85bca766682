// The game's folder a program is started in: the folder of the path it was started by, links left
// as they are.
#include "questor/platform/programs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace questor {
namespace {

namespace fs = std::filesystem;

fs::path new_folder() {
  std::string pattern = (fs::temp_directory_path() / "questor-programs-XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

TEST(ProgramFolderTest, IsTheFolderOfTheStartPathMadeAbsolute) {
  EXPECT_EQ(program_folder("/games/tower/questor"), "/games/tower");
  EXPECT_EQ(program_folder("tower/questor"), (fs::current_path() / "tower").string());
}

TEST(ProgramFolderTest, ALinkPlaysTheFolderItLiesIn) {
  fs::path adventure = new_folder(), elsewhere = new_folder();
  ASSERT_FALSE(adventure.empty() || elsewhere.empty());
  std::ofstream(elsewhere / "questor") << "the program";
  fs::create_symlink(elsewhere / "questor", adventure / "questor");
  EXPECT_EQ(program_folder((adventure / "questor").string()), adventure.string());
  fs::remove_all(adventure);
  fs::remove_all(elsewhere);
}

TEST(ProgramFolderTest, AStartPathWithoutAFolderGivesTheProgramFilesFolder) {
  EXPECT_EQ(program_folder("questor"), fs::read_symlink("/proc/self/exe").parent_path().string());
}

}  // namespace
}  // namespace questor
