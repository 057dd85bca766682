// Tests of the demo adventure as written to disk: every number in its files names something that
// exists, every text prints, and it shows a new player each kind of thing the game knows.
#include "samples/demo/demo_adventure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace questor::testing {
using namespace questor::authoring;
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the record offsets and the search for
// "\r\n" rely on.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// An incomplete record at the end is dropped: 25 bytes at length 10 give two records. The counts
// alone would not show such a tail, which is why the header test also compares file sizes.
std::vector<std::string> split(const std::string& bytes, std::size_t length) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length)
    records.push_back(bytes.substr(at, length));
  return records;
}

// Only text closed by "\r\n" counts as a line, so "a\r\nb" gives just "a".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    result.push_back(text.substr(at, end - at));
  }
  return result;
}

// The low byte comes first. Both bytes go through uint8_t, since a negative char would otherwise
// fill the upper bits with ones; 0x18 0xFC gives 0xFC18, which is -1000. An offset past the record
// throws from at().
int16_t field16(const std::string& bytes, std::size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes.at(offset)) |
                              static_cast<uint8_t>(bytes.at(offset + 1)) << 8);
}

// For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the first
// erase empties it.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A description record split as the game reads it: the text, its continuation and its colour.
struct Description {
  std::string text;
  int continuation = 0;  // 0 none
  bool without_gap = false;
  int colour = 0;  // 0 none
};

// Markers are taken off from the end inwards, so the continuation has to go before the colour can
// be seen. "Dark.{04}*012" first gives continuation 12 and then colour 4, leaving "Dark."; a
// second star, as in "Dark.**012", sets without_gap. A record made of a marker alone is too short
// to match and keeps its star, which the description test then reports.
Description parse_description(const std::string& record, bool with_markers) {
  Description d{.text = record.substr(0, record.find_last_not_of(' ') + 1)};
  std::string& t = d.text;
  if (with_markers && t.size() > 4 && t[t.size() - 4] == '*') {
    d.continuation = std::stoi(t.substr(t.size() - 3));
    t.resize(t.size() - 4);
    if (!t.empty() && t.back() == '*') {
      t.pop_back();
      d.without_gap = true;
    }
  }
  if (t.size() > 4 && t.back() == '}' && t[t.size() - 4] == '{') {
    d.colour = std::stoi(t.substr(t.size() - 3, 2));
    t.resize(t.size() - 4);
  }
  return d;
}

class DemoAdventure : public ::testing::Test {
 protected:
  // The adventure is written once for the whole suite, and the tests only read it. The process id
  // keeps test programs running side by side out of each other's folder, and remove_all clears
  // what an earlier process with the same id may have left.
  static void SetUpTestSuite() {
    folder_ = new fs::path(fs::temp_directory_path() / ("questor_demo_" + std::to_string(::getpid())));
    fs::remove_all(*folder_);
    write_adventure(demo::demo_adventure(), *folder_);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete folder_;
  }

  void SetUp() override {
    header_ = lines(file("NAME.DAT"));
    // A fatal check, because the tests index the header lines directly.
    ASSERT_EQ(header_.size(), 6u);
    rooms_ = split(file("ROOMS.DAT"), ROOM_RECORD_LENGTH);
    artifacts_ = split(file("ARTIFACT.DAT"), ARTIFACT_RECORD_LENGTH);
    monsters_ = split(file("MONSTERS.DAT"), MONSTER_RECORD_LENGTH);
    // This count comes from the header and not from a file, so the range checks built on it hold
    // only together with the size check of EFFECT.DSC in the header test.
    effect_count_ = std::stoi(header_[2]);
  }

  static std::string file(const std::string& name) { return read_file(*folder_ / name); }

  int room_count() const { return static_cast<int>(rooms_.size()); }
  int artifact_count() const { return static_cast<int>(artifacts_.size()); }
  int monster_count() const { return static_cast<int>(monsters_.size()); }
  bool is_room(int r) const { return r >= 1 && r <= room_count(); }
  bool is_artifact(int a) const { return a >= 1 && a <= artifact_count(); }
  bool is_monster(int m) const { return m >= 1 && m <= monster_count(); }

  // Room field 1 .. 11, artifact field 1 .. 8, monster field 1 .. 11; entities counted from 1.
  int16_t exit(int r, int direction) const { return field16(rooms_.at(r - 1), 79 + 2 * (direction - 1)); }
  // The light follows the ten exits: 79 + 2 * 10 = 99.
  int16_t light(int r) const { return field16(rooms_.at(r - 1), 99); }
  int16_t artifact(int a, int field) const { return field16(artifacts_.at(a - 1), 35 + 2 * (field - 1)); }
  int16_t monster(int m, int field) const { return field16(monsters_.at(m - 1), 35 + 2 * (field - 1)); }
  std::string artifact_name(int a) const { return trimmed(artifacts_.at(a - 1).substr(0, 35)); }

