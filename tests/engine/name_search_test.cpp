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
  a.rooms = {Room{"Cellar", exits_of({.north = 2}), 1, "A low cellar."},
             Room{"Stairs", exits_of({.south = 1}), 1, "Worn stairs."}};
  a.artifacts = std::move(artifacts);
  a.monsters = std::move(monsters);
  Character hero = default_character();
  hero.weapons = {};
  a.character = hero;
  return a;
}

Artifact thing(std::string name, int16_t location, std::string description = "") {
  return Artifact{.name = std::move(name), .location = location, .description = std::move(description)};
}

Monster creature(std::string name, int16_t room) {
  return Monster{.name = std::move(name), .room = room};
}

class SearchTest : public LoadedGame {
 protected:
  Game& g() { return *game; }
  std::string row(int r) { return g().console.snapshot().row_text(r); }
  void search(void (*entry)(Game&), const std::string& phrase) {
    g().object_phrase = phrase;
    entry(g());
  }
};

// ---- the name rule ----

struct RuleCase {
  std::string name, phrase;
  bool matches;
};

class NameRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NameRuleTest, PhraseAtTheStartAtTheEndOrWhole) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(name_matches(c.name, c.phrase), c.matches) << c.name << " / " << c.phrase;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameRuleTest,
    ::testing::Values(RuleCase{"sword", "sword", true}, RuleCase{"sword", "sw", true},
                      RuleCase{"sword", "word", true}, RuleCase{"sword", "wor", false},
                      // At the very end of the name, as "word" is.
                      RuleCase{"sword", "ord", true}, RuleCase{"sword", "swords", false},
                      RuleCase{"Sword", "sword", true}, RuleCase{"iron key", "key", true},
                      RuleCase{"iron key", "on k", false},
                      // The first occurrence stands inside, but the name also ends with the phrase.
                      RuleCase{"bold gold", "old", true}, RuleCase{"bold golds", "old", false},
                      // The phrase is taken as given: the parse has already folded it.
                      RuleCase{"sword", "Sw", false}),
    [](const auto& info) { return words_of(info.param.name) + "_with_" + words_of(info.param.phrase); });

// ---- the artifact search ----

