// Tests of the launchers `launcher` and `launcher1`.
//
// The built launchers are run in temporary folder trees against stand-in targets; the signal handling,
// the processor check and the launch itself are reached through launcher/launcher.h in forked children.
//
// This source is built twice: as the test program, and with LAUNCHER_TEST_PROBE as a small stand-in target
// that records its exact arguments (a shell script cannot see the argument 0 it was started with).

#ifdef LAUNCHER_TEST_PROBE

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Writes its working folder, process id, argument 0, the number of further arguments and each of them in
// brackets, one a line, to the file named by LAUNCHER_PROBE_OUTPUT; ends with 37.
int main(int argc, char** argv) {
  const char* output_path = std::getenv("LAUNCHER_PROBE_OUTPUT");
  if (output_path == nullptr) return 2;
  std::FILE* out = std::fopen(output_path, "w");
  if (out == nullptr) return 3;
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = '\0';
  std::fprintf(out, "%s\n%ld\n%s\n%d\n", cwd, static_cast<long>(::getpid()), argc > 0 ? argv[0] : "(none)",
               argc - 1);
  for (int i = 1; i < argc; ++i) std::fprintf(out, "[%s]\n", argv[i]);
  std::fclose(out);
  return 37;
}

#else  // the tests

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/launcher.h"

#ifndef LAUNCHER_PATH
#error "LAUNCHER_PATH must hold the path of the built launcher"
#endif
#ifndef LAUNCHER1_PATH
#error "LAUNCHER1_PATH must hold the path of the built launcher1"
#endif
#ifndef LAUNCHER_PROBE_PATH
#error "LAUNCHER_PROBE_PATH must hold the path of the built probe"
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The exit code of the stand-in targets: proves that the process that ended was the target.
constexpr int TARGET_EXIT_CODE = 37;

// ---------------------------------------------------------------------------------------------------------
// Helpers

// A temporary folder, removed with everything in it at the end of the test.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (fs::temp_directory_path() / "launcher-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = fs::canonical(pattern);
    fs::create_directory(captures());
  }
  ~TempTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const fs::path& root() const { return root_; }
  // Where run_program keeps the captured output; not a folder the launchers look at.
  fs::path captures() const { return root_ / ".captures"; }
  fs::path game_folder() const { return root_ / launcher::GAME_FOLDER; }
  fs::path make_game_folder() const {
    fs::create_directory(game_folder());
    return game_folder();
  }

 private:
  fs::path root_;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void make_executable(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
}

// The stand-in target: a shell script that writes its working folder, its process id, its $0, the number
// of its arguments and each argument in brackets, one a line, to `record`, then ends with 37.
void write_stand_in(const fs::path& path, const fs::path& record) {
  std::ofstream out(path, std::ios::binary);
  out << "#!/bin/sh\n"
      << "{ pwd -P; echo \"$$\"; echo \"$0\"; echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
         "done; } > '"
      << record.string() << "'\n"
      << "exit " << TARGET_EXIT_CODE << "\n";
  out.close();
  make_executable(path);
}

// What a stand-in target recorded.
struct Record {
  std::string cwd;
  long pid = 0;
  std::string argument0;
  int further_argument_count = -1;
  std::vector<std::string> further_arguments;  // without the brackets
};

std::optional<Record> read_record(const fs::path& path) {
  if (!fs::exists(path)) return std::nullopt;
  std::istringstream in(read_file(path));
  Record record;
  std::string line;
  std::getline(in, record.cwd);
  std::getline(in, line);
  record.pid = std::stol(line);
  std::getline(in, record.argument0);
  std::getline(in, line);
  record.further_argument_count = std::stoi(line);
  while (std::getline(in, line)) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      record.further_arguments.push_back(line.substr(1, line.size() - 2));
    } else {
      record.further_arguments.push_back("(malformed) " + line);
    }
  }
  return record;
}

