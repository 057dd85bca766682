// Creating, sizing and clearing the game state.
#include "questor/state/game_state.h"

#include <new>

namespace questor {

GameState::GameState(Platform* p)
    : rooms(p),
      artifacts(p),
      monsters(p),
      hints(p),
      command_word(p),
      attack_verb(p, 5),
      miss_word(p, 5),
      reaction_word(p, 3),
      weapon_class_name(p, 5),
      sex_name(p, 1),
      save_slot_name(p, 5),
      option_flag(p, 10),
      spell_ability(p, 8),
      weapon_ability(p, 5),
      side_strength(p, 4),
      reserved_reals(p, 50),
      reserved_integers(p, 50) {}

void out_of_memory(Game& g) {
  console_message_box(g, "Error", "Out of memory", false);
  throw ProgramEnd{0};
}

void create_game_state(Game&) {
  // The Game's constructor has made everything, zero and empty; a restart finds it in place.
}

namespace {
// Beyond this a table cannot be had on this machine; the game treats it as memory running out.
constexpr Ext LARGEST_COUNT = 1 << 20;

template <class T>
void size_table(Game& g, Table<T>& table, Ext count) {
  if (round_even(count) < -1 || count > LARGEST_COUNT) out_of_memory(g);
  try {
    table.size_to(count);
  } catch (const std::bad_alloc&) {
    out_of_memory(g);
  }
}
}  // namespace

void size_adventure_tables(Game& g) {
  size_table(g, g.artifacts, g.total_artifact_count);
  size_table(g, g.command_word, g.command_word_count);
  size_table(g, g.hints, g.hint_count);
  size_table(g, g.monsters, g.monster_count);
  size_table(g, g.rooms, g.room_count);
}

void clear_game_state(Game& g) {
  static_cast<GameState&>(g) = GameState(static_cast<Platform*>(&g));
  file_close_all(g);
  g.errors.disarm();
}

}  // namespace questor
