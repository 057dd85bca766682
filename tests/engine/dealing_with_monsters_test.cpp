// Dealing with monsters: freeing captives past their guards and locks, gifts of gold and of
// artifacts and how they win neutral monsters over, friends sharing food and drink, requests, and
// the reaction line of every monster here.
#include "questor/engine/dealing_with_monsters.h"

#include <gtest/gtest.h>

#include "loaded_game.h"
#include "questor/engine/command.h"
#include "questor/platform/runtime_error.h"

namespace questor::testing {
namespace {

using enum Command;

// A camp and a cave; a strong character without weapons, so that nothing is ready and the
// carrying limit (1000) never gets in the way unless a test wants it to.
Adventure camp(std::vector<Artifact> artifacts, std::vector<Monster> monsters, int32_t gold = 100) {
  Adventure a;
  a.title = "The Camp";
  // The tests treat room 1 as here and room 2 as elsewhere, so a monster or artifact placed in 2
  // is out of reach without being out of play.
  a.rooms = {Room{"Camp", exits_of({.north = 2}), 1, "Tents around a fire."},
             Room{"Cave", exits_of({.south = 1}), 1, "A damp cave."}};
  a.artifacts = std::move(artifacts);
  a.monsters = std::move(monsters);
  Character hero = default_character();
  hero.hardiness = 100;
  // With no weapons of his own the hero brings nothing that could be mistaken for the case's
  // artifacts, and a test that needs a ready weapon sets the field itself.
  hero.weapons = {};
  hero.gold = gold;
  a.character = hero;
  return a;
}

// The defaults suit a plain object: value 10, weight 3 and no extra values. What extra means
// depends on the type. For a bound monster it is captive, key and guard; for food and drink it
// begins with the healing and the portions; for a weapon it ends with dice and sides.
Artifact item(std::string name, int16_t type, int16_t location, int16_t value = 10, int16_t weight = 3,
              std::array<int16_t, 4> extra = {}) {
  return Artifact{.name = std::move(name),
                  .value = value,
                  .type = type,
                  .weight = weight,
                  .location = location,
                  .extra = extra,
                  .description = "Nothing special."};
}

// Room 1 by default, so the monster stands before the player. Tests pass 2 for a monster elsewhere
// and 0 for one not yet in play.
Monster monster(std::string name, int16_t reaction, int16_t room = 1) {
  return Monster{
      .name = std::move(name), .room = room, .reaction = reaction, .description = "It looks at you."};
}

class DealingTest : public LoadedGame {
 protected:
  // A reference into the loaded game, used for setting a field before the command and for checking
  // it after. Monster 0 is the player.
  Int16& field(int m, int f) { return g().monsters(m).fields[static_cast<std::size_t>(f)]; }
  // Brings each test to the same start: line counter 1 and colour 3. A line that then shows colour
  // 2 must have been coloured by the handler itself.
  void start(const Adventure& a) {
    ASSERT_TRUE(load(a));
    g().output_lines = 1;
    console_set_colour(g(), 3);
  }
  // Calls a handler directly with the phrases a typed command would have supplied, so no parsing
  // is involved. The return value tells whether the command used up the turn: monsters_turn if it
  // did, next_turn if the player may go again.
  Next run(Next (*handler)(Game&), Command command, std::string object, std::string indirect = "") {
    g().command_number = number_of(command);
    g().object_phrase = std::move(object);
    g().indirect_phrase = std::move(indirect);
    // Clears what an earlier search may have left, so that several commands in one test do not
    // influence each other. Record 0 is emptied for the same reason.
    g().artifact_index = g().monster_index = g().match_count = 0;
    g().artifacts(0) = ArtifactRecord{};
    return handler(g());
  }
};

// ---- free ----

struct FreeCase {
  std::string label;
  // An artifact number, with 0 for no lock. The key in these cases is artifact 2 unless the number
  // is meant to be out of range.
  int16_t key;  // field 6 of the captive
  int16_t key_location;
  // A monster number, with 0 for no guard. The gaoler is monster 2, and guard_room decides whether
  // he is there to object.
  int16_t guard;  // field 7 of the captive
  int16_t guard_room;
  std::string line;
  // 2 for the outcome lines in green, 3 when the text appears in the colour start() set.
  int line_colour;
  bool freed;
};

class DealingFreeTest : public DealingTest, public ::testing::WithParamInterface<FreeCase> {};

// The captive exists twice: as artifact 1, the bound prisoner, and as monster 1, the knight, who
// waits in room 0. Freeing moves the knight to room 1 and the artifact to 0; a refusal must leave
// both where they were.
TEST_P(DealingFreeTest, TheGuardComesFirstThenTheKey) {
  const FreeCase& c = GetParam();
  start(camp({item("prisoner", BOUND_MONSTER, 1, 0, 50, {1, c.key, c.guard}),
              item("iron key", ORDINARY, c.key_location)},
             {monster("knight", FRIENDLY, 0), monster("gaoler", HOSTILE, c.guard_room)}));
  // The turn is used up whether the attempt succeeds or not, since the guard and the missing key
  // both count as an attempt.
  EXPECT_EQ(run(verb_free, FREE, "prisoner"), Next::monsters_turn);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(colour(1), c.line_colour);
  EXPECT_EQ(row(2), "");
  // One line of text and one blank line take the cursor from row 1 to row 3, whatever the outcome.
  EXPECT_EQ(g().console.snapshot().cursor_row(), 3);
  EXPECT_EQ(field(1, MonsterField::ROOM), c.freed ? 1 : 0);
  EXPECT_EQ(artifact(1).location(), c.freed ? 0 : 1);
  EXPECT_EQ(artifact(2).location(), c.key_location) << "the key stays where it is";
}

// A key counts when carried, worn or lying in the room, but not in another room or in a monster's
// hands. A guard in the room refuses even when the key is carried, while a guard elsewhere is no
// obstacle. Numbers outside the adventure's lists, key 7 and guard 9, behave as if there were no
// key or guard to ask for.
INSTANTIATE_TEST_SUITE_P(Cases, DealingFreeTest,
                         ::testing::Values(FreeCase{.label = "no_key_no_guard",
                                                    .key = 0,
                                                    .key_location = 2,
                                                    .guard = 0,
                                                    .guard_room = 1,
                                                    .line = "You have freed knight.",
                                                    .line_colour = 2,
                                                    .freed = true},
                                           FreeCase{.label = "key_carried",
                                                    .key = 2,
                                                    .key_location = CARRIED,
                                                    .guard = 2,
                                                    .guard_room = 2,
                                                    .line = "You have freed knight with the iron key.",
                                                    .line_colour = 2,
                                                    .freed = true},
                                           FreeCase{.label = "key_on_the_floor",
                                                    .key = 2,
                                                    .key_location = 1,
                                                    .guard = 0,
                                                    .guard_room = 1,
                                                    .line = "You have freed knight with the iron key.",
                                                    .line_colour = 2,
                                                    .freed = true},
                                           FreeCase{.label = "key_worn",
                                                    .key = 2,
                                                    .key_location = WORN,
                                                    .guard = 0,
                                                    .guard_room = 1,
                                                    .line = "You have freed knight with the iron key.",
                                                    .line_colour = 2,
                                                    .freed = true},
                                           FreeCase{.label = "key_elsewhere",
                                                    .key = 2,
                                                    .key_location = 2,
                                                    .guard = 0,
                                                    .guard_room = 1,
                                                    .line = "You don't have the key.",
                                                    .line_colour = 3,
                                                    .freed = false},
                                           FreeCase{.label = "key_in_a_monsters_hands",
                                                    .key = 2,
                                                    .key_location = carried_by(2),
                                                    .guard = 2,
                                                    .guard_room = 2,
                                                    .line = "You don't have the key.",
                                                    .line_colour = 3,
                                                    .freed = false},
                                           // Only the adventure's own artifacts are keys: 7 is one of the
                                           // character's weapon slots.
                                           FreeCase{.label = "key_number_beyond_the_adventure",
                                                    .key = 7,
                                                    .key_location = 2,
                                                    .guard = 0,
                                                    .guard_room = 1,
                                                    .line = "You have freed knight.",
                                                    .line_colour = 2,
                                                    .freed = true},
                                           FreeCase{.label = "guard_here_even_with_the_key",
                                                    .key = 2,
                                                    .key_location = CARRIED,
                                                    .guard = 2,
                                                    .guard_room = 1,
                                                    .line = "gaoler won't let you!",
                                                    .line_colour = 2,
                                                    .freed = false},
                                           FreeCase{.label = "guard_elsewhere",
                                                    .key = 0,
                                                    .key_location = 2,
                                                    .guard = 2,
                                                    .guard_room = 2,
                                                    .line = "You have freed knight.",
                                                    .line_colour = 2,
                                                    .freed = true},
                                           FreeCase{.label = "guard_number_beyond_the_monsters",
                                                    .key = 0,
                                                    .key_location = 2,
                                                    .guard = 9,
                                                    .guard_room = 1,
                                                    .line = "You have freed knight.",
                                                    .line_colour = 2,
                                                    .freed = true}),
                         [](const auto& info) { return info.param.label; });

TEST_F(DealingTest, AFreedCaptiveIsMetAtOnce) {
  // Friendliness 200 settles as friendly whatever the rolls.
  start(camp({item("prisoner", BOUND_MONSTER, 1, 0, 50, {1, 0, 0})},
             {Monster{.name = "knight", .hardiness = 8, .room = 0, .reaction = undecided(200)}}));
  // The first letters of the name are enough to find the prisoner.
  run(verb_free, FREE, "pris");
  EXPECT_EQ(field(1, MonsterField::REACTION), FRIENDLY);
  // The friendly side is the hero's hardiness of 100 and the knight's 8. The sum shows that the
  // freed monster is counted at once, not at the next look at the room.
  EXPECT_EQ(g().side_strength(3), 108);
}

TEST_F(DealingTest, FreeingSomethingElseOrNothingIsRefusedWithoutATurn) {
  start(camp({item("rock", ORDINARY, 1)}, {}));
  // Naming the wrong thing costs nothing: the handler returns next_turn, unlike a refusal by a
  // guard.
  EXPECT_EQ(run(verb_free, FREE, "rock"), Next::next_turn);
  EXPECT_EQ(row(1), "You can't free rock.");
  // Clearing brings output back to the top, so the second message can be looked for in row 1 as
  // well.
  console_clear(g());
  EXPECT_EQ(run(verb_free, FREE, "ghost"), Next::next_turn);
  EXPECT_EQ(row(1), "Nobody here by that name!");
}

// ---- gifts of gold ----

struct GoldCase {
  std::string label;
  // The object phrase as typed. A positive amount makes the gift one of gold, and its fraction is
  // dropped.
  std::string phrase;
  int32_t gold;
  int16_t reaction;
  std::string answer;
  // The expected screen, with the player's echoed answer inside the question's row. The test adds
  // one blank row of its own to catch extra output.
  std::vector<std::string> rows;  // from row 1
  float gold_after;
  int16_t reaction_after;
  Next next;
};

class DealingGoldTest : public DealingTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(DealingGoldTest, TakesTheMoneyAndOnlyABigSumWinsANeutralOver) {
  const GoldCase& c = GetParam();
  start(camp({}, {monster("ogre", c.reaction)}, c.gold));
  // The answer must be in the key queue before the handler runs, since the question is asked and
  // read inside the call.
  keys.type(c.answer + "\n");
  EXPECT_EQ(run(verb_give, GIVE, c.phrase, "ogre"), c.next);
  // Reads one row more than the case lists and expects it blank, so a reaction line printed where
  // none belongs makes the comparison fail.
  EXPECT_EQ(rows(static_cast<int>(c.rows.size()) + 1), [&] {
    auto want = c.rows;
    want.push_back("");
    return want;
  }());
  EXPECT_EQ(g().gold, c.gold_after);
  EXPECT_EQ(field(1, MonsterField::REACTION), c.reaction_after);
}

// The question's four rows, with the answer "y" already echoed. The cases pick rows 0 and 2 out of
// it and write the blank ones themselves.
const std::vector<std::string> ASKED_4999 = {"Give 4999 gold pieces to ogre.", "", "Are you sure? (Y/N):y",
                                             ""};
const std::vector<std::string> ASKED_5000 = {"Give 5000 gold pieces to ogre.", "", "Are you sure? (Y/N):y",
                                             ""};

// The limit for winning a neutral monster is 5000: 6000 - 4999 leaves 1001 and no change, 6000 -
// 5000 leaves 1000 and a friend. A hostile monster keeps the same sum without changing. The phrase
// 3.7 becomes 3, so 97 of 100 remain. The whole purse may be given, but 101 of 100 is refused, and
// only after the question has been answered. A refusal or a "no" leaves the gold alone and costs
// no turn.
INSTANTIATE_TEST_SUITE_P(
    Cases, DealingGoldTest,
    ::testing::Values(GoldCase{.label = "neutral_4999_stays_neutral",
                               .phrase = "4999",
                               .gold = 6000,
                               .reaction = NEUTRAL,
                               .answer = "y",
                               .rows = {ASKED_4999[0], "", ASKED_4999[2], "", "ogre takes the money...", ""},
                               .gold_after = 1001,
                               .reaction_after = NEUTRAL,
                               .next = Next::monsters_turn},
                      GoldCase{.label = "neutral_5000_turns_friendly",
                               .phrase = "5000",
                               .gold = 6000,
                               .reaction = NEUTRAL,
                               .answer = "y",
                               .rows = {ASKED_5000[0], "", ASKED_5000[2], "", "ogre takes the money...", "",
                                        "ogre smiles at you."},
                               .gold_after = 1000,
                               .reaction_after = FRIENDLY,
                               .next = Next::monsters_turn},
                      GoldCase{.label = "hostile_takes_it_and_stays_hostile",
                               .phrase = "5000",
                               .gold = 6000,
                               .reaction = HOSTILE,
                               .answer = "y",
                               .rows = {ASKED_5000[0], "", ASKED_5000[2], "", "ogre takes the money...", ""},
                               .gold_after = 1000,
                               .reaction_after = HOSTILE,
                               .next = Next::monsters_turn},
                      GoldCase{.label = "fraction_is_cut_off",
                               .phrase = "3.7",
                               .gold = 100,
                               .reaction = NEUTRAL,
                               .answer = "yes",
                               .rows = {"Give 3 gold pieces to ogre.", "", "Are you sure? (Y/N):yes", "",
                                        "ogre takes the money...", ""},
                               .gold_after = 97,
                               .reaction_after = NEUTRAL,
                               .next = Next::monsters_turn},
                      GoldCase{.label = "all_there_is",
                               .phrase = "100",
                               .gold = 100,
                               .reaction = NEUTRAL,
                               .answer = "y",
                               .rows = {"Give 100 gold pieces to ogre.", "", "Are you sure? (Y/N):y", "",
                                        "ogre takes the money...", ""},
                               .gold_after = 0,
                               .reaction_after = NEUTRAL,
                               .next = Next::monsters_turn},
                      GoldCase{.label = "more_than_you_have",
                               .phrase = "101",
                               .gold = 100,
                               .reaction = NEUTRAL,
                               .answer = "y",
                               .rows = {"Give 101 gold pieces to ogre.", "", "Are you sure? (Y/N):y", "",
                                        "You only have 100 gold pieces.", ""},
                               .gold_after = 100,
                               .reaction_after = NEUTRAL,
                               .next = Next::next_turn},
                      GoldCase{.label = "answered_no",
                               .phrase = "5000",
                               .gold = 6000,
                               .reaction = NEUTRAL,
                               .answer = "n",
                               .rows = {ASKED_5000[0], "", "Are you sure? (Y/N):n", ""},
                               .gold_after = 6000,
                               .reaction_after = NEUTRAL,
                               .next = Next::next_turn}),
    [](const auto& info) { return info.param.label; });

TEST_F(DealingTest, TheNewFriendsReactionLineIsGreen) {
  start(camp({}, {monster("ogre", NEUTRAL)}, 6000));
  keys.type("y\n");
  run(verb_give, GIVE, "5000", "ogre");
  // Row 7 because the question takes four rows, and the money line and its blank row take two
  // more.
  EXPECT_EQ(row(7), "ogre smiles at you.");
  EXPECT_EQ(colour(7), 2);
}

TEST_F(DealingTest, GoldForNobodyHereIsNotAskedAbout) {
  // The ogre is in room 2. No answer is typed ahead, as the receiver must be looked for before the
  // question is put.
  start(camp({}, {monster("ogre", NEUTRAL, 2)}, 6000));
  EXPECT_EQ(run(verb_give, GIVE, "50", "ogre"), Next::next_turn);
  EXPECT_EQ(row(1), "Nobody here by that name!");
  EXPECT_EQ(g().gold, 6000);
}

TEST_F(DealingTest, NoPositiveAmountNamesAnArtifact) {
  // The artifact's name is the digit 0, so the test can tell a phrase read as a number from one
  // read as a name.
  start(camp({item("0", ORDINARY, CARRIED)}, {monster("ogre", FRIENDLY)}, 100));
  // Neither phrase makes a whole positive amount: -5 is below zero and 0.5 is cut to 0. Both are
  // therefore looked up as artifact names, and neither may match the artifact called "0".
  for (std::string phrase : {"-5", "0.5"}) {
    console_clear(g());
    EXPECT_EQ(run(verb_give, GIVE, phrase, "ogre"), Next::next_turn) << phrase;
    EXPECT_EQ(row(1), "You don't have it and it's not here.") << phrase;
    EXPECT_EQ(g().record_number, 0) << phrase;
  }
  console_clear(g());
  // Here the phrase is the artifact's exact name. An amount of 0 is no gift of gold, so the object
  // changes hands and the purse keeps its 100.
  EXPECT_EQ(run(verb_give, GIVE, "0", "ogre"), Next::monsters_turn);
  EXPECT_EQ(row(1), "You give the 0 to ogre...");
  EXPECT_EQ(g().gold, 100);
}

// ---- gifts of artifacts ----

struct GiftCase {
  std::string label;
  Artifact gift;  // artifact 1, carried
  int16_t reaction;
  // The ogre's WEAPON field: 0 for natural weapons, -1 for armed by nature but with nothing ready.
  // This decides whether a weapon received is readied.
  int16_t receiver_weapon;
  std::vector<std::string> rows;
  // CARRIED when the gift is refused or handed back, carried_by(1) when the ogre keeps it.
  int16_t location_after;
  int16_t reaction_after;
  int16_t receiver_weapon_after;
};

class DealingGiftTest : public DealingTest, public ::testing::WithParamInterface<GiftCase> {};

// Runs one gift with the receiver named in the command, so no question appears. Accepted or
// refused, the offer uses up the turn.
TEST_P(DealingGiftTest, AcceptedOrRefusedByReactionValueAndType) {
  const GiftCase& c = GetParam();
  Monster ogre = monster("ogre", c.reaction);
  ogre.weapon = c.receiver_weapon;
  start(camp({c.gift}, {ogre}));
  // Set by hand to the weight of the gift, which is 3 in each case. Giving it away must bring the
  // load to 0, and a refusal must leave it at 3.
  g().weight_carried = 3;
  EXPECT_EQ(run(verb_give, GIVE, c.gift.name, "ogre"), Next::monsters_turn);
  std::vector<std::string> want = c.rows;
  want.push_back("");
  // The comparison covers one blank row beyond the listed ones, which catches a second reaction
  // line or a readying that should not have happened.
  EXPECT_EQ(rows(static_cast<int>(want.size())), want);
  EXPECT_EQ(artifact(1).location(), c.location_after);
  EXPECT_EQ(g().weight_carried, c.location_after == CARRIED ? 3 : 0);
  EXPECT_EQ(field(1, MonsterField::REACTION), c.reaction_after);
  EXPECT_EQ(field(1, MonsterField::WEAPON), c.receiver_weapon_after);
}

// One die of six sides; without dice the weapon would not be worth readying.
constexpr std::array<int16_t, 4> AXE_1D6 = {0, AXE, 1, 6};

// For a neutral monster the value decides: 2999 is ignored, 3000 is accepted and makes a friend.
// Value does not help with a hostile one, and a friend turns down a breakable even at 5000 but
// takes a pebble worth 0. A weapon is readied when the receiver's field is -1 and left alone when
// it is 0; the readying comes before the smile. A flask with 0 portions cannot be shared out, so
// the friend simply keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DealingGiftTest,
    ::testing::Values(GiftCase{.label = "neutral_refuses_2999",
                               .gift = item("crown", ORDINARY, CARRIED, 2999),
                               .reaction = NEUTRAL,
                               .receiver_weapon = 0,
                               .rows = {"ogre ignores you."},
                               .location_after = CARRIED,
                               .reaction_after = NEUTRAL,
                               .receiver_weapon_after = 0},
                      GiftCase{.label = "neutral_accepts_3000",
                               .gift = item("crown", ORDINARY, CARRIED, 3000),
                               .reaction = NEUTRAL,
                               .receiver_weapon = 0,
                               .rows = {"You give the crown to ogre...", "", "ogre smiles at you."},
                               .location_after = carried_by(1),
                               .reaction_after = FRIENDLY,
                               .receiver_weapon_after = 0},
                      GiftCase{.label = "hostile_refuses_anything",
                               .gift = item("crown", ORDINARY, CARRIED, 9000),
                               .reaction = HOSTILE,
                               .receiver_weapon = 0,
                               .rows = {"ogre growls at you."},
                               .location_after = CARRIED,
                               .reaction_after = HOSTILE,
                               .receiver_weapon_after = 0},
                      GiftCase{.label = "friend_refuses_a_breakable",
                               .gift = item("vase", BREAKABLE, CARRIED, 5000, 3, {1}),
                               .reaction = FRIENDLY,
                               .receiver_weapon = 0,
                               .rows = {"ogre politely refuses.", ""},
                               .location_after = CARRIED,
                               .reaction_after = FRIENDLY,
                               .receiver_weapon_after = 0},
                      GiftCase{.label = "friend_takes_a_trinket",
                               .gift = item("pebble", ORDINARY, CARRIED, 0),
                               .reaction = FRIENDLY,
                               .receiver_weapon = 0,
                               .rows = {"You give the pebble to ogre...", ""},
                               .location_after = carried_by(1),
                               .reaction_after = FRIENDLY,
                               .receiver_weapon_after = 0},
                      GiftCase{.label = "unarmed_friend_readies_a_weapon",
                               .gift = item("axe", WEAPON, CARRIED, 10, 3, AXE_1D6),
                               .reaction = FRIENDLY,
                               .receiver_weapon = -1,
                               .rows = {"You give the axe to ogre...", "", "ogre readies axe.", ""},
                               .location_after = carried_by(1),
                               .reaction_after = FRIENDLY,
                               .receiver_weapon_after = 1},
                      GiftCase{.label = "friend_with_natural_weapons_keeps_it_unreadied",
                               .gift = item("axe", WEAPON, CARRIED, 10, 3, AXE_1D6),
                               .reaction = FRIENDLY,
                               .receiver_weapon = 0,
                               .rows = {"You give the axe to ogre...", ""},
                               .location_after = carried_by(1),
                               .reaction_after = FRIENDLY,
                               .receiver_weapon_after = 0},
                      GiftCase{.label = "neutral_readies_a_precious_weapon_then_smiles",
                               .gift = item("axe", MAGIC_WEAPON, CARRIED, 3000, 3, AXE_1D6),
                               .reaction = NEUTRAL,
                               .receiver_weapon = -1,
                               .rows = {"You give the axe to ogre...", "", "ogre readies axe.", "",
                                        "ogre smiles at you."},
                               .location_after = carried_by(1),
                               .reaction_after = FRIENDLY,
                               .receiver_weapon_after = 1},
                      // Passed on to the refusal, which a neutral monster answers with its reaction only.
                      GiftCase{.label = "neutral_offered_a_precious_drink",
                               .gift = item("flask", DRINKABLE, CARRIED, 3000, 3, {0, 2}),
                               .reaction = NEUTRAL,
                               .receiver_weapon = 0,
                               .rows = {"You give the flask to ogre...", "", "ogre ignores you."},
                               .location_after = CARRIED,
                               .reaction_after = NEUTRAL,
                               .receiver_weapon_after = 0},
                      GiftCase{.label = "friend_keeps_an_empty_flask",
                               .gift = item("flask", DRINKABLE, CARRIED, 10, 3, {5, 0}),
                               .reaction = FRIENDLY,
                               .receiver_weapon = 0,
                               .rows = {"You give the flask to ogre...", ""},
                               .location_after = carried_by(1),
                               .reaction_after = FRIENDLY,
                               .receiver_weapon_after = 0}),
    [](const auto& info) { return info.param.label; });

// Giving includes taking: the crown's weight of 3 is added when it is picked up and removed when
// it is handed over, which leaves 0. The two lines about taking come before those of the gift.
TEST_F(DealingTest, AGiftLyingHereIsTakenFirst) {
  start(camp({item("crown", ORDINARY, 1, 3000)}, {monster("ogre", NEUTRAL)}));
  EXPECT_EQ(run(verb_give, GIVE, "crown", "ogre"), Next::monsters_turn);
  EXPECT_EQ(rows(5), (std::vector<std::string>{"[Taking it first...]", "Crown taken.",
                                               "You give the crown to ogre...", "", "ogre smiles at you."}));
  EXPECT_EQ(artifact(1).location(), carried_by(1));
  EXPECT_EQ(g().weight_carried, 0);
}

TEST_F(DealingTest, ARefusedGiftTakenFirstStaysWithThePlayer) {
  start(camp({item("crown", ORDINARY, 1, 10)}, {monster("ogre", NEUTRAL)}));
  run(verb_give, GIVE, "crown", "ogre");
  // The taking has filled rows 1 and 2, so the refusal stands in row 3. The taking is not undone:
  // the crown was on the floor and is now carried, with its weight of 3 counted.
  EXPECT_EQ(row(3), "ogre ignores you.");
  EXPECT_EQ(artifact(1).location(), CARRIED);
  EXPECT_EQ(g().weight_carried, 3);
}

TEST_F(DealingTest, AGiftThatCannotBeTakenEndsBeforeTheQuestion) {
  // A weight of 2000 is twice the limit of 1000, so the taking fails.
  start(camp({item("boulder", ORDINARY, 1, 3000, 2000)}, {monster("ogre", NEUTRAL)}));
  // No receiver is named and no keys are typed. The failed taking must therefore end the command
  // before it asks to whom the gift goes; it also costs no turn.
  EXPECT_EQ(run(verb_give, GIVE, "boulder"), Next::next_turn);
  EXPECT_EQ(row(2), "Don't be absurd.");
  EXPECT_EQ(row(4), "") << "no question for the receiver";
}

TEST_F(DealingTest, GivingAwayTheReadyWeaponLeavesNoneReady) {
  start(camp({item("axe", WEAPON, CARRIED, 10, 3, AXE_1D6)}, {monster("ogre", FRIENDLY)}));
  // The axe is artifact 1, so it is the hero's ready weapon here. Leaving the number in place
  // after the gift would have him fighting with something the ogre holds; it must become -1.
  field(0, MonsterField::WEAPON) = 1;
  run(verb_give, GIVE, "axe", "ogre");
  EXPECT_EQ(field(0, MonsterField::WEAPON), -1);
}

TEST_F(DealingTest, AContainerGivenAwayTakesItsContentsWeight) {
  // The bar lies inside artifact 1, the chest, and so has no place of its own among the things
  // carried.
  start(camp(
      {item("chest", CONTAINER, CARRIED, 10, 4, {0, 1, 1, 5}), item("gold bar", ORDINARY, inside(1), 10, 6)},
      {monster("ogre", FRIENDLY)}));
  // The chest's 4 and the bar's 6 make 10. Starting from 12 leaves 2, which shows that the
  // contents are subtracted too and that the load is not just set to 0. Without the bar the result
  // would be 8.
  g().weight_carried = 12;
  run(verb_give, GIVE, "chest", "ogre");
  EXPECT_EQ(artifact(1).location(), carried_by(1));
  EXPECT_EQ(g().weight_carried, 2);
}

TEST_F(DealingTest, GiftsThatAreNotToHandAreRefusedWithoutATurn) {
  start(camp({item("cloak", WEARABLE, WORN), item("crown", ORDINARY, 2)}, {monster("ogre", FRIENDLY)}));
  // Something worn is with the player but must come off first; it is not removed for him the way a
  // thing on the floor is picked up.
  EXPECT_EQ(run(verb_give, GIVE, "cloak", "ogre"), Next::next_turn);
  EXPECT_EQ(row(1), "You're wearing it. REMOVE it first.");
  console_clear(g());
  // The crown lies in room 2, beyond reach, so the automatic taking does not apply.
  EXPECT_EQ(run(verb_give, GIVE, "crown", "ogre"), Next::next_turn);
  EXPECT_EQ(row(1), "You don't have it and it's not here.");
}

TEST_F(DealingTest, AGiftForNobodyHereStaysWithThePlayer) {
  start(camp({item("crown", ORDINARY, CARRIED, 3000)}, {monster("ogre", NEUTRAL, 2)}));
  // Answers the question "To whom?", which appears because run() is given no indirect phrase.
  keys.type("ogre\n");
  EXPECT_EQ(run(verb_give, GIVE, "crown"), Next::next_turn);
  EXPECT_EQ(row(1), "To whom?ogre");
  EXPECT_EQ(row(3), "Nobody here by that name!");
  // The crown was found before the receiver was asked for, so this makes sure that a failed search
  // for the receiver moves nothing.
  EXPECT_EQ(artifact(1).location(), CARRIED);
}

// ---- food and drink for a friend ----

struct FoodCase {
  std::string label;
  Artifact food;  // artifact 1, carried
  int16_t damage_before;
  std::vector<std::string> rows;
  int16_t location_after;
  // The portions left after the friend has had one. An empty flask stays in the game with 0.
  int16_t portions_after;
  // The damage after the healing has been subtracted, which a negative healing value raises.
  int16_t damage_after;
  Next next;
};

class DealingFoodTest : public DealingTest, public ::testing::WithParamInterface<FoodCase> {};

// Offers food or drink to a friend, who uses one portion and returns the rest. The same checks
// cover the text, the place of the food, the load, the portions and the friend's damage.
TEST_P(DealingFoodTest, AFriendSharesItOutAndHandsItBack) {
  const FoodCase& c = GetParam();
  start(camp({c.food}, {monster("elf", FRIENDLY)}));
  // Damage is set after loading, so that healing has something to work on.
  field(1, MonsterField::DAMAGE) = c.damage_before;
  g().weight_carried = 3;
  EXPECT_EQ(run(verb_give, GIVE, c.food.name, "elf"), c.next);
  std::vector<std::string> want = c.rows;
  want.push_back("");
  EXPECT_EQ(rows(static_cast<int>(want.size())), want);
  // Row 3 holds the line about eating or drinking in each case, below the giving line and a blank
  // row.
  EXPECT_EQ(colour(3), 2);
  EXPECT_EQ(artifact(1).location(), c.location_after);
  // Food eaten up goes to location 0 and its weight of 3 leaves the load; food handed back is
  // still carried and still counted.
  EXPECT_EQ(g().weight_carried, c.location_after == CARRIED ? 3 : 0);
  EXPECT_EQ(artifact(1).fields[ArtifactField::CONSUMABLE_PORTIONS], c.portions_after);
  EXPECT_EQ(field(1, MonsterField::DAMAGE), c.damage_after);
}

const std::string GIVE_BREAD = "You give the bread to elf...";
const std::string GIVE_FLASK = "You give the flask to elf...";

// Each gift uses one portion. The last bite removes the bread, but an emptied flask comes back. A
// healing of 0 prints no health line. Otherwise it is taken from the damage and stops at 0: 6 - 4
// leaves 2, while 3 - 10 gives 0 and perfect health. A value of -3 works the other way and raises
// 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, DealingFoodTest,
    ::testing::Values(FoodCase{.label = "last_bite_is_eaten",
                               .food = item("bread", EDIBLE, CARRIED, 1, 3, {0, 1}),
                               .damage_before = 4,
                               .rows = {GIVE_BREAD, "", "elf eats it all.", ""},
                               .location_after = 0,
                               .portions_after = 0,
                               .damage_after = 4,
                               .next = Next::monsters_turn},
                      FoodCase{.label = "last_drink_is_handed_back",
                               .food = item("flask", DRINKABLE, CARRIED, 1, 3, {0, 1}),
                               .damage_before = 4,
                               .rows = {GIVE_FLASK, "", "elf takes a drink and hands it back.", ""},
                               .location_after = CARRIED,
                               .portions_after = 0,
                               .damage_after = 4,
                               .next = Next::monsters_turn},
                      FoodCase{.label = "a_bite_heals",
                               .food = item("bread", EDIBLE, CARRIED, 1, 3, {4, 3}),
                               .damage_before = 6,
                               .rows = {GIVE_BREAD, "", "elf takes a bite and hands it back.", "",
                                        "elf is hurting.", ""},
                               .location_after = CARRIED,
                               .portions_after = 2,
                               .damage_after = 2,
                               .next = Next::monsters_turn},
                      FoodCase{.label = "healing_stops_at_no_damage",
                               .food = item("flask", DRINKABLE, CARRIED, 1, 3, {10, 2}),
                               .damage_before = 3,
                               .rows = {GIVE_FLASK, "", "elf takes a drink and hands it back.", "",
                                        "elf is in perfect health.", ""},
                               .location_after = CARRIED,
                               .portions_after = 1,
                               .damage_after = 0,
                               .next = Next::monsters_turn},
                      FoodCase{.label = "poison_hurts",
                               .food = item("bread", EDIBLE, CARRIED, 1, 3, {-3, 1}),
                               .damage_before = 0,
                               .rows = {GIVE_BREAD, "", "elf eats it all.", "", "elf is hurting.", ""},
                               .location_after = 0,
                               .portions_after = 0,
                               .damage_after = 3,
                               .next = Next::monsters_turn}),
    [](const auto& info) { return info.param.label; });