  static inline fs::path* folder_ = nullptr;
  std::vector<std::string> header_, rooms_, artifacts_, monsters_;
  int effect_count_ = 0;
};

// Field numbers counted from 1, as the accessors above take them, so LOCATION is 4. F5 to F8 have
// no name of their own because their meaning changes with the type: F5 is a room for a door but a
// monster for a captive.
enum { VALUE = 1, TYPE, WEIGHT, LOCATION, F5, F6, F7, F8 };
enum { M_COUNT = 3, M_ROOM = 5, M_WEAPON = 8, M_REACTION = 11 };

TEST_F(DemoAdventure, HeaderCountsMatchTheFiles) {
  EXPECT_EQ(std::stoi(header_[0]), room_count());
  EXPECT_EQ(std::stoi(header_[1]), artifact_count());
  EXPECT_EQ(std::stoi(header_[3]), monster_count());
  EXPECT_EQ(header_[5], "10");
  // The record count was rounded down by split, so an equal size proves that no partial record
  // trails the file.
  EXPECT_EQ(file("ROOMS.DAT").size(), rooms_.size() * ROOM_RECORD_LENGTH);
  EXPECT_EQ(file("ROOMS.DSC").size(), rooms_.size() * DESCRIPTION_RECORD_LENGTH);
  EXPECT_EQ(file("ARTIFACT.DSC").size(), artifacts_.size() * DESCRIPTION_RECORD_LENGTH);
  EXPECT_EQ(file("MONSTERS.DSC").size(), monsters_.size() * DESCRIPTION_RECORD_LENGTH);
  EXPECT_EQ(file("EFFECT.DSC").size(), effect_count_ * DESCRIPTION_RECORD_LENGTH);
  EXPECT_EQ(file("NEW-MEAT").size(), CHARACTER_RECORD_LENGTH);
  EXPECT_EQ(file("GAMEDIR.DAT"), "-1 \r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n(none)\r\n");
  EXPECT_GE(room_count(), 5);
  EXPECT_LE(room_count(), 10);
}

TEST_F(DemoAdventure, EveryExitLeadsToARoomADoorStandingThereOrOut) {
  int ways_out = 0;
  for (int r = 1; r <= room_count(); ++r) {
    for (int d = 1; d <= 10; ++d) {
      SCOPED_TRACE("room " + std::to_string(r) + " direction " + std::to_string(d));
      const int value = exit(r, d);
      if (value == 0 || is_room(value)) continue;
      // The way out has to be sorted out before 1000 is subtracted, or it would be taken for a
      // door. What remains is a door's number plus 1000: 1003 is artifact 3.
      if (value == WAY_OUT) {
        ++ways_out;
        continue;
      }
      const int door = value - 1000;
      ASSERT_TRUE(is_artifact(door)) << value;
      EXPECT_EQ(artifact(door, TYPE), DOOR);
      EXPECT_EQ(artifact(door, LOCATION), r) << "a door is passed only from the room it stands in";
    }
  }
  EXPECT_EQ(ways_out, 1);
}

TEST_F(DemoAdventure, DoorsLocksAndCaptivesNameThingsThatExist) {
  for (int a = 1; a <= artifact_count(); ++a) {
    SCOPED_TRACE(artifact_name(a));
    switch (artifact(a, TYPE)) {
      case DOOR:
        EXPECT_TRUE(is_room(artifact(a, F5)));
        EXPECT_TRUE(artifact(a, F6) == 0 || is_artifact(artifact(a, F6)));
        break;
      case CONTAINER:
        EXPECT_TRUE(artifact(a, F5) == 0 || is_artifact(artifact(a, F5)));
        break;
      case BOUND_MONSTER:
        EXPECT_TRUE(is_monster(artifact(a, F5)));
        // A captive already placed in a room would be in play twice, once bound and once free.
        EXPECT_EQ(monster(artifact(a, F5), M_ROOM), 0) << "the captive is out of play until freed";
        EXPECT_TRUE(artifact(a, F6) == 0 || is_artifact(artifact(a, F6)));
        EXPECT_TRUE(artifact(a, F7) == 0 || is_monster(artifact(a, F7)));
        break;
      case READABLE:
        EXPECT_GE(artifact(a, F5), 1);
        EXPECT_GE(artifact(a, F6), 1);
        // F5 is the first effect record and F6 how many follow on from it, itself included: 7 and
        // 2 use records 7 and 8, hence the - 1.
        EXPECT_LE(artifact(a, F5) + artifact(a, F6) - 1, effect_count_);
        break;
      default:
        break;
    }
  }
}

