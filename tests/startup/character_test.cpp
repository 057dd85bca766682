// The character from "NEW-MEAT": monster 0, the character variables, and its weapons, armour and
// shield as artifacts after the adventure's own.
#include "questor/startup/character.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "loaded_game.h"
#include "questor/engine/command.h"

namespace questor::testing {
namespace {

using CharacterTest = LoadedGame;

// Checks how loading turns a Character into game state: each test takes hero(), mostly with one
// thing changed, puts it into small_adventure(), loads it and reads the records back through game.
// Artifact numbers follow a fixed layout: the adventure's own come first, then four weapon slots,
// then armour and shield if there are any. With the one artifact of small_adventure() the slots
// are 2 to 5 and armour starts at 6. This hero has one real weapon, in the first slot, and armour
// code 0, so tests that rely on those numbers must keep both in mind.
Character hero() {
  Character c;
  c.name = "  Ysolde the Bold ";
  c.hardiness = 22;
  c.agility = 14;
  c.charisma = 11;
  c.spell_ability = {10, 20, 30, 40};
  c.weapon_ability = {5, -10, 15, 20, 25};
  c.armour_expertise = 12;
  c.sex = 1;
  c.gold = 123456;
  c.bank_gold = -7;
  c.armour_code = 0;
  c.weapons = {Character::Weapon{"long sword", 10, SWORD, 1, 8}, Character::Weapon{"none", 0, 0, 0, 0},
               Character::Weapon{"", 0, 0, 0, 0}, Character::Weapon{"none", 0, 0, 0, 0}};
  return c;
}

TEST_F(CharacterTest, BecomesMonsterZeroAndTheCharacterVariables) {
  Adventure a = small_adventure();
  a.character = hero();
  ASSERT_TRUE(load(a));
  Game& g = *game;
  MonsterRecord& player = g.monsters(0);
  // hero() gives the name with blanks at both ends; they are gone after loading.
  EXPECT_EQ(player.name, "Ysolde the Bold");
  EXPECT_EQ(player.fields[MonsterField::HARDINESS], 22);
  EXPECT_EQ(player.fields[MonsterField::AGILITY], 14);
  EXPECT_EQ(player.fields[MonsterField::REACTION], Reaction::FRIENDLY);
  EXPECT_EQ(player.fields[MonsterField::ROOM], 0);
  EXPECT_EQ(g.charisma, 11);
  // Each spell has two entries: s holds the current ability and s + 4 the base. For spell 3 both
  // entry 3 and entry 7 must be 30.
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(g.spell_ability(s + 4), 10 * s);
    EXPECT_EQ(g.spell_ability(s), 10 * s) << "every spell starts at its base";
  }
  EXPECT_EQ(g.weapon_ability(2), -10);
  EXPECT_EQ(g.weapon_ability(5), 25);
  EXPECT_EQ(g.armour_expertise, 12);
  EXPECT_EQ(g.sex, 1);
  EXPECT_EQ(g.sex_name(1), "Female");
  // 123456 is beyond the range of a 16-bit integer, so this fails if gold is ever narrowed to one.
  EXPECT_EQ(g.gold, 123456);
  EXPECT_EQ(g.bank_gold, -7);
  // All three room variables start at room 1, although the room field of monster 0 stays 0.
  EXPECT_EQ(g.current_room, 1);
  EXPECT_EQ(g.previous_room, 1);
  EXPECT_EQ(g.next_room, 1);
  EXPECT_EQ(g.quote_mark, "\"");
}

TEST_F(CharacterTest, WeaponSlotsFollowTheAdventuresArtifacts) {
  Adventure a = small_adventure();
  a.character = hero();
  ASSERT_TRUE(load(a));
  Game& g = *game;
  ArtifactRecord& sword = g.artifacts(2);
  EXPECT_EQ(sword.name, "long sword");
  // After the leading 1 come the value 25, the type, the weight 5 and the location -1 for carried;
  // the last four are the slot's own numbers from hero(): 10, SWORD, 1 and 8.
  EXPECT_EQ(sword.fields, (std::array<Int16, 9>{1, 25, ArtifactType::WEAPON, 5, -1, 10, 5, 1, 8}));
  // Slots named none or left blank still take up artifact numbers, which is why the total below is
  // 5 and not 2.
  for (int a2 = 3; a2 <= 5; ++a2) {
    ArtifactRecord& empty = g.artifacts(a2);
    EXPECT_EQ(empty.type(), 0) << a2;
    EXPECT_EQ(empty.location(), 0) << a2;
    EXPECT_EQ(empty.fields[ArtifactField::WEAPON_CLASS], 1) << "class, dice and sides are at least 1";
    EXPECT_EQ(empty.fields[ArtifactField::SEEN], 1);
  }
  EXPECT_EQ(g.total_artifact_count, 5);
  EXPECT_EQ(g.monsters(0).fields[MonsterField::WEAPON], 2);
  // Only the sword weighs anything here; the empty slots add nothing.
  EXPECT_EQ(g.weight_carried, 5);
}

// One armour code with everything it must produce. In each case monster_armour is half the
// protection, plus 1 for a shield: code 7 gives 6 / 2 + 1 = 4 and code 20 gives 14 / 2 + 1 = 8.
struct ArmourCase {
  int16_t code;
  std::string armour;  // empty: none
  // Compared only when armour is not empty.
  int protection, value;
  bool shield;
  int monster_armour;
  // GoogleTest finds this function by argument-dependent lookup and prints the case with it
  // instead of dumping raw bytes.
  friend void PrintTo(const ArmourCase& c, std::ostream* os) { *os << "armour code " << c.code; }
};

class ArmourTest : public LoadedGame, public ::testing::WithParamInterface<ArmourCase> {};

TEST_P(ArmourTest, ArmourCodeGivesArmourAndShield) {
  const ArmourCase& c = GetParam();
  Adventure a = small_adventure();
  Character h = hero();
  h.armour_code = c.code;
  a.character = h;
  ASSERT_TRUE(load(a));
  Game& g = *game;
  const Ext na = 1;
  // The next number not yet taken. Armour uses it first and the shield follows, so code 7 puts
  // them at 6 and 7, while code 1 has no armour and its shield moves up to 6. At the end next - 1
  // is the total: 5 for code 0, 7 for code 7.
  int next = 6;
  if (c.armour.empty()) {
    EXPECT_EQ(g.armour_artifact, 0);
  } else {
    EXPECT_EQ(g.armour_artifact, next);
    ArtifactRecord& armour = g.artifacts(next);
    EXPECT_EQ(armour.name, c.armour);
    EXPECT_EQ(armour.wearable_protection(), c.protection);
    EXPECT_EQ(armour.fields[ArtifactField::VALUE], c.value);
    EXPECT_EQ(armour.type(), ArtifactType::WEARABLE);
    EXPECT_EQ(armour.fields[ArtifactField::WEIGHT], 25);
    EXPECT_EQ(armour.location(), LOCATION_WORN);
    ++next;
  }
  if (c.shield) {
    EXPECT_EQ(g.shield_artifact, next);
    ArtifactRecord& shield = g.artifacts(next);
    EXPECT_EQ(shield.name, "shield");
    EXPECT_EQ(shield.fields,
              (std::array<Int16, 9>{1, 40, ArtifactType::WEARABLE, 5, LOCATION_WORN, 1, 0, 0, 0}));
    ++next;
  } else {
    EXPECT_EQ(g.shield_artifact, 0);
  }
  EXPECT_EQ(g.total_artifact_count, next - 1);
  EXPECT_EQ(g.monsters(0).fields[MonsterField::ARMOUR], c.monster_armour);
  // Worn things count as carried weight: the sword's 5, 25 for armour and 5 for a shield, so code
  // 7 gives 35.
  EXPECT_EQ(g.weight_carried, 5 + (c.armour.empty() ? 0 : 25) + (c.shield ? 5 : 0));
  EXPECT_EQ(g.artifacts(na + 2).name, "none") << "empty slots keep their names";
}

// Up to 9 an odd code brings a shield and an even one does not, but the ends of the range break
// that pattern: 20 is even and has a shield, and -3 gives a shield without armour. Armour of the
// same name can differ in protection and value, as codes 8 and 20 show.
INSTANTIATE_TEST_SUITE_P(
    Codes, ArmourTest,
    ::testing::Values(
        ArmourCase{
            .code = 0, .armour = "", .protection = 0, .value = 0, .shield = false, .monster_armour = 0},
        ArmourCase{.code = 1, .armour = "", .protection = 0, .value = 0, .shield = true, .monster_armour = 1},
        ArmourCase{.code = 2,
                   .armour = "leather armor",
                   .protection = 2,
                   .value = 100,
                   .shield = false,
                   .monster_armour = 1},
        ArmourCase{.code = 7,
                   .armour = "plate armor",
                   .protection = 6,
                   .value = 300,
                   .shield = true,
                   .monster_armour = 4},
        ArmourCase{.code = 8,
                   .armour = "magic armor",
                   .protection = 8,
                   .value = 1400,
                   .shield = false,
                   .monster_armour = 4},
        ArmourCase{.code = 9,
                   .armour = "magic armor",
                   .protection = 8,
                   .value = 1400,
                   .shield = true,
                   .monster_armour = 5},
        ArmourCase{.code = 20,
                   .armour = "magic armor",
                   .protection = 14,
                   .value = 1700,
                   .shield = true,
                   .monster_armour = 8},
        ArmourCase{
            .code = -3, .armour = "", .protection = 0, .value = 0, .shield = true, .monster_armour = 1}),
    [](const auto& info) { return "code_" + name_of_number(info.param.code); });

// Four weapon slots as the character file gives them, with the artifact types and the readied
// weapon expected from them.
struct WeaponCase {
  std::string label;
  std::array<Character::Weapon, 4> weapons;
  // For each slot, 0 means empty, 2 an ordinary weapon and 3 a magic one.
  std::array<int16_t, 4> types;
  // Slot s, counted from 0, is artifact 2 + s, so 5 means the last slot.
  int ready;  // artifact number, -1 none
  friend void PrintTo(const WeaponCase& c, std::ostream* os) {
    for (const auto& w : c.weapons) *os << '[' << w.name << ' ' << w.dice << 'x' << w.sides << ']';
  }
};

class WeaponTest : public LoadedGame, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponTest, SlotsBecomeWeaponsAndTheBestIsReady) {
  const WeaponCase& c = GetParam();
  Adventure a = small_adventure();
  Character h = hero();
  h.weapons = c.weapons;
  a.character = h;
  ASSERT_TRUE(load(a));
  for (int s = 0; s < 4; ++s) {
    ArtifactRecord& slot = game->artifacts(2 + s);
    EXPECT_EQ(slot.type(), c.types[static_cast<std::size_t>(s)]) << "slot " << s + 1;
    bool weapon = slot.type() != 0;
    // The value follows from the type: 25 for type 2 and 50 for type 3. Empty slots need the
    // separate branch, since the formula would give them -25.
    EXPECT_EQ(slot.fields[ArtifactField::VALUE], weapon ? 25 * slot.type() - 25 : 0);
    EXPECT_EQ(slot.location(), weapon ? -1 : 0);
  }
  EXPECT_EQ(game->monsters(0).fields[MonsterField::WEAPON], c.ready);
}

