// The hint menu: the numbered questions of the hint directory, the player's choice, and the
// chosen hint's answers from "HINTS.DSC", one record at a time. It takes no game time.
#include "questor/engine/hints.h"

#include "questor/engine/text_output.h"
#include "questor/platform/text_case.h"

namespace questor {

namespace {
constexpr int HINT_FILE = 1;
constexpr int ANOTHER_PROMPT_WIDTH = 16;  // "Another? (Y/N):" and the cursor after it

// Lists the questions; artifact_index and monster_index are left at the first and the last entry
// that may be chosen besides entry 1.
void print_menu(Game& g) {
  console_print(g, "Your question?", true);
  count_gap_line(g);
  // Entry 1 stands in any case and is not wrapped.
  console_print(g, "    1- ");
  console_print(g, g.hints(1).question, true);
  count_line(g);
  if (g.hint_count > 1) {
    g.artifact_index = 2;
    g.monster_index = g.hint_count;
  } else {
    g.artifact_index = 1;
    g.monster_index = 1;
  }
  // Numbers stand right-aligned up to 99, so the hyphens line up.
  for (g.scratch_number = 2; g.scratch_number <= g.hint_count;
       g.scratch_number = plus_one(g.scratch_number)) {
    g.message_text = (g.scratch_number <= 9 ? "    " : "   ") + format_number_trimmed(g.scratch_number) +
                     "- " + g.hints(g.scratch_number).question;
    print_wrapped(g);
  }
  print_newline(g);
}

// Reads the choice into record_number; false when it names no hint.
bool read_choice(Game& g) {
  console_print(g, "Your choice?:");
  g.message_text = console_read_line(g);
  Ext choice = floor_int(parse_number(g.message_text));
  reset_page(g);
  print_newline(g);
  // With a single hint, 2 chooses it as well.
  if (choice > 1) choice += Ext(g.artifact_index) - 2;
  g.record_number = to_real(choice);
  return choice == 1 || (choice >= g.artifact_index && choice <= g.monster_index);
}

// Asks "Another? (Y/N):" until y or n is pressed; true for y.
bool another_answer(Game& g) {
  console_set_colour(g, 7);
  console_print(g, "Another? (Y/N):");
  do {
    g.object_phrase = lower_case(console_read_key(g));
  } while (g.object_phrase != "y" && g.object_phrase != "n");
  int row = console_cursor_row(g);
  console_locate(g, row, 1);
  console_print(g, std::string(ANOTHER_PROMPT_WIDTH, ' '));
  console_locate(g, row, 1);
  console_set_colour(g, 3);
  reset_page(g);
  return g.object_phrase == "y";
}

void print_answers(Game& g) {
  file_open(g, HINT_FILE, "HINTS.DSC", FileMode::RECORDS, DESCRIPTION_RECORD_LENGTH);
  HintEntry& hint = g.hints(g.record_number);
  g.message_text = hint.question;
  print_message(g);
  g.artifact_index = to_real(Ext(hint.first_record()) + Ext(hint.record_count()) - 1);
  for (g.monster_index = hint.first_record(); g.monster_index <= g.artifact_index;
       g.monster_index = plus_one(g.monster_index)) {
    // Answer records carry no continuation: a marker in them is plain text.
    g.description_buffer = file_read_record(g, HINT_FILE, g.monster_index);
    g.message_text = without_trailing_blanks(g.description_buffer);
    print_paragraph(g);
    if (g.monster_index < g.artifact_index && !another_answer(g)) break;
  }
  file_close(g, HINT_FILE);
}
}  // namespace

Next verb_hints(Game& g) {
  print_menu(g);
  // Without a hint 1 the menu has already failed on its first entry; there is nothing to choose.
  if (g.hints.upper_bound() < 1) {
    console_print(g, "", true);
    return Next::next_turn;
  }
  if (!read_choice(g)) return Next::next_turn;
  print_answers(g);
  console_print(g, "", true);
  return Next::next_turn;
}

}  // namespace questor
