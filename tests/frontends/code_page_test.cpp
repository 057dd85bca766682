// Code page 437 against Unicode and UTF-8: the table, both directions, and text conversions.
#include "questor/platform/code_page.h"

#include <gtest/gtest.h>

#include <set>

namespace questor {
namespace {

struct Mapping {
  uint8_t code;
  char32_t unicode;
};

// One code from every block of the table, and its ends.
constexpr Mapping MAPPINGS[] = {
    {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x0D, U'\u266A'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'},
    {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
    {0x82, U'\u00E9'}, {0x9E, U'\u20A7'}, {0x9F, U'\u0192'}, {0xA9, U'\u2310'}, {0xB0, U'\u2591'},
    {0xB3, U'\u2502'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xDF, U'\u2580'}, {0xE0, U'\u03B1'},
    {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'},
    {0xFF, U'\u00A0'},
};

TEST(CodePage, MapsCodesToTheirCharacters) {
  for (const Mapping& m : MAPPINGS) {
    EXPECT_EQ(cp437_to_unicode(m.code), m.unicode) << "code " << int{m.code};
    EXPECT_EQ(unicode_to_cp437(m.unicode), m.code) << "code " << int{m.code};
  }
}

TEST(CodePage, CodeZeroShowsAsABlank) {
  EXPECT_EQ(cp437_to_unicode(0), U' ');
}

TEST(CodePage, EveryCodeHasItsOwnCharacterAndComesBack) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    char32_t c = cp437_to_unicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(seen.insert(c).second) << "code " << code << " repeats U+" << std::hex << int(c);
    EXPECT_EQ(unicode_to_cp437(c), code);
  }
}

TEST(CodePage, ControlCharactersGiveTheirCodes) {
  EXPECT_EQ(unicode_to_cp437(U'\r'), 13);
  EXPECT_EQ(unicode_to_cp437(U'\x7F'), 0x7F);
}

TEST(CodePage, CharactersOutsideTheCodePageHaveNoCode) {
  for (char32_t c : {U'\u20AC', U'\u00C0', U'\u0100', U'\u263D', U'\U0001F600'})
    EXPECT_EQ(unicode_to_cp437(c), std::nullopt) << "U+" << std::hex << int(c);
}

TEST(CodePage, TextToUtf8) {
  EXPECT_EQ(cp437_to_utf8("caf\x82 \xC9\xCD\xBB \x01"), "caf\u00E9 \u2554\u2550\u2557 \u263A");
  EXPECT_EQ(cp437_to_utf8(""), "");
}

TEST(CodePage, Utf8ToText) {
  struct Case {
    std::string_view utf8;
    std::string_view cp437;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\u00E9t\u00E9", "\x82t\x82"},
      {"\u2554\u2550\u2557", "\xC9\xCD\xBB"},
      {"a\u20ACb", "ab"},        // no code: dropped
      {"a\U0001F600b", "ab"},    // four bytes, no code
      {"a\xE9z", "az"},          // a Latin-1 byte is no UTF-8
      {"a\xC0\xAFz", "az"},      // overlong slash
      {"a\xED\xA0\x80z", "az"},  // a surrogate
      {"\xC3", ""},              // cut short
      {"\xE2\x96z", "z"},        // cut short before a character
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace questor
