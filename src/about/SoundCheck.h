// SPDX-License-Identifier: GPL-3.0-or-later
// SoundCheck: keeps a steady sidetone sounding on its audio source for TestSound to gate: it
// makes the tone clip when it starts (long enough for TestSound's whole shortening run) and plays
// it again whenever it has run out. Put it before TestSound, on the object that the user shows to
// start the check.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace quorix {

class SoundCheck : public engine::Component {
public:
    // TestSound shortens its period from 800 ms to 20 ms in about 65 s.
    static constexpr double kToneSeconds = 70;

    void start() override;
    void update() override;
    // Follows input and the state other components set; nothing of its own falls due.
    double nextDue() const override { return kDueNever; }
    // Silences the tone for good (the check is being left).
    void Stop();

    engine::AudioSource* audioS = nullptr;

private:
    bool stopped_ = false;
};

}  // namespace quorix
