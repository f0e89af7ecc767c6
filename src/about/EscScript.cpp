// SPDX-License-Identifier: GPL-3.0-or-later
// Escape to "MainScene".
#include "about/EscScript.h"

#include "engine/input/Key.h"
#include "engine/runtime/Runtime.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"

namespace quorix {

void EscScript::update() {
    if (!runtime().input().held(engine::Key::Escape)) return;
    if (VarsINI::idLesson == 0) VarsINI::idLesson = 2;
    runtime().loadScene(scenes::kAbout);
}

}  // namespace quorix
