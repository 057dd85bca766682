// The conversions between the number kinds and the texts of numbers.
#include "questor/platform/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace questor {

Ext round_even(Ext x) {
  // Done by hand rather than with nearbyint, so that no rounding mode set elsewhere can change it.
  Ext whole = std::floor(x);
  Ext fraction = x - whole;  // exact in binary floating point
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
  return whole;
}

Ext floor_int(Ext x) {
  return std::floor(x);
}

Int16 to_field(Ext x) {
  Ext r = round_even(x);
  if (!std::isfinite(r)) return 0;
  // fmod is exact, so even values far beyond 64 bits keep their true low 16 bits.
  auto low = static_cast<long>(std::fmod(r, 65536.0L)) & 0xFFFF;
  return static_cast<Int16>(static_cast<uint16_t>(low));
}

std::optional<Int16> to_int16_checked(Ext x) {
  if (!(x >= -32768.5L && x < 32767.5L)) return std::nullopt;
  return static_cast<Int16>(round_even(x));
}

long long to_index_rounded(Ext x) {
  Ext r = round_even(x);
  if (std::isnan(r)) return 0;
  // Clamped so that an absurd index stays a plain out-of-bounds index.
  constexpr Ext LIMIT = 9.0e18L;
  if (r > LIMIT) return std::numeric_limits<long long>::max();
  if (r < -LIMIT) return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

std::string format_number(Real value) {
  if (value == 0) return " 0";
  std::string sign = std::signbit(value) ? "-" : " ";
  if (!std::isfinite(value)) return sign + (std::isnan(value) ? "NAN" : "INF");

  // Seven significant digits of the float's exact value; the float widens to double exactly.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(static_cast<double>(value)));
  std::string digits;
  const char* c = buffer;
  for (; *c != 'e'; ++c) {
    if (*c != '.') digits += *c;
  }
  int exponent = std::atoi(c + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int significant = static_cast<int>(digits.size());

  if (exponent <= 6 && exponent - significant >= -8) {
    if (exponent < 0) return sign + "." + std::string(-exponent - 1, '0') + digits;
    if (significant <= exponent + 1) return sign + digits + std::string(exponent + 1 - significant, '0');
    return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  std::string text = sign + digits.substr(0, 1);
  if (significant > 1) text += "." + digits.substr(1);
  std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + buffer;
}

std::string format_number(Int16 value) {
  return format_integer(value);
}

std::string format_integer(long long value) {
  // Through unsigned so that the most negative value needs no special case.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  return (value < 0 ? "-" : " ") + std::to_string(magnitude);
}

namespace {

std::string without_plus_blank(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

std::string format_number_trimmed(Real value) {
  return without_plus_blank(format_number(value));
}

std::string format_number_trimmed(Int16 value) {
  return without_plus_blank(format_number(value));
}

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

Ext parse_number(std::string_view text) {
  // Blanks count for nothing anywhere in the number, so " 1 2" is 12. The number is rebuilt in a
  // plain form and converted in one go, which rounds correctly.
  std::string plain;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && is_blank(text[i])) ++i;
  };
  auto take_digits = [&] {
    bool any = false;
    for (skip_blanks(); i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); skip_blanks()) {
      plain += text[i++];
      any = true;
    }
    return any;
  };

  skip_blanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
  bool digits = take_digits();
  if (i < text.size() && text[i] == '.') {
    plain += text[i++];
    digits = take_digits() || digits;
  }
  if (!digits) return 0;
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    ++i;
    std::string exponent = "e";
    skip_blanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    std::size_t mark = plain.size();
    // An exponent letter without digits after it counts for nothing.
    if (take_digits()) plain.insert(mark, exponent);
  }
  return std::strtold(plain.c_str(), nullptr);
}

}  // namespace questor
