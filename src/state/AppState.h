// SPDX-License-Identifier: GPL-3.0-or-later
// AppState: what the app owns beside VarsINI and hands down to the screens that need it: the
// learner's key settings and what the menu passes to the next copy test. Built where the runtime
// is built (the desktop and web entry points, the export, the screenshots) and outliving it.
#pragma once
#include "keyscreen/KeySettings.h"
#include "practice/PracticeVars.h"

namespace quorix {

struct AppState {
    KeySettings keys;
    PracticeVars practice;
};

}  // namespace quorix