// ---- requests ----

class DealingRequestTest : public DealingTest {
 protected:
  // Sets up the four kinds of thing a request can meet: the elf's ready sword, a ring the elf
  // wears, an anvil too heavy to take and a mace the hero already has. The second argument goes
  // into the hero's WEAPON field: -1 for nothing ready, 4 for the mace.
  void start_with(int16_t reaction, int32_t hero_weapons = 0) {
    Monster elf = monster("elf", reaction);
    // The sword is artifact 1 and the elf's ready weapon, so handing it over has to change the
    // elf's state as well.
    elf.weapon = 1;
    Adventure a =
        camp({item("sword", WEAPON, carried_by(1), 20, 3, {0, SWORD, 1, 8}),
              item("ring", WEARABLE, worn_by(1), 50, 1), item("anvil", ORDINARY, carried_by(1), 5, 2000),
              item("mace", WEAPON, CARRIED, 5, 2, {0, CLUB, 1, 4})},
             {elf, monster("ogre", FRIENDLY, 2)});
    // A text of its own, so that the description shown at first sight can be recognised on the
    // screen.
    a.artifacts[0].description = "A fine blade.";
    start(a);
    field(0, MonsterField::WEAPON) = static_cast<Int16>(hero_weapons);
  }
};

TEST_F(DealingRequestTest, AWeaponFromAFriendIsReadiedWhenNoneIsReady) {
  start_with(FRIENDLY, -1);
  EXPECT_EQ(run(verb_request, REQUEST, "sword", "elf"), Next::monsters_turn);
  // The sword has not been seen, so its description follows the taking. The readying comes last,
  // because the hero had nothing ready.
  EXPECT_EQ(rows(8), (std::vector<std::string>{"Okay.", "", "Sword taken.", "", "A fine blade.", "", "",
                                               "Sword readied."}));
  EXPECT_EQ(colour(8), 2);
  EXPECT_EQ(artifact(1).location(), CARRIED);
  EXPECT_EQ(artifact(1).fields[ArtifactField::SEEN], 1);
  // The hero's ready weapon is now the artifact's number, 1.
  EXPECT_EQ(field(0, MonsterField::WEAPON), 1);
  EXPECT_EQ(field(1, MonsterField::WEAPON), -1) << "the elf arms itself again later";
  EXPECT_EQ(g().weight_carried, 3);
}

