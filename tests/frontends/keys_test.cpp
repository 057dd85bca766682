// Keyboard events to keys, stops and pauses, with events made up as SDL would send them.
#include "questor/frontends/window/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace questor {

// Checks translate_key as a plain function from one SDL event to a list of KeyPress values, which
// may be empty. The helpers build events and expected presses by hand, a table of cases pairs
// them, and one parameterized test compares the two lists, order and length included. SDL is never
// initialised, since the events are only filled-in structs. This printer stands outside the
// unnamed namespace so that GoogleTest finds it through KeyPress's own namespace when a comparison
// fails.
void PrintTo(const KeyPress& press, std::ostream* out) {
  // The action's value is the index, so the names must keep the order of KeyPress::Action, and an
  // action added there needs a name here.
  static const char* const ACTIONS[] = {"key", "stop", "pause"};
  *out << ACTIONS[static_cast<int>(press.action)];
  // Only a key carries codes worth printing. As ints they come out as numbers: Return shows as
  // "key {13, 0}", not as a raw control character.
  if (press.action == KeyPress::Action::KEY)
    *out << " {" << int{press.key.code} << ", " << int{press.key.scan} << "}";
}

namespace {

using Action = KeyPress::Action;

SDL_Event key_down(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  // SDL's keysym starts with the scancode, while this function takes the keycode first. The last
  // field is SDL's unused one.
  event.key.keysym = {scancode, sym, mod, 0};
  return event;
}

SDL_Event text_input(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // At most size - 1 bytes are copied into a zeroed event, so the text stays terminated even when
  // it fills the array.
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

// A Key holds a character code or a scan code, with the other left at 0; this helper and scan()
// build the two kinds.
KeyPress character(uint8_t code) {
  return {Action::KEY, Key{code, 0}};
}
KeyPress scan(uint8_t code) {
  return {Action::KEY, Key{0, code}};
}

// An empty expected list means that the event must give nothing at all.
struct Case {
  std::string name;
  SDL_Event event;
  std::vector<KeyPress> expected;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class TranslateKey : public ::testing::TestWithParam<Case> {};

TEST_P(TranslateKey, Gives) {
  EXPECT_EQ(translate_key(GetParam().event), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateKey,
    ::testing::Values(
        // Characters come from text input, in code page 437.
        Case{"letter", text_input("a"), {character(97)}},
        Case{"accented_letter", text_input("\u00E9"), {character(130)}},
        Case{"box_drawing", text_input("\u2550"), {character(0xCD)}},
        Case{"several_characters", text_input("n\u00FC"), {character('n'), character(0x81)}},
        Case{"character_without_a_code", text_input("\u20AC"), {}},
        Case{"control_character_in_text", text_input("\t"), {}},
        // The key-down of a character key is left to its text input.
        Case{"letter_key_down", key_down(SDLK_a, SDL_SCANCODE_A), {}},
        Case{"return", key_down(SDLK_RETURN, SDL_SCANCODE_RETURN), {character(13)}},
        Case{"keypad_enter", key_down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), {character(13)}},
        Case{"backspace", key_down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), {character(8)}},
        Case{"tab", key_down(SDLK_TAB, SDL_SCANCODE_TAB), {character(9)}},
        Case{"escape", key_down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {character(27)}},
        Case{"repeated_backspace",
             key_down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, true),
             {character(8)}},
        // Keys without a character give their PC scan code.
        Case{"f1", key_down(SDLK_F1, SDL_SCANCODE_F1), {scan(59)}},
        Case{"f10", key_down(SDLK_F10, SDL_SCANCODE_F10), {scan(68)}},
        Case{"f11", key_down(SDLK_F11, SDL_SCANCODE_F11), {scan(133)}},
        Case{"f12", key_down(SDLK_F12, SDL_SCANCODE_F12), {scan(134)}},
        Case{"up", key_down(SDLK_UP, SDL_SCANCODE_UP), {scan(72)}},
        Case{"down", key_down(SDLK_DOWN, SDL_SCANCODE_DOWN), {scan(80)}},
        Case{"left", key_down(SDLK_LEFT, SDL_SCANCODE_LEFT), {scan(75)}},
        Case{"right", key_down(SDLK_RIGHT, SDL_SCANCODE_RIGHT), {scan(77)}},
        Case{"home", key_down(SDLK_HOME, SDL_SCANCODE_HOME), {scan(71)}},
        Case{"end", key_down(SDLK_END, SDL_SCANCODE_END), {scan(79)}},
        Case{"page_up", key_down(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), {scan(73)}},
        Case{"page_down", key_down(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN), {scan(81)}},
        Case{"insert", key_down(SDLK_INSERT, SDL_SCANCODE_INSERT), {scan(82)}},
        Case{"delete", key_down(SDLK_DELETE, SDL_SCANCODE_DELETE), {scan(83)}},
        // The keypad is a set of cursor keys while Num Lock is off; with it on, its digits are text.
        Case{"keypad_up", key_down(SDLK_KP_8, SDL_SCANCODE_KP_8), {scan(72)}},
        Case{"keypad_delete", key_down(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD), {scan(83)}},
        Case{"keypad_digit_with_num_lock", key_down(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM), {}},
        // Break stops, Pause pauses; neither is a key.
        Case{"ctrl_pause", key_down(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL), {{Action::STOP, {}}}},
        Case{"right_ctrl_pause", key_down(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_RCTRL), {{Action::STOP, {}}}},
        Case{"pause", key_down(SDLK_PAUSE, SDL_SCANCODE_PAUSE), {{Action::PAUSE, {}}}},
        Case{"held_pause", key_down(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE, true), {}},
        Case{"shift", key_down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Starts from the Return press that gives 13 in the table, so the changed type and state alone
// must make the result empty.
TEST(TranslateKeyEvents, KeyReleasesAndOtherEventsMeanNothing) {
  SDL_Event up = key_down(SDLK_RETURN, SDL_SCANCODE_RETURN);
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  EXPECT_TRUE(translate_key(up).empty());
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  EXPECT_TRUE(translate_key(motion).empty());
}

}  // namespace
}  // namespace questor
