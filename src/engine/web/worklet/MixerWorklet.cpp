// SPDX-License-Identifier: GPL-3.0-or-later
// The second wasm module: the engine's Mixer rendering inside the page's AudioWorklet. The worklet
// (web/mixer-worklet.js) instantiates it from bytes posted over its port and drives it with the
// main module's commands (WebAudio.cpp); every time arrives as a device sample of the main
// mixer's schedule, and `offset` places that schedule on the worklet's own sample counter.
// No threads, no allocation while rendering.
#include <emscripten.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/Mixer.h"

namespace {

std::unique_ptr<engine::Mixer> mixer;
std::map<int, engine::ClipRef> clips;
std::map<int, engine::Mixer::VoiceId> voices;  // the main mixer's voice -> ours
double offset = 0;                             // our sample = the main mixer's sample + offset
float block[128 * 8];
engine::BandSetting band;  // the band setting being received field by field

double at(double mainSample) { return (mainSample + offset) / mixer->sampleRate(); }

engine::Mixer::VoiceId ours(int voice) {
    auto it = voices.find(voice);
    return it == voices.end() ? -1 : it->second;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void qw_init(int sampleRate) { mixer = std::make_unique<engine::Mixer>(sampleRate); }

EMSCRIPTEN_KEEPALIVE void qw_set_offset(double samples) { offset = samples; }

// Room for a clip's samples; the worklet copies them in before the clip is used.
EMSCRIPTEN_KEEPALIVE float* qw_clip(int id, int sampleRate, int count) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "clip" + std::to_string(id);
    clip->sampleRate = sampleRate;
    clip->samples.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    clips[id] = clip;
    return clip->samples.data();
}

EMSCRIPTEN_KEEPALIVE void qw_forget(int id) { clips.erase(id); }

// One command as Mixer::Command::Kind numbers it.
EMSCRIPTEN_KEEPALIVE void qw_command(int kind, int voice, double sample, double requestSample, double value, int clip) {
    using Kind = engine::Mixer::Command::Kind;
    if (!mixer) return;
    switch (static_cast<Kind>(kind)) {
        case Kind::Acquire: voices[voice] = mixer->acquireVoice(); return;
        case Kind::Release:
            mixer->releaseVoice(ours(voice));
            voices.erase(voice);
            return;
        case Kind::SetClip: {
            auto it = clips.find(clip);
            engine::ClipRef ref = it == clips.end() ? nullptr : it->second;
            mixer->setClip(ours(voice), ref, sample < 0 ? engine::Mixer::kDeviceNow : at(sample));
            return;
        }
        case Kind::Volume: mixer->setVolume(ours(voice), static_cast<float>(value)); return;
        case Kind::Pitch: mixer->setPitch(ours(voice), static_cast<float>(value)); return;
        case Kind::Mute: mixer->setMute(ours(voice), value != 0); return;
        case Kind::Master: mixer->setMasterVolume(static_cast<float>(value)); return;
        case Kind::Play: mixer->play(ours(voice), at(requestSample), at(sample)); return;
        case Kind::Stop: mixer->stop(ours(voice), at(sample)); return;
        case Kind::Band: {
            engine::Mixer::Command c{Kind::Band, voice, static_cast<std::int64_t>(sample)};
            c.value = static_cast<float>(value);
            if (voice == engine::Mixer::kBandStop)
                mixer->clearBand(sample < 0 ? engine::Mixer::kDeviceNow : at(sample));
            else if (engine::Mixer::collectBand(c, band))
                mixer->setBand(band, ours(static_cast<int>(requestSample)), at(sample));
            return;
        }
    }
}

// Renders the next frames (at most 1024) and returns where they are.
EMSCRIPTEN_KEEPALIVE float* qw_render(int frames) {
    if (frames > static_cast<int>(sizeof block / sizeof block[0])) frames = sizeof block / sizeof block[0];
    if (mixer) mixer->render(block, frames);
    return block;
}

EMSCRIPTEN_KEEPALIVE double qw_rendered() { return mixer ? double(mixer->renderedSamples()) : 0; }

}  // extern "C"