TEST_F(DealingRequestTest, WithAWeaponReadyTheRequestEndsAfterTheTaking) {
  start_with(FRIENDLY, 4);
  // Marked as seen beforehand, so no description may follow the taking. With the mace ready there
  // is no readying line either, and the fifth row must be blank.
  artifact(1).fields[ArtifactField::SEEN] = 1;
  EXPECT_EQ(run(verb_request, REQUEST, "sword", "elf"), Next::monsters_turn);
  EXPECT_EQ(rows(5), (std::vector<std::string>{"Okay.", "", "Sword taken.", "", ""}));
  EXPECT_EQ(field(0, MonsterField::WEAPON), 4);
}

TEST_F(DealingRequestTest, WhatAFriendWearsIsFoundToo) {
  // The ring is at worn_by(1), not carried_by(1), so the search has to cover both places.
  start_with(FRIENDLY);
  EXPECT_EQ(run(verb_request, REQUEST, "ring", "elf"), Next::monsters_turn);
  EXPECT_EQ(row(3), "Ring taken.");
  EXPECT_EQ(artifact(2).location(), CARRIED);
  EXPECT_EQ(field(1, MonsterField::WEAPON), 1) << "the ring was not the ready weapon";
}

TEST_F(DealingRequestTest, OthersAnswerWithTheirReactionOnly) {
  for (int16_t reaction : {NEUTRAL, HOSTILE}) {
    // Loads a fresh game in each pass, so the second reaction does not inherit the screen or the
    // state of the first.
    start_with(reaction);
    // Asking costs a turn even though the elf hands over nothing.
    EXPECT_EQ(run(verb_request, REQUEST, "sword", "elf"), Next::monsters_turn);
    EXPECT_EQ(rows(2), (std::vector<std::string>{
                           reaction == NEUTRAL ? "elf ignores you." : "elf growls at you.", ""}));
    EXPECT_EQ(artifact(1).location(), carried_by(1));
  }
}

