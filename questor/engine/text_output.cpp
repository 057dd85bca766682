// Word wrapping at 80 columns, colour suffixes, the page pause, the message printers, the texts
// built from names, and the description readers with their continuation chains.
#include "questor/engine/text_output.h"

#include "questor/platform/text_case.h"

namespace questor {

namespace {
constexpr int CUT_SEARCH = SCREEN_WIDTH + 1;  // the last blank in the first 81 characters
// A chain that leads back into itself would print for ever; no real description is this long.
constexpr int LONGEST_CHAIN = 1000;

void print_error_line(Game& g) {
  console_set_colour(g, 15);
  console_print(g, "WORD TOO SHORT/LONG ERROR!", true);
  console_set_colour(g, 3);
  count_gap_line(g);
}

// Takes a colour suffix "{nn}" off the text and sets its colour, when it names one of 1 .. 15.
void apply_colour_suffix(Game& g) {
  std::string& text = g.message_text;
  std::size_t length = text.size();
  if (length <= 4 || text.back() != '}') return;
  Ext colour = parse_number(std::string_view(text).substr(length - 3, 2));
  if (text[length - 4] != '{') colour = 0;
  g.target_index = to_real(colour);
  if (colour > 0 && colour < 16) {
    text.resize(length - 4);
    console_set_colour(g, static_cast<int>(round_even(colour)));
  }
}

// Prints the record in description_buffer and follows its continuation chain into the effects.
void print_description_record(Game& g) {
  for (int records = 1;; ++records) {
    g.chain_without_gap = 0;
    g.message_text = without_trailing_blanks(g.description_buffer);
    std::string& text = g.message_text;
    std::size_t length = text.size();
    if (length <= 4 || text[length - 4] != '*') {
      print_paragraph(g);
      return;
    }
    g.record_number = to_real(parse_number(std::string_view(text).substr(length - 3)));
    text.resize(length - 4);
    if (!text.empty() && text.back() == '*') {
      text.pop_back();
      g.chain_without_gap = 1;
    }
    print_wrapped(g);
    if (g.chain_without_gap == 0) print_newline(g);
    if (records == LONGEST_CHAIN) return;
    if (g.record_number > g.effect_count) {
      bad_record_error(g);
      return;
    }
    // A continuation below record 1 fails once on the error screen and ends the chain.
    if (to_index(Ext(g.record_number) + g.effect_record_base) < 1) {
      file_read_record(g, EFFECT_DESCRIPTIONS, Ext(g.record_number) + g.effect_record_base);
      return;
    }
    g.description_buffer =
        file_read_record(g, EFFECT_DESCRIPTIONS, Ext(g.record_number) + g.effect_record_base);
  }
}

void read_description(Game& g, int file, Ext highest, Ext base) {
  if (g.record_number > highest) {
    bad_record_error(g);
    return;
  }
  Ext record = Ext(g.record_number) + base;
  if (to_index(record) < 1) {
    // The read fails on the error screen; the record it names is not printed.
    file_read_record(g, file, record);
    return;
  }
  g.description_buffer = file_read_record(g, file, record);
  print_description_record(g);
}
}  // namespace

void print_wrapped(Game& g) {
  for (bool first = true;; first = false) {
    if (g.message_text.empty()) {
      // An empty rest after a cut ends the text; an empty text is an error.
      if (first) print_error_line(g);
      return;
    }
    apply_colour_suffix(g);
    std::string& text = g.message_text;
    if (static_cast<int>(text.size()) <= SCREEN_WIDTH) {
      console_print(g, text, true);
      count_line(g);
      return;
    }
    std::size_t cut = text.rfind(' ', CUT_SEARCH - 1);
    // The search runs down from 81 and ends past 1 when no blank is found.
    g.loop_index = cut == std::string::npos ? 0 : to_real(Ext(cut) + 1);
    if (cut == std::string::npos) {
      print_error_line(g);
      return;
    }
    console_print(g, std::string_view(text).substr(0, cut), true);
    std::size_t rest = text.find_first_not_of(' ', cut);
    text = rest == std::string::npos ? std::string() : text.substr(rest);
    count_line(g);
  }
}

void print_newline(Game& g) {
  console_print(g, "", true);
  count_line(g);
}

void count_line(Game& g) {
  g.output_lines = plus_one(g.output_lines);
  check_page(g);
}

void count_gap_line(Game& g) {
  g.output_lines = to_real(Ext(g.output_lines) + 2);
  console_print(g, "", true);
  check_page(g);
}

void check_page(Game& g) {
  if (g.output_lines < PAGE_LINES) return;
  more_pause(g);
}

void more_pause(Game& g) {
  console_print(g, "[MORE]");
  g.message_suffix = console_read_key(g);
  do {
    g.message_suffix = console_read_key(g);
  } while (g.message_suffix.empty());
  int row = console_cursor_row(g);
  console_locate(g, row, 1);
  console_print(g, "      ");
  console_locate(g, row, 1);
  reset_page(g);
}

void reset_page(Game& g) {
  g.message_suffix = console_read_key(g);
  g.output_lines = 0;
  if (g.option_flag(4) == 1) console_clear(g);
}

void clear_page(Game& g) {
  console_clear(g);
  g.output_lines = 0;
}

void print_paragraph(Game& g) {
  print_wrapped(g);
  print_newline(g);
}

void print_message(Game& g) {
  console_set_colour(g, 2);
  print_coloured_message(g);
}

void print_coloured_message(Game& g) {
  print_wrapped(g);
  console_set_colour(g, 3);
  print_newline(g);
}

void print_message_then_red(Game& g) {
  print_wrapped(g);
  console_set_colour(g, 12);
  print_newline(g);
}

void capitalized_artifact_name(Game& g) {
  g.message_text = g.artifacts(g.artifact_index).name;
  capitalize_text(g);
}

void capitalize_text(Game& g) {
  std::string& text = g.message_text;
  if (!text.empty()) text[0] = upper_case(text.substr(0, 1))[0];
  text += ' ';
}

void monster_possessive(Game& g) {
  g.scratch_number = g.monster_index;
  g.message_text = g.monsters(g.scratch_number).name;
  append_possessive(g);
}

void append_possessive(Game& g) {
  std::string& text = g.message_text;
  bool ends_in_s = !text.empty() && lower_case(text.substr(text.size() - 1)) == "s";
  text += ends_in_s ? "' " : "'s ";
}

void announce_increase(Game& g) {
  g.message_text = g.monsters(0).name;
  append_possessive(g);
  g.message_text += g.message_suffix + " just increased!";
  print_message(g);
}

void print_room_description(Game& g) {
  read_description(g, ROOM_DESCRIPTIONS, g.room_count, g.room_record_base);
}

void print_artifact_description(Game& g) {
  read_description(g, ARTIFACT_DESCRIPTIONS, g.adventure_artifact_count, g.artifact_record_base);
}

void print_monster_description(Game& g) {
  read_description(g, MONSTER_DESCRIPTIONS, g.monster_count, g.monster_record_base);
}

void print_effect_green(Game& g) {
  console_set_colour(g, 2);
  print_effect_text(g);
  console_set_colour(g, 3);
}

void print_effect_text(Game& g) {
  read_description(g, EFFECT_DESCRIPTIONS, g.effect_count, g.effect_record_base);
}

void bad_record_error(Game& g) {
  console_set_colour(g, 15);
  g.message_text = "BAD RECORD ERROR:" + format_number(g.record_number);
  print_paragraph(g);
}

}  // namespace questor
