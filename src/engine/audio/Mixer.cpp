// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer: a fixed set of voices, scheduled by the main thread under a short lock and mixed by
// the audio thread without allocating.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr double kStopFadeSeconds = 0.005;
constexpr double kMinFadeSeconds = 0.001;
constexpr double kPi = 3.14159265358979323846;

float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Device samples a clip of `size` samples sounds for at `step` clip samples per device sample:
// the count of k >= 0 with k * step < size, computed as the mixer computes positions.
std::int64_t runLength(std::size_t size, double step) {
    const double n = double(size);
    auto len = static_cast<std::int64_t>(std::ceil(n / step));
    while (len > 0 && double(len - 1) * step >= n) --len;
    while (double(len) * step < n) ++len;
    return len;
}
}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000), clock_(sampleRate_) {
    stopFade_ = std::max<std::int64_t>(1, std::llround(kStopFadeSeconds * sampleRate_));
    minFade_ = std::max<std::int64_t>(1, std::llround(kMinFadeSeconds * sampleRate_));
}

Mixer::Voice* Mixer::voice(VoiceId v) { return v >= 0 && v < kMaxVoices && voices_[v].used ? &voices_[v] : nullptr; }

const Mixer::Voice* Mixer::voice(VoiceId v) const {
    return v >= 0 && v < kMaxVoices && voices_[v].used ? &voices_[v] : nullptr;
}

Mixer::VoiceId Mixer::acquireVoice() {
    std::lock_guard lock(mutex_);
    // Prefer a voice whose last sound has faded out completely.
    int pick = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& x = voices_[i];
        if (x.used) continue;
        if (!x.current.active && !x.fading.active) {
            pick = i;
            break;
        }
        if (pick < 0) pick = i;
    }
    if (pick < 0) {
        logLine("Mixer: all " + std::to_string(kMaxVoices) + " voices are taken; this source stays silent");
        return -1;
    }
    voices_[pick] = Voice{};
    voices_[pick].used = true;
    notify({Command::Kind::Acquire, pick});
    return pick;
}

void Mixer::releaseVoice(VoiceId v) {
    std::lock_guard lock(mutex_);
    Voice* x = voice(v);
    if (!x) return;
    fadeOut(x->current, rendered_ + stopFade_);
    fadeOut(x->fading, rendered_ + stopFade_);
    x->used = false;
    x->scheduled = false;
    x->clip.reset();
    notify({Command::Kind::Release, v});
}

void Mixer::setClip(VoiceId v, ClipRef clip, double time) {
    std::lock_guard lock(mutex_);
    Voice* x = voice(v);
    if (!x || x->clip == clip) return;
    x->clip = std::move(clip);
    Command c{Command::Kind::SetClip, v};
    c.clip = x->clip;
    // The device renders some milliseconds behind the engine's time: cutting at its render
    // position would clip the tail of a tone that, by the engine's clock, has already ended.
    if (time == kDeviceNow) {
        fadeOut(x->current, rendered_ + stopFade_);
        fadeOut(x->fading, rendered_ + stopFade_);
    } else if (playingAt(*x, time)) {
        const std::int64_t at = clock_.sampleAt(time);
        fadeOut(x->current, at);
        fadeOut(x->fading, at);
    }
    if (time != kDeviceNow) c.sample = clock_.sampleAt(time);
    x->scheduled = false;
    notify(c);
}

void Mixer::setVolume(VoiceId v, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* x = voice(v)) {
        x->volume = clampVolume(volume);
        notify({Command::Kind::Volume, v, -1, -1, x->volume});
    }
}

void Mixer::setPitch(VoiceId v, float pitch) {
    std::lock_guard lock(mutex_);
    Voice* x = voice(v);
    if (!x) return;
    if (!std::isfinite(pitch) || pitch <= 0) {
        logLine("Mixer: ignoring pitch " + std::to_string(pitch) + " (it must be a positive number)");
        return;
    }
    x->pitch = pitch;
    notify({Command::Kind::Pitch, v, -1, -1, pitch});
}

