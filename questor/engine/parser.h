// One typed line to one command: the prompt and line input, the split into verb, object and
// indirect object, the command words, the echo, the dispatch, the help screen, the refusals and the
// yes/no questions.
#pragma once

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

void input_command_line(Game& g);
Next parse_command(Game& g);
void match_command_word(Game& g);
// For the command word that command_number holds.
Next dispatch_command(Game& g);
Next show_help(Game& g);

Next refuse_not_here(Game& g);
Next refuse_not_carried(Game& g);
Next refuse_not_open(Game& g);
Next refuse_that(Game& g);
Next refuse_verb(Game& g);
Next refuse_nobody_here(Game& g);
Next refuse_not_needed(Game& g);
Next refuse_wearing_it(Game& g);
Next refuse_not_understood(Game& g);
Next print_refusal(Game& g);

// The answers go into object_phrase: "y" or "n".
void confirm_attack(Game& g);
void ask_yes_no(Game& g);
void confirm_extinguish(Game& g);

}  // namespace questor
