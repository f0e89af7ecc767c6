// SPDX-License-Identifier: GPL-3.0-or-later
// The lamp's vibration toggle: shown where the platform vibrates, kept in the preferences.
#include "options/VibrateOption.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "options/OptionLabels.h"
#include "options/TogleScript.h"
#include "state/LampVibration.h"

namespace quorix {

void VibrateOption::awake() { myText = object().getComponentInChildren<engine::Text>(); }

void VibrateOption::start() {
    // A platform without vibration has no such option: the row is left out.
    if (!runtime().vibrate) {
        object().setActive(false);
        return;
    }
    const bool on = lampVibration::on(runtime().preferences());
    if (myToggle) myToggle->setIsOn(on);
    setOptionText(myText, OptionTexts::Vibrate, runtime().platform());
    if (myText) myText->setColor(on ? TogleScript::kOnColor : TogleScript::kOffColor);
}

void VibrateOption::Change() {
    const bool on = myToggle && myToggle->isOn();
    lampVibration::set(runtime().preferences(), on);
    if (myText) myText->setColor(on ? TogleScript::kOnColor : TogleScript::kOffColor);
}

}  // namespace quorix
