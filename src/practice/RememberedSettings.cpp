// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the remembered settings.
#include "practice/RememberedSettings.h"

#include <cmath>

#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "practice/PracticeVars.h"
#include "state/VarsINI.h"

namespace quorix::practice {
namespace {

bool stored(const engine::Preferences& p, const char* key) { return p.hasKey(key); }

// Leaves the caller's value alone when the key is absent or holds a number other than 0 or 1.
void loadFlag(const engine::Preferences& p, const char* key, bool& out) {
    if (!stored(p, key)) return;
    const int v = p.getInt(key);
    if (v == 0 || v == 1) out = v == 1;
}

// Both bounds are inclusive. A value outside them is dropped, not clamped, so the caller's default
// stays.
void loadIn(const engine::Preferences& p, const char* key, float lo, float hi, float& out) {
    if (!stored(p, key)) return;
    const float v = p.getFloat(key);
    if (std::isfinite(v) && v >= lo && v <= hi) out = v;
}

// Each field is checked by itself: one unusable value keeps its default while the others still
// load.
void loadBand(const engine::Preferences& p, quorix::BandChoice& b) {
    using K = RememberedKeys;
    loadFlag(p, K::bandNoise, b.noise);
    loadIn(p, K::bandSnr, engine::kMinSnrDb, engine::kMaxSnrDb, b.snrDb);
    loadFlag(p, K::bandQsb, b.qsb);
    loadIn(p, K::bandQsbRate, engine::kMinQsbRateHz, engine::kMaxQsbRateHz, b.qsbRateHz);
    loadIn(p, K::bandQsbDepth, engine::kMinQsbDepthDb, engine::kMaxQsbDepthDb, b.qsbDepthDb);
    loadFlag(p, K::bandQrm, b.qrm);
    loadIn(p, K::bandQrmDb, engine::kMinQrmDb, engine::kMaxQrmDb, b.qrmDb);
    loadIn(p, K::bandQrmOffset, engine::kMinQrmOffsetHz, engine::kMaxQrmOffsetHz, b.qrmOffsetHz);
}

// Writes only the fields that differ from the earlier snapshot, with flags as the 0 or 1 that
// loadFlag accepts.
void storeBand(engine::Preferences& p, const quorix::BandChoice& b, const quorix::BandChoice& was) {
    using K = RememberedKeys;
    if (b.noise != was.noise) p.setInt(K::bandNoise, b.noise ? 1 : 0);
    if (b.snrDb != was.snrDb) p.setFloat(K::bandSnr, b.snrDb);
    if (b.qsb != was.qsb) p.setInt(K::bandQsb, b.qsb ? 1 : 0);
    if (b.qsbRateHz != was.qsbRateHz) p.setFloat(K::bandQsbRate, b.qsbRateHz);
    if (b.qsbDepthDb != was.qsbDepthDb) p.setFloat(K::bandQsbDepth, b.qsbDepthDb);
    if (b.qrm != was.qrm) p.setInt(K::bandQrm, b.qrm ? 1 : 0);
    if (b.qrmDb != was.qrmDb) p.setFloat(K::bandQrmDb, b.qrmDb);
    if (b.qrmOffsetHz != was.qrmOffsetHz) p.setFloat(K::bandQrmOffset, b.qrmOffsetHz);
}

}  // namespace

void loadRemembered(const engine::Preferences& prefs, PracticeVars& practice) {
    using K = RememberedKeys;
    if (stored(prefs, K::lesson)) {
        const int v = prefs.getInt(K::lesson);
        if (v >= 2 && v <= 56) VarsINI::idLesson = v;
    }
    if (stored(prefs, K::koch)) {
        const int v = prefs.getInt(K::koch);
        if (v == 0 || v == 1) VarsINI::Koch = v == 1;
    }
    if (stored(prefs, K::volume)) {
        const float v = prefs.getFloat(K::volume);
        if (v >= 0 && v <= 1) VarsINI::volume = v;
    }
    // The pause factors multiply pauses: only a positive finite factor is one.
    if (stored(prefs, K::wordK)) {
        const float v = prefs.getFloat(K::wordK);
        if (std::isfinite(v) && v > 0) VarsINI::wordK = v;
    }
    if (stored(prefs, K::groupK)) {
        const float v = prefs.getFloat(K::groupK);
        if (std::isfinite(v) && v > 0) VarsINI::groupK = v;
    }
    if (stored(prefs, K::copyMinutes)) {
        const int v = prefs.getInt(K::copyMinutes);
        if (v >= PracticeVars::kMinMinutes && v <= PracticeVars::kMaxMinutes) practice.runMinutes = v;
    }
    loadBand(prefs, practice.band);
}

// Writes at once without comparing with a snapshot, so it does not depend on a later update.
// Outside 2 to 56, the lesson stored before remains.
void rememberLesson(engine::Preferences& prefs) {
    if (VarsINI::idLesson >= 2 && VarsINI::idLesson <= 56) prefs.setInt(RememberedKeys::lesson, VarsINI::idLesson);
}

SettingsKeeper::Values SettingsKeeper::current() const {
    return {VarsINI::idLesson, VarsINI::Koch,        VarsINI::volume, VarsINI::wordK,
            VarsINI::groupK,   practice_.runMinutes, practice_.band};
}

// This snapshot is the baseline for update(); without it the first update would compare against
// the zeros of Values and store settings nobody had changed.
void SettingsKeeper::start() { seen_ = current(); }

// Compares the state with the last snapshot and writes just the differences, so whichever code
// changes a setting need not store it.
void SettingsKeeper::update() {
    using K = RememberedKeys;
    const Values now = current();
    engine::Preferences& prefs = runtime().preferences();
    // Free mode (0) is not a lesson to come back to.
    if (now.lesson != seen_.lesson && now.lesson >= 2) prefs.setInt(K::lesson, now.lesson);
    if (now.koch != seen_.koch) prefs.setInt(K::koch, now.koch ? 1 : 0);
    if (now.volume != seen_.volume) prefs.setFloat(K::volume, now.volume);
    if (now.wordK != seen_.wordK) prefs.setFloat(K::wordK, now.wordK);
    if (now.groupK != seen_.groupK) prefs.setFloat(K::groupK, now.groupK);
    if (now.minutes != seen_.minutes) prefs.setInt(K::copyMinutes, now.minutes);
    storeBand(prefs, now.band, seen_.band);
    // Taken even when the lesson was not stored: going from 5 to 0 writes nothing, and going on to
    // 7 writes 7. It also keeps one change from being written again at each update.
    seen_ = now;
}

}  // namespace quorix::practice