void Mixer::setMute(VoiceId v, bool mute) {
    std::lock_guard lock(mutex_);
    if (Voice* x = voice(v)) {
        x->mute = mute;
        // Nothing sounding: nothing to fade, and a tone played next starts at the new level.
        if (!x->current.active && !x->fading.active) x->muteEdge = mute ? stopFade_ : 0;
        notify({Command::Kind::Mute, v, -1, -1, mute ? 1.0f : 0.0f});
    }
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = clampVolume(volume);
    notify({Command::Kind::Master, -1, -1, -1, master_});
}

void Mixer::fadeOut(Run& run, std::int64_t at) const {
    if (!run.active) return;
    if (run.start >= rendered_ && at <= run.start) {  // has not sounded yet
        run.active = false;
        return;
    }
    if (run.start + run.length <= at) return;  // ends by itself first
    const std::int64_t start = std::max({at - stopFade_, rendered_, run.start});
    const std::int64_t end = std::max(at, start + minFade_);
    if (end < run.fadeEnd) {
        run.fadeStart = start;
        run.fadeEnd = end;
    }
}

void Mixer::play(VoiceId v, double requestTime, double startTime) {
    if (beforeSound_) beforeSound_();
    std::lock_guard lock(mutex_);
    Voice* x = voice(v);
    if (!x) return;
    if (!x->clip || x->clip->samples.empty() || x->clip->sampleRate <= 0) {
        logLine("Mixer: play on a voice with no clip (or an empty one) is ignored");
        return;
    }
    if (!std::isfinite(requestTime) || !std::isfinite(startTime)) {
        logLine("Mixer: play at a time that is not a number is ignored");
        return;
    }
    startTime = std::max(startTime, requestTime);
    if (quietFor(requestTime, kSettleAfter)) clock_.settle(requestTime);
    const std::int64_t startSample = clock_.sampleAt(startTime);
    // A restart ends the sound in progress where the new request was made.
    if (x->current.active) {
        x->fading = x->current;
        fadeOut(x->fading, clock_.sampleAt(requestTime));
    }
    const double step = double(x->pitch) * x->clip->sampleRate / sampleRate_;
    Run& run = x->current;
    run.clip = x->clip;
    run.active = true;
    run.start = std::max(startSample, rendered_);
    run.length = runLength(x->clip->samples.size(), step);
    run.fadeStart = run.fadeEnd = std::numeric_limits<std::int64_t>::max();
    run.step = step;

    const double duration = x->clip->lengthSeconds() / x->pitch;
    x->scheduled = true;
    x->requestTime = requestTime;
    x->startTime = startTime;
    x->endTime = startTime + duration;
    record({LogEntry::Kind::Play, v, requestTime, startTime, startSample, duration, x->clip->name, x->pitch});
    notify({Command::Kind::Play, v, startSample, clock_.sampleAt(requestTime)});
}

void Mixer::record(LogEntry e) {
    if (!keepLog_) return;
    // A trainer left running for hours must not grow without bound: keep the recent half.
    if (log_.size() >= kMaxLogEntries) log_.erase(log_.begin(), log_.begin() + kMaxLogEntries / 2);
    log_.push_back(std::move(e));
}

bool Mixer::quietFor(double time, double seconds) const {
    for (const Voice& x : voices_)
        if (x.used && x.scheduled && x.endTime > time - seconds) return false;
    return true;
}

bool Mixer::playingAt(const Voice& x, double time) { return x.scheduled && time >= x.requestTime && time < x.endTime; }

void Mixer::stop(VoiceId v, double time) {
    std::lock_guard lock(mutex_);
    Voice* x = voice(v);
    if (!x || !std::isfinite(time) || !playingAt(*x, time)) return;
    const std::int64_t at = clock_.sampleAt(time);
    fadeOut(x->current, at);
    fadeOut(x->fading, at);
    x->endTime = time;
    notify({Command::Kind::Stop, v, at});
    record({LogEntry::Kind::Stop, v, time, time, at, 0.0, x->clip ? x->clip->name : "", x->pitch});
}

// The schedule's fields are written and read on the main thread only (render() never reads them),
// so asking about them takes no lock: a screen asks many times a frame.
bool Mixer::isPlaying(VoiceId v, double time) const {
    const Voice* x = voice(v);
    return x && playingAt(*x, time);
}

double Mixer::position(VoiceId v, double time) const {
    const Voice* x = voice(v);
    if (!x || !playingAt(*x, time) || time < x->startTime || !x->clip) return 0.0;
    return std::min((time - x->startTime) * x->pitch, x->clip->lengthSeconds());
}

