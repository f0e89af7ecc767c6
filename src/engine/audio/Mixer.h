// The one mixer: voices scheduled to the sample on the engine's clock, mixed into float samples on
// the audio thread. Main-thread calls take a short lock; render() never allocates.
//
// Time: every time argument is engine time in seconds (the frame's audio time). The DeviceClock
// maps it to the device's sample counter. Is-playing and the position are computed from the
// schedule at the time asked for, so they do not depend on how far the audio thread has got.
// A voice is playing from the moment play() is called until the clip's last sample, i.e. for
// t in [requestTime, startTime + length / pitch); its position is 0 until startTime.
#pragma once
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DeviceClock.h"

namespace engine {

class Mixer {
public:
    using VoiceId = int;
    static constexpr int kMaxVoices = 32;

    explicit Mixer(int sampleRate = 48000);

    int sampleRate() const { return sampleRate_; }
    DeviceClock& deviceClock() { return clock_; }

    VoiceId acquireVoice();  // -1 when all voices are taken
    void releaseVoice(VoiceId v);

    void setClip(VoiceId v, ClipRef clip);  // stops the voice when it changes the clip
    void setVolume(VoiceId v, float volume);
    void setPitch(VoiceId v, float pitch);  // takes effect for the next play()
    void setMute(VoiceId v, bool mute);
    void setMasterVolume(float volume);

    // Requested at requestTime, sounding from startTime >= requestTime.
    void play(VoiceId v, double requestTime, double startTime);
    void stop(VoiceId v, double time);
    bool isPlaying(VoiceId v, double time) const;
    double position(VoiceId v, double time) const;  // seconds into the clip
    // Earliest end of a scheduled tone strictly after time; +infinity when none. The loop runs a
    // frame at that instant so that the end is seen without delay.
    double nextEventAfter(double time) const;

    // Audio thread (or the headless backend): mix the next frames into out (mono), advancing the
    // device's sample counter.
    void render(float* out, int frames);

    // Every start and stop, for tests and diagnostics. Appended on the main thread.
    struct LogEntry {
        enum class Kind { Play, Stop } kind;
        VoiceId voice;
        double requestTime;       // engine time of the call
        double startTime;         // when the tone sounds (Play) or stops (Stop)
        std::int64_t startSample; // device sample of startTime
        double duration;          // clip length / pitch (Play)
        std::string clip;
        float pitch;
    };
    std::vector<LogEntry> log() const;
    void clearLog();

private:
    struct Voice {
        bool used = false;
        ClipRef clip;
        float volume = 1, pitch = 1;
        bool mute = false;
        bool scheduled = false;
        double requestTime = 0, startTime = 0, endTime = 0;
        std::int64_t startSample = 0;
        // Playback rate for this run, samples of the clip per device sample.
        double step = 1;
    };
    int sampleRate_;
    DeviceClock clock_;
    mutable std::mutex mutex_;
    Voice voices_[kMaxVoices];
    float master_ = 1;
    std::int64_t rendered_ = 0;  // device samples rendered so far
    std::vector<LogEntry> log_;
};

}  // namespace engine
