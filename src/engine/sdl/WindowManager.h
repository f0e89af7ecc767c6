// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a window manager runs that would answer a full-screen request. Apart from the window's
// code because Xlib's macros (None, Bool, Success) clash with the engine's names.
#pragma once

struct SDL_Window;

namespace engine {

// On X11 a running window manager names its check window on the root window
// (_NET_SUPPORTING_WM_CHECK); on every other video driver one is taken for granted.
bool windowManagerRuns(SDL_Window* window);

}  // namespace engine
