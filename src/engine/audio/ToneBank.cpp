// SPDX-License-Identifier: GPL-3.0-or-later
// The sidetone clips, synthesised once at start.
#include "engine/audio/ToneBank.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kPreviewSeconds = 0.150;
constexpr double kPreviewHz = 880.0;
}  // namespace

ClipRef synthesizeTone(const std::string& name, double lengthSeconds, int sampleRate, double frequency,
                       double edgeSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate > 0 ? sampleRate : 48000;
    const double rate = clip->sampleRate;
    const long n = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? std::lround(lengthSeconds * rate) : 0;
    // The edges sit inside the length; a clip shorter than two edges is all edge.
    const long edge = std::min<long>(std::lround(std::max(0.0, edgeSeconds) * rate), n / 2);
    clip->samples.resize(std::size_t(n));
    for (long i = 0; i < n; ++i) {
        // Distance in samples from the nearer end, so both ends reach exactly zero.
        const long fromEdge = std::min(i, n - 1 - i);
        const double envelope = fromEdge < edge ? 0.5 * (1.0 - std::cos(kPi * double(fromEdge) / double(edge))) : 1.0;
        clip->samples[std::size_t(i)] =
            float(kToneAmplitude * envelope * std::sin(2.0 * kPi * frequency * double(i) / rate));
    }
    return clip;
}

const std::vector<std::string>& ToneBank::toneNames() {
    static const std::vector<std::string> names = {"t1596", "t800", "t400", "t532", "t266", "t200", "t147",
                                                   "t133d", "t100", "t84d", "t66d", "t49",  "t33d", "preview"};
    return names;
}

ToneBank::ToneBank(int sampleRate) {
    for (const std::string& name : toneNames()) {
        if (name == "preview") {
            clips_[name] = synthesizeTone(name, kPreviewSeconds, sampleRate, kPreviewHz);
            continue;
        }
        // "t133d" is 133 ms: the digits after the t.
        const double ms = std::stod(name.substr(1));
        clips_[name] = synthesizeTone(name, ms / 1000.0, sampleRate);
    }
}

const ClipRef& ToneBank::get(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) throw std::out_of_range("ToneBank: no tone clip named \"" + name + "\"");
    return it->second;
}

}  // namespace engine
