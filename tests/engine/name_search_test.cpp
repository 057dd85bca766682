// The name rule, the monster search with its plural retry, the artifact search with its question
// and the bringing to light of embedded artifacts, and the object prompts.
#include "questor/engine/name_search.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "loaded_game.h"
#include "questor/engine/command.h"

namespace questor::testing {
namespace {

// Two rooms and a character with no weapons, so that nothing of the player's own is found.
Adventure search_adventure(std::vector<Artifact> artifacts, std::vector<Monster> monsters = {}) {
  Adventure a;
  a.title = "Search";
  // The searches in this file run from room 1, where the player stands. Room 2 serves as the place
  // whose contents must not be found.
  a.rooms = {Room{"Cellar", exits_of({.north = 2}), 1, "A low cellar."},
             Room{"Stairs", exits_of({.south = 1}), 1, "Worn stairs."}};
  // Positions in these lists decide the numbers the tests expect: artifacts and monsters are
  // counted from 1, so the second entry is number 2 and an index of 0 means that nothing was
  // found.
  a.artifacts = std::move(artifacts);
  a.monsters = std::move(monsters);
  Character hero = default_character();
  hero.weapons = {};
  a.character = hero;
  return a;
}

// The location is either a plain room number or a code: CARRIED, WORN, or the result of inside(),
// embedded_in() or worn_by(). Fields not named here keep the defaults of Artifact, so a test that
// needs a door sets the type and extra values itself.
Artifact thing(std::string name, int16_t location, std::string description = "") {
  return Artifact{.name = std::move(name), .location = location, .description = std::move(description)};
}

// Room 0 puts the monster out of play, which one of the monster cases relies on.
Monster creature(std::string name, int16_t room) {
  return Monster{.name = std::move(name), .room = room};
}

class SearchTest : public LoadedGame {
 protected:
  // Stores the phrase as the player's object and runs one entry point on the game. The results are
  // then read back from the game's own fields. Command number, monster index and search locations
  // are not touched here, so a test that depends on them must set them before calling.
  void search(void (*entry)(Game&), const std::string& phrase) {
    g().object_phrase = phrase;
    entry(g());
  }
};

// ---- the name rule ----

struct RuleCase {
  // The name is what the game data holds and the phrase is what is looked for. The order matters,
  // because the rule treats the two differently in case and length.
  std::string name, phrase;
  bool matches;
};

class NameRuleTest : public ::testing::TestWithParam<RuleCase> {};

// Each pair is put straight to name_matches(), with no game loaded, so a failure here points at
// the rule itself and not at one of the searches built on it.
TEST_P(NameRuleTest, PhraseAtTheStartAtTheEndOrWhole) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(name_matches(c.name, c.phrase), c.matches) << c.name << " / " << c.phrase;
}

// "bold gold" has "old" at offsets 1 and 6. The second one ends at 6 + 3 = 9, the length of the
// name, so it matches. In "bold golds" the length is 10, so neither occurrence touches the end.
// The name is folded before comparing but the phrase is not, hence "Sword" accepts "sword" while
// "sword" refuses "Sw". The generated test names are built from both strings and must stay
// distinct, as GoogleTest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRuleTest,
    ::testing::Values(RuleCase{.name = "sword", .phrase = "sword", .matches = true},
                      RuleCase{.name = "sword", .phrase = "sw", .matches = true},
                      RuleCase{.name = "sword", .phrase = "word", .matches = true},
                      RuleCase{.name = "sword", .phrase = "wor", .matches = false},
                      // At the very end of the name, as "word" is.
                      RuleCase{.name = "sword", .phrase = "ord", .matches = true},
                      RuleCase{.name = "sword", .phrase = "swords", .matches = false},
                      RuleCase{.name = "Sword", .phrase = "sword", .matches = true},
                      RuleCase{.name = "iron key", .phrase = "key", .matches = true},
                      RuleCase{.name = "iron key", .phrase = "on k", .matches = false},
                      // The first occurrence stands inside, but the name also ends with the phrase.
                      RuleCase{.name = "bold gold", .phrase = "old", .matches = true},
                      RuleCase{.name = "bold golds", .phrase = "old", .matches = false},
                      // The phrase is taken as given: the parse has already folded it.
                      RuleCase{.name = "sword", .phrase = "Sw", .matches = false}),
    [](const auto& info) { return words_of(info.param.name) + "_with_" + words_of(info.param.phrase); });

