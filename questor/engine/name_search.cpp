// Asking for a missing object, and finding the artifact or monster the player named: the name
// rule, the monster search with its plural retry, and the artifact search that settles between
// several matches, asks when it cannot, and brings an embedded artifact to light.
#include "questor/engine/name_search.h"

#include "questor/engine/command.h"
#include "questor/engine/text_output.h"
#include "questor/platform/text_case.h"
#include "questor/state/word_list.h"

namespace questor {

namespace {
// Asks with the question until the answer is not empty; the answer is taken whole, in lower case.
void ask_until_answered(Game& g, std::string& answer, const std::string& question) {
  while (answer.empty()) {
    console_print(g, question);
    answer = lower_case(trim_blanks(console_read_line(g)));
    reset_page(g);
    console_print(g, "", true);
    g.output_lines = 1;
  }
}

bool whole_name(std::string_view name, Real word_length) {
  return Ext(name.size()) == Ext(word_length);
}
}  // namespace

bool name_matches(std::string_view name, std::string_view phrase) {
  return word_matches(lower_case(name), phrase);
}

void ask_object(Game& g) {
  std::string word = g.command_word(g.command_number);
  if (!word.empty()) word = upper_case(word.substr(0, 1)) + word.substr(1);
  ask_until_answered(g, g.object_phrase, word + " who or what?");
}

void ask_indirect_object(Game& g) {
  ask_until_answered(g, g.indirect_phrase, g.message_text + "?");
}

void find_monster_here(Game& g) {
  g.search_location_room = to_field(g.current_room);
  g.search_location = to_field(g.current_room);
  find_monster(g);
}

void find_monster(Game& g) {
  const std::string typed = g.object_phrase;
  for (;;) {
    g.match_count = 0;
    g.word_length = static_cast<Real>(g.object_phrase.size());
    g.monster_index = 0;
    for (Ext m = 1; m <= g.monster_count; ++m) {
      const MonsterRecord& monster = g.monsters(m);
      Int16 room = monster.fields[MonsterField::ROOM];
      if (!name_matches(monster.name, g.object_phrase)) continue;
      if (room != g.search_location_room && room != g.search_location) continue;
      g.monster_index = to_real(m);
      g.match_count = plus_one(g.match_count);
      if (whole_name(monster.name, g.word_length)) break;
    }
    // Plural retry: "orcs" finds an orc.
    if (g.match_count != 0 || g.object_phrase.size() <= 1 || g.object_phrase.back() != 's') break;
    g.object_phrase.pop_back();
  }
  g.object_phrase = typed;
}

void find_artifact_near(Game& g) {
  g.search_location = LOCATION_CARRIED;
  g.search_location_room = to_field(g.current_room);
  g.search_location_embedded = to_field(Ext(g.current_room) + LOCATION_EMBEDDED);
  find_artifact(g);
}

void find_artifact_in_room(Game& g) {
  g.search_location = to_field(g.current_room);
  g.search_location_room = to_field(g.current_room);
  g.search_location_embedded = to_field(Ext(g.current_room) + LOCATION_EMBEDDED);
  find_artifact(g);
}

void find_artifact_carried(Game& g) {
  g.search_location = LOCATION_CARRIED;
  g.search_location_room = LOCATION_CARRIED;
  g.search_location_embedded = LOCATION_CARRIED;
  find_artifact(g);
}

void find_artifact_worn(Game& g) {
  g.search_location = g.monster_index == 0 ? Int16(LOCATION_WORN) : to_field(-(Ext(g.monster_index) + 1000));
  g.search_location_room = g.search_location;
  g.search_location_embedded = g.search_location;
  find_artifact(g);
}

void find_artifact_at(Game& g) {
  g.search_location_room = g.search_location;
  g.search_location_embedded = g.search_location;
  find_artifact(g);
}

void find_artifact(Game& g) {
  apply_synonym(g);
  g.match_count = 0;
  g.artifact_index = 0;
  g.target_index = 0;  // the first match
  g.object_phrase = lower_case(g.object_phrase);
  for (Ext a = 1; a <= g.total_artifact_count; ++a) {
    ArtifactRecord& artifact = g.artifacts(a);
    Int16 location = artifact.location();
    if (!name_matches(artifact.name, g.object_phrase)) continue;
    if (location != g.search_location && location != g.search_location_room &&
        location != g.search_location_embedded)
      continue;
    g.artifact_index = to_real(a);
    g.match_count = plus_one(g.match_count);
    if (g.target_index == 0) g.target_index = to_real(a);
    // A whole name beats every partial match found before it.
    if (whole_name(artifact.name, g.word_length)) {
      g.match_count = 1;
      break;
    }
  }
  if (g.match_count > 1) {
    g.message_text = "Do you mean " + g.quote_mark + g.artifacts(g.target_index).name + g.quote_mark +
                     " or " + g.quote_mark + g.artifacts(g.artifact_index).name + g.quote_mark + "?";
    console_set_colour(g, 11);
    print_paragraph(g);
    return;
  }
  if (g.match_count == 0) return;
  ArtifactRecord& found = g.artifacts(g.artifact_index);
  bool embedded_here = found.location() == Ext(g.current_room) + LOCATION_EMBEDDED;
  // Looking at or closing a hidden thing does not find it out; handling it does.
  if (embedded_here && found.fields[ArtifactField::SEEN] == 0 && !command_is(g, Command::CLOSE) &&
      !command_is(g, Command::EXAMINE)) {
    found.location() = to_field(g.current_room);
    found.fields[ArtifactField::SEEN] = 1;
    if (found.type() == ArtifactType::DOOR) found.fields[ArtifactField::DOOR_HIDDEN] = 0;
    g.record_number = g.artifact_index;
    print_artifact_description(g);
  }
  g.object_phrase = g.artifacts(g.artifact_index).name;
}

// Synonyms would be applied here; the adventure has none, so only the length is taken.
void apply_synonym(Game& g) {
  g.word_length = static_cast<Real>(g.object_phrase.size());
}

}  // namespace questor
