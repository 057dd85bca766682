// The items of the built-in word list and the reads through its position.
#include "questor/state/word_list.h"

namespace questor {

// clang-format off
const std::array<std::string_view, WORD_LIST_SIZE> WORD_LIST = {
    "42",
    // armour names, while the database loads
    "leather", "chain", "plate", "magic",
    // the command words
    "north", "south", "east", "west", "up", "down", "ne", "nw", "se", "sw", "flee", "close", "drink",
    "drop", "eat", "examine", "get", "light", "open", "put", "read", "ready", "remove", "use", "wear",
    "attack", "blast", "free", "give", "heal", "request", "smile", "inventory", "look", "say", "speed",
    "power", "status", "hints", "save", "restore", "quit",
    // attack verbs by weapon class, three variants each
    "lunges", "tears", "claws", "swings", "chops", "swings", "shoots", "shoots", "shoots", "swings",
    "swings", "swings", "stabs", "lunges", "jabs", "swings", "chops", "stabs",
    // miss words by weapon class, two variants each
    "Missed", "Missed", "Dodged", "Missed", "Missed", "Missed", "Dodged", "Missed", "Dodged", "Missed",
    "Parried", "Missed",
    // reaction words
    "growl", "ignore", "smile",
    // weapon-class names
    "axe", "missile weapon", "club", "spear", "sword",
    // the power spell's three messages
    "A fortune cookie appears in mid-air and explodes! The smoking paper left behind reads, ",
    "YOU SUDDENLY FIND YOU CANNOT CARRY ALL OF THE ITEMS YOU ARE CARRYING, AND THEY ALL FALL TO THE "
    "GROUND.",
    "THE SECTION OF TUNNEL YOU ARE IN COLLAPSES AND YOU DIE.",
};
// clang-format on

std::string data_read_text(Game& g) {
  std::string item;
  if (!g.errors.pending()) {
    if (g.word_list_position >= 1 && g.word_list_position <= WORD_LIST_SIZE) {
      item = WORD_LIST[static_cast<std::size_t>(g.word_list_position - 1)];
      ++g.word_list_position;
    } else {
      g.errors.raise(RuntimeErrorCode::WORD_LIST_EXHAUSTED);
    }
  }
  check_events(g);
  return item;
}

Real data_read_number(Game& g) {
  return to_real(parse_number(data_read_text(g)));
}

void data_restore(Game& g) {
  g.word_list_position = FORTUNE_ITEM;
}

bool word_matches(std::string_view word, std::string_view typed) {
  std::size_t at = word.find(typed);
  if (at == std::string_view::npos) return false;
  return at == 0 || word.ends_with(typed);
}

}  // namespace questor