// ---- the artifact search ----

struct ArtifactCase {
  // Becomes the test's name, so it must be unique in the table and hold nothing but letters,
  // digits and underscores.
  std::string label;
  std::vector<Artifact> artifacts;
  std::string phrase;
  // The entry point decides which places are accepted. The same phrase and artifact can therefore
  // succeed through one function and fail through another, as the carried lamp does with the near
  // and in-room searches.
  void (*entry)(Game&);
  // With several partial matches, found is the last one counted: "key" against "iron key" and
  // "brass key" gives found 2 and count 2. A whole-name match gives count 1 whatever was counted
  // before it.
  int found, count;
  // Empty when the search settles without asking, and then row 1 is expected to stay blank.
  std::string question;  // row 1 afterwards
  // A single match replaces the phrase with the full stored name, so "KEY" becomes "Iron Key" with
  // its capitals. With no match or several, the phrase stays as typed but in lower case, so
  // "Torch" becomes "torch".
  std::string phrase_after;
};

// The parameter comes in through WithParamInterface because SearchTest is already a fixture.
// TestWithParam would bring in a second ::testing::Test base and make the class ambiguous.
class ArtifactSearchTest : public SearchTest, public ::testing::WithParamInterface<ArtifactCase> {};

TEST_P(ArtifactSearchTest, FindsSettlesOrAsks) {
  const ArtifactCase& c = GetParam();
  ASSERT_TRUE(load(search_adventure(c.artifacts)));
  g().output_lines = 1;
  g().command_number = number_of(Command::EXAMINE);  // nothing embedded comes to light here
  search(c.entry, c.phrase);
  EXPECT_EQ(g().artifact_index, c.found);
  EXPECT_EQ(g().match_count, c.count);
  EXPECT_EQ(g().object_phrase, c.phrase_after);
  EXPECT_EQ(row(1), c.question);
  // A question takes row 1 and is followed by one blank row, which leaves the cursor on row 3. The
  // colour is checked at the first cell alone.
  if (!c.question.empty()) {
    EXPECT_EQ(g().console.snapshot().cell(1, 1).colour, 11);
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(g().console.snapshot().cursor_row(), 3);
  }
}