struct ArtifactCase {
  std::string label;
  std::vector<Artifact> artifacts;
  std::string phrase;
  void (*entry)(Game&);
  int found, count;
  std::string question;  // row 1 afterwards
  std::string phrase_after;
};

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
  if (!c.question.empty()) {
    EXPECT_EQ(g().console.snapshot().cell(1, 1).colour, 11);
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(g().console.snapshot().cursor_row(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArtifactSearchTest,
    ::testing::Values(
        // Two artifacts named alike are told apart by the "#" the loader appends.
        ArtifactCase{"whole_name_stops",
                     {thing("sword", 1), thing("sword", 1)},
                     "sword",
                     find_artifact_in_room,
                     1,
                     1,
                     "",
                     "sword"},
        ArtifactCase{"marked_twin",
                     {thing("sword", 1), thing("sword", 1)},
                     "sword#",
                     find_artifact_in_room,
                     2,
                     1,
                     "",
                     "sword#"},
        ArtifactCase{"two_partials_ask",
                     {thing("iron key", 1), thing("brass key", 1)},
                     "key",
                     find_artifact_in_room,
                     2,
                     2,
                     "Do you mean \"iron key\" or \"brass key\"?",
                     "key"},
        ArtifactCase{"three_partials_name_first_and_last",
                     {thing("iron key", 1), thing("bone key", 1), thing("brass key", 1)},
                     "key",
                     find_artifact_in_room,
                     3,
                     3,
                     "Do you mean \"iron key\" or \"brass key\"?",
                     "key"},
        ArtifactCase{"whole_name_after_partial_wins",
                     {thing("old sword", 1), thing("rusty sword", 1), thing("sword", 1)},
                     "sword",
                     find_artifact_in_room,
                     3,
                     1,
                     "",
                     "sword"},
        ArtifactCase{"typed_case_folded_stored_case_kept",
                     {thing("Iron Key", 1)},
                     "KEY",
                     find_artifact_in_room,
                     1,
                     1,
                     "",
                     "Iron Key"},
        ArtifactCase{"only_accepted_places_count",
                     {thing("iron key", 2), thing("brass key", 1), thing("bone key", inside(2))},
                     "key",
                     find_artifact_in_room,
                     2,
                     1,
                     "",
                     "brass key"},
        ArtifactCase{"nothing_found_keeps_phrase_folded",
                     {thing("lamp", 1)},
                     "Torch",
                     find_artifact_near,
                     0,
                     0,
                     "",
                     "torch"},
        ArtifactCase{
            "near_takes_carried", {thing("lamp", CARRIED)}, "lamp", find_artifact_near, 1, 1, "", "lamp"},
        ArtifactCase{"near_takes_embedded",
                     {thing("lamp", embedded_in(1))},
                     "lamp",
                     find_artifact_near,
                     1,
                     1,
                     "",
                     "lamp"},
        ArtifactCase{"in_room_skips_carried",
                     {thing("lamp", CARRIED)},
                     "lamp",
                     find_artifact_in_room,
                     0,
                     0,
                     "",
                     "lamp"},
        ArtifactCase{
            "in_room_skips_other_room", {thing("lamp", 2)}, "lamp", find_artifact_in_room, 0, 0, "", "lamp"},
        ArtifactCase{
            "carried_never_worn", {thing("cloak", WORN)}, "cloak", find_artifact_carried, 0, 0, "", "cloak"},
        ArtifactCase{
            "carried_skips_room", {thing("cloak", 1)}, "cloak", find_artifact_carried, 0, 0, "", "cloak"},
        ArtifactCase{"worn_by_the_player",
                     {thing("cloak", CARRIED), thing("gloves", WORN)},
                     "gloves",
                     find_artifact_worn,
                     2,
                     1,
                     "",
                     "gloves"},
        ArtifactCase{
            "worn_skips_carried", {thing("cloak", CARRIED)}, "cloak", find_artifact_worn, 0, 0, "", "cloak"}),
    [](const auto& info) { return info.param.label; });

TEST_F(SearchTest, WornByAMonsterIsSearchedForThatMonster) {
  ASSERT_TRUE(
      load(search_adventure({thing("helmet", worn_by(1)), thing("hood", WORN)}, {creature("guard", 1)})));
  g().monster_index = 1;
  search(find_artifact_worn, "h");
  EXPECT_EQ(g().artifact_index, 1);
  EXPECT_EQ(g().match_count, 1);
  EXPECT_EQ(g().search_location, -1001);
}

TEST_F(SearchTest, AtSearchesTheOneCodeTheCallerChose) {
  ASSERT_TRUE(load(search_adventure({thing("box", 1), thing("gem", inside(1)), thing("gem stone", 1)})));
  g().search_location = inside(1);
  search(find_artifact_at, "gem");
  EXPECT_EQ(g().artifact_index, 2);
  EXPECT_EQ(g().match_count, 1);
  EXPECT_EQ(g().search_location_room, inside(1));
  EXPECT_EQ(g().search_location_embedded, inside(1));
}

// ---- embedded artifacts ----

class EmbeddedTest : public SearchTest {
 protected:
  void SetUp() override {
    Artifact door = thing("trapdoor", embedded_in(1), "A trapdoor hides under the straw.");
    door.type = DOOR;
    door.extra = {2, 0, 1, 1};  // leads to room 2, no key, closed, hidden
    ASSERT_TRUE(load(search_adventure({thing("loose stone", embedded_in(1), "One stone sits loose."), door,
                                       thing("far stone", embedded_in(2))})));
    g().output_lines = 1;
  }
  ArtifactRecord& artifact(int n) { return g().artifacts(n); }
};

TEST_F(EmbeddedTest, NamedInAGetItComesToLightWithItsDescription) {
  g().command_number = number_of(Command::GET);
  search(find_artifact_in_room, "stone");
  EXPECT_EQ(g().artifact_index, 1);
  EXPECT_EQ(artifact(1).location(), 1);
  EXPECT_EQ(artifact(1).fields[ArtifactField::SEEN], 1);
  EXPECT_EQ(row(1), "One stone sits loose.");
  EXPECT_EQ(g().object_phrase, "loose stone");
}

TEST_F(EmbeddedTest, AHiddenDoorIsNoLongerHidden) {
  g().command_number = number_of(Command::PUT);
  search(find_artifact_near, "trapdoor");
  EXPECT_EQ(artifact(2).location(), 1);
  EXPECT_EQ(artifact(2).fields[ArtifactField::DOOR_HIDDEN], 0);
  EXPECT_EQ(row(1), "A trapdoor hides under the straw.");
}

TEST_F(EmbeddedTest, ExaminingOrClosingFindsItButLeavesItHidden) {
  for (Command command : {Command::EXAMINE, Command::CLOSE}) {
    g().command_number = number_of(command);
    std::string word = g().command_word(number_of(command));
    search(find_artifact_in_room, "loose stone");
    EXPECT_EQ(g().artifact_index, 1) << word;
    EXPECT_EQ(g().match_count, 1) << word;
    EXPECT_EQ(artifact(1).location(), embedded_in(1)) << word;
    EXPECT_EQ(artifact(1).fields[ArtifactField::SEEN], 0) << word;
    EXPECT_EQ(row(1), "") << word;
  }
}

TEST_F(EmbeddedTest, OnceSeenItStaysEmbeddedButIsFound) {
  artifact(1).fields[ArtifactField::SEEN] = 1;
  g().command_number = number_of(Command::GET);
  search(find_artifact_in_room, "loose stone");
  EXPECT_EQ(g().artifact_index, 1);
  EXPECT_EQ(artifact(1).location(), embedded_in(1));
  EXPECT_EQ(row(1), "");
}

TEST_F(EmbeddedTest, EmbeddedElsewhereIsNotFound) {
  g().command_number = number_of(Command::GET);
  search(find_artifact_in_room, "far stone");
  EXPECT_EQ(g().match_count, 0);
  EXPECT_EQ(artifact(3).location(), embedded_in(2));
}

// ---- the monster search ----

struct MonsterCase {
  std::string label;
  std::vector<Monster> monsters;
  std::string phrase;
  int found, count;
};

class MonsterSearchTest : public SearchTest, public ::testing::WithParamInterface<MonsterCase> {};

TEST_P(MonsterSearchTest, FindsInThePlayersRoom) {
  const MonsterCase& c = GetParam();
  ASSERT_TRUE(load(search_adventure({}, c.monsters)));
  search(find_monster_here, c.phrase);
  EXPECT_EQ(g().monster_index, c.found);
  EXPECT_EQ(g().match_count, c.count);
  EXPECT_EQ(g().object_phrase, c.phrase) << "the typed phrase comes back after a retry";
  EXPECT_EQ(g().search_location, 1);
  EXPECT_EQ(g().search_location_room, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonsterSearchTest,
    ::testing::Values(
        MonsterCase{
            "two_groups_last_counted", {creature("goblin", 1), creature("goblin king", 1)}, "gob", 2, 2},
        MonsterCase{"whole_name_stops", {creature("goblin", 1), creature("goblin king", 1)}, "goblin", 1, 1},
        MonsterCase{"plural_retry", {creature("rat", 1), creature("orc", 1)}, "orcs", 2, 1},
        MonsterCase{
            "plural_retry_whole_name", {creature("goblin", 1), creature("goblin king", 1)}, "goblins", 1, 1},
        MonsterCase{"retries_while_it_ends_in_s", {creature("bo", 1)}, "bosss", 1, 1},
        MonsterCase{"retry_finds_nothing", {creature("orc", 1)}, "bosss", 0, 0},
        // The retry ends with the last final "s": "bo" is tried, "b" is not.
        MonsterCase{"retry_stops_without_final_s", {creature("b", 1)}, "bosss", 0, 0},
        MonsterCase{"other_room", {creature("orc", 2)}, "orc", 0, 0},
        MonsterCase{"out_of_play", {creature("orc", 0)}, "orc", 0, 0},
        MonsterCase{"never_the_player", {creature("orc", 1)}, "hero", 0, 0}),
    [](const auto& info) { return info.param.label; });

TEST_F(SearchTest, MonsterSearchUsesTheLocationsItIsGiven) {
  ASSERT_TRUE(load(search_adventure({}, {creature("orc", 2), creature("troll", 1)})));
  g().search_location = 2;
  g().search_location_room = 2;
  search(find_monster, "orc");
  EXPECT_EQ(g().monster_index, 1);
  EXPECT_EQ(g().word_length, 3);
}

// ---- the prompts ----

TEST_F(SearchTest, AskObjectAsksUntilTheAnswerIsNotEmpty) {
  ASSERT_TRUE(load(search_adventure({})));
  g().object_phrase.clear();
  g().command_number = number_of(Command::GET);
  g().output_lines = 7;
  // A key after each answer: the page reset drops one waiting key.
  host.type("\nx   \nx  Gem in Box \nx");
  ask_object(g());
  EXPECT_EQ(g().object_phrase, "gem in box");
  EXPECT_EQ(g().output_lines, 1);
  EXPECT_EQ(row(1), "Get who or what?");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Get who or what?");
  EXPECT_EQ(row(5), "Get who or what?  Gem in Box");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 7);
}

TEST_F(SearchTest, AskObjectIsSilentWhenTheObjectWasNamed) {
  ASSERT_TRUE(load(search_adventure({})));
  g().object_phrase = "lamp";
  g().command_number = number_of(Command::GET);
  ask_object(g());
  EXPECT_EQ(g().object_phrase, "lamp");
  EXPECT_EQ(row(1), "");
}

TEST_F(SearchTest, AskIndirectObjectPutsTheQuestionMarkAfterTheCallersText) {
  ASSERT_TRUE(load(search_adventure({})));
  g().indirect_phrase.clear();
  g().message_text = "To whom";
  host.type("Old Man\nx");
  ask_indirect_object(g());
  EXPECT_EQ(g().indirect_phrase, "old man");
  EXPECT_EQ(row(1), "To whom?Old Man");
}

}  // namespace
}  // namespace questor::testing
