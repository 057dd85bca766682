// What the window's keyboard events mean to the game: keys for the key buffer, a stop (Break) or
// a pause (Pause).
#pragma once

#include <SDL.h>

#include <vector>

#include "questor/platform/key_buffer.h"

namespace questor {

struct KeyPress {
  enum class Action { KEY, STOP, PAUSE };
  Action action = Action::KEY;
  Key key{};  // for KEY
  bool operator==(const KeyPress&) const = default;
};

// Characters come from text input events, in code page 437 (a character without a code is
// dropped); Enter, Backspace, Tab and Escape and the keys without a character (function keys,
// cursor keys and their neighbours) come from key-down events. Any other event means nothing.
std::vector<KeyPress> translate_key(const SDL_Event& event);

}  // namespace questor
