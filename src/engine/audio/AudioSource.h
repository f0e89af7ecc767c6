// SPDX-License-Identifier: GPL-3.0-or-later
// A tone player on a scene object: clip, volume, pitch (a playback-rate factor: a clip of length d
// plays for d / pitch at a frequency raised by pitch), mute (silence while time runs on), play,
// play after a delay (to the sample), stop, is-playing and playback position. Times are the
// runtime's audio time, so requests within a frame are exact.
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    void awake() override;

    const ClipRef& clip() const { return clip_; }
    void setClip(ClipRef clip);
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool mute() const { return mute_; }
    void setMute(bool m);

    void play() { playDelayed(0.0); }
    void playDelayed(double seconds);
    void stop() { stopDelayed(0.0); }
    // Ends the tone (fading as a stop does) this many seconds after the frame's audio time.
    void stopDelayed(double seconds);
    bool isPlaying() const;
    // Seconds into the clip; 0 while waiting for a delayed start and when stopped.
    double time() const;
    // Audio time at which the last requested tone starts sounding and ends (-infinity: none).
    double startsAt() const;
    double endsAt() const;
    // The mixer voice this source plays on (-1: none), for the band conditions.
    Mixer* mixer() const { return mixer_; }
    Mixer::VoiceId voice() const { return voice_; }

private:
    Mixer* mixer_ = nullptr;
    Mixer::VoiceId voice_ = -1;
    ClipRef clip_;
    float volume_ = 1, pitch_ = 1;
    bool mute_ = false;
};

}  // namespace engine
