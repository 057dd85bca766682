// The number kinds of the game and the conversions between them: reals, 16-bit integers, the
// extended precision that arithmetic runs in, and the texts of numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace questor {

using Real = float;       // counts, entity numbers and most scalars
using Int16 = int16_t;    // every table field
using Ext = long double;  // arithmetic runs in extended precision

constexpr Int16 TRUE_VALUE = -1;
constexpr Int16 FALSE_VALUE = 0;

inline Int16 truth(bool b) {
  return b ? TRUE_VALUE : FALSE_VALUE;
}

// Round to the nearest integer, ties to the even one.
Ext round_even(Ext x);

// The integer part, taken downwards: the largest whole number not above x (-2.5 gives -3).
Ext floor_int(Ext x);

// Stored into a 16-bit field: rounded, ties to even, keeping only the low 16 bits; never an error.
Int16 to_field(Ext x);

// Converted inside an expression: rounded, ties to even; outside -32768.5 .. 32767.5 (exclusive
// above) there is no value, which the caller reports as error 6.
std::optional<Int16> to_int16_checked(Ext x);

// A real used as a table index or record number: rounded, ties to even.
long long to_index_rounded(Ext x);
inline long long to_index(Ext x) {
  // Indexes are nearly always whole numbers already; they need no rounding, and this runs on every
  // table access.
  if (x >= -1e9L && x <= 1e9L) {
    auto whole = static_cast<long long>(x);
    if (static_cast<Ext>(whole) == x) return whole;
  }
  return to_index_rounded(x);
}

// Stored into a real: rounded to single precision.
inline Real to_real(Ext x) {
  return static_cast<Real>(x);
}

// The next value of a counter held in a real: one more, stored back as a real.
inline Real plus_one(Real counter) {
  return to_real(Ext(counter) + 1);
}

// The text of a real: a "-" or one blank, then at most 7 significant digits, an exponent form
// for very large and very small values (" 1E+07", " 1.5E-09"), " 0" for zero, ".5" for a half.
std::string format_number(Real value);
// The text of a 16-bit integer: a "-" or one blank, then its digits.
std::string format_number(Int16 value);
// Whole numbers held in wider C++ integers are shown as the integer kind does.
std::string format_integer(long long value);
// The same texts without the blank that stands for a plus sign, for a number inside a sentence:
// "3", "-3", ".5", "0".
std::string format_number_trimmed(Real value);
std::string format_number_trimmed(Int16 value);

// The number value of a text: blanks skipped, sign, digits, point and exponent ("E" or "D");
// stops at the first other character; no digits give 0.
Ext parse_number(std::string_view text);

}  // namespace questor