double Mixer::startTime(VoiceId v) const {
    const Voice* x = voice(v);
    return x && x->scheduled ? x->startTime : -std::numeric_limits<double>::infinity();
}

double Mixer::endTime(VoiceId v) const {
    const Voice* x = voice(v);
    return x && x->scheduled ? x->endTime : -std::numeric_limits<double>::infinity();
}

double Mixer::nextEventAfter(double time) const {
    double next = std::numeric_limits<double>::infinity();
    for (const Voice& x : voices_)
        if (x.used && x.scheduled && x.endTime > time) next = std::min(next, x.endTime);
    return next;
}

void Mixer::mixRun(const Run& run, float gain, float* out, std::int64_t blockStart, std::int64_t blockEnd) const {
    const std::int64_t from = std::max(blockStart, run.start);
    const std::int64_t to = std::min({blockEnd, run.start + run.length, run.fadeEnd});
    const std::int64_t steady = std::min(to, std::max(from, run.fadeStart));
    const float* s = run.clip->samples.data();
    const std::int64_t last = std::int64_t(run.clip->samples.size()) - 1;
    // Output index j is device sample blockStart + j; clip offset k is device sample start + k.
    const std::int64_t shift = run.start - blockStart;

    auto clipAt = [&](std::int64_t k) {
        const double pos = double(k) * run.step;
        const auto i = static_cast<std::int64_t>(pos);
        const float frac = float(pos - double(i));
        const float a = s[i];
        const float b = s[std::min(i + 1, last)];
        return a + (b - a) * frac;
    };
    if (run.step == 1.0) {
        for (std::int64_t k = from - run.start; k < steady - run.start; ++k) out[k + shift] += s[k] * gain;
    } else {
        for (std::int64_t k = from - run.start; k < steady - run.start; ++k) out[k + shift] += clipAt(k) * gain;
    }
    if (steady < to) {
        const double fadeLength = double(run.fadeEnd - run.fadeStart);
        for (std::int64_t n = steady; n < to; ++n) {
            const double g = 0.5 * (1.0 + std::cos(kPi * double(n - run.fadeStart) / fadeLength));
            out[n - blockStart] += clipAt(n - run.start) * gain * float(g);
        }
    }
}

bool Mixer::mixVoice(Voice& x, float gain, float* out, std::int64_t blockStart, std::int64_t blockEnd) {
    const auto mixAll = [&](float g, std::int64_t from, std::int64_t to) {
        bool any = false;
        for (Run* run : {&x.current, &x.fading}) {
            const std::int64_t end = std::min(run->start + run->length, run->fadeEnd);
            if (!run->active || g <= 0 || run->start >= to || end <= from) continue;
            mixRun(*run, g, out + (from - blockStart), from, to);
            any = true;
        }
        return any;
    };
    bool mixed = false;
    std::int64_t n = blockStart;
    // Through the mute edge one sample at a time, then the rest of the block at one gain.
    const std::int64_t target = x.mute ? stopFade_ : 0;
    // With nothing sounding there is no edge to hear.
    if (!x.current.active && !x.fading.active) x.muteEdge = target;
    for (; n < blockEnd && x.muteEdge != target; ++n) {
        x.muteEdge += x.muteEdge < target ? 1 : -1;
        const double g = 0.5 * (1.0 + std::cos(kPi * double(x.muteEdge) / double(stopFade_)));
        mixed = mixAll(gain * float(g), n, n + 1) || mixed;
    }
    if (n < blockEnd && !x.mute) mixed = mixAll(gain, n, blockEnd) || mixed;
    for (Run* run : {&x.current, &x.fading}) {
        // The clip reference stays: releasing it here could free memory on the audio thread.
        if (run->active && std::min(run->start + run->length, run->fadeEnd) <= blockEnd) run->active = false;
    }
    return mixed;
}

void Mixer::render(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard lock(mutex_);
    // With band conditions the wanted voice goes through a scratch block of bounded size.
    while (frames > 0) {
        const int n = band_.activeAt(rendered_) ? std::min(frames, kBandBlock) : frames;
        renderBlock(out, n);
        out += n;
        frames -= n;
    }
}