// A whole name ends the search at once and discards earlier partial matches: "old sword" and
// "rusty sword" both end with "sword", yet the third artifact, named exactly that, is found with
// count 1 and no question. The twin marked "sword#" can be reached because the longer phrase
// cannot match plain "sword". When three partial matches remain, the question names the first and
// the last and leaves out the middle one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtifactSearchTest,
    ::testing::Values(
        // Two artifacts named alike are told apart by the "#" the loader appends.
        ArtifactCase{.label = "whole_name_stops",
                     .artifacts = {thing("sword", 1), thing("sword", 1)},
                     .phrase = "sword",
                     .entry = find_artifact_in_room,
                     .found = 1,
                     .count = 1,
                     .question = "",
                     .phrase_after = "sword"},
        ArtifactCase{.label = "marked_twin",
                     .artifacts = {thing("sword", 1), thing("sword", 1)},
                     .phrase = "sword#",
                     .entry = find_artifact_in_room,
                     .found = 2,
                     .count = 1,
                     .question = "",
                     .phrase_after = "sword#"},
        ArtifactCase{.label = "two_partials_ask",
                     .artifacts = {thing("iron key", 1), thing("brass key", 1)},
                     .phrase = "key",
                     .entry = find_artifact_in_room,
                     .found = 2,
                     .count = 2,
                     .question = "Do you mean \"iron key\" or \"brass key\"?",
                     .phrase_after = "key"},
        ArtifactCase{.label = "three_partials_name_first_and_last",
                     .artifacts = {thing("iron key", 1), thing("bone key", 1), thing("brass key", 1)},
                     .phrase = "key",
                     .entry = find_artifact_in_room,
                     .found = 3,
                     .count = 3,
                     .question = "Do you mean \"iron key\" or \"brass key\"?",
                     .phrase_after = "key"},
        ArtifactCase{.label = "whole_name_after_partial_wins",
                     .artifacts = {thing("old sword", 1), thing("rusty sword", 1), thing("sword", 1)},
                     .phrase = "sword",
                     .entry = find_artifact_in_room,
                     .found = 3,
                     .count = 1,
                     .question = "",
                     .phrase_after = "sword"},
        ArtifactCase{.label = "typed_case_folded_stored_case_kept",
                     .artifacts = {thing("Iron Key", 1)},
                     .phrase = "KEY",
                     .entry = find_artifact_in_room,
                     .found = 1,
                     .count = 1,
                     .question = "",
                     .phrase_after = "Iron Key"},
        ArtifactCase{.label = "only_accepted_places_count",
                     .artifacts = {thing("iron key", 2), thing("brass key", 1), thing("bone key", inside(2))},
                     .phrase = "key",
                     .entry = find_artifact_in_room,
                     .found = 2,
                     .count = 1,
                     .question = "",
                     .phrase_after = "brass key"},
        ArtifactCase{.label = "nothing_found_keeps_phrase_folded",
                     .artifacts = {thing("lamp", 1)},
                     .phrase = "Torch",
                     .entry = find_artifact_near,
                     .found = 0,
                     .count = 0,
                     .question = "",
                     .phrase_after = "torch"},
        ArtifactCase{.label = "near_takes_carried",
                     .artifacts = {thing("lamp", CARRIED)},
                     .phrase = "lamp",
                     .entry = find_artifact_near,
                     .found = 1,
                     .count = 1,
                     .question = "",
                     .phrase_after = "lamp"},
        ArtifactCase{.label = "near_takes_embedded",
                     .artifacts = {thing("lamp", embedded_in(1))},
                     .phrase = "lamp",
                     .entry = find_artifact_near,
                     .found = 1,
                     .count = 1,
                     .question = "",
                     .phrase_after = "lamp"},
        ArtifactCase{.label = "in_room_skips_carried",
                     .artifacts = {thing("lamp", CARRIED)},
                     .phrase = "lamp",
                     .entry = find_artifact_in_room,
                     .found = 0,
                     .count = 0,
                     .question = "",
                     .phrase_after = "lamp"},
        ArtifactCase{.label = "in_room_skips_other_room",
                     .artifacts = {thing("lamp", 2)},
                     .phrase = "lamp",
                     .entry = find_artifact_in_room,
                     .found = 0,
                     .count = 0,
                     .question = "",
                     .phrase_after = "lamp"},
        ArtifactCase{.label = "carried_never_worn",
                     .artifacts = {thing("cloak", WORN)},
                     .phrase = "cloak",
                     .entry = find_artifact_carried,
                     .found = 0,
                     .count = 0,
                     .question = "",
                     .phrase_after = "cloak"},
        ArtifactCase{.label = "carried_skips_room",
                     .artifacts = {thing("cloak", 1)},
                     .phrase = "cloak",
                     .entry = find_artifact_carried,
                     .found = 0,
                     .count = 0,
                     .question = "",
                     .phrase_after = "cloak"},
        ArtifactCase{.label = "worn_by_the_player",
                     .artifacts = {thing("cloak", CARRIED), thing("gloves", WORN)},
                     .phrase = "gloves",
                     .entry = find_artifact_worn,
                     .found = 2,
                     .count = 1,
                     .question = "",
                     .phrase_after = "gloves"},
        ArtifactCase{.label = "worn_skips_carried",
                     .artifacts = {thing("cloak", CARRIED)},
                     .phrase = "cloak",
                     .entry = find_artifact_worn,
                     .found = 0,
                     .count = 0,
                     .question = "",
                     .phrase_after = "cloak"}),
    [](const auto& info) { return info.param.label; });