using W = Character::Weapon;
// In the first case the products are 24 and 26, so artifact 3 is readied; in the second both are
// 12 and the earlier one, artifact 2, wins. The third case has its only weapon in the last slot,
// so choosing must look past empty slots.
INSTANTIATE_TEST_SUITE_P(
    Slots, WeaponTest,
    ::testing::Values(
        // 2 x 12 is an ordinary weapon, 2 x 13 a magic one, and the larger product is readied.
        WeaponCase{.label = "larger_product_is_ready",
                   .weapons = {W{.name = "club", .weapon_class = CLUB, .dice = 2, .sides = 12},
                               W{.name = "glaive", .weapon_class = SPEAR, .dice = 2, .sides = 13}, W{"none"},
                               W{"none"}},
                   .types = {2, 3, 0, 0},
                   .ready = 3},
        // Equal products: the first is readied.
        WeaponCase{
            .label = "equal_products_first_is_ready",
            .weapons = {W{.name = "axe", .weapon_class = AXE, .dice = 2, .sides = 6},
                        W{.name = "pick", .weapon_class = AXE, .dice = 3, .sides = 4}, W{"none"}, W{"none"}},
            .types = {2, 2, 0, 0},
            .ready = 2},
        // None in any case, and blanks, are empty; None# is a weapon.
        WeaponCase{.label = "none_in_any_case_and_blanks_are_empty",
                   .weapons = {W{"None"}, W{"NONE"}, W{"   "},
                               W{.name = "None#", .weapon_class = SWORD, .dice = 1, .sides = 4}},
                   .types = {0, 0, 0, 2},
                   .ready = 5},
        WeaponCase{.label = "no_weapon",
                   .weapons = {W{"none"}, W{"none"}, W{"none"}, W{"none"}},
                   .types = {0, 0, 0, 0},
                   .ready = -1}),
    [](const auto& info) { return info.param.label; });

