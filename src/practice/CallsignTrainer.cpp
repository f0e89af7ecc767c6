// SPDX-License-Identifier: GPL-3.0-or-later
// CallsignTrainer: steps of speed and the judging of one copy.
#include "practice/CallsignTrainer.h"

#include <algorithm>
#include <cmath>

#include "keyscreen/SpeedLevels.h"
#include "keyscreen/UpperCase.h"

namespace quorix::practice {

namespace {

float maxTone(int level, int apiLevel) { return SpeedLevels::toneMaximum(level, apiLevel); }
float factorOf(int level) { return static_cast<float>(SpeedLevels::find(level)->factor); }

// Tone factors are kept to a tenth so that steps do not drift.
float tenth(float t) { return std::round(t * 10.f) / 10.f; }

std::string trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

int CallSpeed::wordsPerMinute() const {
    const SpeedLevel* row = SpeedLevels::find(level);
    return row == nullptr ? 0 : SpeedLevels::wordsPerMinute(*row, tone);
}

CallSpeed CallsignTrainer::raise(CallSpeed s, int apiLevel) {
    const float next = tenth(s.tone + kToneStep);
    if (next <= maxTone(s.level, apiLevel) + 1e-4f) return {s.level, next};
    if (s.level >= SpeedLevels::kCount) return s;
    // The next level at the slowest tone factor that is not slower than now.
    const int level = s.level + 1;
    const float wpm = static_cast<float>(s.wordsPerMinute() + 1);
    float tone = std::max(kToneMin, std::ceil(wpm / factorOf(level) * 10.f) / 10.f);
    tone = std::min(tone, tenth(maxTone(level, apiLevel) - 0.05f));
    return {level, tone};
}

CallSpeed CallsignTrainer::lower(CallSpeed s, int apiLevel) {
    const float next = tenth(s.tone - kToneStep);
    if (next >= kToneMin - 1e-4f) return {s.level, next};
    if (s.level <= 1) return s;
    // The level below at the fastest tone factor that is not faster than now.
    const int level = s.level - 1;
    const float wpm = static_cast<float>(std::max(s.wordsPerMinute() - 1, 1));
    float tone = std::floor(wpm / factorOf(level) * 10.f) / 10.f;
    tone = std::clamp(tone, kToneMin, tenth(maxTone(level, apiLevel) - 0.05f));
    return {level, tone};
}

CallsignTrainer::CallsignTrainer(CallsignOptions options, std::uint32_t seed, CallSpeed start, int apiLevel)
    : calls_(std::move(options), seed), speed_(start), top_(start), apiLevel_(apiLevel) {
    call_ = calls_.next();
}

bool CallsignTrainer::submit(std::string_view typed) {
    const bool ok = !call_.empty() && upperInvariant(trimmed(typed)) == call_;
    ++tried_;
    if (ok) {
        ++right_;
        speed_ = raise(speed_, apiLevel_);
        if (speed_.wordsPerMinute() > top_.wordsPerMinute()) top_ = speed_;
    } else {
        speed_ = lower(speed_, apiLevel_);
    }
    call_ = calls_.next();
    return ok;
}

}  // namespace quorix::practice
