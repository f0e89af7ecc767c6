// SPDX-License-Identifier: GPL-3.0-or-later
// KeyMover keying by hand: the iambic keyer and the straight key. Both read the paddle's two
// contacts (the arrow keys, an adapter's keys, a touch on either half of the paddle) once per
// frame and sound one logic frame after the frame's instant, so that an element chosen at the
// exact end of its space (the loop runs a frame there) is always scheduled ahead of the device.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/input/Input.h"
#include "engine/input/MidiStatus.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/KeySettings.h"
#include "state/VarsINI.h"

namespace quorix {

namespace {

constexpr std::size_t kCodeDisplayLimit = 9;
// Longer than any element; a straight key held longer falls silent at its end.
constexpr double kStraightToneSeconds = 10.0;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

bool KeyMover::handKeyingOn() const {
    // A straight source keys by hand whether the keyer is on or not.
    if (keys_.keyer || straightDown_ || screenStraightHeld()) return true;
    const engine::Input& input = runtime().input();
    // Asked on every frame: with nothing held there is no key list to build.
    if (!input.anyHeld()) return false;
    for (engine::Key key : keys_.adapterKeys())
        if (keys_.isStraight(key) && input.held(key)) return true;
    return false;
}

int KeyMover::paddleHalfAt(engine::Vec2 screen) const {
    // Right of the pivot the dit half, left of it the dah half.
    const engine::Vec2 p = object().scene().camera().screenToWorld(screen, runtime().viewport());
    const engine::Vec2 k = object().worldPosition().xy();
    if (!(p.y > -13 && p.y < -9)) return 0;
    const float theta = std::atan2(k.y - p.y, k.x - p.x) * kRadToDeg;
    return theta > 90 ? 1 : theta < 90 ? -1 : 0;
}

bool KeyMover::screenStraightHeld() const {
    if (!keys_.screenStraight) return false;
    const engine::Input& input = runtime().input();
    return input.held(engine::Key::Right) || input.held(engine::Key::Left) ||
           (input.primaryHeld() && paddleHalfAt(input.pointer()) != 0);
}

void KeyMover::endHandKeying() {
    if (straightDown_ && myAudioSource) myAudioSource->stop();
    straightDown_ = false;
    keyer_.reset();
    lastDit_ = lastDah_ = false;
}

void KeyMover::prepareStraightKey() {
    // Made, and handed to the mixer (the web build then posts it to its audio worklet), before the
    // first press rather than in its frame: a long tone takes milliseconds to make and to post.
    // A MIDI adapter's straight-key note is one whatever the settings.
    const bool straight =
        keys_.adapterStraight || keys_.midiStraight || keys_.screenStraight || engine::MidiStatus::wanted;
    // The keyer and a straight key sound at the press: the host may shorten the device's buffers.
    runtime().mixer().setHandKeying(straight || keys_.keyer);
    if (!straight || straightTone_ || !myAudioSource) return;
    straightTone_ = engine::synthesizeTone("straight", kStraightToneSeconds);
    myAudioSource->setClip(straightTone_);
}

void KeyMover::handElement(char mark) {
    symbol += mark;
    if (symbol.size() <= kCodeDisplayLimit) morzeText->setText(symbol);
    setPaddleRotation(mark == '.' ? -1.0f : 1.0f);
}

void KeyMover::keyByHand() {
    if (!handKeyingOn() || generated || full || genSlider->value() != 0 || !myAudioSource) {
        if (handBusy() || lastDit_ || lastDah_) endHandKeying();
        return;
    }
    engine::Input& input = runtime().input();
    const bool screenPaddle = !keys_.screenStraight;
    bool dit = screenPaddle && input.held(engine::Key::Right), dah = screenPaddle && input.held(engine::Key::Left);
    bool straightNote = screenStraightHeld();  // a straight source is down
    for (engine::Key key : keys_.adapterKeys()) {
        if (!input.held(key)) continue;
        if (keys_.isStraight(key)) straightNote = true;
        else if (keys_.isDit(key)) dit = true;
        else if (keys_.isDah(key)) dah = true;
    }
    const auto touchAt = [&](engine::Vec2 screen) {
        const int half = paddleHalfAt(screen);
        if (half > 0) dit = true;
        else if (half < 0) dah = true;
    };
    // Unless the screen's own paddle is a straight key (screenStraightHeld above).
    if (screenPaddle && keys_.keyer && !straightNote) {
        // With the keyer, every finger counts: two on the two halves squeeze the paddle.
        if (input.primaryHeld()) touchAt(input.pointer());
        for (const engine::Input::Finger& f : input.fingers()) touchAt(f.pos);
    } else if (screenPaddle && input.primaryHeld() && !dit && !dah) {
        touchAt(input.pointer());
    }
    if (VarsINI::isSwap) std::swap(dit, dah);

    const double t = runtime().audioTime();
    // When the hand moved: the earliest press among this frame's events.
    double pressedAt = t;
    for (const engine::InputEvent& e : input.eventsThisFrame())
        if ((e.type == engine::InputEvent::Type::KeyDown || e.type == engine::InputEvent::Type::PointerDown ||
             e.type == engine::InputEvent::Type::FingerDown) &&
            e.time >= 0)
            pressedAt = std::min(pressedAt, e.time);
    const double lead = runtime().framePeriod();
    const float pitch = myAudioSource->pitch() > 0 ? myAudioSource->pitch() : 1.0f;
    const double dot = shortSound ? shortSound->lengthSeconds() / pitch : 0.05;

    if (!keys_.keyer || straightNote || straightDown_) {
        const bool down = straightNote;
        if (down && !straightDown_) {
            if (!straightTone_) straightTone_ = engine::synthesizeTone("straight", kStraightToneSeconds);
            myAudioSource->setClip(straightTone_);
            myAudioSource->playDelayed(lead);
            keys_.lastLatency = t + lead - pressedAt;
            straightDown_ = true;
            straightFrom_ = t;
            setPaddleRotation(-1);
        } else if (!down && straightDown_) {
            myAudioSource->stopDelayed(lead);
            straightDown_ = false;
            const char mark = t - straightFrom_ < 2 * dot ? '.' : '-';
            handElement(mark);
            keyed_.emit({mark, straightFrom_ + lead, t + lead, KeyedElement::Timed::ByHand});
        }
        return;
    }

    keyer_.setMode(keys_.modeB ? IambicKeyer::Mode::B : IambicKeyer::Mode::A);
    const double dash = longSound ? longSound->lengthSeconds() / pitch : 3 * dot;
    keyer_.setTiming({dot, dash, dot});
    if (dit != lastDit_ || dah != lastDah_) {
        keyer_.paddles(t, dit, dah);
        lastDit_ = dit;
        lastDah_ = dah;
    }
    const bool fromRest = !keyer_.busy();
    for (const KeyerElement& e : keyer_.advance(t, t - lead)) {
        if (fromRest && e.start >= t - lead) keys_.lastLatency = e.start + lead - pressedAt;
        myAudioSource->setClip(e.mark == '.' ? shortSound : longSound);
        myAudioSource->playDelayed(e.start + lead - t);
        handElement(e.mark);
        keyed_.emit({e.mark, e.start + lead, e.start + lead + e.length, KeyedElement::Timed::Keyer});
    }
}

}  // namespace quorix
