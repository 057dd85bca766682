// The code page 437 table and the conversions between it, Unicode and UTF-8.
#include "questor/platform/code_page.h"

#include <array>

namespace questor {

namespace {

// clang-format off
// Codes 0x00 .. 0x1F: a blank, then the graphic symbols of the control codes.
constexpr char32_t LOW[32] = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};
// Codes 0x80 .. 0xFF: accented letters and currency, shades and box drawing, Greek and mathematics.
constexpr char32_t HIGH[128] = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

// Codes 0x20 .. 0x7E are ASCII; 0x7F is the house.
constexpr std::array<char32_t, 256> UNICODE_OF = [] {
  // The lambda is evaluated at compile time because the table is constexpr, so a range below that
  // indexed past LOW or HIGH would fail to build rather than read stray memory.
  std::array<char32_t, 256> table{};
  for (int code = 0; code < 256; ++code) {
    table[code] = code < 0x20    ? LOW[code]
                  : code < 0x7F  ? char32_t(code)
                  : code == 0x7F ? U'\u2302'
                                 : HIGH[code - 0x80];
  }
  return table;
}();

// Splits the code point into groups of six bits, highest first, behind a lead byte whose top bits
// tell the length. U+2302 becomes E2 8C 82. Surrogates and values above 0x10FFFF are not checked
// for; the caller passes only table entries, which all lie below 0x10000 and so take at most three
// bytes.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the character at text[i] and advances i past it; nothing for a malformed sequence,
// which is skipped one byte at a time so that the text after it survives.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& i) {
  // Where char is signed, a byte from 0x80 up would be negative and pass the test for ASCII below;
  // hence the unsigned view.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // A continuation byte (0x80 .. 0xBF) cannot start a character and gets length 0, as do 0xF8 and
  // above.
  int length = lead < 0x80             ? 1
               : (lead & 0xE0) == 0xC0 ? 2
               : (lead & 0xF0) == 0xE0 ? 3
               : (lead & 0xF8) == 0xF0 ? 4
                                       : 0;
  // Testing the length against the text first keeps the loop below from reading past its end when
  // a sequence is cut short.
  if (length == 0 || i + length > text.size()) {
    ++i;
    return std::nullopt;
  }
  // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. E2 8C 82 thus starts as 2, grows to 0x8C and ends as 0x2302.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    // Only the lead is skipped here, so in E2 41 42 the letters A and B are still decoded.
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length: the least value that needs that many bytes. C0 80 decodes to 0, below 0x80,
  // and is refused as overlong.
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += length;
  return c;
}

}  // namespace

char32_t cp437_to_unicode(uint8_t code) {
  return UNICODE_OF[code];
}

// Control codes come out as their symbols, so a line feed in the text becomes U+25D9 and not a
// line break.
std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
  return out;
}

// Values below 0x80 keep their number, control characters included; the rest are searched for in
// the table, so U+00E9 gives 0x82. Code 0 does not survive a round trip: it shows as a blank,
// which comes back as 32.
std::optional<uint8_t> unicode_to_cp437(char32_t character) {
  if (character < 0x80) return static_cast<uint8_t>(character);
  for (int code = 1; code < 256; ++code) {
    if (UNICODE_OF[code] == character) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}

std::string utf8_to_cp437(std::string_view text) {
  std::string out;
  // The loop has no step of its own: next_utf8 moves i on by at least one byte, whether it
  // succeeds or fails.
  for (std::size_t i = 0; i < text.size();) {
    std::optional<char32_t> c = next_utf8(text, i);
    if (!c) continue;
    if (std::optional<uint8_t> code = unicode_to_cp437(*c)) out += static_cast<char>(*code);
  }
  return out;
}

}  // namespace questor
