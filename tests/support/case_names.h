// Names for the cases of parameterised tests made of what a case holds: a text or a number becomes
// a name GoogleTest takes (letters, digits and '_'), the same from build to build.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace questor::testing {

// The letters and digits of a text, with every other character spelt out as a word between '_'s:
// "-.25" is "minus_point_25", "" is "empty".
inline std::string name_of(std::string_view text) {
  if (text.empty()) return "empty";
  std::string name;
  auto add_word = [&name](std::string_view word) {
    if (!name.empty() && name.back() != '_') name += '_';
    name += word;
    name += '_';
  };
  for (char c : text) {
    bool letter_or_digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter_or_digit) {
      name += c;
      continue;
    }
    switch (c) {
      case '-':
        add_word("minus");
        break;
      case '+':
        add_word("plus");
        break;
      case '.':
        add_word("point");
        break;
      case ' ':
        add_word("blank");
        break;
      case '\t':
        add_word("tab");
        break;
      case ',':
        add_word("comma");
        break;
      case '"':
        add_word("quote");
        break;
      case '*':
        add_word("star");
        break;
      case '#':
        add_word("hash");
        break;
      case '}':
        add_word("brace");
        break;
      default:
        add_word("x" + std::to_string(static_cast<unsigned char>(c)));
        break;
    }
  }
  if (name.back() == '_') name.pop_back();
  return name;
}

// The words of a text, runs of letters and digits, joined by '_': "Put gem in box." is
// "Put_gem_in_box".
inline std::string words_of(std::string_view text) {
  std::string name;
  bool between = false;
  for (char c : text) {
    bool letter_or_digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter_or_digit) {
      between = !name.empty();
      continue;
    }
    if (between) name += '_';
    between = false;
    name += c;
  }
  return name.empty() ? "empty" : name;
}

// A number in its shortest form that reads back the same, so that two numbers never share a name.
template <class Number>
std::string name_of_number(Number value) {
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return name_of(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace questor::testing