TEST_F(CharacterTest, HardinessIsKeptBetweenFiveAndFiveHundred) {
  // The first element names its type so that the list's type can be deduced; the bare braces after
  // it convert to that type. The limits 5 and 500 themselves must come back unchanged.
  for (auto [given, kept] : {std::pair<int16_t, int16_t>{2, 5}, {900, 500}, {5, 5}, {500, 500}}) {
    Adventure a = small_adventure();
    Character h = hero();
    h.hardiness = given;
    a.character = h;
    ASSERT_TRUE(load(a));
    EXPECT_EQ(game->monsters(0).fields[MonsterField::HARDINESS], kept) << given;
  }
}

// Names are compared without regard to case, and a name gets one mark for each equal name before
// it, keeping its own spelling: the second sword becomes Sword# and the third sword##. The four
// artifacts here move the weapon slots to start at 5, so the character's Dagger comes after the
// adventure's dagger and is the one marked.
TEST_F(CharacterTest, DuplicateNamesGetMarks) {
  Adventure a = small_adventure();
  a.artifacts = {Artifact{"sword"}, Artifact{"Sword"}, Artifact{"sword"}, Artifact{"dagger"}};
  Character h = hero();
  h.weapons[0] = W{"Dagger", 0, SWORD, 1, 4};
  a.character = h;
  ASSERT_TRUE(load(a));
  EXPECT_EQ(game->artifacts(1).name, "sword");
  EXPECT_EQ(game->artifacts(2).name, "Sword#");
  EXPECT_EQ(game->artifacts(3).name, "sword##");
  EXPECT_EQ(game->artifacts(4).name, "dagger") << "the adventure's own keeps its name";
  EXPECT_EQ(game->artifacts(5).name, "Dagger#");
}

