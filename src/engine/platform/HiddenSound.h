// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a run (the generator, a copy test) sounds on while the screen is hidden (a browser
// page behind a phone's lock screen) or pauses between characters until it is shown again, kept
// in the preferences: the options page sets it, the web host reads it when the page hides.
#pragma once
#include "engine/platform/Preferences.h"

namespace engine::hiddenSound {

inline constexpr const char* kKey = "soundHidden";

inline bool on(const Preferences& prefs) { return prefs.getInt(kKey, 1) != 0; }
inline void set(Preferences& prefs, bool on) { prefs.setInt(kKey, on ? 1 : 0); }

}  // namespace engine::hiddenSound
