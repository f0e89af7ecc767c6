// SPDX-License-Identifier: GPL-3.0-or-later
// Band conditions on the key screen's tone player.
#include "keyscreen/BandConditions.h"

#include "engine/core/NumberText.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneBank.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"

namespace quorix {

engine::BandSetting bandSetting(const BandChoice& c, const KeyMover& km, std::uint32_t seed) {
    engine::BandSetting s;
    s.noise = c.noise;
    s.snrDb = c.snrDb;
    s.qsb = c.qsb;
    s.qsbRateHz = c.qsbRateHz;
    s.qsbDepthDb = c.qsbDepthDb;
    s.qrm = c.qrm;
    s.qrmDb = c.qrmDb;
    s.qrmOffsetHz = c.qrmOffsetHz;
    s.seed = seed;
    const float pitch = km.pitchSlider ? km.pitchSlider->value() : 1.0f;
    s.toneHz = float(engine::kSidetoneHz * pitch);
    s.toneAmplitude = float(engine::kToneAmplitude);
    const double dot = km.shortSound ? km.shortSound->lengthSeconds() / pitch : 0.1;
    s.qrmDotSeconds = float(dot * kQrmSlower);
    return s;
}

void applyBand(const BandChoice& c, KeyMover& km, std::uint32_t seed) {
    engine::AudioSource* a = km.myAudioSource;
    if (!a || !a->mixer()) return;
    if (!c.any()) {
        a->mixer()->clearBand();
        return;
    }
    a->mixer()->setBand(bandSetting(c, km, seed), a->voice());
}

void clearBand(KeyMover& km) {
    engine::AudioSource* a = km.myAudioSource;
    if (a && a->mixer()) a->mixer()->clearBand();
}

std::string describeBand(const BandChoice& c) {
    using engine::numberText;
    std::string s;
    const char* sep = "";
    if (c.noise) {
        s += "SNR " + numberText(c.snrDb) + " dB";
        sep = ", ";
    }
    if (c.qsb) {
        s += sep + ("QSB " + numberText(c.qsbRateHz)) + " Hz/" + numberText(c.qsbDepthDb) + " dB";
        sep = ", ";
    }
    if (c.qrm)
        s += sep + ("QRM -" + numberText(c.qrmDb)) + " dB " + (c.qrmOffsetHz >= 0 ? "+" : "") +
             numberText(c.qrmOffsetHz) + " Hz";
    return s;
}

}  // namespace quorix