TEST_F(CharacterTest, SixDirectionsEmptyTheDiagonalCommandWords) {
  // 7 is here to show that the words are dropped for a count of exactly 6, not for every count
  // below 10.
  for (double directions : {6.0, 10.0, 7.0}) {
    Adventure a = small_adventure();
    a.direction_count = directions;
    ASSERT_TRUE(load(a));
    bool six = directions == 6;
    for (Command diagonal : {Command::NE, Command::NW, Command::SE, Command::SW})
      EXPECT_EQ(game->command_word(number_of(diagonal)).empty(), six)
          << directions << " word " << number_of(diagonal);
    // The diagonal words are emptied in place, so other commands keep their numbers and words
    // whatever the count.
    EXPECT_EQ(game->command_word(number_of(Command::DOWN)), "down");
    EXPECT_EQ(game->command_word(number_of(Command::QUIT)), "quit");
  }
}

// Loading creates the absent file and reports nothing, and what is read from it comes back as zero
// bytes. A name of NULs is neither none nor blank, so all four slots count as weapons.
TEST_F(CharacterTest, MissingCharacterFileGivesFourOddWeapons) {
  Adventure a = small_adventure();
  a.character.reset();
  ASSERT_TRUE(load(a));
  Game& g = *game;
  EXPECT_TRUE(folder.exists("NEW-MEAT"));
  EXPECT_TRUE(message_boxes().empty());
  const std::string nuls(20, '\0');
  const char* marks[] = {"", "#", "##", "###"};
  for (int s = 0; s < 4; ++s) {
    ArtifactRecord& slot = g.artifacts(2 + s);
    // The four names are equal, so the marks for duplicates apply to them too.
    EXPECT_EQ(slot.name, nuls + marks[s]);
    // Class, dice and sides were read as 0 and raised to 1.
    EXPECT_EQ(slot.fields, (std::array<Int16, 9>{1, 25, ArtifactType::WEAPON, 5, -1, 0, 1, 1, 1}));
  }
  EXPECT_EQ(g.monsters(0).name, std::string(40, '\0'));
  // The hardiness of 0 is raised to the lower limit.
  EXPECT_EQ(g.monsters(0).fields[MonsterField::HARDINESS], 5);
  // Every slot has the product 1 x 1, so the first one is readied.
  EXPECT_EQ(g.monsters(0).fields[MonsterField::WEAPON], 2);
  EXPECT_EQ(g.gold, 0);
}

}  // namespace
}  // namespace questor::testing
