// Dealing with monsters peacefully: freeing a captive, gifts of gold and of artifacts (the way to
// win a neutral monster over), asking a friend for something it holds, and smiling to see how
// everyone here feels about the player.
#include "questor/engine/dealing_with_monsters.h"

#include "questor/engine/damage.h"
#include "questor/engine/movement.h"
#include "questor/engine/name_search.h"
#include "questor/engine/parser.h"
#include "questor/engine/take_drop.h"
#include "questor/engine/text_output.h"
#include "questor/engine/turn_loop.h"
#include "questor/engine/wear_ready.h"

namespace questor {

namespace {
constexpr Ext GOLD_TO_WIN_A_FRIEND = 4999;   // more than this
constexpr Ext VALUE_TO_WIN_A_FRIEND = 2999;  // more than this

// Returns a reference into the monster table, so the same call both reads the reaction and sets
// it.
Int16& reaction_of(Game& g, Real monster) {
  return g.monsters.field(monster, MonsterField::REACTION);
}

// Index 0 is the player. A value below 0 means that no weapon is ready; -1 is stored when the
// weapon changes hands.
Int16& weapon_of(Game& g, Real monster) {
  return g.monsters.field(monster, MonsterField::WEAPON);
}

// The artifact leaves the player's hands: its weight goes off what is carried, and for a
// container also the weight of what it holds, which went on when it was taken.
void hand_over_weight(Game& g) {
  ArtifactRecord& a = g.artifacts(g.artifact_index);
  if (a.type() == ArtifactType::CONTAINER && a.location() == LOCATION_CARRIED) {
    // exit_count is borrowed as the sum that contents_weight leaves behind, so it has to start at
    // zero. The test above reads the container's present location, so this must run before the
    // gift is moved.
    g.exit_count = 0;
    contents_weight(g);
    g.weight_carried = to_real(Ext(g.weight_carried) - Ext(g.exit_count));
  }
  subtract_carried_weight(g);
}

// Expects an amount of at least 1 in record_number and the receiver in monster_index, both set by
// verb_give. The gold goes off the player's purse and is credited to nobody.
Next give_gold(Game& g) {
  const std::string& name = g.monsters(g.monster_index).name;
  g.message_text = "Give " + format_number_trimmed(g.record_number) + " gold pieces to " + name + ".";
  print_paragraph(g);
  console_print(g, "Are you sure?");
  ask_yes_no(g);
  if (g.object_phrase != "y") return Next::next_turn;
  if (g.record_number > g.gold) {
    g.message_text = "You only have" + format_number(g.gold) + " gold pieces.";
    return message_then_next_turn(g);
  }
  g.gold = to_real(Ext(g.gold) - Ext(g.record_number));
  g.message_text = g.monsters(g.monster_index).name + " takes the money...";
  print_paragraph(g);
  // A hostile monster takes the money and stays hostile. For a neutral one 4999 is not enough and
  // 5000 is. show_reaction follows the change so that it prints the new feeling.
  if (reaction_of(g, g.monster_index) == Reaction::NEUTRAL && g.record_number > GOLD_TO_WIN_A_FRIEND) {
    reaction_of(g, g.monster_index) = Reaction::FRIENDLY;
    console_set_colour(g, 2);
    show_reaction(g);
  }
  return give_done(g);
}
}  // namespace

// The captive is an artifact whose fields name the monster to release, its guard and its key.
// Success swaps the two: the monster enters the current room and the artifact leaves play.
Next verb_free(Game& g) {
  ask_object(g);
  find_artifact_near(g);
  if (g.match_count != 1) return refuse_nobody_here(g);
  ArtifactRecord& captive = g.artifacts(g.artifact_index);
  g.monster_index = captive.fields[ArtifactField::CAPTIVE_MONSTER];
  g.scratch_number = captive.fields[ArtifactField::CAPTIVE_GUARD];
  if (captive.type() != ArtifactType::BOUND_MONSTER) return refuse_verb(g);
  g.loop_index = captive.fields[ArtifactField::CAPTIVE_KEY];
  // A key number out of range means that no key is needed: loop_index becomes 0, which skips the
  // key test and leaves the key out of the message.
  if (g.loop_index < 1 || g.loop_index > g.adventure_artifact_count) g.loop_index = 0;
  g.record_number = g.artifacts(g.loop_index).location();
  // The guard is asked before the key: with the guard here even the key is no use.
  if (g.scratch_number >= 1 && g.scratch_number <= g.monster_count &&
      g.monsters.field(g.scratch_number, MonsterField::ROOM) == g.current_room) {
    g.message_text = g.monsters(g.scratch_number).name + " won't let you!";
    return green_message_then_monsters_turn(g);
  }
  if (g.loop_index > 0 && g.record_number != LOCATION_CARRIED && g.record_number != g.current_room &&
      g.record_number != LOCATION_WORN) {
    return line_then_monsters_turn(g, "You don't have the key.");
  }
  g.message_text = "You have freed " + g.monsters(g.monster_index).name;
  if (g.loop_index > 0) g.message_text += " with the " + g.artifacts(g.loop_index).name;
  g.message_text += ".";
  g.monsters.field(g.monster_index, MonsterField::ROOM) = to_field(g.current_room);
  subtract_carried_weight(g);
  g.artifacts(g.artifact_index).location() = LOCATION_NOWHERE;
  // The freed monster is met now: its reaction is settled and it counts on its side.
  compute_side_strengths(g);
  return green_message_then_monsters_turn(g);
}

Next verb_give(Game& g) {
  ask_object(g);
  Ext amount = floor_int(parse_number(g.object_phrase));
  // record_number doubles as the switch between the two kinds of gift: above 0 it is an amount of
  // gold, 0 means that the words name an artifact. An amount of 0.5 floors to 0 and is looked up
  // as an artifact too.
  g.record_number = amount < 1 ? 0 : to_real(amount);
  if (g.record_number == 0) {
    find_artifact_near(g);
    if (g.match_count > 1) return Next::next_turn;
    if (g.match_count == 0) {
      find_artifact_worn(g);
      if (g.match_count > 0) return refuse_wearing_it(g);
      return refuse_not_here(g);
    }
    take_it_first(g);
    // The artifact's location tells whether take_it_first worked; only something in the player's
    // hands can be given.
    if (g.artifacts(g.artifact_index).location() != LOCATION_CARRIED) return Next::next_turn;
  }
  g.message_text = "To whom";
  ask_indirect_object(g);
  g.object_phrase = g.indirect_phrase;
  find_monster_here(g);
  if (g.match_count == 0) return refuse_nobody_here(g);
  if (g.record_number == 0) return give_artifact(g);
  return give_gold(g);
}

// Works on artifact_index, which the player must be carrying, and monster_index. A neutral monster
// turns down a gift worth 2999, while one worth 3000 goes on to the tests on its type.
Next give_artifact(Game& g) {
  ArtifactRecord& gift = g.artifacts(g.artifact_index);
  Int16 reaction = reaction_of(g, g.monster_index);
  if (reaction == Reaction::HOSTILE ||
      (reaction == Reaction::NEUTRAL && gift.fields[ArtifactField::VALUE] <= VALUE_TO_WIN_A_FRIEND))
    return give_refused(g);
  // Kept in scratch_number because give_refused reads it too, to tell a drink from a bite.
  g.scratch_number = gift.type();
  if (weapon_of(g, 0) == g.artifact_index) weapon_of(g, 0) = -1;
  const std::string& receiver = g.monsters(g.monster_index).name;
  if (g.scratch_number == ArtifactType::BREAKABLE) {
    g.message_text = receiver + " politely refuses.";
    return message_then_monsters_turn(g);
  }
  g.message_text = "You give the " + g.artifacts(g.artifact_index).name + " to " + receiver + "...";
  print_paragraph(g);
  // A friend shares food and drink out and hands them back.
  if ((g.scratch_number == ArtifactType::DRINKABLE || g.scratch_number == ArtifactType::EDIBLE) &&
      g.artifacts(g.artifact_index).fields[ArtifactField::CONSUMABLE_PORTIONS] > 0)
    return give_refused(g);
  hand_over_weight(g);
  // A monster's belongings have a negative location, its index plus one with the sign turned:
  // monster 3 gives -4. verb_request builds the same code to search them.
  g.artifacts(g.artifact_index).location() = to_field(-(Ext(g.monster_index) + 1));
  // An unarmed monster readies a weapon at once; one that already has a weapon just carries the
  // gift.
  if (weapon_of(g, g.monster_index) < 0 && is_weapon(g.scratch_number)) {
    weapon_of(g, g.monster_index) = to_field(g.artifact_index);
    g.message_text =
        g.monsters(g.monster_index).name + " readies " + g.artifacts(g.artifact_index).name + ".";
    print_message(g);
  }
  if (reaction_of(g, g.monster_index) == Reaction::NEUTRAL) {
    reaction_of(g, g.monster_index) = Reaction::FRIENDLY;
    console_set_colour(g, 2);
    show_reaction(g);
  }
  return give_done(g);
}

Next give_done(Game& g) {
  compute_side_strengths(g);
  return Next::monsters_turn;
}

// Has two uses. For a monster no better than neutral it shows the reaction and leaves the gift
// with the player. For a friend it shares out food or drink, and give_artifact has already made
// sure that a portion is left.
Next give_refused(Game& g) {
  if (reaction_of(g, g.monster_index) <= Reaction::NEUTRAL) {
    show_reaction(g);
    return Next::monsters_turn;
  }
  ArtifactRecord& food = g.artifacts(g.artifact_index);
  Int16& portions = food.fields[ArtifactField::CONSUMABLE_PORTIONS];
  portions = to_field(Ext(portions) - 1);
  const std::string receiver = g.monsters(g.monster_index).name;
  // Offset 0 gives "drink"; offset 5 gives the four letters of "bite", since substr stops at the
  // end of the string.
  const std::string what =
      std::string("drinkbite").substr(g.scratch_number == ArtifactType::DRINKABLE ? 0 : 5, 5);
  g.message_text = receiver + " takes a " + what + " and hands it back.";
  // Finished food leaves play along with its weight, but an emptied drink stays with the player.
  if (g.scratch_number == ArtifactType::EDIBLE && portions == 0) {
    g.message_text = receiver + " eats it all.";
    subtract_carried_weight(g);
    g.artifacts(g.artifact_index).location() = LOCATION_NOWHERE;
  }
  print_message(g);
  Int16 healing = g.artifacts(g.artifact_index).fields[ArtifactField::CONSUMABLE_HEALING];
  if (healing == 0) return Next::monsters_turn;
  Int16& damage = g.monsters.field(g.monster_index, MonsterField::DAMAGE);
  // Damage counts upwards, so healing is subtracted: damage 5 and healing 8 give -3, which is
  // raised to 0. A negative healing value adds damage instead.
  damage = to_field(Ext(damage) - Ext(healing));
  if (damage < 0) damage = 0;
  g.defender = g.monster_index;
  g.damage_points = 0;
  apply_damage(g);
  return give_done(g);
}

// Both searches read object_phrase, so it holds the monster's words first and then the item's
// again. This relies on find_monster_here leaving message_text alone.
Next verb_request(Game& g) {
  ask_object(g);
  g.message_text = "From whom";
  ask_indirect_object(g);
  g.message_text = g.object_phrase;  // the item words, while the monster is looked for
  g.object_phrase = g.indirect_phrase;
  find_monster_here(g);
  if (g.match_count == 0) return refuse_nobody_here(g);
  if (reaction_of(g, g.monster_index) <= Reaction::NEUTRAL) {
    show_reaction(g);
    return Next::monsters_turn;
  }
  g.object_phrase = g.message_text;
  g.search_location = to_field(-(Ext(g.monster_index) + 1));
  find_artifact_at(g);
  if (g.match_count > 1) return Next::next_turn;
  if (g.match_count == 0) {
    find_artifact_worn(g);
    if (g.match_count > 1) return Next::next_turn;
    if (g.match_count == 0) {
      g.message_text = g.monsters(g.monster_index).name + " doesn't have it.";
      return message_then_monsters_turn(g);
    }
  }
  console_print(g, "Okay.", true);
  count_gap_line(g);
  take_artifact(g);
  // The location shows whether the taking worked. If it did not, the monster keeps its ready
  // weapon, so this test has to stand before the weapon is cleared.
  if (g.artifacts(g.artifact_index).location() != LOCATION_CARRIED) return Next::next_turn;
  print_newline(g);
  if (weapon_of(g, g.monster_index) == g.artifact_index) weapon_of(g, g.monster_index) = -1;
  Int16& seen = g.artifacts(g.artifact_index).fields[ArtifactField::SEEN];
  if (seen == 0) {
    seen = 1;
    g.record_number = g.artifact_index;
    print_artifact_description(g);
  }
  // A player with no weapon ready readies the one just received; here 0 counts as none, as does a
  // negative number.
  if (weapon_of(g, 0) <= 0 && is_weapon(g.artifacts(g.artifact_index).type())) {
    console_set_colour(g, 2);
    return ready_artifact(g);
  }
  return Next::monsters_turn;
}

Next verb_smile(Game& g) {
  // show_reaction reads monster_index, so the loop runs on that shared field. It starts at 1
  // because monster 0 is the player.
  for (g.monster_index = 1; g.monster_index <= g.monster_count; g.monster_index = plus_one(g.monster_index)) {
    if (g.monsters.field(g.monster_index, MonsterField::ROOM) == g.current_room) show_reaction(g);
  }
  print_newline(g);
  return Next::monsters_turn;
}

void show_reaction(Game& g) {
  const MonsterRecord& monster = g.monsters(g.monster_index);
  Int16 count = monster.fields[MonsterField::COUNT];
  Int16 reaction = monster.fields[MonsterField::REACTION];
  const std::string name = monster.name;
  console_print(g, name);
  // The s goes either on the name or on the reaction word: a count of 3 puts it on the name, a
  // count of 1 on the word.
  if (count > 1) console_print(g, "s");
  console_print(g, " " + g.reaction_word(reaction));
  if (count == 1) console_print(g, "s");
  if (reaction != Reaction::NEUTRAL) console_print(g, " at");
  console_print(g, " you.", true);
  count_line(g);
}

}  // namespace questor
