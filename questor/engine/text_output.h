// Word-wrapped, coloured and paged output, the recurring texts built from names, and the
// description records with their continuation chains. The text is always message_text and the
// record always record_number.
#pragma once

#include "questor/state/game_state.h"

namespace questor {

constexpr int PAGE_LINES = 20;
constexpr int SCREEN_WIDTH = 80;

void print_wrapped(Game& g);
void print_newline(Game& g);
void count_line(Game& g);
void count_gap_line(Game& g);
void check_page(Game& g);
void more_pause(Game& g);
void reset_page(Game& g);
void clear_page(Game& g);
void print_paragraph(Game& g);
void print_message(Game& g);
void print_coloured_message(Game& g);
void print_message_then_red(Game& g);

void capitalized_artifact_name(Game& g);
void capitalize_text(Game& g);
void monster_possessive(Game& g);
void append_possessive(Game& g);
void announce_increase(Game& g);

void print_room_description(Game& g);
void print_artifact_description(Game& g);
void print_monster_description(Game& g);
void print_effect_green(Game& g);
void print_effect_text(Game& g);
void bad_record_error(Game& g);

}  // namespace questor
