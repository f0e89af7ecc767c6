// SPDX-License-Identifier: GPL-3.0-or-later
// Whether what the key sends is also said aloud after it has sounded (the spoken answers), kept in
// the preferences: the options page sets it, the key screen's SpokenAnswers reads it.
#pragma once
#include "engine/platform/Preferences.h"

namespace quorix::speakAnswers {

inline constexpr const char* kKey = "speakAnswers";

inline bool on(const engine::Preferences& prefs) { return prefs.getInt(kKey, 0) == 1; }
inline void set(engine::Preferences& prefs, bool on) { prefs.setInt(kKey, on ? 1 : 0); }

}  // namespace quorix::speakAnswers
