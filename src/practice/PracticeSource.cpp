// SPDX-License-Identifier: GPL-3.0-or-later
// Making the practice sources.
#include "practice/PracticeSource.h"

#include <array>
#include <utility>

#include "keyscreen/OwnText.h"
#include "morse/Alphabet.h"
#include "practice/FocusDrill.h"
#include "practice/GeneratedSource.h"

namespace quorix::practice {
namespace {

constexpr std::array<std::pair<SourceKind, std::string_view>, 6> kNames{{
    {SourceKind::Groups, "groups"},
    {SourceKind::Text, "text"},
    {SourceKind::Words, "words"},
    {SourceKind::Calls, "calls"},
    {SourceKind::Qso, "qso"},
    {SourceKind::Focus, "focus"},
}};

}  // namespace

std::string_view sourceName(SourceKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "groups";
}

std::optional<SourceKind> sourceNamed(std::string_view name) {
    for (const auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

bool scoredByWords(SourceKind kind) { return kind == SourceKind::Words || kind == SourceKind::Calls; }

std::unique_ptr<TextSource> makeSource(const SourceRequest& request, std::string* why) {
    const morse::Alphabet& alphabet = request.alphabet ? *request.alphabet : morse::international();
    switch (request.kind) {
        case SourceKind::Groups: return nullptr;
        case SourceKind::Text: return std::make_unique<OwnText>(request.text, alphabet);
        case SourceKind::Focus:
            return std::make_unique<FocusDrill>(FocusDrill::weights(alphabet, request.lesson, request.runs),
                                                request.seed);
        case SourceKind::Words: {
            // Free practice has the whole Koch order.
            const int lesson = request.lesson >= 1 ? request.lesson : morse::Alphabet::kochCount() - 1;
            auto words = makeWordSource(alphabet, lesson, request.limits, request.seed);
            if (!words && why)
                *why = "too few words of " + std::string(alphabet.name()) + " fit lesson " + std::to_string(lesson);
            return words;
        }
        case SourceKind::Calls: {
            auto calls =
                makeCallSource(alphabet, request.callsInLesson ? request.lesson : 0, request.callAffixes, request.seed);
            if (!calls && why) *why = "no callsign fits lesson " + std::to_string(request.lesson) + " (no digit yet)";
            return calls;
        }
        case SourceKind::Qso: return makeQsoSource(alphabet, request.seed);
    }
    return nullptr;
}

}  // namespace quorix::practice
