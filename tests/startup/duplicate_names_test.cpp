// Marking duplicate artifact names: the routine against the passes written out pair by pair, over
// hand-picked lists and thousands of random ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "questor/startup/character.h"
#include "test_host.h"

namespace questor::testing {
namespace {

// The marking as written down: passes until one changes nothing; in a pass every artifact is
// compared with every later one, in lower case (letters A to Z only), with the names as the pass
// has changed them so far, and the later one of an equal pair gets a "#".
std::vector<std::string> marked_pair_by_pair(std::vector<std::string> names) {
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t a = 0; a < names.size(); ++a)
      for (std::size_t m = a + 1; m < names.size(); ++m)
        if (lower(names[a]) == lower(names[m])) {
          names[m] += "#";
          changed = true;
        }
  }
  return names;
}

// Names as a reader can tell them apart: a character outside printable ASCII as \xNN.
std::string shown(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    out += "  \"";
    for (unsigned char c : name) {
      if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
      } else {
        static const char* digits = "0123456789abcdef";
        out += {'\\', 'x', digits[c >> 4], digits[c & 15]};
      }
    }
    out += "\"\n";
  }
  return out;
}

class DuplicateNamesTest : public ::testing::Test {
 protected:
  // Runs the routine over these names as artifacts 1 .. n, with the count the loop runs to; the
  // artifacts past the names are spares that must stay as they are.
  std::vector<std::string> mark(const std::vector<std::string>& names, double count) {
    g.artifacts.size_to(static_cast<Ext>(names.size() + SPARES));
    g.artifacts(0).name = "x";
    for (std::size_t a = 0; a < names.size(); ++a) g.artifacts(static_cast<Ext>(a + 1)).name = names[a];
    for (std::size_t s = 1; s <= SPARES; ++s) g.artifacts(static_cast<Ext>(names.size() + s)).name = "x";
    g.total_artifact_count = static_cast<Real>(count);
    mark_duplicate_names(g);
    EXPECT_EQ(g.artifacts(0).name, "x") << "the scratch artifact takes no part";
    for (std::size_t s = 1; s <= SPARES; ++s)
      EXPECT_EQ(g.artifacts(static_cast<Ext>(names.size() + s)).name, "x") << "spare " << s;
    std::vector<std::string> out;
    for (std::size_t a = 1; a <= names.size(); ++a) out.push_back(g.artifacts(static_cast<Ext>(a)).name);
    return out;
  }

  static constexpr std::size_t SPARES = 2;
  std::istringstream no_keys;
  std::ostringstream out;
  HeadlessHost host{no_keys, out, out};
  Game g{host};
};

struct MarkCase {
  const char* title;
  std::vector<std::string> names, marked;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.title;
}

class DuplicateNamesCaseTest : public DuplicateNamesTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(DuplicateNamesCaseTest, GivesTheMarksOfThePasses) {
  const MarkCase& c = GetParam();
  ASSERT_EQ(marked_pair_by_pair(c.names), c.marked) << "the expected marks are those of the passes";
  EXPECT_EQ(mark(c.names, static_cast<double>(c.names.size())), c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DuplicateNamesCaseTest,
    ::testing::Values(
        MarkCase{"case_ignored", {"sword", "Sword", "sword"}, {"sword", "Sword#", "sword##"}},
        // The third name meets the first only after its first mark, which takes a second pass.
        MarkCase{"earlier_mark_met_in_a_later_pass", {"x#", "x", "x"}, {"x#", "x", "x##"}},
        MarkCase{"marks_skip_names_already_taken", {"x", "X#", "x", "x##"}, {"x", "X#", "x##", "x###"}},
        MarkCase{"empty_names", {"", "", "#", ""}, {"", "#", "##", "###"}},
        MarkCase{"only_ascii_letters_fold", {"\x8e", "\x84", "@[", "`{"}, {"\x8e", "\x84", "@[", "`{"}},
        MarkCase{"marks_inside_a_name_are_letters_of_it", {"a#b", "A#B", "a#b#"}, {"a#b", "A#B#", "a#b##"}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.title); });

TEST_F(DuplicateNamesTest, CountWithAFractionMarksUpToItsWholePart) {
  EXPECT_EQ(mark({"a", "a", "a"}, 2.5), (std::vector<std::string>{"a", "a#", "a"}));
  EXPECT_EQ(mark({"a", "a"}, 0), (std::vector<std::string>{"a", "a"}));
}

// Random lists drawn so that names meet often: few stems per list, with case flips, marks already
// on, empty names, names of code-0 characters as a short record file gives them, names as long as
// a record holds, and letters next to A and Z that must not fold.
std::vector<std::string> random_names(std::mt19937& rng) {
  static const std::vector<std::string> STEMS = {"",
                                                 "x",
                                                 "sword",
                                                 "a#b",
                                                 std::string(35, '\0'),
                                                 std::string(35, 'q'),
                                                 std::string(34, 'q') + "#",
                                                 "\x8e",
                                                 "\x84",
                                                 "@",
                                                 "`",
                                                 "Z[",
                                                 "z{",
                                                 "gem "};
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::vector<std::string> stems;
  for (std::size_t s = 1 + below(4); s > 0; --s) stems.push_back(STEMS[below(STEMS.size())]);
  std::size_t count = below(10) == 0 ? below(120) : below(25);
  std::vector<std::string> names;
  for (std::size_t a = 0; a < count; ++a) {
    std::string name = stems[below(stems.size())];
    for (char& c : name)
      if (c >= 'a' && c <= 'z' && below(3) == 0) c = static_cast<char>(c - 'a' + 'A');
    if (below(2) == 0) name.append(below(4), '#');
    names.push_back(name);
  }
  return names;
}

TEST_F(DuplicateNamesTest, RandomListsGetTheMarksOfThePasses) {
  std::mt19937 rng(20261221);
  for (int list = 0; list < 3000; ++list) {
    std::vector<std::string> names = random_names(rng);
    std::vector<std::string> got = mark(names, static_cast<double>(names.size()));
    std::vector<std::string> want = marked_pair_by_pair(names);
    ASSERT_EQ(got, want) << "list " << list << ", names:\n"
                         << shown(names) << "marked:\n"
                         << shown(got) << "wanted:\n"
                         << shown(want);
  }
}

}  // namespace
}  // namespace questor::testing
