// SPDX-License-Identifier: GPL-3.0-or-later
// The animation toggle: setanimate and its preference, and the label's colour.
#include "options/TogleAnim.h"

#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "options/OptionLabels.h"
#include "state/VarsINI.h"

namespace quorix {

// Keeps a toggle and the setanimate flag in step. awake() finds the label, start() sets the toggle
// from the flag, and ChangeAnim() writes the toggle's state to the flag and the preference and
// recolours the label.
void TogleAnim::awake() { myText = object().getComponentInChildren<engine::Text>(); }

void TogleAnim::start() {
    if (myTogle) myTogle->setIsOn(VarsINI::setanimate == 1);
    quorix::setOptionText(myText, OptionTexts::Anim, runtime().platform());
}

void TogleAnim::ChangeAnim() {
    // A missing toggle counts as off, so 0 is stored.
    VarsINI::setanimate = myTogle && myTogle->isOn() ? 1 : 0;
    runtime().preferences().setInt("setAnimate", VarsINI::setanimate);
    if (myText) myText->setColor(VarsINI::setanimate != 0 ? kOnColor : kOffColor);
}

}  // namespace quorix
