// Tests of the number texts and the conversions between the number kinds.
#include "questor/platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

#include "case_names.h"

namespace questor {
namespace {

using testing::name_of;
using testing::name_of_number;

struct RealText {
  Real value;
  const char* text;
};
// Nine significant digits tell any two single-precision values apart; the stream's default of six
// would show some of them alike.
void PrintTo(const RealText& c, std::ostream* os) {
  *os << std::setprecision(9) << c.value;
}

class FormatReal : public ::testing::TestWithParam<RealText> {};

TEST_P(FormatReal, GivesTheText) {
  EXPECT_EQ(format_number(GetParam().value), GetParam().text);
}

// A number that is not negative has a blank in its sign place, and -0 is written like 0. Up to
// seven digits stand in full; 16777216 has eight, so it is rounded to seven and written with an
// exponent.
INSTANTIATE_TEST_SUITE_P(Whole, FormatReal,
                         ::testing::Values(RealText{0.0f, " 0"}, RealText{-0.0f, " 0"}, RealText{1.0f, " 1"},
                                           RealText{-1.0f, "-1"}, RealText{5.0f, " 5"},
                                           RealText{100.0f, " 100"}, RealText{-32768.0f, "-32768"},
                                           RealText{1000000.0f, " 1000000"}, RealText{1234567.0f, " 1234567"},
                                           RealText{-9999999.0f, "-9999999"},
                                           RealText{16777216.0f, " 1.677722E+07"}),
                         [](const auto& info) { return name_of_number(info.param.value); });

// No zero stands before the point. Seven significant digits are kept and zeros at the end dropped,
// so the float nearest to 0.1 reads .1 and two thirds reads .6666667. The plain form goes down to
// seven places after the point: 1e-7 just fits as .0000001.
INSTANTIATE_TEST_SUITE_P(
    Fractions, FormatReal,
    ::testing::Values(RealText{0.5f, " .5"}, RealText{-0.25f, "-.25"}, RealText{1.5f, " 1.5"},
                      RealText{0.1f, " .1"},  // the float lies just above 0.1
                      RealText{0.7f, " .7"},  // and this one just below 0.7
                      RealText{2.0f / 3.0f, " .6666667"}, RealText{-1.0f / 3.0f, "-.3333333"},
                      RealText{123.456f, " 123.456"}, RealText{0.001f, " .001"}, RealText{1e-7f, " .0000001"},
                      RealText{1.5e-6f, " .0000015"}, RealText{0.1234567f, " .1234567"},
                      RealText{3.14159265f, " 3.141593"}, RealText{99.99999f, " 99.99999"}),
    [](const auto& info) { return name_of_number(info.param.value); });

// The exponent form starts at 1e7, even where a single digit would do, and for fractions that need
// more than seven places. 1.5e-7 would need eight, .00000015, while 1e-7 needs seven and stays
// plain. The exponent has a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Exponents, FormatReal,
    ::testing::Values(RealText{1e7f, " 1E+07"}, RealText{-1e7f, "-1E+07"},
                      RealText{12345678.0f, " 1.234568E+07"}, RealText{1.5e-9f, " 1.5E-09"},
                      RealText{-1.5e-9f, "-1.5E-09"}, RealText{1e-8f, " 1E-08"},
                      // seven digits from 10^-2 on reach past 10^-8, so the exponent form takes over
                      RealText{0.01234567f, " 1.234567E-02"}, RealText{2.5e-7f, " 2.5E-07"},
                      RealText{1e38f, " 1E+38"}, RealText{-3.402823e38f, "-3.402823E+38"},
                      RealText{1e-30f, " 1E-30"}, RealText{1.5e-7f, " 1.5E-07"}),
    [](const auto& info) { return name_of_number(info.param.value); });

// The value is a long long so that the cases can reach past the Int16 range.
struct IntegerText {
  long long value;
  const char* text;
};
void PrintTo(const IntegerText& c, std::ostream* os) {
  *os << c.value;
}

class FormatInteger : public ::testing::TestWithParam<IntegerText> {};

TEST_P(FormatInteger, GivesTheText) {
  const auto& c = GetParam();
  EXPECT_EQ(format_integer(c.value), c.text);
  // The cast to Int16 keeps the value only in this range. Inside it both functions must agree;
  // outside it the text would belong to another number.
  if (c.value >= -32768 && c.value <= 32767) {
    EXPECT_EQ(format_number(static_cast<Int16>(c.value)), c.text);
  }
}

// Whole numbers of an integer type stand in full: 10000000 keeps its eight digits, where the Real
// 1e7 becomes 1E+07. The smallest long long has no positive counterpart in its type, so code that
// simply negates the value before writing the digits would overflow on it.
INSTANTIATE_TEST_SUITE_P(Cases, FormatInteger,
                         ::testing::Values(IntegerText{0, " 0"}, IntegerText{5, " 5"}, IntegerText{-1, "-1"},
                                           IntegerText{53, " 53"}, IntegerText{32767, " 32767"},
                                           IntegerText{-32768, "-32768"}, IntegerText{10000000, " 10000000"},
                                           IntegerText{std::numeric_limits<long long>::min(),
                                                       "-9223372036854775808"}),
                         [](const auto& info) { return name_of_number(info.param.value); });

// Inside a sentence a number stands without the blank of its plus sign; a minus stays.
class FormatRealTrimmed : public ::testing::TestWithParam<RealText> {};

TEST_P(FormatRealTrimmed, DropsOnlyThePlusBlank) {
  EXPECT_EQ(format_number_trimmed(GetParam().value), GetParam().text);
}

// The same numbers as in the untrimmed cases, so the texts differ by the leading blank alone; the
// exponent form and the missing zero before the point stay.
INSTANTIATE_TEST_SUITE_P(Cases, FormatRealTrimmed,
                         ::testing::Values(RealText{0.0f, "0"}, RealText{-0.0f, "0"}, RealText{3.0f, "3"},
                                           RealText{-3.0f, "-3"}, RealText{0.5f, ".5"},
                                           RealText{-0.25f, "-.25"}, RealText{123.456f, "123.456"},
                                           RealText{1e7f, "1E+07"}, RealText{-1.5e-9f, "-1.5E-09"}),
                         [](const auto& info) { return name_of_number(info.param.value); });

class FormatIntegerTrimmed : public ::testing::TestWithParam<IntegerText> {};

TEST_P(FormatIntegerTrimmed, DropsOnlyThePlusBlank) {
  // The cast picks the conversion for Int16, and each value in the cases fits that type.
  EXPECT_EQ(format_number_trimmed(static_cast<Int16>(GetParam().value)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatIntegerTrimmed,
                         ::testing::Values(IntegerText{0, "0"}, IntegerText{7, "7"}, IntegerText{-1, "-1"},
                                           IntegerText{32767, "32767"}, IntegerText{-32768, "-32768"}),
                         [](const auto& info) { return name_of_number(info.param.value); });

struct TextValue {
  const char* text;
  Ext value;
};
// The quotes make empty texts and leading blanks visible in a failure message.
void PrintTo(const TextValue& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ParseNumber : public ::testing::TestWithParam<TextValue> {};

TEST_P(ParseNumber, GivesTheValue) {
  EXPECT_EQ(parse_number(GetParam().text), GetParam().value);
}

// Blanks are skipped even between digits, so "1 2" is 12 and "- 4" is -4, unlike in a file read,
// where a blank ends the number. Parsing stops at the first character that cannot continue the
// number: "12-3" gives 12 and "1.2.3" gives 1.2. E and D both start an exponent, so 15D-1 is 1.5,
// but an exponent without digits is ignored, as in "1E" and "3e+x". A text with no digits before
// the parse stops gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumber,
    ::testing::Values(TextValue{"", 0}, TextValue{"abc", 0}, TextValue{"12", 12}, TextValue{"012", 12},
                      TextValue{"  7", 7}, TextValue{"\t7", 7}, TextValue{"-3", -3}, TextValue{"+3", 3},
                      TextValue{"2.9", 2.9L}, TextValue{".5", 0.5L}, TextValue{"5.", 5},
                      TextValue{"-.25", -0.25L}, TextValue{"1E3", 1000}, TextValue{"1e3", 1000},
                      TextValue{"15D-1", 1.5L}, TextValue{"2d+2", 200}, TextValue{"1E", 1},
                      TextValue{"3e+x", 3}, TextValue{"12abc", 12}, TextValue{"12,5", 12},
                      TextValue{"1.2.3", 1.2L}, TextValue{"12-3", 12}, TextValue{"1 2", 12},
                      TextValue{"- 4", -4}, TextValue{".", 0}, TextValue{"-", 0}, TextValue{"--5", 0},
                      TextValue{"e5", 0}, TextValue{"12}", 12}),
    [](const auto& info) { return name_of(info.param.text); });

TEST(ParseNumber, ConvertsWithoutDriftingFromTheDecimalValue) {
  // Built digit by digit, 0.1 would pick up rounding error on the way.
  EXPECT_EQ(parse_number("0.1"), 0.1L);
  // This value needs 56 significant bits and a double has 53, so a detour through double would
  // change it.
  EXPECT_EQ(parse_number("123456789012345678"), 123456789012345678.0L);
}

struct Rounding {
  Ext value;
  Ext even;
};
// Enough digits to show fractions such as 2.4999 and the half in 1e15 + 0.5, which the default
// precision would round away.
void PrintTo(const Rounding& c, std::ostream* os) {
  *os << std::setprecision(18) << c.value;
}

class RoundEven : public ::testing::TestWithParam<Rounding> {};

TEST_P(RoundEven, GoesToTheNearestTiesToEven) {
  EXPECT_EQ(round_even(GetParam().value), GetParam().even);
  // to_index must round the same way as round_even and differ in its result type alone.
  EXPECT_EQ(to_index(GetParam().value), static_cast<long long>(GetParam().even));
}

// The usual add one half and round down would turn 0.5 into 1 and 2.5 into 3; ties to even gives 0
// and 2. The result for -0.5 compares equal to 0 whether or not it carries a minus sign. The last
// case keeps its half only if the value is not narrowed on the way.
INSTANTIATE_TEST_SUITE_P(Cases, RoundEven,
                         ::testing::Values(Rounding{0, 0}, Rounding{0.5L, 0}, Rounding{1.5L, 2},
                                           Rounding{2.5L, 2}, Rounding{3.5L, 4}, Rounding{-0.5L, 0},
                                           Rounding{-1.5L, -2}, Rounding{-2.5L, -2}, Rounding{2.4999L, 2},
                                           Rounding{2.5001L, 3}, Rounding{-2.6L, -3}, Rounding{7, 7},
                                           Rounding{1e15L + 0.5L, 1e15L}),
                         [](const auto& info) { return name_of_number(info.param.value); });

TEST(FloorInt, IsTheLargestWholeNumberNotAbove) {
  EXPECT_EQ(floor_int(2.9L), 2);
  // Cutting off the fraction would give -2; the floor goes down to -3.
  EXPECT_EQ(floor_int(-2.1L), -3);
  EXPECT_EQ(floor_int(-3), -3);
}

struct FieldValue {
  Ext value;
  // The expected field after wrapping, which may have the opposite sign of the value.
  Int16 field;
};
void PrintTo(const FieldValue& c, std::ostream* os) {
  *os << std::setprecision(18) << c.value;
}

class ToField : public ::testing::TestWithParam<FieldValue> {};

// Values outside the Int16 range wrap here and raise nothing, in contrast to to_int16_checked
// below, which gives no value for them.
TEST_P(ToField, RoundsAndKeepsTheLow16Bits) {
  EXPECT_EQ(to_field(GetParam().value), GetParam().field);
}

// The value is rounded to even first and then reduced modulo 65536: 70000 leaves 4464, 32768
// becomes -32768, and 65537.5 rounds to 65538 and leaves 2. 1e20 is too large for a 64-bit
// integer, so it cannot be converted to one before the reduction; it is a multiple of 65536 and
// gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ToField,
                         ::testing::Values(FieldValue{0, 0}, FieldValue{-1, -1}, FieldValue{32767, 32767},
                                           FieldValue{32768, -32768}, FieldValue{-32769, 32767},
                                           FieldValue{65536, 0}, FieldValue{70000, 4464},
                                           FieldValue{-70000, -4464}, FieldValue{2.5L, 2},
                                           FieldValue{3.5L, 4}, FieldValue{-2.5L, -2},
                                           FieldValue{65537.5L, 2}, FieldValue{1e20L, 0},
                                           FieldValue{1099511627776.0L + 7, 7}),
                         [](const auto& info) { return name_of_number(info.param.value); });

struct CheckedValue {
  Ext value;
  // nullopt means that the rounded value does not fit; a result of 0 is an ordinary value.
  std::optional<Int16> result;
};
void PrintTo(const CheckedValue& c, std::ostream* os) {
  *os << std::setprecision(18) << c.value;
}

class ToInt16Checked : public ::testing::TestWithParam<CheckedValue> {};

TEST_P(ToInt16Checked, RoundsOrHasNoValue) {
  EXPECT_EQ(to_int16_checked(GetParam().value), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToInt16Checked,
                         ::testing::Values(CheckedValue{0, 0}, CheckedValue{2.5L, 2}, CheckedValue{-2.5L, -2},
                                           CheckedValue{32767, 32767}, CheckedValue{32767.4L, 32767},
                                           CheckedValue{32767.5L, std::nullopt},
                                           CheckedValue{32768, std::nullopt}, CheckedValue{-32768, -32768},
                                           CheckedValue{-32768.5L, -32768},
                                           CheckedValue{-32768.6L, std::nullopt},
                                           CheckedValue{1e30L, std::nullopt},
                                           CheckedValue{std::numeric_limits<Ext>::quiet_NaN(), std::nullopt}),
                         [](const auto& info) { return name_of_number(info.param.value); });

}  // namespace
}  // namespace questor
