// Tests of the file numbers: text items and lines read, text items written byte for byte, record
// files, the file errors, and the pending error that carries them to the error screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "case_names.h"
#include "files_fixture.h"

namespace questor {
namespace {

// ---- reading one item at a time ----

// One read of a script: 'N' a number, 'F' a text item, 'L' a whole line, with what it must give
// and the error it must raise (0 for none).
struct Read {
  // The switch in GiveTheItemsInOrder treats a kind other than 'N' and 'F' as a whole line, so a
  // mistyped kind is read as a line and raises no complaint.
  char kind;
  // Compared for 'F' and 'L' reads; an 'N' read ignores it, just as the text reads ignore number.
  std::string text;
  Ext number = 0;
  // Checked even when it is 0: a read that should succeed must leave codes empty.
  int code = 0;
};

struct ReadCase {
  const char* name;
  // Built from a string literal, so the bytes end at the first zero byte and a case cannot hold
  // one without giving a length.
  std::string bytes;
  // Played against one open file, so each read starts where the one before it stopped, and
  // changing an entry shifts what the later ones see.
  std::vector<Read> reads;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure in
// place of a dump of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

// A read that fails still gives a value, so num(0, 62) asks for both the 0 and the end-of-text
// error.
Read num(Ext value, int code = 0) {
  return {'N', "", value, code};
}
Read field(std::string text, int code = 0) {
  return {'F', std::move(text), 0, code};
}
Read line(std::string text, int code = 0) {
  return {'L', std::move(text), 0, code};
}

class ReadItems : public FilesTest, public ::testing::WithParamInterface<ReadCase> {};

// Opens the text once and plays the reads in order on file number 1. A read that leaves the
// position wrong therefore also shows up in the reads after it.
TEST_P(ReadItems, GiveTheItemsInOrder) {
  open_text(GetParam().bytes);
  int index = 0;
  for (const Read& r : GetParam().reads) {
    SCOPED_TRACE("read " + std::to_string(++index));
    // Cleared before each read, so that the error of an earlier read is not counted against this
    // one.
    codes.clear();
    switch (r.kind) {
      case 'N':
        EXPECT_EQ(file_read_number(p, 1), r.number);
        break;
      case 'F':
        EXPECT_EQ(file_read_field(p, 1), r.text);
        break;
      default:
        EXPECT_EQ(file_read_line(p, 1), r.text);
        break;
    }
    // The whole list is compared, so an error reported twice fails just like a missing or a wrong
    // one.
    EXPECT_EQ(codes, r.code ? std::vector<int>{r.code} : std::vector<int>{});
  }
}

// A blank directly behind the digits ends the item, so "12 34" is two items. Other characters
// there are skipped up to the comma: "12abc 99,5" gives 12 and then 5, and 99 is lost. An item
// without digits is 0 and no error; error 62 comes when nothing but blanks is left or the text has
// ended. The Ctrl-Z text is split into two literals because a hex escape takes up every hex digit
// behind it, and the 9 would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadItems,
    ::testing::Values(ReadCase{"commas", "12,34\r\n", {num(12), num(34), num(0, 62)}},
                      ReadCase{"blank_ends_a_number", "12 34\r\n", {num(12), num(34)}},
                      ReadCase{"blanks_around", "  -1.5E2 , 7\r\n", {num(-150), num(7)}},
                      ReadCase{"tabs_skipped", "\t8\t,\t9", {num(8), num(9)}},
                      ReadCase{"d_exponent", "1D3\n2d-1\n", {num(1000), num(0.2L)}},
                      ReadCase{"rest_of_item_skipped", "12abc 99,5\r\n", {num(12), num(5)}},
                      ReadCase{"no_digits_give_0", "abc,,5", {num(0), num(0), num(5)}},
                      ReadCase{"empty_line_is_an_empty_item", "5\r\n\r\n6", {num(5), num(0), num(6)}},
                      ReadCase{
                          "line_end_pairs", "1\r\n2\n\r3\n4\r5", {num(1), num(2), num(3), num(4), num(5)}},
                      // Two equal line ends are two lines, so the line between them is an empty item.
                      ReadCase{"lf_lf_is_two_line_ends", "5\n\n6", {num(5), num(0), num(6)}},
                      ReadCase{"cr_cr_is_two_line_ends", "5\r\r6", {num(5), num(0), num(6)}},
                      ReadCase{"ctrl_z_ends_the_text",
                               "7,8\x1a"
                               "9,10",
                               {num(7), num(8), num(0, 62)}},
                      ReadCase{"only_blanks_left", "5   ", {num(5), num(0, 62)}},
                      ReadCase{"empty_file", "", {num(0, 62)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Quotes protect commas and line ends, and what stands between the closing quote and the comma is
// dropped, as "junk" is. A plain item loses the blanks and tabs around it. A quote counts as a
// delimiter at the start of an item; inside one, as in say "hi", it is ordinary text. In ",\r\nx"
// the comma ends one empty item and the line end a second, so x is the third read.
INSTANTIATE_TEST_SUITE_P(
    TextItems, ReadItems,
    ::testing::Values(
        ReadCase{"quoted_and_plain",
                 "\"Hello, world\"  ,next\r\nplain text  \t,last",
                 {field("Hello, world"), field("next"), field("plain text"), field("last"), field("", 62)}},
        ReadCase{"quote_takes_line_ends", "\"a\r\nb\"junk,y", {field("a\r\nb"), field("y")}},
        ReadCase{"unclosed_quote_runs_to_the_end", "\"abc, def", {field("abc, def"), field("", 62)}},
        ReadCase{"leading_blanks_and_tabs", " \t abc \r\n", {field("abc")}},
        ReadCase{"empty_items", ",\r\nx", {field(""), field(""), field("x")}},
        ReadCase{"lf_lf_holds_an_empty_item", "a\n\nb", {field("a"), field(""), field("b")}},
        ReadCase{"inner_quote_is_kept", "say \"hi\",z", {field("say \"hi\""), field("z")}}),
    [](const auto& info) { return std::string(info.param.name); });

// CR LF and LF CR each count as one line end, while a doubled LF or CR counts as two. "a\r\n\n\rb"
// is therefore a, one empty line and b. A number read also takes the line end behind its item:
// after the 2 of "2\r\n" the line read gives the question and not an empty line. In "-1 \r\n" both
// the blank and the line end go with the number, which is how file_write_item leaves a number at
// the end of a line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadItems,
    ::testing::Values(
        ReadCase{"line_ends",
                 "first\r\nsecond\n\rthird\nfourth",
                 {line("first"), line("second"), line("third"), line("fourth"), line("", 62)}},
        ReadCase{"lf_only_empty_line", "a\n\nb", {line("a"), line(""), line("b"), line("", 62)}},
        ReadCase{"cr_only_empty_line", "a\r\rb", {line("a"), line(""), line("b"), line("", 62)}},
        ReadCase{"mixed_pairs_are_one_line_end_each",
                 "a\r\n\n\rb",
                 {line("a"), line(""), line("b"), line("", 62)}},
        ReadCase{
            "empty_lines_and_commas", "a, b\r\n\r\nc\r\n", {line("a, b"), line(""), line("c"), line("", 62)}},
        ReadCase{
            "number_then_line_starts_on_the_next_line",
            "2\r\nWhere is the key?\r\n1,3\r\nHow?\r\n4,2\r\n",
            {num(2), line("Where is the key?"), num(1), num(3), line("How?"), num(4), num(2), line("", 62)}},
        ReadCase{"reset_save_directory",
                 "-1 \r\n(none)\r\n(none)\r\n",
                 {num(-1), line("(none)"), line("(none)")}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- reading several items in one read ----

TEST_F(FilesTest, OneReadFillsMixedTargets) {
  // The quotes hold the comma of the title, so the text has exactly one item for each of the six
  // targets.
  open_text("3,4,1,2,\"Cave, Deep\",10\r\n");
  Real rooms = 0, artifacts = 0, effects = 0, monsters = 0, directions = 0;
  std::string title;
  // Reset here so that the count covers the read alone and not what opening the text may have
  // added.
  host.steps = 0;
  file_read(p, 1, rooms, artifacts, effects, monsters, title, directions);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(rooms, 3);
  EXPECT_EQ(monsters, 2);
  EXPECT_EQ(title, "Cave, Deep");
  EXPECT_EQ(directions, 10);
  EXPECT_EQ(host.steps, 1) << "the read is one step";
}

TEST_F(FilesTest, UnquotedCommaCutsATextItem) {
  open_text("3,4,1,2,Cave, Deep,10\r\n");
  // directions starts at 99 so that the 0 expected below can come only from the read.
  Real rooms = 0, artifacts = 0, effects = 0, monsters = 0, directions = 99;
  std::string title;
  // The unquoted comma makes seven items for six targets. The title takes "Cave", directions takes
  // " Deep", which has no digits and gives 0, and the 10 stays unread for a later read.
  file_read(p, 1, rooms, artifacts, effects, monsters, title, directions);
  EXPECT_EQ(title, "Cave");
  EXPECT_EQ(directions, 0) << "read from the rest of the title";
}

TEST_F(FilesTest, OverflowSkipsTheRestOfTheRead) {
  // The 40000 is above 32767, the largest Int16, so the second of the four targets fails.
  open_text("1,40000,3,4\r\n9\r\n");
  // The starting values differ from the items in the text, so a target that was skipped can be
  // told from one that was filled.
  Int16 a = 5, b = 5, c = 77;
  Real d = 77;
  host.steps = 0;
  file_read(p, 1, a, b, c, d);
  EXPECT_EQ(codes, std::vector<int>{6});
  EXPECT_EQ(host.steps, 1) << "no step ends between the items";
  EXPECT_EQ(a, 1);
  // The target whose item failed is set to 0 and does not keep its old 5; the targets behind it
  // are left alone.
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 77) << "not read";
  EXPECT_EQ(d, 77) << "not read";
  // The next read goes on behind the failed item.
  codes.clear();
  // The item that overflowed has been used up, so this read starts at the 3 and does not meet
  // 40000 again.
  file_read(p, 1, c);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(c, 3);
}

// The item that meets the end of the text empties its target, and the read stops there. The 5
// fills a, b becomes 0 with error 62, and c keeps "old" because its turn does not come.
TEST_F(FilesTest, EndOfTextInAReadEmptiesTheTargets) {
  open_text("5");
  Real a = 0;
  Int16 b = 9;
  std::string c = "old";
  file_read(p, 1, a, b, c);
  EXPECT_EQ(codes, std::vector<int>{62});
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, "old") << "not read";
  codes.clear();
  // Now c is the first target to meet the end, so it is emptied too. The end of the text is
  // reported again on each such read.
  file_read(p, 1, c);
  EXPECT_EQ(codes, std::vector<int>{62});
  EXPECT_EQ(c, "");
}

// One number text and what it must become in each of three target types.
struct StoreCase {
  const char* text;
  std::optional<Ext> int16;  // nullopt: error 6 and 0
  std::optional<Ext> real;
  // For a double target. Expected values that a double cannot hold exactly are cast to double
  // first, since 0.1L and the double nearest to 0.1 are different numbers.
  std::optional<Ext> wide;
};
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << c.text;
}

class StoreNumber : public FilesTest, public ::testing::WithParamInterface<StoreCase> {};

// Reads the same text into an Int16, a Real and a double, so that range and rounding are seen to
// depend on the target and not on the text.
TEST_P(StoreNumber, FitsItsTargetOrIsError6) {
  const StoreCase& c = GetParam();
  // The text stands three times because each read uses up one item.
  open_text(std::string(c.text) + "," + c.text + "," + c.text);
  // The targets start at 1, a value no case expects, so a read that leaves its target untouched
  // fails.
  Int16 i = 1;
  Real r = 1;
  double d = 1;
  // The generic parameter keeps the target's own type, which is what makes file_read convert for
  // that type. An empty want stands for error 6 with the target set to 0.
  auto expect = [&](auto& target, std::optional<Ext> want) {
    codes.clear();
    file_read(p, 1, target);
    EXPECT_EQ(codes, want ? std::vector<int>{} : std::vector<int>{6});
    EXPECT_EQ(static_cast<Ext>(target), want.value_or(0));
  };
  expect(i, c.int16);
  expect(r, c.real);
  expect(d, c.wide);
}

// The value is rounded first, ties to even, and then checked against the range. So 32767.5 becomes
// 32768 and does not fit, while -32768.5 becomes -32768 and does; 2.5 gives 2 and 3.5 gives 4.
// 1E39 is beyond a single-precision number, whose largest value is about 3.4E38, but well within a
// double.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreNumber,
    ::testing::Values(
        StoreCase{.text = "2.5", .int16 = 2, .real = 2.5L, .wide = 2.5L},
        StoreCase{.text = "3.5", .int16 = 4, .real = 3.5L, .wide = 3.5L},
        StoreCase{.text = "-2.5", .int16 = -2, .real = -2.5L, .wide = -2.5L},
        StoreCase{.text = "32767", .int16 = 32767, .real = 32767, .wide = 32767},
        StoreCase{.text = "32767.5", .int16 = std::nullopt, .real = 32767.5L, .wide = 32767.5L},
        StoreCase{.text = "-32768.5", .int16 = -32768, .real = -32768.5L, .wide = -32768.5L},
        StoreCase{.text = "-40000", .int16 = std::nullopt, .real = -40000, .wide = -40000},
        StoreCase{
            .text = "1E39", .int16 = std::nullopt, .real = std::nullopt, .wide = static_cast<double>(1e39L)},
        StoreCase{
            .text = "0.1", .int16 = 0, .real = static_cast<Real>(0.1L), .wide = static_cast<double>(0.1L)}),
    [](const auto& info) { return testing::name_of(info.param.text); });

// ---- writing ----

TEST_F(FilesTest, ResetSaveDirectoryBytes) {
  file_open(p, 1, "GAMEDIR.DAT", FileMode::OUTPUT);
  // A number is written with a place for its sign in front and a blank behind, so -1 becomes "-1
  // ". A text item gets nothing added, and each call here ends its line with CR LF.
  file_write_item(p, 1, Real(-1));
  for (int n = 0; n < 5; ++n) file_write_item(p, 1, "(none)");
  file_close(p, 1);
  EXPECT_TRUE(codes.empty());
  std::string none = "(none)\r\n";
  EXPECT_EQ(file_bytes("GAMEDIR.DAT"), "-1 \r\n" + none + none + none + none + none);
}

// Zones start at columns 1, 15 and 29, 14 apart. next_zone writes one blank first and then fills
// up to the next zone start, unless that blank has already reached it. A zone mark at the end of a
// call keeps the line open, so "n" follows on the line of "abcdefghijklm".
TEST_F(FilesTest, ZonesCountColumnsFromTheLineEnd) {
  file_open(p, 1, "OUT.TXT", FileMode::OUTPUT);
  file_write_item(p, 1, "NAME", next_zone, "X");            // column 5: a blank, then up to 15
  file_write_item(p, 1, "abcdefghijklm", next_zone);        // column 14: the blank alone reaches 15
  file_write_item(p, 1, "n", next_zone, "|");               // column 16: on to 29
  file_write_item(p, 1, "abcdefghijklmn", next_zone, "y");  // column 15 already: on to 29
  // The numbers take 3, 4 and 3 characters with their sign places and blanks, 10 in all. Four more
  // blanks lead to column 15, where z stands.
  file_write_item(p, 1, Int16(5), Real(0.5f), Real(-2), next_zone, "z");
  file_close(p, 1);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(file_bytes("OUT.TXT"), "NAME" + std::string(10, ' ') + "X\r\n" +                      //
                                       "abcdefghijklm " + "n" + std::string(13, ' ') + "|\r\n" +  //
                                       "abcdefghijklmn" + std::string(14, ' ') + "y\r\n" +        //
                                       " 5  .5 -2 " + std::string(4, ' ') + "z\r\n");
}

TEST_F(FilesTest, OpeningForOutputEmptiesTheFile) {
  write_file("OUT.TXT", "old contents");
  file_open(p, 1, "OUT.TXT", FileMode::OUTPUT);
  // Closing puts the new contents in place even though nothing was written, so the old text gives
  // way to an empty file.
  file_close(p, 1);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(file_bytes("OUT.TXT"), "");
}

// Output takes the place of the old file when it is closed. A platform destroyed with the number
// still open must leave the old file as it was and remove its unfinished output.
TEST_F(FilesTest, OutputLeftOpenWhenThePlatformGoesReplacesNothing) {
  write_file("OUT.TXT", "old\r\n");
  {
    // Declared before the platform that is built on it, so that it is destroyed after it.
    StubHost other_host;
    Platform other{other_host};
    file_open(other, 1, "OUT.TXT", FileMode::OUTPUT);
    file_write_item(other, 1, "ARGH!");
  }
  EXPECT_EQ(file_bytes("OUT.TXT"), "old\r\n");
  // Counts the entries of the test's folder: OUT.TXT itself must be the only one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
      << "no temporary file left";
}

// ---- records ----

TEST_F(FilesTest, RecordsPastTheEndAreZeroBytes) {
  // Ten bytes at record length 4 make two whole records and a third with two bytes of its own.
  write_file("ROOMS.DAT", "AAAABBBBCC");
  file_open(p, 1, "ROOMS.DAT", FileMode::RECORDS, 4);
  EXPECT_EQ(file_read_record(p, 1, 1), "AAAA");
  EXPECT_EQ(file_read_record(p, 1, 2), "BBBB");
  // The length 4 is given because a string built from the literal alone would end at its first
  // zero byte.
  EXPECT_EQ(file_read_record(p, 1, 3), std::string("CC\0\0", 4));
  EXPECT_EQ(file_read_record(p, 1, 4), std::string(4, '\0'));
  EXPECT_EQ(file_read_record(p, 1, 1), "AAAA") << "a read past the end leaves the file readable";
  // This record number fits no 64-bit integer. It still counts as a record past the end, so it
  // gives zero bytes and no error.
  EXPECT_EQ(file_read_record(p, 1, 1e30L), std::string(4, '\0'));
  EXPECT_TRUE(codes.empty());
}

TEST_F(FilesTest, RecordNumbersRoundTiesToEven) {
  write_file("R.DAT", "112233");
  file_open(p, 1, "R.DAT", FileMode::RECORDS, 2);
  // 1.5 and 2.5 both lie halfway between two records and both go to the even one, 2. Rounding
  // halves up would give "33" for the second.
  EXPECT_EQ(file_read_record(p, 1, 1.5L), "22");
  EXPECT_EQ(file_read_record(p, 1, 2.5L), "22");
  EXPECT_EQ(file_read_record(p, 1, 2.6L), "33");
  // 0.6 rounds up to record 1 and is accepted, while 0.5 goes to 0 and is refused, as the next
  // test shows.
  EXPECT_EQ(file_read_record(p, 1, 0.6L), "11");
  EXPECT_TRUE(codes.empty());
}

// The check comes after the rounding, so 0.5 fails as record 0. The result is then an empty string
// and not a record of zero bytes, which lets a caller tell the two apart.
TEST_F(FilesTest, RecordNumberBelowOneIsError63) {
  write_file("R.DAT", "112233");
  file_open(p, 1, "R.DAT", FileMode::RECORDS, 2);
  for (Ext record : {0.0L, 0.5L, -1.0L}) {
    codes.clear();
    EXPECT_EQ(file_read_record(p, 1, record).size(), 0u);
    EXPECT_EQ(codes, std::vector<int>{63}) << record;
  }
}

TEST_F(FilesTest, MissingRecordFileIsCreatedEmpty) {
  // The file appears on opening, before any record is read, and a missing file is no error in this
  // mode, unlike INPUT with its error 53.
  file_open(p, 4, "NEW-MEAT", FileMode::RECORDS, 200);
  EXPECT_TRUE(codes.empty());
  EXPECT_TRUE(fs::exists(at("NEW-MEAT")));
  EXPECT_EQ(fs::file_size(at("NEW-MEAT")), 0u);
  EXPECT_EQ(file_read_record(p, 4, 1), std::string(200, '\0'));
  file_close(p, 4);
  EXPECT_EQ(fs::file_size(at("NEW-MEAT")), 0u) << "reading writes nothing";
}

// ---- errors ----

TEST_F(FilesTest, FileErrors) {
  // These two files must exist before the opens below; R.DAT also serves as the name that is a
  // file and not a folder.
  write_file("IN.TXT", "1\r\n");
  write_file("R.DAT", "1234");
  struct Case {
    const char* what;
    std::function<void()> run;
    int code;
  };
  // The lambdas run later, in the loop, when numbers 1, 3 and 4 are open for input, records and
  // output. Numbers 2 and 5 must stay closed: the first case fails to open 2, and the later cases
  // on 2 rely on that failure leaving it closed. Number 5 gives 76 and not 52, so it is still a
  // valid number while 6 is not.
  std::vector<Case> cases = {
      {"missing input file", [&] { file_open(p, 2, "NONE.TXT", FileMode::INPUT); }, 53},
      {"file number 0", [&] { file_open(p, 0, "IN.TXT", FileMode::INPUT); }, 52},
      {"file number 6", [&] { file_open(p, 6, "IN.TXT", FileMode::INPUT); }, 52},
      {"read from a closed number", [&] { file_read_number(p, 2); }, 52},
      {"line from a bad number", [&] { file_read_line(p, 9); }, 52},
      {"write to a closed number", [&] { file_write_item(p, 2, "x"); }, 52},
      {"record from a closed number", [&] { file_read_record(p, 2, 1); }, 52},
      {"number already open", [&] { file_open(p, 1, "R.DAT", FileMode::INPUT); }, 55},
      {"write to an input file", [&] { file_write_item(p, 1, "x"); }, 54},
      {"record from a text file", [&] { file_read_record(p, 1, 1); }, 54},
      {"text from a record file", [&] { file_read_field(p, 3); }, 54},
      {"read from an output file", [&] { file_read_line(p, 4); }, 54},
      {"delete a missing file", [&] { file_delete(p, "NONE.TXT"); }, 53},
      {"delete an open file", [&] { file_delete(p, "IN.TXT"); }, 55},
      {"output into a missing folder", [&] { file_open(p, 5, "NOWHERE/X.TXT", FileMode::OUTPUT); }, 76},
      {"change to a missing folder", [&] { change_directory(p, "NOWHERE"); }, 76},
      {"change into a file", [&] { change_directory(p, "R.DAT"); }, 76},
  };
  file_open(p, 1, "IN.TXT", FileMode::INPUT);
  file_open(p, 3, "R.DAT", FileMode::RECORDS, 2);
  file_open(p, 4, "OUT.TXT", FileMode::OUTPUT);
  // Stops here if an open failed, because the expected codes below depend on which numbers are
  // open.
  ASSERT_TRUE(codes.empty());
  for (const Case& c : cases) {
    codes.clear();
    c.run();
    // Each case must report exactly one error and leave none pending, or the next case would
    // report the wrong code.
    EXPECT_EQ(codes, std::vector<int>{c.code}) << c.what;
  }
}

TEST_F(FilesTest, PermissionDeniedIsError70) {
  // The superuser can open the file in spite of its permissions, so error 70 would not come up.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  write_file("LOCKED.TXT", "1");
  // The file still exists but cannot be read, which must give 70 and not the 53 of a missing file.
  fs::permissions(at("LOCKED.TXT"), fs::perms::none);
  file_open(p, 1, "LOCKED.TXT", FileMode::INPUT);
  EXPECT_EQ(codes, std::vector<int>{70});
}

TEST_F(FilesTest, DeleteAndChangeFolder) {
  write_file("GAME1.SAV", "ARGH!\r\n");
  file_delete(p, "GAME1.SAV");
  EXPECT_FALSE(fs::exists(at("GAME1.SAV")));
  // Taken before the folder changes so that it can be compared after them.
  fs::path here = fs::current_path();
  fs::create_directory(at("PR_FILES"));
  change_directory(p, "PR_FILES");
  // equivalent asks whether both paths lead to the same folder, so a different spelling, such as
  // one with ".." in it, does not matter.
  EXPECT_TRUE(fs::equivalent(p.files.folder(), at("PR_FILES")));
  // Resolved against the platform's folder, since the process's own folder has not moved.
  change_directory(p, "..");
  EXPECT_TRUE(fs::equivalent(p.files.folder(), folder_));
  EXPECT_EQ(fs::current_path(), here) << "the process's own folder never changes";
  change_directory(p, "NOWHERE");
  // codes has not been cleared in this test so far, so the single 76 also shows that the delete
  // and the first two folder changes raised nothing.
  EXPECT_EQ(codes, std::vector<int>{76});
  codes.clear();
  EXPECT_TRUE(codes.empty());
}

TEST_F(FilesTest, ClosingAndReopening) {
  write_file("IN.TXT", "1,2\r\n");
  file_open(p, 2, "IN.TXT", FileMode::INPUT);
  EXPECT_EQ(file_read_number(p, 2), 1);
  file_close(p, 2);
  file_close(p, 2);  // closing a closed number is harmless
  file_open(p, 2, "IN.TXT", FileMode::INPUT);
  EXPECT_EQ(file_read_number(p, 2), 1) << "a reopened file reads from its start";
  // Number 2 still has the same file open; two numbers may read one file at the same time.
  file_open(p, 3, "IN.TXT", FileMode::INPUT);
  file_close_all(p);
  // If file_close_all had left number 3 open, this would be error 55.
  file_open(p, 3, "IN.TXT", FileMode::INPUT);
  EXPECT_TRUE(codes.empty());
}

TEST_F(FilesTest, NothingHappensWhileAnErrorIsPending) {
  // raise only stores the code. It is reported when the errors are next checked, which here
  // happens within file_open.
  p.errors.raise(RuntimeErrorCode::INDEX_OUT_OF_BOUNDS);
  file_open(p, 1, "NEW.TXT", FileMode::OUTPUT);
  EXPECT_EQ(codes, std::vector<int>{9}) << "the earlier error is reported, no later one";
  // Opening for output would have created the file or at least started it, so its absence shows
  // that the call did no work.
  EXPECT_FALSE(fs::exists(at("NEW.TXT")));
}

// ---- the pending error ----

TEST(ErrorState, KeepsTheFirstCode) {
  // Two raises before a check: 62 stays and the later 6 is lost, so the error reported is the one
  // that came first.
  ErrorState errors;
  errors.raise(RuntimeErrorCode::INPUT_PAST_END);
  errors.raise(RuntimeErrorCode::OVERFLOW);
  EXPECT_EQ(errors.code(), 62);
  std::vector<int> seen;
  errors.set_handler([&](int code) {
    seen.push_back(code);
    // check clears the code before it calls the handler. Were it still pending, file operations
    // called from the handler would do nothing, as in NothingHappensWhileAnErrorIsPending.
    EXPECT_FALSE(errors.pending()) << "the error screen's own output must not be suppressed";
  });
  errors.check();
  EXPECT_EQ(seen, std::vector<int>{62});
  EXPECT_FALSE(errors.pending());
  errors.check();
  EXPECT_EQ(seen.size(), 1u) << "nothing pending, nothing handled";
}

// The first code is cleared before the handler runs, so the handler's own raise of 53 is stored
// and not ignored. The inner check sees that a handler is already running and passes 53 to the
// fallback; calling the handler again would recurse without end.
TEST(ErrorState, AnErrorInsideTheHandlerGoesToTheFallback) {
  ErrorState errors;
  std::vector<int> handled, fallen_back;
  errors.set_handler([&](int code) {
    handled.push_back(code);
    errors.raise(RuntimeErrorCode::FILE_NOT_FOUND);
    errors.check();
  });
  errors.set_fallback([&](int code) { fallen_back.push_back(code); });
  errors.raise(RuntimeErrorCode::INDEX_OUT_OF_BOUNDS);
  errors.check();
  EXPECT_EQ(handled, std::vector<int>{9});
  EXPECT_EQ(fallen_back, std::vector<int>{53});
  EXPECT_FALSE(errors.pending());
}

TEST(ErrorState, WithoutAHandlerTheFallbackOrNothing) {
  ErrorState errors;
  errors.raise(RuntimeErrorCode::OVERFLOW);
  // The check still clears the code when nobody takes it; otherwise the error would stay pending
  // and hold up everything after it.
  errors.check();
  EXPECT_FALSE(errors.pending()) << "no handler and no fallback: the error is dropped";
  std::vector<int> fallen_back;
  // With a fallback but no handler, an ordinary error goes to the fallback too, not just one
  // raised inside a handler.
  errors.set_fallback([&](int code) { fallen_back.push_back(code); });
  errors.raise(RuntimeErrorCode::OVERFLOW);
  errors.check();
  EXPECT_EQ(fallen_back, std::vector<int>{6});
}

// The exception leaves check in the middle of the handler call. The state that marks a running
// handler must be undone on that way out as well, or the second error would be taken for one
// raised inside the handler. With no fallback set it would then be dropped, and the second
// EXPECT_THROW would fail.
TEST(ErrorState, AHandlerThatEndsTheProgramLeavesItArmed) {
  ErrorState errors;
  int handled = 0;
  errors.set_handler([&](int) {
    ++handled;
    throw ProgramEnd{};
  });
  errors.raise(RuntimeErrorCode::FILE_NOT_FOUND);
  EXPECT_THROW(errors.check(), ProgramEnd);
  errors.raise(RuntimeErrorCode::FILE_NOT_FOUND);
  EXPECT_THROW(errors.check(), ProgramEnd);
  EXPECT_EQ(handled, 2) << "the second error reaches the handler, not the fallback";
}

}  // namespace
}  // namespace questor
