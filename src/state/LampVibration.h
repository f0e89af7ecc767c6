// SPDX-License-Identifier: GPL-3.0-or-later
// Whether each element in lamp mode also vibrates the phone (where the platform can vibrate),
// kept in the preferences: the options page sets it, the key screen's lamp reads it.
#pragma once
#include "engine/platform/Preferences.h"

namespace quorix::lampVibration {

inline constexpr const char* kKey = "lampVibrate";

inline bool on(const engine::Preferences& prefs) { return prefs.getInt(kKey, 0) == 1; }
inline void set(engine::Preferences& prefs, bool on) { prefs.setInt(kKey, on ? 1 : 0); }

}  // namespace quorix::lampVibration
