// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first size and place: the portrait default scaled to the same physical size on a
// HiDPI display, kept inside the usable desktop, or the size and place remembered from the last
// run when they still fit on one of the displays. Plain arithmetic, so it is tested without SDL.
#pragma once
#include <vector>

namespace engine {

class Preferences;

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct WindowGeometry {
    static constexpr int kDefaultWidth = 450, kDefaultHeight = 975;
    static constexpr int kMinWidth = 120, kMinHeight = 260;

    // Window points per pixel of a 96-dpi screen, in quarter steps from 1 to 4. Where the video
    // driver already counts in points (systemScales) the answer is 1.
    static float dpiScale(float horizontalDpi, bool systemScales);

    // The default size: scaled, then no taller than 90% of the usable height (keeping the shape).
    static WindowRect defaultRect(float scale, const WindowRect& usable);

    // The remembered rectangle when it is whole, at least the minimum size, and at least a
    // quarter of it (and its top edge, where the title bar is) lies on one of the displays.
    static bool fits(const WindowRect& saved, const std::vector<WindowRect>& displays);

    // Preferences keys; absent or partly absent means nothing is remembered.
    static bool load(const Preferences& prefs, WindowRect& out);
    // Writes only the values that changed, so a run that did not move the window writes nothing.
    static void save(Preferences& prefs, const WindowRect& r);
};

}  // namespace engine