// Both names start with "h", so counting the player's own hood as well would give 2. The count of
// 1 shows that a set monster index moves the search to that monster's worn things and away from
// the player's.
TEST_F(SearchTest, WornByAMonsterIsSearchedForThatMonster) {
  ASSERT_TRUE(
      load(search_adventure({thing("helmet", worn_by(1)), thing("hood", WORN)}, {creature("guard", 1)})));
  // Must be set before the search, which derives the location code from it.
  g().monster_index = 1;
  search(find_artifact_worn, "h");
  EXPECT_EQ(g().artifact_index, 1);
  EXPECT_EQ(g().match_count, 1);
  // Written as a number and not as worn_by(1), so that the code for monster 1 is pinned
  // independently of the helper.
  EXPECT_EQ(g().search_location, -1001);
}

TEST_F(SearchTest, AtSearchesTheOneCodeTheCallerChose) {
  ASSERT_TRUE(load(search_adventure({thing("box", 1), thing("gem", inside(1)), thing("gem stone", 1)})));
  // This entry point takes its place from the caller, so the code has to be in search_location
  // before the call.
  g().search_location = inside(1);
  search(find_artifact_at, "gem");
  EXPECT_EQ(g().artifact_index, 2);
  EXPECT_EQ(g().match_count, 1);
  // The chosen code is copied into the room and embedded locations too. The three accepted places
  // thus become one, and the room the player stands in is not searched along with the box.
  EXPECT_EQ(g().search_location_room, inside(1));
  EXPECT_EQ(g().search_location_embedded, inside(1));
}

// ---- embedded artifacts ----

class EmbeddedTest : public SearchTest {
 protected:
  // Two artifacts are embedded in the player's room, a plain one and a hidden door, and a third is
  // embedded in room 2. "loose stone" and "far stone" share their ending on purpose, so that the
  // location must decide between them.
  void SetUp() override {
    Artifact door = thing("trapdoor", embedded_in(1), "A trapdoor hides under the straw.");
    // The type has to be DOOR for the extra values to be read as door fields. The last of them is
    // the one the tests read as DOOR_HIDDEN.
    door.type = DOOR;
    door.extra = {2, 0, 1, 1};  // leads to room 2, no key, closed, hidden
    ASSERT_TRUE(load(search_adventure({thing("loose stone", embedded_in(1), "One stone sits loose."), door,
                                       thing("far stone", embedded_in(2))})));
    g().output_lines = 1;
  }
};

// "stone" ends the names of artifacts 1 and 3, but 3 is embedded in room 2, so the match is
// single. Being settled, it is moved from embedded_in(1) to plain room 1, marked as seen and
// described on row 1, and the phrase grows to the full name.
TEST_F(EmbeddedTest, NamedInAGetItComesToLightWithItsDescription) {
  g().command_number = number_of(Command::GET);
  search(find_artifact_in_room, "stone");
  EXPECT_EQ(g().artifact_index, 1);
  EXPECT_EQ(artifact(1).location(), 1);
  EXPECT_EQ(artifact(1).fields[ArtifactField::SEEN], 1);
  EXPECT_EQ(row(1), "One stone sits loose.");
  EXPECT_EQ(g().object_phrase, "loose stone");
}

// PUT reveals just as GET does, and the near search just as the in-room one. For a door the reveal
// also clears the hidden field, which SetUp set to 1. Moving the door alone would leave it marked
// as hidden.
TEST_F(EmbeddedTest, AHiddenDoorIsNoLongerHidden) {
  g().command_number = number_of(Command::PUT);
  search(find_artifact_near, "trapdoor");
  EXPECT_EQ(artifact(2).location(), 1);
  EXPECT_EQ(artifact(2).fields[ArtifactField::DOOR_HIDDEN], 0);
  EXPECT_EQ(row(1), "A trapdoor hides under the straw.");
}

// Finding and revealing are separate steps: the match is still reported, but these commands do not
// trigger the reveal. Both run on the same loaded game, so the second pass also depends on the
// first having changed nothing.
TEST_F(EmbeddedTest, ExaminingOrClosingFindsItButLeavesItHidden) {
  for (Command command : {Command::EXAMINE, Command::CLOSE}) {
    g().command_number = number_of(command);
    // Added to each failure message, as otherwise it would not be clear which command the loop had
    // reached.
    std::string word = g().command_word(number_of(command));
    search(find_artifact_in_room, "loose stone");
    EXPECT_EQ(g().artifact_index, 1) << word;
    EXPECT_EQ(g().match_count, 1) << word;
    EXPECT_EQ(artifact(1).location(), embedded_in(1)) << word;
    EXPECT_EQ(artifact(1).fields[ArtifactField::SEEN], 0) << word;
    EXPECT_EQ(row(1), "") << word;
  }
}

