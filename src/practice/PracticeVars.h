// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu hands to the key screen for a copy test, beside VarsINI: whether the next key
// screen runs one (a one-shot flag the screen clears when it takes it), how long it sends and
// under which band conditions. Part of the app-owned AppState.
#pragma once
#include "keyscreen/BandConditions.h"

namespace quorix {

struct PracticeVars {
    bool copyTest = false;
    // Minutes of sending, 1 to 5.
    int runMinutes = 1;

    static constexpr int kMinMinutes = 1, kMaxMinutes = 5;

    // The band conditions the copy test sends under (all off by default).
    quorix::BandChoice band;
};

}  // namespace quorix
