// SPDX-License-Identifier: GPL-3.0-or-later
// The Koch toggle: VarsINI::Koch and the label's colour.
#include "options/TogleScript.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "options/OptionLabels.h"
#include "state/VarsINI.h"

namespace quorix {

// Keeps a toggle and the VarsINI::Koch flag in step: start() copies the flag to the toggle,
// ChangeKoch() copies it back and recolours the label that awake() found.
void TogleScript::awake() { myText = object().getComponentInChildren<engine::Text>(); }

void TogleScript::start() {
    if (myTogle) myTogle->setIsOn(VarsINI::Koch);
    quorix::setOptionText(myText, OptionTexts::Koch, runtime().platform());
}

void TogleScript::ChangeKoch() {
    // A missing toggle counts as off.
    const bool on = myTogle && myTogle->isOn();
    VarsINI::Koch = on;
    if (myText) myText->setColor(on ? kOnColor : kOffColor);
}

}  // namespace quorix
