// SPDX-License-Identifier: GPL-3.0-or-later
// A mono PCM clip of float samples at its own sample rate. Clips are immutable once made and shared
// between the scene that wires them and the mixer that plays them.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    std::vector<float> samples;
    double lengthSeconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
