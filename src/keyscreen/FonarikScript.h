// SPDX-License-Identifier: GPL-3.0-or-later
// FonarikScript: the key screen's light button and text-entry button. The light button switches
// light mode (the lamp flashes with every tone, the receive window fades) and shows the mode in
// its colours; the text-entry button opens and closes the input window in place of the receive
// window. Its start-up also opens the input window when the screen starts with a text handed over
// from the file manager, so it must start after KeyMover (create it after KeyMover in the scene).
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace quorix {

// A colour as four floats in 0..1 (red, green, blue, alpha), as the scene gives the button's
// colours.
struct FloatColor {
    float r = 1, g = 1, b = 1, a = 1;

    // The 8-bit colour: each channel clamped to 0..1, times 255, truncated.
    engine::Color toColor32() const;
};

class FonarikScript : public engine::Component {
public:
    void start() override;
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }

    // The light button's click action (the tour clicks it too).
    void OnClickFonarik();
    // The text-entry button's click action (the file hand-over runs it too).
    void EnterText();

    engine::Slider* myTemp = nullptr;           // speed slider: above 8, light mode cannot go on
    engine::Button* fonarik = nullptr;          // the light button
    FloatColor offColor;                        // light button while light mode is off
    FloatColor onColor;                         // light button while light mode is on
    engine::SceneObject* InField = nullptr;     // the input window
    engine::SceneObject* flasher = nullptr;     // the lamp
    engine::SceneObject* TextWinObj = nullptr;  // the receive window's object
    engine::Text* textWindow = nullptr;         // the receive window's text

private:
    void SetColor();

    // The light mode the off colours were last set for. It is deliberately not updated when the
    // on colours are set, so the per-frame refresh runs only while light mode is off.
    bool myIsOn = false;
};

}  // namespace quorix
