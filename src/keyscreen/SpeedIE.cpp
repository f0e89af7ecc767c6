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

namespace {

constexpr float kDashSide = 89;
constexpr float kDotSide = 91;
constexpr float kToneStep = 0.01f;
constexpr float kPointerClimb = 6;
constexpr std::int32_t kToneSteps = 30;
constexpr std::int32_t kDashRequests = 100;
constexpr std::int32_t kDotRequests = 80;
// Waits in seconds of real time. Doubles on purpose: 0.15f is a little more than 0.15, which on a
// 1 ms frame would push every tone-slider step into the following frame.
constexpr double kShort = 2, kLong = 9, kToneTick = 0.15, kKeyTick = 0.01;

}  // namespace

void SpeedIE::turnBy(float degrees) {
    if (km_.AnimationRoot) km_.AnimationRoot->localEulerAngles.z += degrees;
}

void SpeedIE::moveTo(float x, float y) {
    if (km_.AnimationRoot) km_.AnimationRoot->localPosition = {x, y, 0};
}

void SpeedIE::showTip(const std::string& tip) {
    if (km_.TipText) km_.TipText->setText(tip);
}

void SpeedIE::clearTip() { showTip(std::string()); }

void SpeedIE::emptyWindow() { km_.TextWindow->setText(""); }

void SpeedIE::setGenerator(float value) { km_.genSlider->setValue(value); }

void SpeedIE::clickLight() {
    if (km_.fonarik) km_.fonarik->click();
}

void SpeedIE::pressKey(float side) {
    km_.angle = side;
    km_.Rotation();
}

std::optional<double> SpeedIE::step() { return run(step_); }