TEST_F(DealingRequestTest, WhatTheFriendHasNotOrCannotGive) {
  start_with(FRIENDLY);
  // The mace exists and is close at hand, but the hero carries it. A request looks only among the
  // things of the monster asked.
  EXPECT_EQ(run(verb_request, REQUEST, "mace", "elf"), Next::monsters_turn);
  EXPECT_EQ(rows(2), (std::vector<std::string>{"elf doesn't have it.", ""}));
  console_clear(g());
  // The anvil's 2000 is above the limit of 1000. The friend is willing but the taking fails, so it
  // stays with the elf, and unlike the request for the mace this one costs no turn.
  EXPECT_EQ(run(verb_request, REQUEST, "anvil", "elf"), Next::next_turn);
  EXPECT_EQ(row(3), "Don't be absurd.");
  EXPECT_EQ(artifact(3).location(), carried_by(1));
}

TEST_F(DealingRequestTest, OnlyAMonsterHereIsAsked) {
  start_with(FRIENDLY);
  // The ogre is friendly but stands in room 2. The name is typed in answer to "From whom?", since
  // the command gives none.
  keys.type("ogre\n");
  EXPECT_EQ(run(verb_request, REQUEST, "sword"), Next::next_turn);
  EXPECT_EQ(row(1), "From whom?ogre");
  EXPECT_EQ(row(3), "Nobody here by that name!");
}

