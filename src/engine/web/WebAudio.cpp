// SPDX-License-Identifier: GPL-3.0-or-later
// Posting the mixer's commands to the worklet through the page's glue (Module.qx.audio*).
#include "engine/web/WebAudio.h"

#include <emscripten.h>

namespace engine {
namespace {

EM_JS(void, qxAudioCommand, (int kind, int voice, double sample, double requestSample, double value, int clip),
      { Module.qx.audioCommand(kind, voice, sample, requestSample, value, clip); });
EM_JS(void, qxAudioClip, (int id, int sampleRate, const float* samples, int count),
      { Module.qx.audioClip(id, sampleRate, HEAPF32.slice(samples >> 2, (samples >> 2) + count)); });
EM_JS(void, qxAudioForget, (int id), { Module.qx.audioForget(id); });

}  // namespace

WebAudio::WebAudio(Mixer& mixer) : mixer_(mixer) {
    mixer_.setCommandSink([this](const Mixer::Command& c) { send(c); });
}

WebAudio::~WebAudio() { mixer_.setCommandSink({}); }

int WebAudio::clipId(const AudioClip* clip) {
    if (!clip) return 0;
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second.id;
    // Clips made and dropped again (a sound check's tone per visit) are forgotten on both sides.
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (it->second.keep.use_count() == 1) {
            qxAudioForget(it->second.id);
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
    const int id = nextClip_++;
    qxAudioClip(id, clip->sampleRate, clip->samples.data(), static_cast<int>(clip->samples.size()));
    return id;
}

void WebAudio::send(const Mixer::Command& c) {
    int clip = 0;
    if (c.kind == Mixer::Command::Kind::SetClip && c.clip) {
        clip = clipId(c.clip.get());
        clips_.try_emplace(c.clip.get(), Sent{clip, c.clip});
    }
    qxAudioCommand(static_cast<int>(c.kind), c.voice, double(c.sample), double(c.requestSample), c.value, clip);
}

}  // namespace engine
