// Tests of line editing: keys typed into the headless console, the line read, and the screen and
// the transcript that echo it. TAB, Backspace across a row, the length limit, and the keys that are
// not part of a line.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "questor/frontends/headless/headless_host.h"
#include "questor/platform/platform.h"
#include "questor/platform/runtime_error.h"
#include "screen_rows.h"

namespace questor {
namespace {

using testing::Cursor;
using testing::Row;
using testing::rows_text;
using testing::run_of;

constexpr char BACKSPACE = '\x7f';  // the headless console's Backspace byte
// The prompt is 15 characters long, which leaves 65 columns of row 1 for typing. The counts 63,
// 64, 65 and 70 in the cases below follow from that.
const std::string PROMPT = "Your command?->";

// A console with keys typed for it.
struct TypedConsole {
  // Inside the initializer, `keys` in the parentheses is the parameter and the one before them is
  // the member, so the typed bytes move into the stream.
  explicit TypedConsole(std::string keys) : keys(std::move(keys)) {}
  std::istringstream keys;
  std::ostringstream out;
  std::ostringstream messages;
  // The members are built in the order they are declared. The host is given the three streams and
  // the platform is given the host, so the streams must stay above the host and the host above the
  // platform.
  HeadlessHost host{keys, out, messages};
  Platform platform{host};
};

using Before = std::function<void(Platform&)>;

// The text is captured by value, because the step is stored in a case table and runs long after
// this call has returned.
Before prompt(std::string text) {
  return [text](Platform& p) { console_print(p, text); };
}
// Moves to column 1 of the row first, so that a case can start its line at the bottom of the
// screen without printing its way down.
Before prompt_at(int row, std::string text) {
  return [row, text](Platform& p) {
    console_locate(p, row, 1);
    console_print(p, text);
  };
}

struct LineCase {
  std::string name;
  // By default an empty item is printed, which leaves the cursor at row 1, column 1, so the typed
  // line starts at the top left.
  Before before = prompt("");
  std::string keys;
  std::string line;
  // List the rows from top to bottom. The text of the real screen is built from row 1 down, while
  // this list is joined in the order given.
  std::vector<Row> rows;
  // The default suits a line that starts on row 1 and stays there: Enter then leaves the cursor at
  // the start of row 2. Cases that take more rows, or start on row 24, give their own cursor.
  Cursor cursor = {2, 1};
};
// GoogleTest finds this overload by its name and parameter type, and shows the case name in
// failures instead of the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadLine : public ::testing::TestWithParam<LineCase> {};

// The keys are all waiting in the stream before the read begins. The prompt must be printed before
// the read, since the echo goes on from wherever the cursor stands. The screen is copied after
// Enter, so the expected cursor includes the line end.
TEST_P(ReadLine, GivesTheLineAndEchoesIt) {
  TypedConsole console(GetParam().keys);
  GetParam().before(console.platform);
  EXPECT_EQ(console_read_line(console.platform), GetParam().line);
  TextScreen screen = console.platform.console.snapshot();
  EXPECT_EQ(rows_text(screen), rows_text(GetParam().rows));
  EXPECT_EQ(testing::cursor_of(screen), GetParam().cursor);
}

// GoogleTest puts this after the suite name, so each name must be unique within its suite and made
// of letters, digits and underscores.
std::string case_name(const ::testing::TestParamInfo<LineCase>& info) {
  return info.param.name;
}

// With the 15-character prompt, 70 keys put 65 on row 1 and 5 on row 2, and Enter moves to row 3.
// On row 24 Enter scrolls, so "?abc" ends on row 23 and the cursor stays on row 24. The
// control-key literal is split in two because "\x07b" would be read as one hex escape, swallowing
// the b.
INSTANTIATE_TEST_SUITE_P(Echo, ReadLine,
                         ::testing::Values(LineCase{.name = "KeysAreEchoedAfterThePrompt",
                                                    .before = prompt(PROMPT),
                                                    .keys = "get lamp\n",
                                                    .line = "get lamp",
                                                    .rows = {{1, PROMPT + "get lamp"}}},
                                           LineCase{.name = "EnterAloneGivesAnEmptyLine",
                                                    .before = prompt(PROMPT),
                                                    .keys = "\n",
                                                    .line = "",
                                                    .rows = {{1, PROMPT}}},
                                           LineCase{.name = "ALongLineRunsOnIntoTheNextRow",
                                                    .before = prompt(PROMPT),
                                                    .keys = run_of(70) + "\n",
                                                    .line = run_of(70),
                                                    .rows = {{1, PROMPT + run_of(65)}, {2, run_of(5)}},
                                                    .cursor = {3, 1}},
                                           LineCase{.name = "EnterOnRow24Scrolls",
                                                    .before = prompt_at(24, "?"),
                                                    .keys = "abc\n",
                                                    .line = "abc",
                                                    .rows = {{23, "?abc"}},
                                                    .cursor = {24, 1}},
                                           LineCase{.name = "ControlKeysAreNotPartOfTheLine",
                                                    .keys = "a\x01\x07"
                                                            "b\n",
                                                    .line = "ab",
                                                    .rows = {{1, "ab"}}},
                                           LineCase{.name = "CodePageCharactersArePartOfTheLine",
                                                    .keys = "\x81\xe1\n",
                                                    .line = "\x81\xe1",
                                                    .rows = {{1, "\x81\xe1"}}}),
                         case_name);

// A TAB becomes real blanks in the line, at least one and at most eight. After "ab" it adds 6 to
// reach length 8; at length 8 it adds 8 more to reach 16. In the last case two Backspaces cut the
// 8 characters to 6, so c follows four blanks.
INSTANTIATE_TEST_SUITE_P(Tab, ReadLine,
                         ::testing::Values(LineCase{.name = "PadsToAMultipleOf8",
                                                    .keys = "ab\tc\n",
                                                    .line = "ab      c",
                                                    .rows = {{1, "ab      c"}}},
                                           LineCase{.name = "OnAnEmptyLineGivesEightBlanks",
                                                    .keys = "\tx\n",
                                                    .line = "        x",
                                                    .rows = {{1, "        x"}}},
                                           LineCase{.name = "AtAMultipleOf8GivesEightMore",
                                                    .keys = "abcdefgh\tx\n",
                                                    .line = "abcdefgh        x",
                                                    .rows = {{1, "abcdefgh        x"}}},
                                           LineCase{
                                               .name = "GivesBlanksThatBackspaceTakesOneByOne",
                                               .keys = std::string("ab\t") + BACKSPACE + BACKSPACE + "c\n",
                                               .line = "ab    c",
                                               .rows = {{1, "ab    c"}}}),
                         case_name);

// Backspace takes from the line only, so in the "?>" case the second and third find nothing to
// delete and the prompt stays. In the cases across a row, the prompt and 64 keys fill 79 columns,
// b lands in column 80 and c on row 2. Two Backspaces remove c and then b, so Z goes into column
// 80 again; a third removes an a from column 79, leaving 63 keys.
INSTANTIATE_TEST_SUITE_P(
    Backspace, ReadLine,
    ::testing::Values(LineCase{.name = "DeletesTheLastCharacter",
                               .keys = std::string("abc") + BACKSPACE + BACKSPACE + "d\n",
                               .line = "ad",
                               .rows = {{1, "ad"}}},
                      LineCase{.name = "LeavesThePromptAlone",
                               .before = prompt("?>"),
                               .keys = std::string("x") + BACKSPACE + BACKSPACE + BACKSPACE + "y\n",
                               .line = "y",
                               .rows = {{1, "?>y"}}},
                      LineCase{.name = "AfterAFullRowErasesColumn80",
                               .keys = run_of(80) + BACKSPACE + "Z\n",
                               .line = run_of(79) + "Z",
                               .rows = {{1, run_of(79) + "Z"}}},
                      LineCase{.name = "ErasesAcrossARow",
                               .before = prompt(PROMPT),
                               .keys = run_of(64) + "bc" + BACKSPACE + BACKSPACE + "Z\n",
                               .line = run_of(64) + "Z",
                               .rows = {{1, PROMPT + run_of(64) + "Z"}}},
                      LineCase{.name = "ErasesAcrossARowAndGoesOnErasing",
                               .before = prompt(PROMPT),
                               .keys = run_of(64) + "bc" + BACKSPACE + BACKSPACE + BACKSPACE + "\n",
                               .line = run_of(63),
                               .rows = {{1, PROMPT + run_of(63)}}}),
    case_name);

// A line holds 255 characters, which is three full rows and 15 on row 4, so Enter leaves the
// cursor on row 5. A TAB at 250 would pad to 256 but stops at 255, giving 5 blanks, and the b
// after it is dropped. Row 4 is listed without those blanks because the row text leaves them out.
// Of 256 keys the last is not taken, so one Backspace leaves 254 and c becomes the 255th.
INSTANTIATE_TEST_SUITE_P(
    Limit, ReadLine,
    ::testing::Values(LineCase{.name = "KeysPast255AreNotTaken",
                               .keys = run_of(300) + "\n",
                               .line = run_of(255),
                               .rows = {{1, run_of(80)}, {2, run_of(80)}, {3, run_of(80)}, {4, run_of(15)}},
                               .cursor = {5, 1}},
                      LineCase{.name = "TabStopsAt255",
                               .keys = run_of(250) + "\tb\n",
                               .line = run_of(250) + run_of(5, ' '),
                               .rows = {{1, run_of(80)}, {2, run_of(80)}, {3, run_of(80)}, {4, run_of(10)}},
                               .cursor = {5, 1}},
                      LineCase{
                          .name = "BackspaceMakesRoomAgain",
                          .keys = run_of(256) + BACKSPACE + "c\n",
                          .line = run_of(254) + "c",
                          .rows = {{1, run_of(80)}, {2, run_of(80)}, {3, run_of(80)}, {4, run_of(14) + "c"}},
                          .cursor = {5, 1}}),
    case_name);

// The transcript keeps what the rows show: a line end where a row filled, and nothing erased.
struct TranscriptCase {
  std::string name;
  std::string keys;
  // Includes the prompt, which the test prints before each case.
  std::string transcript;
};
void PrintTo(const TranscriptCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadLineTranscript : public ::testing::TestWithParam<TranscriptCase> {};

// The returned line is ignored here, as this test looks only at the output. The host is flushed
// before the comparison so that the result does not depend on when it writes its text out.
TEST_P(ReadLineTranscript, HoldsTheLineAsEchoed) {
  TypedConsole console(GetParam().keys);
  console_print(console.platform, PROMPT);
  console_read_line(console.platform);
  console.host.flush();
  EXPECT_EQ(console.out.str(), GetParam().transcript);
}

// Typing 70 keys gives a line end after the 65th, where the row filled, and another for Enter.
// Filling the row exactly and then pressing Backspace must leave one line end, not two. The same
// holds when Backspace returns from row 2: the break between the rows goes away with the
// characters, so the text reads as one row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLineTranscript,
    ::testing::Values(
        TranscriptCase{.name = "KeysAndEnter", .keys = "get lamp\n", .transcript = PROMPT + "get lamp\n"},
        TranscriptCase{.name = "BackspaceWithinARow",
                       .keys = std::string("abc") + BACKSPACE + BACKSPACE + "d\n",
                       .transcript = PROMPT + "ad\n"},
        TranscriptCase{.name = "ALongLineBreaksWhereTheRowEnds",
                       .keys = run_of(70) + "\n",
                       .transcript = PROMPT + run_of(65) + "\n" + run_of(5) + "\n"},
        TranscriptCase{.name = "BackspaceAfterAFullRow",
                       .keys = run_of(65) + BACKSPACE + "Z\n",
                       .transcript = PROMPT + run_of(64) + "Z\n"},
        TranscriptCase{.name = "BackspaceAcrossARow",
                       .keys = run_of(64) + "bc" + BACKSPACE + BACKSPACE + "Z\n",
                       .transcript = PROMPT + run_of(64) + "Z\n"},
        TranscriptCase{.name = "BackspaceAcrossARowAndOn",
                       .keys = run_of(64) + "bc" + BACKSPACE + BACKSPACE + BACKSPACE + "\n",
                       .transcript = PROMPT + run_of(63) + "\n"}),
    [](const ::testing::TestParamInfo<TranscriptCase>& info) { return info.param.name; });

// Three keys and no Enter: the read runs out of input and leaves by throwing ProgramEnd, so the
// unfinished "abc" is never returned to the caller.
TEST(ReadLineEnd, TheProgramEndsWhenTheKeysEndBeforeEnter) {
  TypedConsole console("abc");
  try {
    console_read_line(console.platform);
    // Without this the test would pass if the read returned normally, since the catch block would
    // then be skipped.
    FAIL() << "the line was read without Enter";
  } catch (const ProgramEnd& end) {
    // Running out of keys counts as a normal end of the program, so the exit code is 0 and not an
    // error code.
    EXPECT_EQ(end.exit_code, 0);
  }
}

}  // namespace
}  // namespace questor
