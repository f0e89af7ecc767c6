// SPDX-License-Identifier: GPL-3.0-or-later
// The sources a copy test, the key's generator or an export can send from, by name, and how to
// make one. The random groups are the key's own (no source to make); the others are made here
// from what the practice knows: the lesson, the alphabet, the seed, the user's text, the history.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keyscreen/TextSource.h"
#include "practice/History.h"
#include "practice/WordGenerator.h"

namespace quorix::morse {
class Alphabet;
}

namespace quorix::practice {

enum class SourceKind { Groups, Text, Words, Calls, Qso, Focus };

// "groups", "text", "words", "calls", "qso", "focus" (the names the history stores).
std::string_view sourceName(SourceKind kind);
std::optional<SourceKind> sourceNamed(std::string_view name);
// Whether the copy test scores a run of this source by whole words or calls as well.
bool scoredByWords(SourceKind kind);

struct SourceRequest {
    SourceKind kind = SourceKind::Groups;
    const morse::Alphabet* alphabet = nullptr;  // nullptr: International
    int lesson = 0;                             // 1..55; 0 free practice
    std::uint32_t seed = 0;
    std::string text;             // Text: the user's text
    std::vector<RunRecord> runs;  // Focus: the lesson's last runs in the alphabet
    WordLimits limits;            // Words: the lengths
    bool callAffixes = false;     // Calls: /P, /MM, /QRP and DL/G4ABC forms
    bool callsInLesson = false;   // Calls: only the lesson's characters
};

// The source, or nullptr for the random groups (the key's own) and for a kind this build cannot
// make (why says which).
std::unique_ptr<TextSource> makeSource(const SourceRequest& request, std::string* why = nullptr);

}  // namespace quorix::practice
