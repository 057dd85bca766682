// A restart gives exactly the state of a fresh start with the same files.
#include <gtest/gtest.h>

#include <sstream>

#include "loaded_game.h"
#include "questor/startup/adventure_main.h"
#include "questor/state/word_list.h"

namespace questor::testing {
namespace {

// Everything of the state a player could notice, as text, so that two states compare at once.
std::string describe(Game& g) {
  std::ostringstream out;
  // Takes arrays of differing element types and ends each with a line break, so that values of
  // neighbouring records cannot run together. In the loops below the comma operator keeps this
  // call inside the loop body, after the name has been written.
  auto fields = [&out](const auto& array) {
    for (auto v : array) out << v << ' ';
    out << '\n';
  };
  for (auto& r : g.rooms.items()) out << r.name << ':', fields(r.fields);
  for (auto& a : g.artifacts.items()) out << a.name << ':', fields(a.fields);
  for (auto& m : g.monsters.items()) out << m.name << ':', fields(m.fields);
  for (auto& h : g.hints.items()) out << h.question << ':', fields(h.fields);
  for (auto& w : g.command_word.items()) out << w << ',';
  for (auto& w : g.save_slot_name.items()) out << w << ',';
  for (auto& w : g.weapon_class_name.items()) out << w << ',';
  out << '\n'
      << g.current_room << ' ' << g.gold << ' ' << g.weight_carried << ' ' << g.speed_turns << ' '
      << g.exit_mode << ' ' << g.light_source << ' ' << g.total_artifact_count << ' ' << g.object_phrase
      << ' ' << g.last_command << ' ' << g.word_list_position << ' ' << g.armour_artifact << '\n';
  fields(g.spell_ability.items());
  fields(g.option_flag.items());
  return out.str();
}

using RestartTest = LoadedGame;

TEST_F(RestartTest, ClearedStateLoadsAsAFreshStart) {
  ASSERT_TRUE(load(small_adventure()));
  // The text is taken before anything is changed; it is the only record of the fresh state, since
  // the same Game object is cleared and loaded again.
  std::string fresh = describe(*game);
  Game& g = *game;
  // Changes of several kinds, in plain values, entity fields, a save slot name and the word list,
  // so that a value the clearing forgets shows up as a difference in the text.
  g.current_room = 2;
  g.artifacts(1).location() = -1;
  g.rooms(1).fields[RoomField::VISITED] = 1;
  g.save_slot_name(1) = "before the mill";
  g.spell_ability(1) = 0;
  g.gold = 5;
  g.last_command = "get sack";
  data_restore(g);

  clear_game_state(g);
  EXPECT_FALSE(g.errors.handler_armed());
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(g.files.slot(n).open);
  // An upper bound of -1 means that not even element 0 is left, so the load has to size the array
  // anew.
  EXPECT_EQ(g.rooms.upper_bound(), -1);

  load_game(g);
  EXPECT_EQ(describe(g), fresh);
}

}  // namespace
}  // namespace questor::testing
