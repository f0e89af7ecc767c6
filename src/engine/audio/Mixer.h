// SPDX-License-Identifier: GPL-3.0-or-later
// The one mixer: voices scheduled to the sample on the engine's clock, mixed into float samples on
// the audio thread. Main-thread calls take a short lock; render() never allocates.
//
// Threads: everything but render() and renderedSamples() is for the main thread; the queries of
// the schedule (isPlaying, position, nextEventAfter) take no lock.
//
// Time: every time argument is engine time in seconds (the frame's audio time). The DeviceClock
// maps it to the device's sample counter. Is-playing and the position are computed from the
// schedule at the time asked for, so they do not depend on how far the audio thread has got.
// A voice is playing from the moment play() is called until the clip's last sample, i.e. for
// t in [requestTime, startTime + length / pitch); its position is 0 until startTime.
//
// Sound: a start whose sample has already been rendered (a late request) sounds from the next
// sample rendered, the whole clip. A stop, a restart and a release fade the sound out over the
// 5 ms before the sample where it ends, so a tone cut in the middle does not click. Muting and
// unmuting take effect from the next sample rendered, over 5 ms raised-cosine edges like the tone
// clips' own, so a tone gated by its mute does not click either.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/BandSource.h"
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

    // A new clip for the next play(). A tone still playing at `time` is stopped there; one that
    // has ended by then keeps its last samples, which the device may not have rendered yet.
    // Without a time, whatever the device has not rendered yet is faded out.
    void setClip(VoiceId v, ClipRef clip, double time = kDeviceNow);
    static constexpr double kDeviceNow = -std::numeric_limits<double>::infinity();
    void setVolume(VoiceId v, float volume);
    void setPitch(VoiceId v, float pitch);  // takes effect for the next play()
    void setMute(VoiceId v, bool mute);
    void setMasterVolume(float volume);

    // Requested at requestTime, sounding from startTime >= requestTime.
    void play(VoiceId v, double requestTime, double startTime);
    void stop(VoiceId v, double time);
    bool isPlaying(VoiceId v, double time) const;
    double position(VoiceId v, double time) const;  // seconds into the clip
    // The instants the voice's last requested tone starts sounding and ends (the end moves to a
    // stop); both -infinity when nothing was requested.
    double startTime(VoiceId v) const;
    double endTime(VoiceId v) const;
    // Earliest end of a scheduled tone strictly after time; +infinity when none. The loop runs a
    // frame at that instant so that the end is seen without delay.
    double nextEventAfter(double time) const;

    // Band conditions on one voice, the wanted signal, from `time` on (fading in); clearBand fades
    // back to the clean signal. A setting with nothing on clears.
    void setBand(const BandSetting& setting, VoiceId wanted, double time = kDeviceNow);
    void clearBand(double time = kDeviceNow);
    bool bandOn() const;

    // Audio thread (or the headless backend): mix the next frames into out (mono), advancing the
    // device's sample counter.
    void render(float* out, int frames);
    // Device samples rendered so far: the first sample of the next render().
    std::int64_t renderedSamples() const;

    // Every start, and every stop that ended a tone (a stop of an idle voice is not logged), for
    // tests and diagnostics. Appended on the main thread; the oldest half goes past 65536 entries.
    // Kept unless a host turns it off: the live program reads nothing of it, and each entry copies
    // the clip's name.
    struct LogEntry {
        enum class Kind { Play, Stop } kind;
        VoiceId voice;
        double requestTime;        // engine time of the call
        double startTime;          // when the tone sounds (Play) or stops (Stop)
        std::int64_t startSample;  // device sample of startTime
        double duration;           // clip length / pitch (Play)
        std::string clip;
        float pitch;
    };
    std::vector<LogEntry> log() const;
    void clearLog();
    void keepLog(bool on);

    // A copy of every call that changes what sounds, with its times resolved to this mixer's
    // device samples (-1: the device's present), for a backend that renders the same schedule in a
    // second Mixer elsewhere (the web build's audio worklet). Called on the caller's thread.
    struct Command {
        enum class Kind { Acquire, Release, SetClip, Volume, Pitch, Mute, Master, Play, Stop, Band } kind;
        VoiceId voice = -1;
        std::int64_t sample = -1;         // Play: the start; SetClip, Stop: where the cut falls
        std::int64_t requestSample = -1;  // Play: where a sound in progress is cut
        float value = 0;                  // Volume, Pitch, Mute (0 or 1), Master
        ClipRef clip;                     // SetClip (null: no clip)
    };
    // Band: one field of a setting per command (voice: the field, value or sample: its value),
    // then kBandStart (sample: the start, requestSample: the wanted voice) or kBandStop (sample).
    enum BandField : int {
        kBandNoise,
        kBandSnr,
        kBandQsb,
        kBandQsbRate,
        kBandQsbDepth,
        kBandQrm,
        kBandQrmDb,
        kBandQrmOffset,
        kBandSeed,
        kBandToneHz,
        kBandAmplitude,
        kBandQrmDot,
        kBandStart,
        kBandStop
    };
    // Applies one Band command to `pending`; true when it completes a start.
    static bool collectBand(const Command& c, BandSetting& pending);
    void setCommandSink(std::function<void(const Command&)> sink) { sink_ = std::move(sink); }
    // Called on the caller's thread before a play() or a band start is placed on the device clock:
    // a host that closes its device at rest opens it here, so nothing asked to sound is lost.
    void setBeforeSound(std::function<void()> hook) { beforeSound_ = std::move(hook); }
    // The screen shown is keyed by hand (a straight key or the keyer, with no start delay): its
    // starts should come as soon as the device can give them, and a host may run its device with
    // shorter buffers. Cleared when a scene loads. Only a hint: the schedule and its spacings are
    // the same either way.
    void setHandKeying(bool on) { handKeying_ = on; }
    bool handKeying() const { return handKeying_; }

