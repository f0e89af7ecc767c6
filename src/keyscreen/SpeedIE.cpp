// SPDX-License-Identifier: GPL-3.0-or-later
// The guided tour's steps. Positions are the pointer's local position in its parent (canvas
// units); the scene lays its controls out so that the pointer, as turned by then, points at the
// control whose tip is shown.
#include "keyscreen/SpeedIE.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "state/VarsINI.h"

namespace quorix {

namespace {

using tour::clear;
using tour::show;

constexpr float kDashSide = 89;
constexpr float kDotSide = 91;
constexpr float kToneStep = 0.01f;
constexpr float kPointerClimb = 6;
constexpr int kToneSteps = 30;
constexpr int kDashRequests = 100;
constexpr int kDotRequests = 80;
// Waits in seconds of real time. Doubles on purpose: 0.15f is a little more than 0.15, which on a
// 1 ms frame would push every tone-slider step into the following frame.
constexpr double kShort = 2, kLong = 9, kToneTick = 0.15, kKeyTick = 0.01;

}  // namespace

SpeedIE::SpeedIE(KeyMover& controller) : Tour(controller.AnimationRoot, controller.TipText, steps(controller)) {}

std::vector<tour::Step> SpeedIE::steps(KeyMover& km) {
    const auto generator = [&km](float value) { km.genSlider->setValue(value); };
    const auto emptyWindow = [&km] { km.TextWindow->setText(""); };
    const auto clickLight = [&km] {
        if (km.fonarik) km.fonarik->click();
    };
    // One key request on the given side. isAnim makes Rotation use its fixed pointer point, so the
    // requests work wherever the user's pointer is.
    const auto pressKey = [&km](float side) {
        km.isAnim = true;
        km.angle = side;
        km.Rotation();
    };
    const auto raiseTone = [&km](float by) { km.pitchSlider->setValue(km.pitchSlider->value() + by); };
    return {
        // Speed slider: level 7, then 3 while the generator sends, then 6 as it stops.
        {.turn = -90, .to = {{-407, 120}}, .tip = clear(), .wait = kShort},
        {.tip = show(km.SpeedTip), .act = [=] { generator(1); }, .wait = kShort},
        {.to = {{-407, 220}}, .act = [&km] { km.tempSlider->setValue(7); }, .wait = kShort},
        {.to = {{-407, 0}}, .act = [&km] { km.tempSlider->setValue(3); }, .wait = 3},
        {.to = {{-407, 150}},
         .act =
             [=, &km] {
                 generator(0);
                 km.tempSlider->setValue(6);
             },
         .wait = 3},

        // Tone slider: thirty raises with the pointer climbing alongside, then thirty lowerings.
        {.turn = 180, .to = {{-265, 70}}, .tip = clear(), .act = emptyWindow, .wait = kShort},
        {.tip = show(km.PitchTip), .act = [=] { generator(1); }, .wait = kToneTick},
        {.by = {0, kPointerClimb}, .act = [=] { raiseTone(kToneStep); }, .wait = kToneTick, .times = kToneSteps},
        {.by = {0, -kPointerClimb}, .act = [=] { raiseTone(-kToneStep); }, .wait = kToneTick, .times = kToneSteps - 1},
        {.to = {{383, -232}},
         .tip = clear(),
         .act =
             [=] {
                 raiseTone(-kToneStep);
                 generator(0);
                 emptyWindow();
                 generator(1);
             },
         .wait = kShort},

        // Range sliders: 3 to 20 while the generator sends.
        {.tip = show(km.BandStartTip), .wait = kShort},
        {.act = [&km] { km.bandSliderStart->setValue(3); }, .wait = kLong},
        {.to = {{487, -232}}, .tip = clear(), .act = emptyWindow, .wait = kShort},
        {.tip = show(km.BandEndTip), .wait = kShort},
        {.to = {{487, -50}}, .act = [&km] { km.bandSlider->setValue(20); }, .wait = kLong},

        // The switches. The generator switch's handle is up while it is on.
        {.to = {{427, -680}},
         .tip = clear(),
         .act =
             [=] {
                 generator(0);
                 emptyWindow();
             },
         .wait = kShort},
        {.tip = show(km.SwapTip), .wait = kLong},
        {.to = {{-320, -789}}, .tip = clear(), .act = emptyWindow, .wait = kShort},
        {.to = {{-320, -700}}, .tip = show(km.GenTip), .act = [=] { generator(1); }, .wait = kShort},
        {.to = {{-320, -789}}, .act = [=] { generator(0); }, .wait = kShort},
        {.wait = 4},
        {.to = {{-412, -789}}, .tip = clear(), .act = emptyWindow, .wait = kShort},
        {.tip = show(km.AutoTip), .wait = kLong},

        // The text-entry and light buttons. Light mode goes on while the generator sends, so the
        // lamp flashes with the tones.
        {.turn = 90, .to = {{-548, -646}}, .tip = clear(), .act = emptyWindow, .wait = kShort},
        {.tip = show(km.EnterTip), .wait = kLong},
        {.turn = -180, .to = {{-336, -486}}, .tip = clear(), .act = emptyWindow, .wait = kShort},
        {.tip = show(km.FlashTip),
         .act =
             [=] {
                 generator(1);
                 clickLight();
             },
         .wait = kLong},
        {.turn = 180,
         .to = {{-82, -1282}},
         .tip = clear(),
         .act =
             [=] {
                 clickLight();
                 generator(0);
             },
         .wait = kShort},

        // The key: dashes on its left side, then dots on its right.
        {.tip = show(km.KeyLeftTip), .act = [=] { pressKey(kDashSide); }, .wait = kKeyTick, .times = kDashRequests},
        {.act = [&km] { km.isAnim = false; }, .wait = kLong},
        {.turn = -180, .to = {{386, -1282}}, .tip = clear(), .act = [&km] { km.angle = kDotSide; }, .wait = kShort},
        {.tip = show(km.KeyRightTip), .act = [=] { pressKey(kDotSide); }, .wait = kKeyTick, .times = kDotRequests},
        {.act = [&km] { km.isAnim = false; }, .wait = kLong},

        // The file buttons, then the options panel.
        {.turn = -90, .to = {{-543, 342}}, .tip = clear(), .wait = kShort},
        {.tip = show(km.ReadTip), .wait = kLong},
        {.to = {{-280, 362}}, .tip = clear(), .wait = kShort},
        {.tip = show(km.WriteTip), .wait = kLong},
        {.act =
             [&km] {
                 if (km.TipObj) km.TipObj->setActive(false);
                 km.tourEnded();
                 km.temp = VarsINI::setanimate;
                 if (km.optionsObj) km.optionsObj->setActive(true);
             }},
    };
}

}  // namespace quorix
