// SPDX-License-Identifier: GPL-3.0-or-later
// The main module's side of the sound: the engine's Mixer keeps the schedule here (is-playing and
// positions are answered at once from it, on the exact clock of the desktop's headless mixer) and
// every scheduling call is posted to the second copy of the Mixer that renders in the page's
// AudioWorklet (MixerWorklet.cpp), with its times as this mixer's device samples. Clips go across
// once each, samples and all, so both copies play the same samples.
#pragma once
#include <map>

#include "engine/audio/Mixer.h"

namespace engine {

class WebAudio {
public:
    explicit WebAudio(Mixer& mixer);
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

private:
    void send(const Mixer::Command& c);
    int clipId(const AudioClip* clip);

    Mixer& mixer_;
    // Clips already posted; the ClipRef keeps a pointer from being reused for another clip.
    struct Sent {
        int id;
        ClipRef keep;
    };
    std::map<const AudioClip*, Sent> clips_;
    int nextClip_ = 1;
};

}  // namespace engine