private:
    // One run of a clip through the device's samples. A voice has the run it plays now and the
    // one it is fading out (cut by a restart or a stop), so that neither ends with a click.
    struct Run {
        ClipRef clip;  // keeps the samples alive while they sound
        bool active = false;
        std::int64_t start = 0;   // first device sample that sounds
        std::int64_t length = 0;  // device samples it sounds for
        // Stop fade: gain falls from 1 at fadeStart to 0 at fadeEnd, silent from there on.
        std::int64_t fadeStart = std::numeric_limits<std::int64_t>::max();
        std::int64_t fadeEnd = std::numeric_limits<std::int64_t>::max();
        double step = 1;  // clip samples per device sample
    };
    struct Voice {
        bool used = false;
        ClipRef clip;
        float volume = 1, pitch = 1;
        bool mute = false;
        // Samples into the mute edge: 0 sounds fully, stopFade_ is silent; it moves one step per
        // sample rendered towards the end that `mute` asks for.
        std::int64_t muteEdge = 0;
        // The schedule that is-playing and the position are read from.
        bool scheduled = false;
        double requestTime = 0, startTime = 0, endTime = 0;
        Run current, fading;
    };
    Voice* voice(VoiceId v);
    const Voice* voice(VoiceId v) const;
    static bool playingAt(const Voice& x, double time);
    // No tone sounding or ending within `seconds` before `time`: a start then has no spacing to
    // keep, and the device clock may drop its lead (longer than any gap inside a character).
    static constexpr double kSettleAfter = 1.0;
    bool quietFor(double time, double seconds) const;
    // Ends a run at device sample `at`, fading over the samples before it (never into the past).
    void fadeOut(Run& run, std::int64_t at) const;
    void mixRun(const Run& run, float gain, float* out, std::int64_t blockStart, std::int64_t blockEnd) const;
    // Mixes the voice's runs into out over the block, through its mute edge; true if any sounded.
    bool mixVoice(Voice& x, float gain, float* out, std::int64_t blockStart, std::int64_t blockEnd);

    void renderBlock(float* out, int frames);
    void notifyBand(const BandSetting& s, VoiceId wanted, std::int64_t start) const;

    int sampleRate_;
    DeviceClock clock_;
    BandSource band_;
    VoiceId bandVoice_ = -1;
    static constexpr int kBandBlock = 512;
    float bandScratch_[kBandBlock] = {};
    mutable std::mutex mutex_;
    Voice voices_[kMaxVoices];
    float master_ = 1;
    std::int64_t rendered_ = 0;                // device samples rendered so far
    std::int64_t stopFade_ = 1, minFade_ = 1;  // device samples
    static constexpr std::size_t kMaxLogEntries = 1 << 16;
    void record(LogEntry e);
    std::vector<LogEntry> log_;
    bool keepLog_ = true;
    std::function<void(const Command&)> sink_;
    std::function<void()> beforeSound_;
    bool handKeying_ = false;
    void notify(const Command& c) const {
        if (sink_) sink_(c);
    }
};

}  // namespace engine