// The result of running a program in a child process.
struct ProgramRun {
  pid_t pid = -1;  // the child's process id (what getpid() returns in the child before the exec)
  int status = 0;  // as from waitpid
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` (argument 0 included) in folder `cwd`, with the environment of the test
// plus `extra_environment` (entries "NAME=value", replacing those of the same name); stdin from /dev/null,
// stdout and stderr captured through files in the tree's capture folder.
ProgramRun run_program(const TempTree& tree, const std::string& program,
                       const std::vector<std::string>& arguments, const fs::path& cwd,
                       const std::vector<std::string>& extra_environment = {}) {
  const fs::path out_path = tree.captures() / "stdout";
  const fs::path err_path = tree.captures() / "stderr";

  // Everything the child needs is prepared before the fork.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment_storage = extra_environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& extra : extra_environment) replaced = replaced || extra.rfind(name, 0) == 0;
    if (!replaced) environment_storage.push_back(text);
  }
  std::vector<char*> envp;
  for (const std::string& entry : environment_storage) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  const std::string cwd_text = cwd.string(), out_text = out_path.string(), err_text = err_path.string();

  ProgramRun run;
  run.pid = ::fork();
  if (run.pid < 0) throw std::runtime_error("fork failed");
  if (run.pid == 0) {
    const int in_fd = ::open("/dev/null", O_RDONLY);
    const int out_fd = ::open(out_text.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err_text.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || ::chdir(cwd_text.c_str()) != 0) ::_exit(120);
    if (::dup2(in_fd, 0) < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0) ::_exit(121);
    // execve keeps the process id of the child.
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(122);
  }
  while (::waitpid(run.pid, &run.status, 0) < 0 && errno == EINTR) {
  }
  run.out = read_file(out_path);
  run.err = read_file(err_path);
  fs::remove(out_path);
  fs::remove(err_path);
  return run;
}

std::string describe(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

::testing::AssertionResult exited_with(int status, int code) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == code) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "ended with " << describe(status) << ", expected exit code " << code;
}

// The result of running a function in a forked child whose stdout and stderr go to pipes.
struct ChildRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Reads a pipe to its end and closes it.
std::string drain(int fd) {
  std::string text;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(fd);
  return text;
}

// Runs `body` in a forked child (in folder `cwd` when given); the child ends with body's return value.
// `after_start` runs in the parent with the child's pid before its output is read.
template <typename Body>
ChildRun run_in_child(Body body, const std::optional<fs::path>& cwd = std::nullopt,
                      void (*after_start)(pid_t, int ready_fd) = nullptr) {
  int out_pipe[2], err_pipe[2], ready_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0 || ::pipe(ready_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const std::string cwd_text = cwd ? cwd->string() : std::string();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    ::close(ready_pipe[0]);
    if (::dup2(out_pipe[1], 1) < 0 || ::dup2(err_pipe[1], 2) < 0) ::_exit(121);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    if (!cwd_text.empty() && ::chdir(cwd_text.c_str()) != 0) ::_exit(120);
    const int code = body(ready_pipe[1]);
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  ::close(ready_pipe[1]);
  if (after_start != nullptr) after_start(pid, ready_pipe[0]);
  ::close(ready_pipe[0]);
  ChildRun run;
  // The outputs are far below a pipe's capacity, so reading one pipe after the other cannot block.
  run.err = drain(err_pipe[0]);
  run.out = drain(out_pipe[0]);
  while (::waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
  }
  return run;
}

// The message for a fatal signal, built here from its pieces rather than taken from the launcher's table:
// a line break, "Aborting due to runtime error ", the code N, a blank, in parentheses the name in double
// quotes, a blank and "signal", then two line breaks.
std::string expected_message(int code, const std::string& name) {
  return "\nAborting due to runtime error " + std::to_string(code) + " (\"" + name + "\" signal)\n\n";
}

struct SignalCase {
  int signal_number;
  int code;
  const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << "signal " << c.signal_number << " -> " << c.code;
}

const SignalCase SIGNAL_CASES[] = {
    {SIGINT, 9, "interrupted"},           {SIGILL, 10, "illegal instruction"},
    {SIGFPE, 11, "floating point error"}, {SIGSEGV, 12, "segmentation violation"},
    {SIGTERM, 13, "termination request"}, {SIGABRT, 14, "abnormal termination"},
};

// ---------------------------------------------------------------------------------------------------------
// The built launchers against stand-in targets

struct LauncherCase {
  const char* label;
  const char* binary;
  const char* target;
  const char* other_target;  // the other launcher's target, which this one must not start
};

const LauncherCase LAUNCHER_CASES[] = {
    {"launcher", LAUNCHER_PATH, "OPR_SA", "OPR_SA1"},
    {"launcher1", LAUNCHER1_PATH, "OPR_SA1", "OPR_SA"},
};

void PrintTo(const LauncherCase& c, std::ostream* os) {
  *os << c.label << " -> " << c.target;
}

class BuiltLauncherTest : public ::testing::TestWithParam<LauncherCase> {};

TEST(LauncherTargets, TheHeaderNamesTheTwoTargetsAndTheGameFolder) {
  EXPECT_STREQ(launcher::LAUNCHER_TARGET_NAME, "OPR_SA");
  EXPECT_STREQ(launcher::LAUNCHER1_TARGET_NAME, "OPR_SA1");
  EXPECT_STREQ(launcher::GAME_FOLDER, "PR_FILES");
}

TEST_P(BuiltLauncherTest, IsReplacedInPlaceByTheTargetRunningInPrFiles) {
  const LauncherCase& c = GetParam();
  TempTree tree;
  const fs::path record_path = tree.root() / "record.txt";
  write_stand_in(tree.make_game_folder() / c.target, record_path);

  // Arguments given to the launcher are ignored and not passed on.
  const ProgramRun run = run_program(tree, c.binary, {c.label, "ignored", "-x", "PR_FILES"}, tree.root());

  EXPECT_TRUE(exited_with(run.status, TARGET_EXIT_CODE));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const std::optional<Record> record = read_record(record_path);
  ASSERT_TRUE(record.has_value()) << "the target did not run";
  EXPECT_EQ(record->pid, static_cast<long>(run.pid)) << "the target must take the launcher's own process";
  EXPECT_EQ(record->cwd, tree.game_folder().string());
  EXPECT_EQ(record->argument0, c.target) << "started by its bare name, relative to the current folder";
  EXPECT_EQ(record->further_argument_count, 1);
  EXPECT_EQ(record->further_arguments, std::vector<std::string>{""});
}

TEST_P(BuiltLauncherTest, StartsTheTargetWithArgumentZeroItsNameAndOneEmptyArgument) {
  const LauncherCase& c = GetParam();
  TempTree tree;
  const fs::path record_path = tree.root() / "probe.txt";
  const fs::path target = tree.make_game_folder() / c.target;
  fs::copy_file(LAUNCHER_PROBE_PATH, target);
  make_executable(target);

  const ProgramRun run = run_program(tree, c.binary, {c.label, "ignored"}, tree.root(),
                                     {"LAUNCHER_PROBE_OUTPUT=" + record_path.string()});

  EXPECT_TRUE(exited_with(run.status, TARGET_EXIT_CODE));
  const std::optional<Record> record = read_record(record_path);
  ASSERT_TRUE(record.has_value()) << "the target did not run";
  EXPECT_EQ(record->pid, static_cast<long>(run.pid));
  EXPECT_EQ(record->cwd, tree.game_folder().string());
  EXPECT_EQ(record->argument0, c.target);
  EXPECT_EQ(record->further_argument_count, 1);
  EXPECT_EQ(record->further_arguments, std::vector<std::string>{""});
}

TEST_P(BuiltLauncherTest, WithoutPrFilesStartsTheTargetInTheStartingFolder) {
  const LauncherCase& c = GetParam();
  TempTree tree;
  const fs::path record_path = tree.root() / "record.txt";
  write_stand_in(tree.root() / c.target, record_path);

  const ProgramRun run = run_program(tree, c.binary, {c.label}, tree.root());

  EXPECT_TRUE(exited_with(run.status, TARGET_EXIT_CODE));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const std::optional<Record> record = read_record(record_path);
  ASSERT_TRUE(record.has_value()) << "the target did not run";
  EXPECT_EQ(record->pid, static_cast<long>(run.pid));
  EXPECT_EQ(record->cwd, tree.root().string());
  EXPECT_EQ(record->argument0, c.target);
  EXPECT_EQ(record->further_arguments, std::vector<std::string>{""});
}

TEST_P(BuiltLauncherTest, WithoutATargetEndsWithZeroAndPrintsNothing) {
  const LauncherCase& c = GetParam();
  TempTree tree;

  const ProgramRun run = run_program(tree, c.binary, {c.label}, tree.root());

  EXPECT_TRUE(exited_with(run.status, 0));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_P(BuiltLauncherTest, WithAnEmptyPrFilesEndsWithZeroAndPrintsNothing) {
  const LauncherCase& c = GetParam();
  TempTree tree;
  tree.make_game_folder();

  const ProgramRun run = run_program(tree, c.binary, {c.label}, tree.root());

  EXPECT_TRUE(exited_with(run.status, 0));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_P(BuiltLauncherTest, WithPrFilesPresentDoesNotLookInTheStartingFolder) {
  const LauncherCase& c = GetParam();
  TempTree tree;
  const fs::path record_path = tree.root() / "record.txt";
  tree.make_game_folder();
  write_stand_in(tree.root() / c.target, record_path);

  const ProgramRun run = run_program(tree, c.binary, {c.label}, tree.root());

  EXPECT_TRUE(exited_with(run.status, 0));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(record_path)) << "the target in the starting folder must not be started";
}

TEST_P(BuiltLauncherTest, DoesNotStartTheOtherLaunchersTarget) {
  const LauncherCase& c = GetParam();
  TempTree tree;
  const fs::path record_path = tree.root() / "record.txt";
  write_stand_in(tree.make_game_folder() / c.other_target, record_path);

  const ProgramRun run = run_program(tree, c.binary, {c.label}, tree.root());

  EXPECT_TRUE(exited_with(run.status, 0));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(record_path));
}

TEST_P(BuiltLauncherTest, NeverFindsTheTargetThroughTheSearchPath) {
  const LauncherCase& c = GetParam();
  TempTree tree;
  const fs::path record_path = tree.root() / "record.txt";
  const fs::path bin = tree.root() / "bin";
  fs::create_directory(bin);
  write_stand_in(bin / c.target, record_path);
  const fs::path start = tree.root() / "start";
  fs::create_directory(start);
  fs::create_directory(start / launcher::GAME_FOLDER);
  const char* path = std::getenv("PATH");
  const std::string search_path = bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");

  const ProgramRun run = run_program(tree, c.binary, {c.label}, start, {"PATH=" + search_path});

  EXPECT_TRUE(exited_with(run.status, 0));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(record_path)) << "the target must not be found through PATH";
}

TEST_P(BuiltLauncherTest, ATargetThatCannotBeStartedEndsWithZeroAndPrintsNothing) {
  const LauncherCase& c = GetParam();
  TempTree tree;
  const fs::path record_path = tree.root() / "record.txt";
  const fs::path target = tree.make_game_folder() / c.target;
  write_stand_in(target, record_path);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);  // not executable

  const ProgramRun run = run_program(tree, c.binary, {c.label}, tree.root());

  EXPECT_TRUE(exited_with(run.status, 0));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(record_path));
}

INSTANTIATE_TEST_SUITE_P(BothLaunchers, BuiltLauncherTest, ::testing::ValuesIn(LAUNCHER_CASES),
                         [](const ::testing::TestParamInfo<LauncherCase>& info) {
                           return std::string(info.param.label);
                         });

// ---------------------------------------------------------------------------------------------------------
// Fatal signals

class FatalSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(FatalSignalTest, TheTableGivesTheCodeAndTheName) {
  const SignalCase& c = GetParam();
  const std::optional<launcher::FatalSignal> entry = launcher::fatal_signal(c.signal_number);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->signal_number, c.signal_number);
  EXPECT_EQ(entry->code, c.code);
  EXPECT_EQ(entry->name, c.name);
  EXPECT_EQ(launcher::fatal_signal_message(c.signal_number), expected_message(c.code, c.name));
}

TEST_P(FatalSignalTest, RaisedAfterInstallationWritesTheMessageAndEndsWithTheCode) {
  const SignalCase& c = GetParam();
  const int signal_number = c.signal_number;
  const ChildRun run = run_in_child([signal_number](int) {
    launcher::install_fatal_signal_handlers();
    ::raise(signal_number);
    return 99;  // the handler must not return
  });

  EXPECT_TRUE(exited_with(run.status, c.code));
  EXPECT_EQ(run.err, expected_message(c.code, c.name));
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(SixSignals, FatalSignalTest, ::testing::ValuesIn(SIGNAL_CASES),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

TEST(FatalSignals, TheMessageForNineIsByteExact) {
  EXPECT_EQ(launcher::fatal_signal_message(SIGINT),
            "\nAborting due to runtime error 9 (\"interrupted\" signal)\n\n");
}

TEST(FatalSignals, OtherSignalsAreNotInTheTable) {
  EXPECT_FALSE(launcher::fatal_signal(SIGHUP).has_value());
  EXPECT_FALSE(launcher::fatal_signal(SIGUSR1).has_value());
  EXPECT_EQ(launcher::fatal_signal_message(SIGHUP), "");
}

// Signals sent from outside, while the child waits.
void send_when_ready(pid_t pid, int ready_fd, int signal_number) {
  char byte = 0;
  while (::read(ready_fd, &byte, 1) < 0 && errno == EINTR) {
  }
  ::kill(pid, signal_number);
}

int install_then_wait(int ready_fd) {
  launcher::install_fatal_signal_handlers();
  const char byte = 'r';
  if (::write(ready_fd, &byte, 1) != 1) return 98;
  for (;;) ::pause();
}

TEST(FatalSignals, AnInterruptSentFromOutsideEndsWithNine) {
  const ChildRun run = run_in_child(install_then_wait, std::nullopt,
                                    [](pid_t pid, int fd) { send_when_ready(pid, fd, SIGINT); });
  EXPECT_TRUE(exited_with(run.status, 9));
  EXPECT_EQ(run.err, expected_message(9, "interrupted"));
}

TEST(FatalSignals, ATerminationRequestSentFromOutsideEndsWithThirteen) {
  const ChildRun run = run_in_child(install_then_wait, std::nullopt,
                                    [](pid_t pid, int fd) { send_when_ready(pid, fd, SIGTERM); });
  EXPECT_TRUE(exited_with(run.status, 13));
  EXPECT_EQ(run.err, expected_message(13, "termination request"));
}

// Real faults, not only raised signals.
TEST(FatalSignals, AbortEndsWithFourteen) {
  const ChildRun run = run_in_child([](int) {
    launcher::install_fatal_signal_handlers();
    std::abort();
    return 99;
  });
  EXPECT_TRUE(exited_with(run.status, 14));
  EXPECT_EQ(run.err, expected_message(14, "abnormal termination"));
}

TEST(FatalSignals, AnAccessViolationEndsWithTwelve) {
  const ChildRun run = run_in_child([](int) {
    launcher::install_fatal_signal_handlers();
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return 97;
    *static_cast<volatile char*>(page) = 1;
    return 99;
  });
  EXPECT_TRUE(exited_with(run.status, 12));
  EXPECT_EQ(run.err, expected_message(12, "segmentation violation"));
}

// Recurses until the stack is exhausted; the volatile frame and flag keep the compiler from removing or
// flattening the recursion.
volatile bool keep_recursing = true;

int recurse_forever(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (!keep_recursing) return frame[0];
  return recurse_forever(depth + 1) + frame[0];
}

TEST(FatalSignals, AStackOverflowEndsWithTwelve) {
  const ChildRun run = run_in_child([](int) {
    launcher::install_fatal_signal_handlers();
    return recurse_forever(0);
  });
  EXPECT_TRUE(exited_with(run.status, 12));
  EXPECT_EQ(run.err, expected_message(12, "segmentation violation"));
}

#if defined(__x86_64__) || defined(__i386__)
TEST(FatalSignals, AnIntegerDivisionByZeroEndsWithEleven) {
  const ChildRun run = run_in_child([](int) {
    launcher::install_fatal_signal_handlers();
    unsigned int quotient = 1, remainder = 0;
    const unsigned int divisor = 0;
    __asm__ volatile("divl %2" : "+a"(quotient), "+d"(remainder) : "r"(divisor) : "cc");
    return static_cast<int>(quotient) + 99;
  });
  EXPECT_TRUE(exited_with(run.status, 11));
  EXPECT_EQ(run.err, expected_message(11, "floating point error"));
}

TEST(FatalSignals, AnIllegalInstructionEndsWithTen) {
  const ChildRun run = run_in_child([](int) {
    launcher::install_fatal_signal_handlers();
    __asm__ volatile("ud2");
    return 99;
  });
  EXPECT_TRUE(exited_with(run.status, 10));
  EXPECT_EQ(run.err, expected_message(10, "illegal instruction"));
}
#endif

// ---------------------------------------------------------------------------------------------------------
// The processor check

TEST(ProcessorCheck, RefusesFamiliesBelowFourAndAcceptsTheRest) {
  struct Row {
    std::optional<int> family;
    bool supported;
  };
  const Row rows[] = {
      {0, false}, {1, false}, {2, false}, {3, false}, {4, true},
      {5, true},  {6, true},  {15, true}, {23, true}, {std::nullopt, true},  // not x86: the check passes
  };
  for (const Row& row : rows) {
    EXPECT_EQ(launcher::processor_supported(row.family), row.supported)
        << "family " << (row.family ? std::to_string(*row.family) : std::string("(not x86)"));
  }
}

TEST(ProcessorCheck, ThisMachinePasses) {
  const std::optional<int> family = launcher::processor_family();
#if defined(__x86_64__) || defined(__i386__)
  ASSERT_TRUE(family.has_value());
  EXPECT_GE(*family, 4);
#else
  EXPECT_FALSE(family.has_value());
#endif
  EXPECT_TRUE(launcher::processor_supported(family));
}

TEST(ProcessorCheck, AnOldProcessorPrintsTheMessageEndsWithOneAndStartsNothing) {
  TempTree tree;
  const fs::path record_path = tree.root() / "record.txt";
  write_stand_in(tree.make_game_folder() / "OPR_SA", record_path);
  write_stand_in(tree.root() / "OPR_SA", record_path);

  const ChildRun run = run_in_child([](int) { return launcher::launch("OPR_SA", 3); }, tree.root());

  EXPECT_TRUE(exited_with(run.status, 1));
  EXPECT_EQ(run.out, "This program requires at least a 486 to run.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(record_path));
}

TEST(ProcessorCheck, WithoutAFamilyTheLaunchGoesOn) {
  TempTree tree;
  const fs::path record_path = tree.root() / "record.txt";
  write_stand_in(tree.make_game_folder() / "OPR_SA1", record_path);

  const ChildRun run =
      run_in_child([](int) { return launcher::launch("OPR_SA1", std::nullopt); }, tree.root());

  EXPECT_TRUE(exited_with(run.status, TARGET_EXIT_CODE));
  EXPECT_EQ(run.out, "");
  const std::optional<Record> record = read_record(record_path);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->cwd, tree.game_folder().string());
}

// ---------------------------------------------------------------------------------------------------------
// launcher_main

TEST(LauncherMain, WithoutATargetReturnsZeroWithTheSignalHandlersInstalled) {
  TempTree tree;
  const ChildRun run = run_in_child(
      [](int) {
        const int code = launcher::launcher_main("OPR_SA");
        if (code != 0) return 90 + code;
        ::raise(SIGTERM);  // launcher_main installed the handlers before it tried the start
        return 99;
      },
      tree.root());

  EXPECT_TRUE(exited_with(run.status, 13));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, expected_message(13, "termination request"));
}

}  // namespace

#endif  // LAUNCHER_TEST_PROBE