// ---- smiles and reactions ----

struct ReactionCase {
  std::string label;
  // A count above 1 asks for the plural of both the name and the verb.
  int16_t count;
  int16_t reaction;
  std::string line;
};

class DealingReactionTest : public DealingTest, public ::testing::WithParamInterface<ReactionCase> {};

// Uses the smile command with a single monster present, because smiling prints the reaction line
// of whoever is here.
TEST_P(DealingReactionTest, NameAndVerbFollowTheGroupSize) {
  const ReactionCase& c = GetParam();
  Monster goblin = monster("goblin", c.reaction);
  goblin.count = c.count;
  start(camp({}, {goblin}));
  EXPECT_EQ(run(verb_smile, SMILE, ""), Next::monsters_turn);
  EXPECT_EQ(row(1), c.line);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(g().console.snapshot().cursor_row(), 3);
  // The counter rises from 1 to 3, in step with the cursor: the reaction line and one blank row.
  EXPECT_EQ(g().output_lines, 3);
}

// The three reactions are each tried with one monster and with a group. The name gains an s where
// the verb loses it: goblin growls, goblins growl.
INSTANTIATE_TEST_SUITE_P(
    Cases, DealingReactionTest,
    ::testing::Values(
        ReactionCase{
            .label = "one_hostile", .count = 1, .reaction = HOSTILE, .line = "goblin growls at you."},
        ReactionCase{
            .label = "three_hostile", .count = 3, .reaction = HOSTILE, .line = "goblins growl at you."},
        ReactionCase{.label = "one_neutral", .count = 1, .reaction = NEUTRAL, .line = "goblin ignores you."},
        ReactionCase{.label = "two_neutral", .count = 2, .reaction = NEUTRAL, .line = "goblins ignore you."},
        ReactionCase{
            .label = "one_friendly", .count = 1, .reaction = FRIENDLY, .line = "goblin smiles at you."},
        ReactionCase{
            .label = "two_friendly", .count = 2, .reaction = FRIENDLY, .line = "goblins smile at you."}),
    [](const auto& info) { return info.param.label; });

