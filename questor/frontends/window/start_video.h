// Starting SDL's video for the window, and the one line that says so when there is no desktop
// session to open a window in.
#pragma once

namespace questor {

// What the program says, on stderr, where no window can be opened.
constexpr const char* NO_WINDOW_MESSAGE =
    "questor: no window could be opened; playing needs a desktop session (X11 or Wayland), "
    "and questor-headless plays without one";

// Starts SDL's video and events. False, with one line on stderr, when SDL cannot start or could
// only pick a video driver that shows nothing ("offscreen", "dummy") which nobody asked for
// through SDL_VIDEODRIVER; a driver asked for by name is taken as it is.
bool start_video();

}  // namespace questor
