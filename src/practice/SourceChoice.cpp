// SPDX-License-Identifier: GPL-3.0-or-later
// SourceChoice: the preferences' keys, and the source a choice makes.
#include "practice/SourceChoice.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "morse/Alphabet.h"
#include "practice/GeneratedSource.h"
#include "practice/WordLists.h"

namespace quorix::practice {

namespace {

constexpr const char* kKind = "sourceKind";
constexpr const char* kMin = "wordMinLength";
constexpr const char* kMax = "wordMaxLength";
constexpr const char* kGap = "wordExtraGapMs";
constexpr const char* kAffixes = "callAffixes";
constexpr const char* kInLesson = "callsInLesson";

}  // namespace

SourceChoice SourceChoice::load(const engine::Preferences& prefs) {
    SourceChoice c;
    c.kind = static_cast<Kind>(std::clamp(prefs.getInt(kKind, 0), 0, 3));
    c.limits.minLength = std::clamp(prefs.getInt(kMin, c.limits.minLength), kMinLength, kMaxLength);
    c.limits.maxLength = std::clamp(prefs.getInt(kMax, c.limits.maxLength), c.limits.minLength, kMaxLength);
    c.extraGapMs = std::clamp(prefs.getInt(kGap, 0), 0, kMaxExtraGapMs);
    c.callAffixes = prefs.getInt(kAffixes, 0) != 0;
    c.callsInLesson = prefs.getInt(kInLesson, 0) != 0;
    return c;
}

void SourceChoice::save(engine::Preferences& prefs) const {
    prefs.setInt(kKind, static_cast<int>(kind));
    prefs.setInt(kMin, limits.minLength);
    prefs.setInt(kMax, limits.maxLength);
    prefs.setInt(kGap, extraGapMs);
    prefs.setInt(kAffixes, callAffixes ? 1 : 0);
    prefs.setInt(kInLesson, callsInLesson ? 1 : 0);
}

std::unique_ptr<TextSource> makeChosenSource(const SourceChoice& choice, const morse::Alphabet& alphabet, int lesson,
                                             std::uint32_t seed, NoSource* why) {
    NoSource reason = NoSource::None;
    // Free mode has the whole Koch order.
    const int chars = lesson >= 1 ? lesson : morse::Alphabet::kochCount() - 1;
    std::unique_ptr<TextSource> out;
    switch (choice.kind) {
        case SourceChoice::Kind::Groups: break;
        case SourceChoice::Kind::Words:
            if (wordList(alphabet.id()).empty()) {
                reason = NoSource::NoWordList;
            } else {
                out = makeWordSource(alphabet, chars, choice.limits, seed);
                if (!out) reason = NoSource::TooFewWords;
            }
            break;
        case SourceChoice::Kind::Calls:
            out = makeCallSource(alphabet, choice.callsInLesson ? chars : 0, choice.callAffixes, seed);
            if (!out) reason = NoSource::NoDigit;
            break;
        case SourceChoice::Kind::Qso: out = makeQsoSource(alphabet, seed); break;
    }
    if (why) *why = reason;
    return out;
}

}  // namespace quorix::practice
