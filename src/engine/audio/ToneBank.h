// SPDX-License-Identifier: GPL-3.0-or-later
// The tone clips synthesised at start: a steady sidetone of about 700 Hz with raised-cosine edges
// of about 5 ms inside the clip's length, so that no element clicks. Each clip named tN or tNd is N
// milliseconds long (t1596, t800, t400, t532, t266, t200, t147, t133d, t100, t84d, t66d, t49, t33d),
// plus a short "preview" tone for the volume slider.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

inline constexpr double kSidetoneHz = 700.0;
inline constexpr double kEdgeSeconds = 0.005;
inline constexpr double kToneAmplitude = 0.8;

ClipRef synthesizeTone(const std::string& name, double lengthSeconds, int sampleRate = 48000,
                       double frequency = kSidetoneHz, double edgeSeconds = kEdgeSeconds);

class ToneBank {
public:
    explicit ToneBank(int sampleRate = 48000);
    // Throws std::out_of_range for an unknown name.
    const ClipRef& get(const std::string& name) const;
    static const std::vector<std::string>& toneNames();

private:
    std::map<std::string, ClipRef> clips_;
};

}  // namespace engine
