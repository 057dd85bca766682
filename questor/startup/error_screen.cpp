// The error screen: printed at the cursor below whatever the screen shows, never cleared first.
#include "questor/startup/error_screen.h"

namespace questor {

namespace {
constexpr int LAST_CONTINUING_CODE = 51;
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
    change_directory(g, "..");
    end_program(g);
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
