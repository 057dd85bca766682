// Taking artifacts and dropping them: the get and drop commands with their "all" forms, and the
// take and drop routines that other commands use for the same moves.
#include "questor/engine/take_drop.h"

#include "questor/engine/movement.h"
#include "questor/engine/name_search.h"
#include "questor/engine/parser.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"
#include "questor/engine/wear_ready.h"

namespace questor {

namespace {
constexpr Int16 ABSURD_WEIGHT = 900;

// Only breakables are ever held back, and only while their takeable field is not 1. get_all skips
// them silently, while take_artifact names them and tells the player to leave them alone.
bool left_alone(ArtifactRecord& a) {
  return a.type() == ArtifactType::BREAKABLE && a.fields[ArtifactField::BREAKABLE_TAKEABLE] != 1;
}

// Record 0 is the player. The result is a reference, so callers both test and assign through it; 0
// or below counts as no weapon ready, and dropping the weapon writes -1.
Int16& player_weapon(Game& g) {
  return g.monsters(0).fields[MonsterField::WEAPON];
}

// exit_count = the weight moved: the artifact's own, and for a container also what it holds.
void moved_weight(Game& g) {
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  // This must be set before contents_weight, which adds to exit_count instead of starting from
  // zero. A container of weight 10 holding weights 5 and 3 gives 18.
  g.exit_count = a.fields[ArtifactField::WEIGHT];
  if (a.type() == ArtifactType::CONTAINER) contents_weight(g);
}

// Nothing is taken here: the artifact goes nowhere, its monster appears in the current room, and
// the carried weight stays as it was.
void reveal_disguised_monster(Game& g) {
  capitalized_artifact_name(g);
  const std::string& name = g.artifacts(g.artifact_index).name;
  // A final s in the name is taken for a plural and picks the verb. No blank is needed before the
  // verb because capitalize_text has already added one.
  bool plural = !name.empty() && (name.back() == 's' || name.back() == 'S');
  console_set_colour(g, 15);
  console_print(g, g.message_text + (plural ? "are" : "is") + " alive!", true);
  console_set_colour(g, 3);
  count_gap_line(g);
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  Int16 first = a.fields[ArtifactField::DISGUISED_FIRST_EFFECT];
  Int16 count = a.fields[ArtifactField::DISGUISED_EFFECT_COUNT];
  if (first > 0) {
    // The effects are consecutive records: a first effect of 12 with a count of 3 prints 12, 13
    // and 14.
    for (Ext k = 0; k < count; ++k) {
      g.record_number = to_real(Ext(first) + k);
      print_effect_green(g);
    }
  }
  ArtifactRecord& revealed = g.artifacts(g.artifact_index);
  revealed.location() = LOCATION_NOWHERE;
  g.monsters(revealed.fields[ArtifactField::DISGUISED_MONSTER_NUMBER]).fields[MonsterField::ROOM] =
      to_field(g.current_room);
  compute_side_strengths(g);
}

// Drops whatever the player carries, then counts afresh what is still carried or worn.
void drop_everything(Game& g) {
  // The loop relies on drop_artifact leaving artifact_index unchanged. Worn artifacts are passed
  // over and stay on.
  for (g.artifact_index = 1; g.artifact_index <= g.total_artifact_count;
       g.artifact_index = plus_one(g.artifact_index)) {
    if (g.artifacts(g.artifact_index).location() == LOCATION_CARRIED) drop_artifact(g);
  }
  Ext total = 0;
  for (g.artifact_index = 1; g.artifact_index <= g.total_artifact_count;
       g.artifact_index = plus_one(g.artifact_index)) {
    ArtifactRecord& a = g.artifacts(g.artifact_index);
    if (a.location() == LOCATION_CARRIED || a.location() == LOCATION_WORN)
      total += a.fields[ArtifactField::WEIGHT];
  }
  g.weight_carried = to_real(total);
  player_weapon(g) = -1;
  count_gap_line(g);
}

// Takes the movable artifacts one by one, then readies the strongest weapon just taken if the
// player has none ready.
Next get_all(Game& g) {
  Ext best = 0;  // artifact 0 ranks 0: its fields are cleared for every command
  for (g.artifact_index = 1; g.artifact_index <= g.total_artifact_count;
       g.artifact_index = plus_one(g.artifact_index)) {
    ArtifactRecord& a = g.artifacts(g.artifact_index);
    Int16 weight = a.fields[ArtifactField::WEIGHT];
    if (a.location() != g.current_room || weight >= ABSURD_WEIGHT || weight == FIXED_WEIGHT) continue;
    if (left_alone(a)) continue;
    take_artifact(g);
    // take_artifact returns no result and may have refused the artifact as too heavy, so the new
    // location tells whether it was really taken.
    bool now_carried = g.artifacts(g.artifact_index).location() == LOCATION_CARRIED;
    // On equal ranks the earlier weapon stays the best.
    if (is_weapon(g.inner_index) && now_carried &&
        g.artifacts(g.artifact_index).dice_times_sides() > g.artifacts(best).dice_times_sides())
      best = g.artifact_index;
  }
  if (player_weapon(g) <= 0 && best != 0) {
    g.artifact_index = to_real(best);
    console_set_colour(g, 2);
    return ready_artifact(g);
  }
  return Next::monsters_turn;
}
}  // namespace

// Works on artifact_index and leaves the type in inner_index for the callers' weapon test. Callers
// learn whether it succeeded only from the artifact's location afterwards.
void take_artifact(Game& g) {
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  g.inner_index = a.type();
  if (a.type() == ArtifactType::DISGUISED_MONSTER) {
    reveal_disguised_monster(g);
    return;
  }
  Int16 weight = a.fields[ArtifactField::WEIGHT];
  // This refusal and the next are whole sentences, so they must come before the name is printed.
  if (weight > ABSURD_WEIGHT) {
    console_print(g, "Don't be absurd.", true);
    count_gap_line(g);
    return;
  }
  if (weight == FIXED_WEIGHT) {
    console_print(g, "You can't get that.", true);
    count_gap_line(g);
    return;
  }
  // The name starts the line; each outcome below completes it.
  capitalized_artifact_name(g);
  console_print(g, g.message_text);
  moved_weight(g);
  ArtifactRecord& taken = g.artifacts(g.artifact_index);
  const char* outcome = "taken.";
  // The first test that fits decides. With a hardiness of 12 the limit is 120: a player carrying
  // 100 can take a weight of 20, but 21 is too heavy.
  if (left_alone(taken)) {
    outcome = "is best if left alone.";
  } else if (Ext(g.weight_carried) + Ext(g.exit_count) >
             10 * Ext(g.monsters(0).fields[MonsterField::HARDINESS])) {
    outcome = "is too heavy.";
  } else if (taken.type() == ArtifactType::BOUND_MONSTER) {
    outcome = "must be freed.";
  } else {
    g.weight_carried = to_real(Ext(g.weight_carried) + Ext(g.exit_count));
    taken.location() = LOCATION_CARRIED;
  }
  console_print(g, outcome, true);
  count_line(g);
}

// The weight of a container's contents is subtracted too, mirroring take_artifact. The contents
// keep their location inside the container and so move with it.
void drop_artifact(Game& g) {
  moved_weight(g);
  g.weight_carried = to_real(Ext(g.weight_carried) - Ext(g.exit_count));
  g.artifacts(g.artifact_index).location() = to_field(g.current_room);
  if (g.weight_carried < 0) g.weight_carried = 0;
  if (player_weapon(g) == g.artifact_index) player_weapon(g) = -1;
  capitalized_artifact_name(g);
  console_print(g, g.message_text + "dropped.", true);
  count_gap_line(g);
  // This comes last because light_goes_out overwrites message_text, and it finds the light's name
  // through artifact_index.
  if (g.artifact_index == g.light_source) light_goes_out(g);
}

// Taking can still be refused, so a caller that needs the artifact in hand must check its location
// afterwards.
void take_it_first(Game& g) {
  if (g.artifacts(g.artifact_index).location() == LOCATION_CARRIED) return;
  console_print(g, "[Taking it first...]", true);
  count_line(g);
  take_artifact(g);
}

Next verb_get(Game& g) {
  ask_object(g);
  if (g.object_phrase == "all") return get_all(g);
  find_artifact_in_room(g);
  // No match and several matches are both refused; take_artifact needs exactly one artifact in
  // artifact_index.
  if (g.match_count != 1) return refuse_that(g);
  take_artifact(g);
  if (g.artifacts(g.artifact_index).location() == LOCATION_CARRIED && is_weapon(g.inner_index) &&
      player_weapon(g) <= 0) {
    console_set_colour(g, 2);
    return ready_artifact(g);
  }
  return Next::monsters_turn;
}

Next verb_drop(Game& g) {
  ask_object(g);
  find_artifact_carried(g);
  // The search comes first, so "drop all" drops only a ball when a ball is all that matches.
  if (g.match_count == 1) {
    drop_artifact(g);
    return Next::monsters_turn;
  }
  if (g.object_phrase == "all") {
    drop_everything(g);
    return Next::monsters_turn;
  }
  // The worn search overwrites match_count and serves only to choose the refusal, so the carried
  // count is kept here and put back for refuse_not_carried.
  Real carried_matches = g.match_count;
  find_artifact_worn(g);
  if (g.match_count == 1) return refuse_wearing_it(g);
  g.match_count = carried_matches;
  g.message_text = ".";
  return refuse_not_carried(g);
}

}  // namespace questor
