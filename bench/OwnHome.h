// SPDX-License-Identifier: GPL-3.0-or-later
// Points the trainer run by a bench at a data folder of its own, and at drivers that need no
// sound card (and no window unless DISPLAY is set), so a figure never touches the user's files.
#pragma once
#include <stdlib.h>

#include <filesystem>

inline void useOwnHome(const std::filesystem::path& home) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    if (!getenv("SDL_VIDEODRIVER") && !getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (home / "out.raw").c_str(), 1);
}
