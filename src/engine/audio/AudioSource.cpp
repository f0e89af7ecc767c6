// SPDX-License-Identifier: GPL-3.0-or-later
// The audio source component: forwards its settings to a mixer voice and asks for its schedule at
// the runtime's audio time.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

AudioSource::~AudioSource() {
    if (mixer_ && voice_ >= 0) mixer_->releaseVoice(voice_);
}

void AudioSource::awake() {
    if (mixer_) return;
    mixer_ = &runtime().mixer();
    voice_ = mixer_->acquireVoice();
    if (voice_ < 0) return;
    mixer_->setClip(voice_, clip_);
    mixer_->setVolume(voice_, volume_);
    mixer_->setPitch(voice_, pitch_);
    mixer_->setMute(voice_, mute_);
}

void AudioSource::setClip(ClipRef clip) {
    clip_ = std::move(clip);
    if (voice_ >= 0) mixer_->setClip(voice_, clip_, runtime().audioTime());
}

void AudioSource::setVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (voice_ >= 0) mixer_->setVolume(voice_, volume_);
}

void AudioSource::setPitch(float p) {
    if (!std::isfinite(p) || p <= 0) {
        logLine("AudioSource: ignoring pitch " + std::to_string(p) + " (it must be a positive number)");
        return;
    }
    pitch_ = p;
    if (voice_ >= 0) mixer_->setPitch(voice_, pitch_);
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    if (voice_ >= 0) mixer_->setMute(voice_, mute_);
}

void AudioSource::playDelayed(double seconds) {
    if (voice_ < 0) return;
    const double now = runtime().audioTime();
    mixer_->play(voice_, now, now + std::max(0.0, seconds));
}

void AudioSource::stopDelayed(double seconds) {
    if (voice_ >= 0) mixer_->stop(voice_, runtime().audioTime() + std::max(0.0, seconds));
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && mixer_->isPlaying(voice_, runtime().audioTime()); }

double AudioSource::startsAt() const { return voice_ >= 0 ? mixer_->startTime(voice_) : Mixer::kDeviceNow; }

double AudioSource::endsAt() const { return voice_ >= 0 ? mixer_->endTime(voice_) : Mixer::kDeviceNow; }

double AudioSource::time() const { return voice_ >= 0 ? mixer_->position(voice_, runtime().audioTime()) : 0.0; }

}  // namespace engine
