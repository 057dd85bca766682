// The program's error screen, and the message box that takes an error the screen cannot.
#pragma once

#include <string>

#include "questor/state/game_state.h"

namespace questor {

// Shows the error screen for code; ends the program for codes above 51, else returns so that the
// program goes on with the step after the failing one.
void program_error_handler(Game& g, int code);
// The line a fatal file error leaves on standard error: the file, what went wrong with it, and the
// game's folder, as in "NAME.DAT: not found in /home/ann/adventures/tower".
std::string file_error_report(int code, const std::string& file, const std::string& folder);
// An error that arose while the error screen ran: asks whether to continue.
void unhandled_error(Game& g, int code);

}  // namespace questor
