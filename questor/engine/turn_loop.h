// The turn loop, the start of every turn (the timed effects and the room display), the endings by
// which a command hands control back, and the small routines the verbs share.
#pragma once

#include <string_view>

#include "questor/engine/next.h"
#include "questor/state/game_state.h"

namespace questor {

// Plays the game until the character leaves the adventure; exit_mode then says how.
void play_adventure(Game& g);

Next next_turn(Game& g);
// True when the light went out, which starts the turn again.
bool burn_light_source(Game& g);
void expire_speed_spell(Game& g);
void recover_spell_abilities(Game& g);
void describe_room(Game& g);
void list_room_monsters(Game& g);
void list_room_artifacts(Game& g);
void list_container_contents(Game& g);
void show_container_state(Game& g);
void show_room_number(Game& g);
void light_goes_out(Game& g);
void subtract_carried_weight(Game& g);
void contents_weight(Game& g);

// roll = 1 .. 100; roll = 1 .. the roll it was given.
void roll_percent(Game& g);
void roll_die(Game& g);

Next message_then_next_turn(Game& g);
Next message_then_monsters_turn(Game& g);
Next green_message_then_monsters_turn(Game& g);
Next gap_then_monsters_turn(Game& g);
// Prints the line as it is, then the gap.
Next line_then_monsters_turn(Game& g, std::string_view line);

}  // namespace questor