TEST_F(DealingTest, SmileShowsEveryMonsterHereInNumberOrder) {
  // The bat is monster 2, between the two who are here, so the rows also show that a monster in
  // another room is skipped without leaving a gap.
  start(camp({}, {monster("elf", FRIENDLY), monster("bat", HOSTILE, 2), monster("hermit", NEUTRAL)}));
  // A colour other than the usual 3, to show that smiling prints in whatever colour is set and
  // does not choose its own. The smile after a gift, by contrast, is green.
  console_set_colour(g(), 5);
  run(verb_smile, SMILE, "");
  EXPECT_EQ(rows(3), (std::vector<std::string>{"elf smiles at you.", "hermit ignores you.", ""}));
  EXPECT_EQ(colour(1), 5) << "in the colour in force";
}

TEST_F(DealingTest, SmileWithNobodyHerePrintsOnlyABlankLine) {
  start(camp({}, {monster("bat", HOSTILE, 2)}));
  // Smiling at an empty room still uses up the turn.
  EXPECT_EQ(run(verb_smile, SMILE, ""), Next::monsters_turn);
  EXPECT_EQ(row(1), "");
  // Row 2 means that just the closing blank line was printed.
  EXPECT_EQ(g().console.snapshot().cursor_row(), 2);
}

}  // namespace
}  // namespace questor::testing
