// The end of an adventure on disk: the save directory reset, the saved games and the character
// file gone, and the sibling program started from the program's own folder.
#include "questor/startup/finish_adventure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "child_process.h"
#include "loaded_game.h"
#include "system_call_trace.h"

namespace questor::testing {
namespace {

// Each test starts from a loaded game with saved games in slots 2 and 5, so clearing meets filled
// slots as well as ones this fixture leaves alone.
class FinishAdventureTest : public LoadedGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load(small_adventure()));
    write_file(folder.path() / "GAME2.SAV", "a saved game\r\n");
    write_file(folder.path() / "GAME5.SAV", "another\r\n");
  }

  // A shell script in place of the real program. It writes to a relative path, so started.txt
  // turns up in the folder only if the script was started with that folder as its working
  // directory.
  void stand_in_sibling() {
    write_file(folder.path() / "OPR_SA", "#!/bin/sh\npwd > started.txt\n");
    std::filesystem::permissions(folder.path() / "OPR_SA", std::filesystem::perms::owner_all);
  }

  // The sibling runs on its own after the game has ended, so its file is polled for, at most 500
  // times 10 ms, about 5 seconds.
  bool wait_for(const std::string& name) {
    for (int i = 0; i < 500 && !folder.exists(name); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return folder.exists(name);
  }

  // finish_adventure leaves by throwing ProgramEnd whether it succeeds or stops at an error; the
  // tests tell the two apart by the files and the screen.
  void finish() { EXPECT_THROW(finish_adventure(*game), ProgramEnd); }

  void expect_cleared() {
    EXPECT_EQ(folder.read("GAMEDIR.DAT"), "-1 \r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n");
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(folder.exists("GAME" + std::to_string(n) + ".SAV")) << n;
    EXPECT_FALSE(folder.exists("NEW-MEAT"));
  }
};

TEST_F(FinishAdventureTest, ClearsTheSavedGamesAndStartsTheSibling) {
  // Two names are in use, so the reset to -1 and five "(none)" lines is a visible change.
  write_file(folder.path() / "GAMEDIR.DAT", "2 \r\nfirst\r\nsecond\r\n(none)\r\n(none)\r\n(none)\r\n");
  stand_in_sibling();
  finish();
  expect_cleared();
  ASSERT_TRUE(wait_for("started.txt"));
  EXPECT_TRUE(message_boxes().empty());
  for (int n = 2; n <= 5; ++n) EXPECT_FALSE(game->files.slot(n).open) << "description files closed";
}

TEST_F(FinishAdventureTest, MissingCharacterFileDoesNotStopIt) {
  std::filesystem::remove(folder.path() / "NEW-MEAT");
  stand_in_sibling();
  finish();
  expect_cleared();
  EXPECT_TRUE(wait_for("started.txt"));
}

TEST_F(FinishAdventureTest, MissingSiblingShowsTheErrorScreenAfterClearing) {
  // No sibling is put in the folder, so the error screen comes up and needs a key, queued before
  // the call. The saves are already cleared by then.
  keys.type("x");
  finish();
  expect_cleared();
  TextScreen screen = game->console.snapshot();
  EXPECT_EQ(screen.row_text(2), std::string(15, ' ') + "UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE 53)");
  EXPECT_EQ(screen.row_text(4), std::string(20, ' ') + "Hit any key to exit to Main Menu...");
}

TEST_F(FinishAdventureTest, SiblingIsNotLookedForOnTheSearchPath) {
  // A program of that name elsewhere on the path must not be started.
  TempFolder elsewhere;
  write_file(elsewhere.path() / "OPR_SA",
             "#!/bin/sh\ntouch \"" + (folder.path() / "wrong.txt").string() + "\"\n");
  std::filesystem::permissions(elsewhere.path() / "OPR_SA", std::filesystem::perms::owner_all);
  std::string old_path = getenv("PATH") ? getenv("PATH") : "";
  // The other folder goes first on the path, so a lookup by bare name would find its script.
  setenv("PATH", (elsewhere.path().string() + ":" + old_path).c_str(), 1);
  keys.type("x");
  finish();
  setenv("PATH", old_path.c_str(), 1);
  // A file that must not appear cannot be waited for; the pause gives a wrongly started script
  // time to create it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(folder.exists("wrong.txt"));
}

