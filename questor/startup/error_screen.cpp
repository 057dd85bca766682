// The error screen: printed at the cursor below whatever the screen shows, never cleared first.
#include "questor/startup/error_screen.h"

#include <filesystem>

namespace questor {

namespace {
constexpr int LAST_CONTINUING_CODE = 51;

// What went wrong with the file, by the error's code.
std::string what_went_wrong(int code) {
  switch (static_cast<RuntimeErrorCode>(code)) {
    case RuntimeErrorCode::FILE_NOT_OPEN:
      return "not open";
    case RuntimeErrorCode::FILE_NOT_FOUND:
      return "not found";
    case RuntimeErrorCode::BAD_FILE_MODE:
      return "not open for that";
    case RuntimeErrorCode::FILE_IN_USE:
      return "already in use";
    case RuntimeErrorCode::INPUT_PAST_END:
      return "ends too early";
    case RuntimeErrorCode::BAD_RECORD_NUMBER:
      return "no such record";
    case RuntimeErrorCode::PERMISSION_DENIED:
      return "permission denied";
    case RuntimeErrorCode::DEVICE_ERROR:
      return "the system refused to read or write it";
    case RuntimeErrorCode::PATH_NOT_FOUND:
      return "folder not found";
    default:
      return "error " + std::to_string(code);
  }
}
}  // namespace

std::string file_error_report(int code, const std::string& file, const std::string& folder) {
  std::error_code error;
  std::filesystem::path where = std::filesystem::absolute(folder, error);
  std::string folder_text = error ? folder : where.lexically_normal().string();
  if (folder_text.size() > 1 && folder_text.back() == '/') folder_text.pop_back();
  return (file.empty() ? "a file" : file) + ": " + what_went_wrong(code) + " in " + folder_text;
}

void program_error_handler(Game& g, int code) {
  console_set_colour(g, 15);
  console_print(g, "", true);
  console_print(
      g, std::string(15, ' ') + "UH-OH, A PROGRAM ERROR JUST POPPED UP! (CODE" + format_integer(code) + ")",
      true);
  console_print(g, "", true);
  bool fatal = code > LAST_CONTINUING_CODE;
  g.error_reply = fatal ? "exit to Main Menu" : "try and continue";
  console_print(g, std::string(20, ' ') + "Hit any key to " + g.error_reply + "...", true);
  // A key typed before the error does not answer it.
  console_read_key(g);
  do {
    g.error_reply = console_read_key(g);
  } while (g.error_reply.empty());
  console_print(g, "", true);
  if (fatal) {
    // The player learns on standard error which file of which folder it was.
    std::string report = file_error_report(code, g.errors.file(), g.files.folder());
    change_directory(g, "..");
    end_program(g, report);
  }
  console_print(g, "ATTEMPTING TO CONTINUE...", true);
  console_print(g, "", true);
  g.output_lines = 0;
  console_set_colour(g, 7);
}

void unhandled_error(Game& g, int code) {
  if (!console_message_box(g, "Unhandled Error #" + std::to_string(code), "Continue?", true)) end_program(g);
}

}  // namespace questor
