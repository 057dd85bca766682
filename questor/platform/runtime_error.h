// The runtime error codes, the pending error of a step, and the two exceptions that unwind the
// whole program thread: the end of the program and a restart.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace questor {

enum class RuntimeErrorCode : int {
  NONE = 0,
  WORD_LIST_EXHAUSTED = 4,
  CURSOR_OFF_SCREEN = 5,
  OVERFLOW = 6,
  INDEX_OUT_OF_BOUNDS = 9,
  FILE_NOT_OPEN = 52,
  FILE_NOT_FOUND = 53,
  BAD_FILE_MODE = 54,
  FILE_IN_USE = 55,
  INPUT_PAST_END = 62,
  BAD_RECORD_NUMBER = 63,
  PERMISSION_DENIED = 70,
  DEVICE_ERROR = 75,
  PATH_NOT_FOUND = 76,
  OUT_OF_MEMORY = 257,  // critical: ends the program at once
};

// Thrown to end the program; caught once, at the top of the program thread. A fatal file error
// leaves the line that names the file, for the program to write to standard error.
struct ProgramEnd {
  explicit ProgramEnd(int code = 0, std::string line = {}) : exit_code(code), report(std::move(line)) {}
  int exit_code;
  std::string report;
};

// Thrown by restart_program; caught at the top of the program thread, which runs the game anew.
struct RestartProgram {};

// The error of the current step. An operation that fails raises it; while it is pending, further
// platform operations of the step do nothing; at the end of the step check() hands it to the
// installed handler (the error screen), which either returns with the error cleared or ends the
// program.
class ErrorState {
 public:
  using Handler = std::function<void(int code)>;

  // `file` names the file the error is about, when it is about one.
  void raise(RuntimeErrorCode code, std::string_view file = {});
  bool pending() const { return code_ != 0; }
  int code() const { return code_; }
  // The file of the pending error, or of the error being handled; empty when it names none.
  const std::string& file() const { return file_; }
  void clear() {
    code_ = 0;
    file_.clear();
  }

  // Called at the end of every step. Without a handler, or while the handler itself runs, the
  // fallback (a message box asking whether to continue) takes the error.
  void check();

  void set_handler(Handler h) { handler_ = std::move(h); }
  void set_fallback(Handler h) { fallback_ = std::move(h); }
  bool handler_armed() const { return static_cast<bool>(handler_); }
  void disarm() { handler_ = nullptr; }

 private:
  int code_ = 0;
  std::string file_;
  bool in_handler_ = false;
  Handler handler_;
  Handler fallback_;
};

}  // namespace questor