// The reveal depends on the seen mark, not on the location alone. With the mark already set, even
// GET neither moves the artifact nor prints its description, while the search still accepts its
// embedded location.
TEST_F(EmbeddedTest, OnceSeenItStaysEmbeddedButIsFound) {
  artifact(1).fields[ArtifactField::SEEN] = 1;
  g().command_number = number_of(Command::GET);
  search(find_artifact_in_room, "loose stone");
  EXPECT_EQ(g().artifact_index, 1);
  EXPECT_EQ(artifact(1).location(), embedded_in(1));
  EXPECT_EQ(row(1), "");
}

// GET would reveal an artifact it had matched, so the unchanged location shows that a name in
// another room is rejected before the reveal is considered.
TEST_F(EmbeddedTest, EmbeddedElsewhereIsNotFound) {
  g().command_number = number_of(Command::GET);
  search(find_artifact_in_room, "far stone");
  EXPECT_EQ(g().match_count, 0);
  EXPECT_EQ(artifact(3).location(), embedded_in(2));
}

// ---- the monster search ----

struct MonsterCase {
  // Used as the test's name, under the same limits as the label of an artifact case.
  std::string label;
  std::vector<Monster> monsters;
  std::string phrase;
  // As with artifacts, found is the last match counted and 0 if there is none. Several matches are
  // merely counted: "gob" fits both goblins and gives found 2, count 2.
  int found, count;
};

class MonsterSearchTest : public SearchTest, public ::testing::WithParamInterface<MonsterCase> {};

// A single match does not replace the phrase here, unlike in the artifact search: "orcs" finds the
// orc and is still "orcs" afterwards. The shortened forms tried on the way must therefore not
// remain in object_phrase.
TEST_P(MonsterSearchTest, FindsInThePlayersRoom) {
  const MonsterCase& c = GetParam();
  ASSERT_TRUE(load(search_adventure({}, c.monsters)));
  search(find_monster_here, c.phrase);
  EXPECT_EQ(g().monster_index, c.found);
  EXPECT_EQ(g().match_count, c.count);
  EXPECT_EQ(g().object_phrase, c.phrase) << "the typed phrase comes back after a retry";
  // find_monster_here fills in both locations with the player's room itself, so the caller need
  // not prepare them.
  EXPECT_EQ(g().search_location, 1);
  EXPECT_EQ(g().search_location_room, 1);
}

// The retry starts when the phrase as typed finds nothing, and drops one final "s" at a time.
// "bosss" is tried as "boss", "bos" and "bo", and the last matches the monster "bo". "goblins"
// becomes "goblin", a whole name, so the search stops at the first monster and does not count the
// king.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonsterSearchTest,
    ::testing::Values(
        MonsterCase{.label = "two_groups_last_counted",
                    .monsters = {creature("goblin", 1), creature("goblin king", 1)},
                    .phrase = "gob",
                    .found = 2,
                    .count = 2},
        MonsterCase{.label = "whole_name_stops",
                    .monsters = {creature("goblin", 1), creature("goblin king", 1)},
                    .phrase = "goblin",
                    .found = 1,
                    .count = 1},
        MonsterCase{.label = "plural_retry",
                    .monsters = {creature("rat", 1), creature("orc", 1)},
                    .phrase = "orcs",
                    .found = 2,
                    .count = 1},
        MonsterCase{.label = "plural_retry_whole_name",
                    .monsters = {creature("goblin", 1), creature("goblin king", 1)},
                    .phrase = "goblins",
                    .found = 1,
                    .count = 1},
        MonsterCase{.label = "retries_while_it_ends_in_s",
                    .monsters = {creature("bo", 1)},
                    .phrase = "bosss",
                    .found = 1,
                    .count = 1},
        MonsterCase{.label = "retry_finds_nothing",
                    .monsters = {creature("orc", 1)},
                    .phrase = "bosss",
                    .found = 0,
                    .count = 0},
        // The retry ends with the last final "s": "bo" is tried, "b" is not.
        MonsterCase{.label = "retry_stops_without_final_s",
                    .monsters = {creature("b", 1)},
                    .phrase = "bosss",
                    .found = 0,
                    .count = 0},
        MonsterCase{
            .label = "other_room", .monsters = {creature("orc", 2)}, .phrase = "orc", .found = 0, .count = 0},
        MonsterCase{.label = "out_of_play",
                    .monsters = {creature("orc", 0)},
                    .phrase = "orc",
                    .found = 0,
                    .count = 0},
        MonsterCase{.label = "never_the_player",
                    .monsters = {creature("orc", 1)},
                    .phrase = "hero",
                    .found = 0,
                    .count = 0}),
    [](const auto& info) { return info.param.label; });