std::optional<double> SpeedIE::run(std::int32_t n) {
    // Each case does its step, names the step that follows and returns the wait before it.
    switch (n) {
        // Speed slider: level 7, then 3 while the generator sends, then 6 as it stops.
        case 0:
            turnBy(-90);
            moveTo(-407, 120);
            clearTip();
            step_ = 1;
            return kShort;
        case 1:
            showTip(km_.SpeedTip);
            setGenerator(1);
            step_ = 2;
            return kShort;
        case 2:
            km_.tempSlider->setValue(7);
            moveTo(-407, 220);
            step_ = 3;
            return kShort;
        case 3:
            km_.tempSlider->setValue(3);
            moveTo(-407, 0);
            step_ = 4;
            return 3.0;
        case 4:
            setGenerator(0);
            km_.tempSlider->setValue(6);
            moveTo(-407, 150);
            step_ = 5;
            return 3.0;

        // Tone slider: thirty raises with the pointer climbing alongside, then thirty lowerings.
        case 5:
            emptyWindow();
            turnBy(180);
            yord = 70;
            moveTo(-265, yord);
            clearTip();
            step_ = 6;
            return kShort;
        case 6:
            showTip(km_.PitchTip);
            setGenerator(1);
            i = 0;
            step_ = 7;
            return kToneTick;
        case 7:
            yord += kPointerClimb;
            moveTo(-265, yord);
            km_.pitchSlider->setValue(km_.pitchSlider->value() + kToneStep);
            ++i;
            if (i >= kToneSteps) {
                i = 0;
                step_ = 8;
            }
            return kToneTick;
        case 8:
            km_.pitchSlider->setValue(km_.pitchSlider->value() - kToneStep);
            yord -= kPointerClimb;
            moveTo(-265, yord);
            ++i;
            if (i < kToneSteps) return kToneTick;
            setGenerator(0);
            emptyWindow();
            moveTo(383, -232);
            setGenerator(1);
            clearTip();
            step_ = 9;
            return kShort;

        // Range sliders: 3 to 20 while the generator sends.
        case 9:
            showTip(km_.BandStartTip);
            step_ = 10;
            return kShort;
        case 10:
            km_.bandSliderStart->setValue(3);
            step_ = 11;
            return kLong;
        case 11:
            emptyWindow();
            moveTo(487, -232);
            clearTip();
            step_ = 12;
            return kShort;
        case 12:
            showTip(km_.BandEndTip);
            step_ = 13;
            return kShort;
        case 13:
            km_.bandSlider->setValue(20);
            moveTo(487, -50);
            step_ = 14;
            return kLong;

        // The switches.
        case 14:
            setGenerator(0);
            emptyWindow();
            moveTo(427, -680);
            clearTip();
            step_ = 15;
            return kShort;
        case 15:
            showTip(km_.SwapTip);
            step_ = 16;
            return kLong;
        case 16:
            emptyWindow();
            moveTo(-320, -789);
            clearTip();
            step_ = 17;
            return kShort;
        case 17:
            showTip(km_.GenTip);
            setGenerator(1);
            // The generator switch's handle is up now.
            moveTo(-320, -700);
            step_ = 18;
            return kShort;
        case 18:
            setGenerator(0);
            moveTo(-320, -789);
            step_ = 19;
            return kShort;
        case 19:
            step_ = 20;
            return 4.0;
        case 20:
            emptyWindow();
            moveTo(-412, -789);
            clearTip();
            step_ = 21;
            return kShort;
        case 21:
            showTip(km_.AutoTip);
            step_ = 22;
            return kLong;

        // The text-entry and light buttons.
        case 22:
            emptyWindow();
            turnBy(90);
            moveTo(-548, -646);
            clearTip();
            step_ = 23;
            return kShort;
        case 23:
            showTip(km_.EnterTip);
            step_ = 24;
            return kLong;
        case 24:
            emptyWindow();
            turnBy(-180);
            moveTo(-336, -486);
            clearTip();
            step_ = 25;
            return kShort;
        case 25:
            // Light mode goes on while the generator sends, so the lamp flashes with the tones.
            setGenerator(1);
            showTip(km_.FlashTip);
            clickLight();
            step_ = 26;
            return kLong;
        case 26:
            clickLight();
            setGenerator(0);
            clearTip();
            turnBy(180);
            moveTo(-82, -1282);
            step_ = 27;
            return kShort;

        // The key: dashes on its left side, then dots on its right. isAnim makes Rotation use its
        // fixed pointer point, so the requests work wherever the user's pointer is.
        case 27:
            showTip(km_.KeyLeftTip);
            km_.isAnim = true;
            i = 0;
            pressKey(kDashSide);
            step_ = 28;
            return kKeyTick;
        case 28:
            ++i;
            if (i < kDashRequests) {
                pressKey(kDashSide);
                return kKeyTick;
            }
            km_.isAnim = false;
            step_ = 29;
            return kLong;
        case 29:
            km_.angle = kDotSide;
            clearTip();
            turnBy(-180);
            moveTo(386, -1282);
            step_ = 30;
            return kShort;
        case 30:
            showTip(km_.KeyRightTip);
            km_.isAnim = true;
            i = 0;
            pressKey(kDotSide);
            step_ = 31;
            return kKeyTick;
        case 31:
            ++i;
            if (i < kDotRequests) {
                pressKey(kDotSide);
                return kKeyTick;
            }
            km_.isAnim = false;
            step_ = 32;
            return kLong;

        // The file buttons, then the options panel.
        case 32:
            clearTip();
            turnBy(-90);
            moveTo(-543, 342);
            step_ = 33;
            return kShort;
        case 33:
            showTip(km_.ReadTip);
            step_ = 34;
            return kLong;
        case 34:
            clearTip();
            moveTo(-280, 362);
            step_ = 35;
            return kShort;
        case 35:
            showTip(km_.WriteTip);
            step_ = 36;
            return kLong;
        case 36:
            if (km_.TipObj) km_.TipObj->setActive(false);
            km_.tourEnded();
            km_.temp = VarsINI::setanimate;
            if (km_.optionsObj) km_.optionsObj->setActive(true);
            step_ = 37;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}
