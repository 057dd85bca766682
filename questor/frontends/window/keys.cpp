// Keyboard events to keys: text input through code page 437, the other keys by their codes and PC
// scan codes.
#include "questor/frontends/window/keys.h"

#include <optional>
#include <string>
#include <string_view>

#include "questor/platform/code_page.h"

namespace questor {

namespace {

KeyPress character(uint8_t code) {
  return {KeyPress::Action::KEY, Key{code, 0}};
}
KeyPress scan(uint8_t scan_code) {
  return {KeyPress::Action::KEY, Key{0, scan_code}};
}

std::optional<KeyPress> named_key(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return character(13);
    case SDLK_BACKSPACE:
      return character(8);
    case SDLK_TAB:
      return character(9);
    case SDLK_ESCAPE:
      return character(27);
    case SDLK_F1:
      return scan(59);
    case SDLK_F2:
      return scan(60);
    case SDLK_F3:
      return scan(61);
    case SDLK_F4:
      return scan(62);
    case SDLK_F5:
      return scan(63);
    case SDLK_F6:
      return scan(64);
    case SDLK_F7:
      return scan(65);
    case SDLK_F8:
      return scan(66);
    case SDLK_F9:
      return scan(67);
    case SDLK_F10:
      return scan(68);
    case SDLK_F11:
      return scan(133);
    case SDLK_F12:
      return scan(134);
    case SDLK_HOME:
      return scan(71);
    case SDLK_UP:
      return scan(72);
    case SDLK_PAGEUP:
      return scan(73);
    case SDLK_LEFT:
      return scan(75);
    case SDLK_RIGHT:
      return scan(77);
    case SDLK_END:
      return scan(79);
    case SDLK_DOWN:
      return scan(80);
    case SDLK_PAGEDOWN:
      return scan(81);
    case SDLK_INSERT:
      return scan(82);
    case SDLK_DELETE:
      return scan(83);
    default:
      return std::nullopt;
  }
}

// With Num Lock off the keypad is a second set of cursor keys; with it on, its digits arrive as
// text input.
std::optional<KeyPress> keypad_key(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_KP_7:
      return scan(71);
    case SDL_SCANCODE_KP_8:
      return scan(72);
    case SDL_SCANCODE_KP_9:
      return scan(73);
    case SDL_SCANCODE_KP_4:
      return scan(75);
    case SDL_SCANCODE_KP_6:
      return scan(77);
    case SDL_SCANCODE_KP_1:
      return scan(79);
    case SDL_SCANCODE_KP_2:
      return scan(80);
    case SDL_SCANCODE_KP_3:
      return scan(81);
    case SDL_SCANCODE_KP_0:
      return scan(82);
    case SDL_SCANCODE_KP_PERIOD:
      return scan(83);
    default:
      return std::nullopt;
  }
}

std::vector<KeyPress> key_down(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& keysym = event.keysym;
  if (keysym.sym == SDLK_PAUSE || keysym.scancode == SDL_SCANCODE_PAUSE) {
    // A held Pause must not pause again the moment the next key has ended the pause.
    if (event.repeat) return {};
    return {{(keysym.mod & KMOD_CTRL) ? KeyPress::Action::STOP : KeyPress::Action::PAUSE, {}}};
  }
  std::optional<KeyPress> press = named_key(keysym.sym);
  if (!press && !(keysym.mod & KMOD_NUM)) press = keypad_key(keysym.scancode);
  if (!press) return {};
  return {*press};
}

std::vector<KeyPress> text_input(std::string_view utf8) {
  // Control characters come as key-down events; taking them here as well would double them.
  std::string printable;
  for (char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) printable += c;
  }
  std::vector<KeyPress> presses;
  for (char code : utf8_to_cp437(printable)) presses.push_back(character(static_cast<uint8_t>(code)));
  return presses;
}

}  // namespace

std::vector<KeyPress> translate_key(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return key_down(event.key);
    case SDL_TEXTINPUT:
      return text_input(event.text.text);
    default:
      return {};
  }
}

}  // namespace questor