// One number holds the place and its kind. From 1001 to 1999 it is inside container number - 1000,
// above 2000 it belongs to room number - 2000, and from -1000 down to a monster, so that -1003 is
// monster 3. Between those and -1 it is carried by a monster, with -3 for monster 2, since -1 is
// taken. WORN needs its own exception there.
TEST_F(DemoAdventure, EveryArtifactLiesSomewhereThatExists) {
  // One element more than there are artifacts, so that artifact numbers index it directly; element
  // 0 stays unused.
  std::vector<int> inside_count(artifact_count() + 1, 0);
  for (int a = 1; a <= artifact_count(); ++a) {
    SCOPED_TRACE(artifact_name(a));
    const int location = artifact(a, LOCATION);
    if (location > 1000 && location < 2000) {
      const int container = location - 1000;
      ASSERT_TRUE(is_artifact(container));
      EXPECT_EQ(artifact(container, TYPE), CONTAINER);
      ++inside_count[container];
    } else if (location > 2000) {
      EXPECT_TRUE(is_room(location - 2000));
    } else if (location <= -1000) {
      EXPECT_TRUE(is_monster(-location - 1000));
    } else if (location < -1 && location != WORN) {
      EXPECT_TRUE(is_monster(-location - 1));
    } else {
      EXPECT_TRUE(location == 0 || location == CARRIED || location == WORN || is_room(location)) << location;
    }
  }
  // A second loop, because a container may come before its contents in the file and its tally is
  // complete only now. The stored count F7 must match the tally and stay within the capacity F8.
  for (int c = 1; c <= artifact_count(); ++c) {
    if (artifact(c, TYPE) == CONTAINER) {
      EXPECT_EQ(artifact(c, F7), inside_count[c]) << artifact_name(c);
      EXPECT_LE(artifact(c, F7), artifact(c, F8)) << artifact_name(c);
    }
  }
}

TEST_F(DemoAdventure, MonstersStandInRoomsAndCarryTheWeaponTheyReady) {
  for (int m = 1; m <= monster_count(); ++m) {
    SCOPED_TRACE(m);
    EXPECT_TRUE(monster(m, M_ROOM) == 0 || is_room(monster(m, M_ROOM)));
    EXPECT_GE(monster(m, M_COUNT), 1);
    const int weapon = monster(m, M_WEAPON);
    // Zero and negative values name no artifact, so there is nothing to look up for them.
    if (weapon > 0) {
      ASSERT_TRUE(is_artifact(weapon));
      EXPECT_TRUE(artifact(weapon, TYPE) == WEAPON || artifact(weapon, TYPE) == MAGIC_WEAPON);
      // Naming the weapon is not enough: the artifact's own location must say that this same
      // monster carries it, so that the two files agree.
      EXPECT_EQ(artifact(weapon, LOCATION), carried_by(m));
    }
  }
}

TEST_F(DemoAdventure, EveryDescriptionPrintsAndEveryChainEndsInEffectDsc) {
  // The flag says whether continuation markers are split off. Hints have none, so a star in
  // HINTS.DSC stays in the text and fails the stray marker check.
  const std::vector<std::pair<std::string, bool>> files = {{"ROOMS.DSC", true},
                                                           {"ARTIFACT.DSC", true},
                                                           {"MONSTERS.DSC", true},
                                                           {"EFFECT.DSC", true},
                                                           {"HINTS.DSC", false}};
  for (const auto& [name, with_markers] : files) {
    const auto records = split(file(name), DESCRIPTION_RECORD_LENGTH);
    for (std::size_t n = 0; n < records.size(); ++n) {
      SCOPED_TRACE(name + " record " + std::to_string(n + 1));
      const Description d = parse_description(records[n], with_markers);
      EXPECT_FALSE(d.text.empty());
      EXPECT_EQ(d.text.find('*'), std::string::npos) << "a stray marker";
      std::istringstream words(d.text);
      for (std::string word; words >> word;) EXPECT_LE(word.size(), 80u) << "a word too long to wrap";
      if (d.continuation != 0) {
        EXPECT_GE(d.continuation, 1);
        EXPECT_LE(d.continuation, effect_count_);
        if (name == "EFFECT.DSC") {
          // Each link must lead to a higher record, and the count bounds them, so a chain cannot
          // loop and has to end. The other files only lead into EFFECT.DSC, so their own record
          // numbers do not matter here.
          EXPECT_GT(d.continuation, static_cast<int>(n + 1)) << "chains only go forward";
        }
      }
      if (d.colour != 0) {
        EXPECT_GE(d.colour, 1);
        EXPECT_LE(d.colour, 15);
      }
    }
  }
}

