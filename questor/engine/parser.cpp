// The command line: prompt and input, the split into verb and objects, the command words and their
// echo, the dispatch with its darkness rule and spell check, the help screen, the refusals and the
// yes/no questions.
#include "questor/engine/parser.h"

#include "questor/engine/attack_spells.h"
#include "questor/engine/command.h"
#include "questor/engine/command_table.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"
#include "questor/platform/text_case.h"
#include "questor/state/word_list.h"

namespace questor {

namespace {
constexpr int PROMPT_WIDTH = 15;
constexpr std::string_view SPELL_WORDS = "blastheal_speedpower";

// The phrase split at the earliest of the words (each with a blank on both sides); false when
// none of them occurs.
bool split_at_preposition(Game& g, std::initializer_list<std::string_view> words) {
  std::size_t first = std::string::npos;
  std::size_t width = 0;
  for (std::string_view word : words) {
    std::size_t at = g.object_phrase.find(word);
    if (at < first) {
      first = at;
      width = word.size();
    }
  }
  if (first == std::string::npos) return false;
  g.indirect_phrase = trim_blanks(std::string_view(g.object_phrase).substr(first + width));
  g.object_phrase = trim_blanks(std::string_view(g.object_phrase).substr(0, first));
  return true;
}

// The words from the first command on, up to the word numbered last.
void print_words_in_zones(Game& g, Command first, Ext last) {
  for (Ext k = number_of(first); k <= last; ++k) {
    console_print(g, upper_case(g.command_word(k)));
    console_next_zone(g);
  }
}

void print_heading(Game& g, std::string_view heading) {
  console_set_colour(g, 15);
  console_print(g, heading, true);
  console_set_colour(g, 12);
}
}  // namespace

void input_command_line(Game& g) {
  console_print(g, "Your command?->");
  g.input_line = console_read_line(g);
  if (g.input_line.empty()) g.input_line = g.last_command;
  g.input_line = trim_blanks(g.input_line);
  g.last_command = g.input_line;
  g.message_text = lower_case(g.input_line);
  g.output_lines = 1;
  if (g.option_flag(4) == 1) {
    console_clear(g);
  } else {
    console_locate(g, console_cursor_row(g) - 1, PROMPT_WIDTH + 1);
  }
}

Next parse_command(Game& g) {
  g.command_number = number_of(Command::NONE);
  g.verb_word.clear();
  g.object_phrase.clear();
  g.indirect_phrase.clear();
  if (g.message_text.empty()) return show_help(g);
  std::size_t blank = g.message_text.find(' ');
  if (blank != std::string::npos) {
    g.verb_word = trim_blanks(std::string_view(g.message_text).substr(0, blank));
    g.object_phrase = trim_blanks(std::string_view(g.message_text).substr(blank + 1));
    g.message_text = g.object_phrase;
    std::size_t typed_blank = g.input_line.find(' ');
    g.input_line = trim_blanks(std::string_view(g.input_line).substr(typed_blank + 1));
    bool split = split_at_preposition(g, {" to ", " on ", " in ", " at "});
    if (!split || g.indirect_phrase.empty()) split_at_preposition(g, {" from ", " with ", " into "});
  } else {
    g.verb_word = g.message_text;
    g.message_text.clear();
  }
  if (g.verb_word == "at") g.verb_word = "a";
  match_command_word(g);
  console_set_colour(g, 7);
  // Three items, so that an object too long for the row moves on alone and the command word still
  // stands at column 16 of the row the line was typed on.
  console_print(g, upper_case(g.command_word(g.command_number)));
  console_print(g, " ");
  console_print(g, upper_case(g.message_text), true);
  console_set_colour(g, 3);
  console_print(g, "", true);
  if (command_is(g, Command::NONE)) return show_help(g);
  return dispatch_command(g);
}

void match_command_word(Game& g) {
  for (Ext k = number_of(Command::NORTH); k <= g.command_word_count; ++k) {
    const std::string& word = g.command_word(k);
    if (!word.empty() && word_matches(word, g.verb_word)) {
      g.command_number = to_real(k);
      return;
    }
  }
}

Next dispatch_command(Game& g) {
  g.artifacts(0) = ArtifactRecord{};
  g.artifact_index = g.monster_index = g.match_count = 0;
  Command command = current_command(g);
  // A number that names no command word falls through to the last one, as the dispatch always has.
  if (command < Command::NORTH || command > Command::QUIT) command = Command::QUIT;
  const CommandEntry& entry = command_entry(command);
  // Moving needs no light and casts no spell: it goes straight to its handler.
  if (is_movement(entry.command)) return entry.handler(g);
  if (!entry.works_in_dark && g.room_lit == 0) return Next::next_turn;
  std::size_t at = SPELL_WORDS.find(g.command_word(number_of(entry.command)));
  g.match_count = at == std::string_view::npos ? 0 : static_cast<Real>(at + 1);
  g.spell_number = g.match_count > 0 ? to_real(floor_int(Ext(g.match_count) / 5 + 1)) : 0;
  if (g.spell_number > 0) {
    check_spell(g);
    // A failed spell costs a turn.
    if (g.chance == 0) return Next::monsters_turn;
  }
  return entry.handler(g);
}

Next show_help(Game& g) {
  console_clear(g);
  print_heading(g, "Movement Commands:");
  print_words_in_zones(g, Command::NORTH, g.direction_count);
  console_print(g, upper_case(g.command_word(number_of(Command::FLEE))), true);
  console_print(g, "", true);
  print_heading(g, "Artifact Manipulation:");
  print_words_in_zones(g, Command::CLOSE, number_of(Command::WEAR));
  console_print(g, "", true);
  console_print(g, "", true);
  print_heading(g, "Interactive:");
  print_words_in_zones(g, Command::ATTACK, number_of(Command::SMILE));
  console_print(g, "", true);
  console_print(g, "", true);
  print_heading(g, "Miscellaneous:");
  print_words_in_zones(g, Command::INVENTORY, g.command_word_count);
  console_print(g, "QUIT HALL", true);
  console_print(g, "", true);
  console_set_colour(g, 2);
  console_print(g, "New commands: ");
  console_set_colour(g, 7);
  console_print(g, "(None)", true);
  console_print(g, "", true);
  console_print(g, "", true);
  console_set_colour(g, 3);
  more_pause(g);
  return Next::next_turn;
}

Next refuse_not_here(Game& g) {
  g.message_text = " and it's not here.";
  return refuse_not_carried(g);
}

Next refuse_not_carried(Game& g) {
  g.message_text = "You don't have it" + g.message_text;
  return print_refusal(g);
}

Next refuse_not_open(Game& g) {
  g.message_text = "You must first open it.";
  return print_refusal(g);
}

Next refuse_that(Game& g) {
  g.object_phrase = "that";
  return refuse_verb(g);
}

Next refuse_verb(Game& g) {
  g.message_text = "You can't " + g.command_word(g.command_number) + " " + g.object_phrase + ".";
  return print_refusal(g);
}

Next refuse_nobody_here(Game& g) {
  g.message_text = "Nobody here by that name!";
  return print_refusal(g);
}

Next refuse_not_needed(Game& g) {
  g.message_text = "You don't need to.";
  g.match_count = 0;
  return print_refusal(g);
}

Next refuse_wearing_it(Game& g) {
  g.message_text = "You're wearing it. REMOVE it first.";
  g.match_count = 0;
  return print_refusal(g);
}

Next refuse_not_understood(Game& g) {
  g.message_text = "I don't follow you.";
  g.match_count = 0;
  return print_refusal(g);
}

Next print_refusal(Game& g) {
  if (g.match_count < 2) {
    console_set_colour(g, 3);
    console_print(g, g.message_text, true);
  }
  count_gap_line(g);
  return Next::next_turn;
}

void confirm_attack(Game& g) {
  console_print(g, "Attack non-enemy?");
  ask_yes_no(g);
}

void ask_yes_no(Game& g) {
  for (;;) {
    console_print(g, " (Y/N):");
    g.object_phrase = lower_case(trim_blanks(console_read_line(g))).substr(0, 1);
    reset_page(g);
    if (g.object_phrase == "y" || g.object_phrase == "n") {
      print_newline(g);
      return;
    }
  }
}

void confirm_extinguish(Game& g) {
  console_print(g, "Extinguish the " + g.artifacts(g.light_source).name);
  ask_yes_no(g);
}

}  // namespace questor
