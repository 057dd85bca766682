// The program's error screen, and the message box that takes an error the screen cannot.
#pragma once

#include "questor/state/game_state.h"

namespace questor {

// Shows the error screen for code; ends the program for codes above 51, else returns so that the
// program goes on with the step after the failing one.
void program_error_handler(Game& g, int code);
// An error that arose while the error screen ran: asks whether to continue.
void unhandled_error(Game& g, int code);

}  // namespace questor