TEST_F(FinishAdventureTest, ARefusedWriteEndsItBeforeAnythingIsDeleted) {
  write_file(folder.path() / "GAMEDIR.DAT", "2 \r\nfirst\r\nsecond\r\n(none)\r\n(none)\r\n(none)\r\n");
  stand_in_sibling();
  keys.type("x");
  // The child may write at most 10 bytes to a file, and the reset directory takes 45 (5 for "-1
  // \r\n" and five times 8), so the write fails. The child has its own copy of the game, so its
  // screen must be read there; the files are shared and are checked by the parent.
  int shown = in_child(
      [this] {
        EXPECT_THROW(finish_adventure(*game), ProgramEnd);
        return game->console.snapshot().row_text(2).find("(CODE 75)") != std::string::npos ? 0 : 1;
      },
      10);
  EXPECT_EQ(shown, 0) << "the error screen shows code 75";
  EXPECT_EQ(folder.read("GAMEDIR.DAT"), "2 \r\nfirst\r\nsecond\r\n(none)\r\n(none)\r\n(none)\r\n");
  EXPECT_TRUE(folder.exists("GAME2.SAV"));
  EXPECT_TRUE(folder.exists("GAME5.SAV"));
  EXPECT_TRUE(folder.exists("NEW-MEAT"));
  EXPECT_FALSE(folder.exists("started.txt"));
}

TEST_F(FinishAdventureTest, LinksToFilesElsewhereAreReplacedNotWrittenThrough) {
  TempFolder elsewhere;
  write_file(elsewhere.path() / "precious", "keep me\r\n");
  for (const char* name : {"GAMEDIR.DAT", "GAME1.SAV"}) {
    // create_symlink fails on a name that exists, so the name is freed first; remove accepts one
    // that is not there.
    std::filesystem::remove(folder.path() / name);
    std::filesystem::create_symlink(elsewhere.path() / "precious", folder.path() / name);
  }
  stand_in_sibling();
  finish();
  expect_cleared();
  EXPECT_EQ(elsewhere.read("precious"), "keep me\r\n");
  // Reading follows links, so the contents alone would not show that an ordinary file has taken
  // the link's place.
  EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / "GAMEDIR.DAT"));
}

TEST_F(FinishAdventureTest, EveryRenameAndDeleteIsFollowedByASyncOfTheFolder) {
  stand_in_sibling();
  std::vector<std::string> calls;
  {
    SystemCallTrace trace;
    finish();
    calls = trace.calls();
  }
  expect_cleared();
  std::string folder_sync = "sync folder " + std::filesystem::canonical(folder.path()).string();
  std::vector<std::string> changes;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].starts_with("rename ") || calls[i].starts_with("delete ")) {
      changes.push_back(calls[i]);
      // The sync has to be the very next call, before another change is made; the bounds test
      // makes a change at the end of the trace fail too.
      EXPECT_TRUE(i + 1 < calls.size() && calls[i + 1] == folder_sync) << calls[i] << " is not synced";
    }
  }
  // The order is part of the check: directory first, then a rename and a delete for each of the
  // five slots, and the character file last, 12 changes in all.
  std::vector<std::string> expected = {"rename GAMEDIR.DAT"};
  for (int n = 1; n <= 5; ++n) {
    std::string name = "GAME" + std::to_string(n) + ".SAV";
    expected.push_back("rename " + name);
    expected.push_back("delete " + name);
  }
  expected.push_back("delete NEW-MEAT");
  EXPECT_EQ(changes, expected);
}

// A file the player made read-only stops the end of the adventure at its step, on the error screen;
// what follows that step, the start of the sibling among it, does not happen.
struct ProtectedCase {
  std::string label;
  std::string name;
  // The files whose turn comes after the protected one, which must therefore be untouched.
  std::vector<std::string> still_there;
};

void PrintTo(const ProtectedCase& c, std::ostream* os) {
  *os << c.label;
}

class ProtectedAtTheEnd : public FinishAdventureTest, public ::testing::WithParamInterface<ProtectedCase> {};

TEST_P(ProtectedAtTheEnd, StopsItWithError70) {
  const ProtectedCase& c = GetParam();
  write_file(folder.path() / "GAMEDIR.DAT", "2 \r\nfirst\r\nsecond\r\n(none)\r\n(none)\r\n(none)\r\n");
  std::string before = folder.read(c.name);
  // Only the file is read-only. The folder stays writable, and there the system would still allow
  // a rename or delete, so the refusal has to come from a look at the file's own permissions.
  std::filesystem::permissions(folder.path() / c.name,
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  stand_in_sibling();
  keys.type("x");
  finish();
  EXPECT_NE(game->console.snapshot().row_text(2).find("(CODE 70)"), std::string::npos);
  EXPECT_EQ(folder.read(c.name), before);
  for (const std::string& name : c.still_there) EXPECT_TRUE(folder.exists(name)) << name;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(folder.exists("started.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProtectedAtTheEnd,
    ::testing::Values(ProtectedCase{"directory", "GAMEDIR.DAT", {"GAME2.SAV", "GAME5.SAV", "NEW-MEAT"}},
                      ProtectedCase{"saved_game", "GAME2.SAV", {"GAME5.SAV", "NEW-MEAT"}},
                      ProtectedCase{"character", "NEW-MEAT", {}}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace questor::testing