TEST_F(DemoAdventure, HintsPointIntoHintsDsc) {
  const auto directory = lines(file("HINTDIR.DAT"));
  const int hint_count = std::stoi(directory.at(0));
  // One line for the count and two for each hint, its question and its numbers. Once this holds,
  // the indexing in the loop stays within the list.
  ASSERT_EQ(directory.size(), 1u + 2 * hint_count);
  const int records = static_cast<int>(file("HINTS.DSC").size() / DESCRIPTION_RECORD_LENGTH);
  for (int h = 0; h < hint_count; ++h) {
    const std::string& numbers = directory[2 + 2 * h];
    // The first stoi stops at the comma, so "4,2" gives first 4 and count 2, which are records 4
    // and 5.
    const int first = std::stoi(numbers), count = std::stoi(numbers.substr(numbers.find(',') + 1));
    EXPECT_GE(first, 1);
    EXPECT_LE(first + count - 1, records) << directory[1 + 2 * h];
  }
}

// Names are compared trimmed and in lower case, because the marking of duplicates ignores case as
// well.
TEST_F(DemoAdventure, ArtifactNamesStayUniqueBesideTheHerosOwn) {
  const std::string hero = file("NEW-MEAT");
  std::vector<std::string> names;
  for (int a = 1; a <= artifact_count(); ++a) names.push_back(lower(artifact_name(a)));
  for (std::size_t offset : {80, 100, 120, 140}) {
    const std::string weapon = lower(trimmed(hero.substr(offset, WEAPON_NAME_WIDTH)));
    // Empty weapon slots are left out; two slots both reading "none" would otherwise count as a
    // duplicate.
    if (!weapon.empty() && weapon != "none") names.push_back(weapon);
  }
  names.insert(names.end(), {"leather armor", "chain armor", "plate armor", "magic armor", "shield"});
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size()) << "a duplicate name would be shown with a '#'";
}

TEST_F(DemoAdventure, ShowsANewPlayerEachKindOfThing) {
  std::set<int> types, reactions;
  int weapons_lying_about = 0;
  for (int a = 1; a <= artifact_count(); ++a) {
    const int type = artifact(a, TYPE);
    types.insert(type);
    // Only weapons placed directly in a room count; one that a monster carries or a container
    // holds is not lying about.
    if ((type == WEAPON || type == MAGIC_WEAPON) && is_room(artifact(a, LOCATION))) ++weapons_lying_about;
    if (type == LIGHT_SOURCE) {
      EXPECT_GT(artifact(a, F5), 0) << "the light burns down";
    } else if (type == CONTAINER) {
      EXPECT_EQ(artifact(a, F6), 0) << "the chest starts closed";
      EXPECT_GT(artifact(a, F7), 0) << "and holds something";
    } else if (type == DOOR) {
      EXPECT_GT(artifact(a, F6), 0) << "the door has a key";
      EXPECT_EQ(artifact(a, F7), 1) << "and starts closed";
    }
  }
  for (int type : {DOOR, CONTAINER, LIGHT_SOURCE, READABLE, EDIBLE, DRINKABLE, BOUND_MONSTER}) {
    EXPECT_TRUE(types.count(type)) << "type " << type;
  }
  EXPECT_GE(weapons_lying_about, 2);

  // Reactions from 4 upwards are folded into 4, so the comparison asks for all of the three named
  // kinds and at least one monster beyond them, whatever its exact number.
  for (int m = 1; m <= monster_count(); ++m) reactions.insert(std::min<int>(monster(m, M_REACTION), 4));
  EXPECT_EQ(reactions, (std::set<int>{HOSTILE, NEUTRAL, FRIENDLY, 4}));

  bool dark_room = false;
  for (int r = 1; r <= room_count(); ++r) dark_room = dark_room || light(r) == 0;
  EXPECT_TRUE(dark_room);

  int continuations = 0, colours = 0;
  // EFFECT.DSC is left out on purpose: the continuation and the colour have to appear in the
  // description of a room, an artifact or a monster itself, not just further along a chain.
  for (const char* name : {"ROOMS.DSC", "ARTIFACT.DSC", "MONSTERS.DSC"}) {
    for (const auto& record : split(file(name), DESCRIPTION_RECORD_LENGTH)) {
      const Description d = parse_description(record, true);
      continuations += d.continuation != 0;
      colours += d.colour != 0;
    }
  }
  EXPECT_GE(continuations, 1);
  EXPECT_GE(colours, 1);
}

}  // namespace
}  // namespace questor::testing
