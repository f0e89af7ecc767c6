// SPDX-License-Identifier: GPL-3.0-or-later
// Light mode and the input window's toggle on the key screen.
#include "keyscreen/FonarikScript.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/VarsINI.h"

namespace quorix {

namespace {

std::uint8_t channel(float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f); }

constexpr float kMaxSpeedForLight = 8;
constexpr engine::Color kFadedWindow{255, 255, 255, 40};
constexpr engine::Color kOpaqueWindow{255, 255, 255, 255};

}  // namespace

engine::Color FloatColor::toColor32() const { return {channel(r), channel(g), channel(b), channel(a)}; }

void FonarikScript::start() {
    myIsOn = VarsINI::isOn;
    SetColor();
    if (InField) InField->setActive(false);
    if (VarsINI::isFileLoaded) {
        VarsINI::isFileLoaded = false;
        if (InField) InField->setActive(true);
    }
}

void FonarikScript::update() {
    if (myIsOn == VarsINI::isOn) SetColor();
}

void FonarikScript::SetColor() {
    if (!fonarik) return;
    engine::ColorBlock block = fonarik->colors();
    const engine::Color c = (VarsINI::isOn ? onColor : offColor).toColor32();
    block.normal = c;
    block.highlighted = c;
    block.pressed = c;
    block.selected = c;
    fonarik->setColors(block);
    if (!VarsINI::isOn) myIsOn = VarsINI::isOn;
}

void FonarikScript::OnClickFonarik() {
    if (myTemp && myTemp->value() > kMaxSpeedForLight) VarsINI::isOn = false;
    else VarsINI::isOn = !VarsINI::isOn;

    if (VarsINI::isOn) {
        if (textWindow) textWindow->setColor(kFadedWindow);
    } else {
        if (flasher) flasher->setActive(false);
        if (textWindow) textWindow->setColor(kOpaqueWindow);
    }
    SetColor();
}

void FonarikScript::EnterText() {
    if (VarsINI::isEnterText) {
        if (InField) InField->setActive(false);
        VarsINI::isEnterText = false;
    } else {
        VarsINI::isEnterText = true;
        if (InField) InField->setActive(true);
    }
    if (TextWinObj && InField) TextWinObj->setActive(!InField->activeSelf());
}

}  // namespace quorix