void Mixer::renderBlock(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    const std::int64_t blockStart = rendered_, blockEnd = rendered_ + frames;
    const bool band = band_.activeAt(blockStart);
    float bandLevel = 0;
    if (band) std::fill(bandScratch_, bandScratch_ + frames, 0.0f);
    bool mixed = band;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& x = voices_[i];
        const float gain = x.volume * master_;
        float* into = out;
        if (band && i == bandVoice_) {
            into = bandScratch_;
            bandLevel = x.mute && x.muteEdge >= stopFade_ ? 0.0f : gain;
        }
        mixed = mixVoice(x, gain, into, blockStart, blockEnd) || mixed;
    }
    if (band) band_.render(bandScratch_, out, frames, blockStart, bandLevel);
    // Silence needs no clamping, and Morse is silent most of the time.
    if (mixed)
        for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    rendered_ = blockEnd;
}

void Mixer::setBand(const BandSetting& setting, VoiceId wanted, double time) {
    if (!setting.any()) {
        clearBand(time);
        return;
    }
    if (beforeSound_) beforeSound_();
    std::lock_guard lock(mutex_);
    const std::int64_t at = time == kDeviceNow ? rendered_ : std::max(rendered_, clock_.sampleAt(time));
    band_.start(setting, sampleRate_, at);
    bandVoice_ = wanted;
    notifyBand(band_.setting(), wanted, at);
}

void Mixer::clearBand(double time) {
    std::lock_guard lock(mutex_);
    const std::int64_t at = time == kDeviceNow ? rendered_ : std::max(rendered_, clock_.sampleAt(time));
    band_.stop(at);
    Command c{Command::Kind::Band, kBandStop, time == kDeviceNow ? -1 : at};
    notify(c);
}

bool Mixer::bandOn() const {
    std::lock_guard lock(mutex_);
    return band_.activeAt(rendered_);
}

void Mixer::notifyBand(const BandSetting& s, VoiceId wanted, std::int64_t start) const {
    if (!sink_) return;
    auto field = [this](int f, float value, std::int64_t sample = -1) {
        Command c{Command::Kind::Band, f, sample};
        c.value = value;
        notify(c);
    };
    field(kBandNoise, s.noise ? 1.0f : 0.0f);
    field(kBandSnr, s.snrDb);
    field(kBandQsb, s.qsb ? 1.0f : 0.0f);
    field(kBandQsbRate, s.qsbRateHz);
    field(kBandQsbDepth, s.qsbDepthDb);
    field(kBandQrm, s.qrm ? 1.0f : 0.0f);
    field(kBandQrmDb, s.qrmDb);
    field(kBandQrmOffset, s.qrmOffsetHz);
    field(kBandSeed, 0, std::int64_t(s.seed));
    field(kBandToneHz, s.toneHz);
    field(kBandAmplitude, s.toneAmplitude);
    field(kBandQrmDot, s.qrmDotSeconds);
    Command c{Command::Kind::Band, kBandStart, start, std::int64_t(wanted)};
    notify(c);
}

bool Mixer::collectBand(const Command& c, BandSetting& p) {
    switch (c.voice) {
        case kBandNoise: p.noise = c.value != 0; break;
        case kBandSnr: p.snrDb = c.value; break;
        case kBandQsb: p.qsb = c.value != 0; break;
        case kBandQsbRate: p.qsbRateHz = c.value; break;
        case kBandQsbDepth: p.qsbDepthDb = c.value; break;
        case kBandQrm: p.qrm = c.value != 0; break;
        case kBandQrmDb: p.qrmDb = c.value; break;
        case kBandQrmOffset: p.qrmOffsetHz = c.value; break;
        case kBandSeed: p.seed = std::uint32_t(c.sample); break;
        case kBandToneHz: p.toneHz = c.value; break;
        case kBandAmplitude: p.toneAmplitude = c.value; break;
        case kBandQrmDot: p.qrmDotSeconds = c.value; break;
        case kBandStart: return true;
        default: break;
    }
    return false;
}

std::int64_t Mixer::renderedSamples() const {
    std::lock_guard lock(mutex_);
    return rendered_;
}

std::vector<Mixer::LogEntry> Mixer::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void Mixer::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

void Mixer::keepLog(bool on) {
    std::lock_guard lock(mutex_);
    keepLog_ = on;
    if (!on) log_ = {};
}

}  // namespace engine
