// SPDX-License-Identifier: GPL-3.0-or-later
// Window size and place arithmetic, and where it is remembered.
#include "engine/sdl/WindowGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Preferences.h"

namespace engine {
namespace {

constexpr const char* kKeys[] = {"windowX", "windowY", "windowWidth", "windowHeight"};

long long overlap(const WindowRect& a, const WindowRect& b) {
    const long long w = std::min<long long>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min<long long>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

float WindowGeometry::dpiScale(float horizontalDpi, bool systemScales) {
    if (systemScales || !(horizontalDpi > 0)) return 1.0f;
    const float quarters = std::floor(horizontalDpi / 96.0f * 4.0f + 0.5f) / 4.0f;
    return std::clamp(quarters, 1.0f, 4.0f);
}

WindowRect WindowGeometry::defaultRect(float scale, const WindowRect& usable) {
    int width = static_cast<int>(kDefaultWidth * scale);
    int height = static_cast<int>(kDefaultHeight * scale);
    if (usable.height > 0) {
        const int most = static_cast<int>(usable.height * 0.9);
        if (height > most) {
            width = static_cast<int>(static_cast<long long>(width) * most / height);
            height = most;
        }
    }
    width = std::max(width, kMinWidth);
    height = std::max(height, kMinHeight);
    WindowRect r{0, 0, width, height};
    if (usable.width > 0 && usable.height > 0) {
        r.x = usable.x + (usable.width - width) / 2;
        r.y = usable.y + (usable.height - height) / 2;
    }
    return r;
}

bool WindowGeometry::fits(const WindowRect& saved, const std::vector<WindowRect>& displays) {
    if (saved.width < kMinWidth || saved.height < kMinHeight) return false;
    const long long area = static_cast<long long>(saved.width) * saved.height;
    const WindowRect top{saved.x, saved.y, saved.width, 1};
    for (const WindowRect& d : displays)
        if (overlap(saved, d) * 4 >= area && overlap(top, d) > 0) return true;
    return false;
}

bool WindowGeometry::load(const Preferences& prefs, WindowRect& out) {
    for (const char* k : kKeys)
        if (!prefs.hasKey(k)) return false;
    out = {prefs.getInt(kKeys[0]), prefs.getInt(kKeys[1]), prefs.getInt(kKeys[2]), prefs.getInt(kKeys[3])};
    return true;
}

void WindowGeometry::save(Preferences& prefs, const WindowRect& r) {
    const int values[] = {r.x, r.y, r.width, r.height};
    for (int i = 0; i < 4; ++i)
        if (!prefs.hasKey(kKeys[i]) || prefs.getInt(kKeys[i]) != values[i]) prefs.setInt(kKeys[i], values[i]);
}

}  // namespace engine