// The orc is in room 2 while the player is in room 1, so it can be found only because find_monster
// keeps the locations set beforehand. Replacing it with find_monster_here would search the
// player's room and miss the orc.
TEST_F(SearchTest, MonsterSearchUsesTheLocationsItIsGiven) {
  ASSERT_TRUE(load(search_adventure({}, {creature("orc", 2), creature("troll", 1)})));
  g().search_location = 2;
  g().search_location_room = 2;
  search(find_monster, "orc");
  EXPECT_EQ(g().monster_index, 1);
  // The length of the phrase that was searched for, 3 for "orc", is left behind in the game state.
  EXPECT_EQ(g().word_length, 3);
}

// ---- the prompts ----

TEST_F(SearchTest, AskObjectAsksUntilTheAnswerIsNotEmpty) {
  ASSERT_TRUE(load(search_adventure({})));
  // An empty phrase is what makes ask_object() ask, so it is cleared first.
  g().object_phrase.clear();
  // The prompt takes its first word, "Get", from the current command.
  g().command_number = number_of(Command::GET);
  // Any value other than 1 would do. It shows that the prompt sets the line count anew instead of
  // adding to it.
  g().output_lines = 7;
  // The answers are queued before the call, since ask_object() reads until it gets one. An empty
  // line and a line of spaces both count as no answer. The third is stripped of its outer spaces
  // and put in lower case, while the inner ones stay.
  keys.type("\n   \n  Gem in Box \n");
  ask_object(g());
  EXPECT_EQ(g().object_phrase, "gem in box");
  EXPECT_EQ(g().output_lines, 1);
  // Each round takes the prompt row and a blank one, so the three prompts land on rows 1, 3 and 5
  // and the cursor ends on row 7. The two spaces on row 5 are the ones the player typed; the echo
  // shows the answer before it is trimmed and folded.
  EXPECT_EQ(row(1), "Get who or what?");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Get who or what?");
  EXPECT_EQ(row(5), "Get who or what?  Gem in Box");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 7);
}

// No keys are queued, because a phrase that is already there must be kept without reading input or
// printing a prompt.
TEST_F(SearchTest, AskObjectIsSilentWhenTheObjectWasNamed) {
  ASSERT_TRUE(load(search_adventure({})));
  g().object_phrase = "lamp";
  g().command_number = number_of(Command::GET);
  ask_object(g());
  EXPECT_EQ(g().object_phrase, "lamp");
  EXPECT_EQ(row(1), "");
}

// The prompt text comes from message_text and not from the command, so the caller has to set it
// first. The question mark is added without a space after it, which is why the echoed answer
// follows directly. The folded answer goes to indirect_phrase.
TEST_F(SearchTest, AskIndirectObjectPutsTheQuestionMarkAfterTheCallersText) {
  ASSERT_TRUE(load(search_adventure({})));
  g().indirect_phrase.clear();
  g().message_text = "To whom";
  keys.type("Old Man\n");
  ask_indirect_object(g());
  EXPECT_EQ(g().indirect_phrase, "old man");
  EXPECT_EQ(row(1), "To whom?Old Man");
}

}  // namespace
}  // namespace questor::testing
