// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-off toggle: shown where the screen can hide, kept in the preferences.
#include "options/HiddenSoundOption.h"

#include "engine/platform/HiddenSound.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "options/OptionLabels.h"
#include "options/TogleScript.h"

namespace quorix {

void HiddenSoundOption::awake() { myText = object().getComponentInChildren<engine::Text>(); }

void HiddenSoundOption::start() {
    if (!runtime().platform().screenHides()) {
        object().setActive(false);
        return;
    }
    const bool on = engine::hiddenSound::on(runtime().preferences());
    if (myToggle) myToggle->setIsOn(on);
    setOptionText(myText, OptionTexts::SoundHidden, runtime().platform());
    if (myText) myText->setColor(on ? TogleScript::kOnColor : TogleScript::kOffColor);
}

void HiddenSoundOption::Change() {
    const bool on = myToggle && myToggle->isOn();
    engine::hiddenSound::set(runtime().preferences(), on);
    if (myText) myText->setColor(on ? TogleScript::kOnColor : TogleScript::kOffColor);
}

}  // namespace quorix
