// What files may do to a player's data and to the program: a write that fails half way, a power
// cut after it, files the player protected, links to files elsewhere, things that are not files,
// and files and folders too large or too deep for a careless program.
#include <fcntl.h>
#include <sys/stat.h>

#include "child_process.h"
#include "files_fixture.h"
#include "system_call_trace.h"

namespace questor {
namespace {

using testing::in_child;
using testing::SystemCallTrace;

class FileSafetyTest : public FilesTest {
 protected:
  // The names in the folder that are not the given ones: temporary files left behind.
  std::vector<std::string> others_than(const std::vector<std::string>& names) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (std::find(names.begin(), names.end(), entry.path().filename().string()) == names.end())
        others.push_back(entry.path().filename().string());
    return others;
  }
  // The 40 lines come to 1350 bytes: 28 characters of text, a number such as " 0 " or " 10 " and
  // the line end make 33 bytes for each of the first ten lines and 34 for each later one.
  void write_game(const std::string& name) {
    file_open(p, 1, name, FileMode::OUTPUT);
    for (int line = 0; line < 40; ++line) file_write_item(p, 1, "a line of the new saved game", Real(line));
    file_close(p, 1);
  }
};

TEST_F(FileSafetyTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  write_file("GAME1.SAV", "the old save\r\n");
  // The lambda reports through its result: the code when exactly one error was handled, 0 for none
  // or several, so a failure that raised a second error would not pass as 75.
  int code = in_child(
      [this] {
        write_game("GAME1.SAV");
        return codes.size() == 1 ? codes[0] : 0;
      },
      100);
  EXPECT_EQ(code, 75);
  EXPECT_EQ(file_bytes("GAME1.SAV"), "the old save\r\n");
  EXPECT_EQ(others_than({"GAME1.SAV"}), std::vector<std::string>{});
}

TEST_F(FileSafetyTest, AWriteReplacesTheFileWhole) {
  // 5000 bytes are more than the 1350 of write_game, so writing over the old bytes without cutting
  // the file would leave some x at the end.
  write_file("GAME1.SAV", std::string(5000, 'x'));
  write_game("GAME1.SAV");
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(file_bytes("GAME1.SAV").substr(0, 30), "a line of the new saved game 0");
  EXPECT_EQ(file_bytes("GAME1.SAV").find('x'), std::string::npos);
  EXPECT_EQ(others_than({"GAME1.SAV"}), std::vector<std::string>{});
}

TEST_F(FileSafetyTest, AWrittenFileGetsThePermissionsOfANewFile) {
  // umask returns the mask it replaces, which is put back after the write. A new file asks for
  // 0666, and 0666 without 022 is the 0644 expected below.
  mode_t mask = umask(022);
  write_game("GAME1.SAV");
  umask(mask);
  EXPECT_EQ(fs::status(at("GAME1.SAV")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FileSafetyTest, AWrittenFileKeepsTheModeOfTheFileItReplaces) {
  write_file("GAME1.SAV", "the old save\r\n");
  fs::permissions(at("GAME1.SAV"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  write_game("GAME1.SAV");
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(fs::status(at("GAME1.SAV")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileSafetyTest, AWrittenFileKeepsTheOwnerOfTheFileItReplaces) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  write_file("GAME1.SAV", "the old save\r\n");
  ASSERT_EQ(chown(at("GAME1.SAV").c_str(), 65534, 65534), 0);
  write_game("GAME1.SAV");
  EXPECT_TRUE(codes.empty());
  struct stat info;
  ASSERT_EQ(stat(at("GAME1.SAV").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

// A change of mode that fails never leaves a file with the temporary file's permissions: a new file
// needs none, and a file that replaces another fails whole.
TEST_F(FileSafetyTest, ARefusedChangeOfModeFailsTheWrite) {
  write_file("GAME1.SAV", "the old save\r\n");
  SystemCallTrace trace;
  trace.fail("chmod", EIO);
  write_game("GAME1.SAV");
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), 75);
  codes.clear();
  write_game("GAME2.SAV");
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(file_bytes("GAME1.SAV"), "the old save\r\n");
  EXPECT_EQ(fs::status(at("GAME2.SAV")).permissions() & fs::perms::owner_read, fs::perms::owner_read);
  EXPECT_EQ(others_than({"GAME1.SAV", "GAME2.SAV"}), std::vector<std::string>{});
}

TEST_F(FileSafetyTest, AFileInAFolderAsDeepAsAPathMayBeIsWritten) {
  // Nearly the longest path there is: the file's own path fits, a longer temporary one would not.
  fs::path deep = folder_;
  while (deep.string().size() < 4080 - 200) deep /= std::string(199, 'd');
  deep /= std::string(4080 - deep.string().size() - 1, 'e');
  ASSERT_EQ(deep.string().size(), 4080u);
  fs::create_directories(deep);
  p.files.set_folder(deep.string());
  write_game("GAME1.SAV");
  EXPECT_TRUE(codes.empty());
  EXPECT_TRUE(fs::exists(deep / "GAME1.SAV"));
  file_delete(p, "GAME1.SAV");
  EXPECT_TRUE(codes.empty());
}

// ---- the folder synced, so that a rename or a delete outlasts a power cut ----

struct FolderSyncCase {
  std::string label;
  bool deletes;  // else writes
};

void PrintTo(const FolderSyncCase& c, std::ostream* os) {
  *os << c.label;
}

class FolderSyncTest : public FileSafetyTest, public ::testing::WithParamInterface<FolderSyncCase> {
 protected:
  void change() {
    if (GetParam().deletes) {
      file_delete(p, "GAME1.SAV");
    } else {
      write_game("GAME1.SAV");
    }
  }
  std::string renamed_or_deleted() const {
    return (GetParam().deletes ? "delete " : "rename ") + std::string("GAME1.SAV");
  }
  std::string folder_sync() const { return "sync folder " + fs::canonical(folder_).string(); }
};

TEST_P(FolderSyncTest, TheFolderIsSyncedAfterTheChange) {
  write_file("GAME1.SAV", "the old save\r\n");
  SystemCallTrace trace;
  change();
  EXPECT_TRUE(codes.empty());
  const std::vector<std::string>& calls = trace.calls();
  auto at_change = std::find(calls.begin(), calls.end(), renamed_or_deleted());
  ASSERT_NE(at_change, calls.end());
  ASSERT_NE(at_change + 1, calls.end()) << "nothing after the change";
  EXPECT_EQ(*(at_change + 1), folder_sync());
  EXPECT_EQ(fs::exists(at("GAME1.SAV")), !GetParam().deletes);
}

struct RefusedSync {
  std::string label;
  int error;
  std::vector<int> codes;
};

TEST_P(FolderSyncTest, ARefusedFolderSyncIsAnErrorUnlessTheFileSystemCannotSyncFolders) {
  for (const RefusedSync& refused :
       {RefusedSync{"io_error", EIO, {75}}, RefusedSync{"no_room", ENOSPC, {75}},
        RefusedSync{"cannot_sync_folders", EINVAL, {}}, RefusedSync{"not_supported", ENOTSUP, {}}}) {
    SCOPED_TRACE(refused.label);
    write_file("GAME1.SAV", "the old save\r\n");
    codes.clear();
    SystemCallTrace trace;
    trace.fail("sync folder", refused.error);
    change();
    EXPECT_EQ(codes, refused.codes);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, FolderSyncTest,
                         ::testing::Values(FolderSyncCase{"write", false}, FolderSyncCase{"delete", true}),
                         [](const auto& info) { return info.param.label; });

// ---- files the player protected: neither replaced nor deleted ----

struct ProtectedCase {
  std::string label;
  fs::perms mode;
  bool as_other_user;  // the program runs as a user who may not write the file
};

void PrintTo(const ProtectedCase& c, std::ostream* os) {
  *os << c.label;
}

class ProtectedFileTest : public FileSafetyTest, public ::testing::WithParamInterface<ProtectedCase> {
 protected:
  void SetUp() override {
    FileSafetyTest::SetUp();
    if (GetParam().as_other_user && geteuid() != 0) GTEST_SKIP() << "only root may run as another user";
    write_file("GAME1.SAV", "the old save\r\n");
    fs::permissions(at("GAME1.SAV"), GetParam().mode);
    // The folder is everyone's, so that only the file's own protection can refuse.
    fs::permissions(folder_, fs::perms::all);
  }
  // The first code raised by the change, made by the user the case says.
  std::vector<int> as_user(const std::function<void()>& change) {
    int code = in_child([this, &change] {
      if (GetParam().as_other_user && (setgid(65534) != 0 || setuid(65534) != 0)) return 99;
      change();
      // The first error ends the program; the writes after it only find the file not open.
      return codes.empty() ? 0 : codes.front();
    });
    return code == 0 ? std::vector<int>{} : std::vector<int>{code};
  }
};

TEST_P(ProtectedFileTest, IsNotReplaced) {
  EXPECT_EQ(as_user([this] { write_game("GAME1.SAV"); }), std::vector<int>{70});
  EXPECT_EQ(file_bytes("GAME1.SAV"), "the old save\r\n");
  EXPECT_EQ(fs::status(at("GAME1.SAV")).permissions() & fs::perms::all, GetParam().mode);
  EXPECT_EQ(others_than({"GAME1.SAV"}), std::vector<std::string>{});
}

TEST_P(ProtectedFileTest, IsNotDeleted) {
  EXPECT_EQ(as_user([this] { file_delete(p, "GAME1.SAV"); }), std::vector<int>{70});
  EXPECT_EQ(file_bytes("GAME1.SAV"), "the old save\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ProtectedFileTest,
    ::testing::Values(ProtectedCase{"read_only",
                                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                                    false},
                      ProtectedCase{"no_permissions_at_all", fs::perms::none, false},
                      ProtectedCase{"someone_elses",
                                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                                    true}),
    [](const auto& info) { return info.param.label; });

class Elsewhere : public FileSafetyTest {
 protected:
  void SetUp() override {
    FileSafetyTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "questor-elsewhere-XXXXXX").string();
    // mkdtemp writes the chosen name over the X letters in place, so pattern must be writable and
    // holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    elsewhere = pattern;
  }
  void TearDown() override {
    fs::remove_all(elsewhere);
    FileSafetyTest::TearDown();
  }
  fs::path elsewhere;
};

TEST_F(Elsewhere, AWriteReplacesALinkInsteadOfWritingThroughIt) {
  // write_file joins the name to the test's folder, but an absolute path on the right of the join
  // replaces the left, so this lands in elsewhere.
  write_file((elsewhere / "precious").string(), "keep me\r\n");
  fs::create_symlink(elsewhere / "precious", at("GAME1.SAV"));
  write_game("GAME1.SAV");
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(file_bytes((elsewhere / "precious").string()), "keep me\r\n");
  EXPECT_FALSE(fs::is_symlink(at("GAME1.SAV")));
}

TEST_F(Elsewhere, ReadingThroughALinkIsAllowed) {
  write_file((elsewhere / "ROOMS.DAT").string(), "AAAABBBB");
  fs::create_symlink(elsewhere / "ROOMS.DAT", at("ROOMS.DAT"));
  file_open(p, 1, "ROOMS.DAT", FileMode::RECORDS, 4);
  EXPECT_EQ(file_read_record(p, 1, 2), "BBBB");
  EXPECT_TRUE(codes.empty());
}

// The link points at nothing. Opening a missing record file normally creates it, which here would
// make a file outside the folder.
TEST_F(Elsewhere, AMissingRecordFileIsNotMadeThroughALink) {
  fs::create_symlink(elsewhere / "NEW-MEAT", at("NEW-MEAT"));
  file_open(p, 1, "NEW-MEAT", FileMode::RECORDS, 200);
  EXPECT_EQ(codes, std::vector<int>{75});
  EXPECT_FALSE(fs::exists(elsewhere / "NEW-MEAT"));
}

TEST_F(FileSafetyTest, RecordFilesAreOpenedForReadingOnly) {
  write_file("ROOMS.DAT", "AAAA");
  file_open(p, 1, "ROOMS.DAT", FileMode::RECORDS, 4);
  file_open(p, 2, "NEW-MEAT", FileMode::RECORDS, 200);
  ASSERT_TRUE(codes.empty());
  // O_RDONLY is 0 on the usual systems, so it cannot be tested as a bit; the access mode has to be
  // masked out and compared.
  for (int number : {1, 2})
    EXPECT_EQ(fcntl(p.files.slot(number).fd, F_GETFL) & O_ACCMODE, O_RDONLY) << number;
  EXPECT_EQ(fs::file_size(at("NEW-MEAT")), 0u) << "a missing record file is still made, empty";
}

// Things in place of a file that are not regular files: each is refused at once with error 75,
// for a text file and a record file alike, and none of them blocks the program.
struct NotAFileCase {
  std::string label;
  void (*make)(const char* name);
  FileMode mode;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) {
  *os << c.label;
}

class NotAFileTest : public FileSafetyTest, public ::testing::WithParamInterface<NotAFileCase> {};

// A plain open of a pipe for reading waits until a writer comes, and none comes here, so the open
// itself must not wait.
TEST_P(NotAFileTest, IsRefusedWithoutBlocking) {
  const NotAFileCase& c = GetParam();
  c.make(at("GAMEDIR.DAT").c_str());
  int code = in_child(
      [this, &c] {
        file_open(p, 1, "GAMEDIR.DAT", c.mode, 51);
        return codes.size() == 1 ? codes[0] : 0;
      },
      0, 10);
  EXPECT_EQ(code, 75);
}

// The assertion leaves only this helper, not the test that called it. Mode 0600 lets the owner
// open the pipe, so the refusal does not come from permissions.
void make_pipe(const char* name) {
  ASSERT_EQ(mkfifo(name, 0600), 0);
}
void make_device_link(const char* name) {
  fs::create_symlink("/dev/zero", name);
}
// Opening a folder for reading succeeds on POSIX systems, so a successful open alone does not
// prove a regular file.
void make_subfolder(const char* name) {
  fs::create_directory(name);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(NotAFileCase{"pipe_as_text", make_pipe, FileMode::INPUT},
                      NotAFileCase{"pipe_as_records", make_pipe, FileMode::RECORDS},
                      NotAFileCase{"device_as_text", make_device_link, FileMode::INPUT},
                      NotAFileCase{"device_as_records", make_device_link, FileMode::RECORDS},
                      NotAFileCase{"folder_as_text", make_subfolder, FileMode::INPUT},
                      NotAFileCase{"folder_as_records", make_subfolder, FileMode::RECORDS}),
    [](const auto& info) { return info.param.label; });

#if defined(__SANITIZE_ADDRESS__)
#define QUESTOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call, even
// behind a defined() in the same condition.
#define QUESTOR_ASAN 1
#endif
#endif

TEST_F(FileSafetyTest, AHugeFileIsReadInLittleMemory) {
  // A third of a gigabyte of zero bytes that take no room on the disk: one line without a line end.
  {
    int fd = ::open(at("GAMEDIR.DAT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 320LL << 20), 0);
    ::close(fd);
  }
  int code = in_child(
      [this] {
#ifndef QUESTOR_ASAN
        // Far less memory than the file: reading it whole would fail.
        rlimit limit{128L << 20, 128L << 20};
        // Address space is what AddressSanitizer reserves in bulk for its shadow memory, so under
        // it this limit would break the program itself.
        setrlimit(RLIMIT_AS, &limit);
#endif
        file_open(p, 1, "GAMEDIR.DAT", FileMode::INPUT);
        std::string line = file_read_line(p, 1);
        Ext after = file_read_number(p, 1);
        // The line may be cut, but what is kept must be non-empty, under 1 MiB and all zero bytes.
        // The single code 62 must come from the number read after it, which finds the text used
        // up.
        bool kept_part =
            line.size() > 0 && line.size() < (1u << 20) && line.find_first_not_of('\0') == std::string::npos;
        return codes == std::vector<int>{62} && kept_part && after == 0 ? 0 : 1;
      },
      0, 60);
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace questor
