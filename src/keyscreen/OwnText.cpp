// SPDX-License-Identifier: GPL-3.0-or-later
// The user's text, read character by character.
#include "keyscreen/OwnText.h"

#include "engine/core/Utf8.h"
#include "morse/Alphabet.h"

namespace quorix {

bool inTextSkipSet(char32_t c) {
    switch (c) {
        case U' ':
        case U'{':
        case U'}':
        case U'[':
        case U']':
        case U'_':
        case U'|':
        case U'\\': return true;
        default: return false;
    }
}

TextStep readTextStep(std::string_view rest, const morse::Alphabet& alphabet) {
    TextStep step;
    if (rest.empty()) return step;
    const auto runLength = [&](auto keep) {
        std::size_t end = 0;
        for (std::size_t at = 0; at < rest.size() && keep(engine::utf8::decode(rest, at));) end = at;
        return end;
    };
    std::size_t first = 0;
    const char32_t c = engine::utf8::decode(rest, first);
    if (inTextSkipSet(c)) {
        step.kind = c == U' ' ? TextStep::Kind::WordGap : TextStep::Kind::Skip;
        step.drop = runLength([](char32_t x) { return inTextSkipSet(x); });
    } else if (!alphabet.sends(c)) {
        // A character without a code would play nothing and never be received, so the text would
        // stall on it: it is passed over like a bracket. A following space stays, so words stay
        // apart.
        step.kind = TextStep::Kind::Skip;
        step.drop = runLength([&](char32_t x) { return !inTextSkipSet(x) && !alphabet.sends(x); });
    } else {
        step.kind = TextStep::Kind::Character;
        step.unit = std::string(rest.substr(0, first));
        step.code = alphabet.codeOf(c);
    }
    return step;
}

OwnText::OwnText(std::string_view text, const morse::Alphabet& alphabet)
    : alphabet_(alphabet), rest_(alphabet.foldText(text)) {}

std::optional<SendUnit> OwnText::next() {
    // Passes over what comes before the character, then looks past it for the end of its word.
    for (TextStep s = readTextStep(rest_, alphabet_); s.kind != TextStep::Kind::Character;
         s = readTextStep(rest_, alphabet_)) {
        if (s.kind == TextStep::Kind::End) return std::nullopt;
        rest_.erase(0, s.drop);
    }
    TextStep s = readTextStep(rest_, alphabet_);
    SendUnit unit{s.unit, false};
    rest_.erase(0, s.unit.size());
    bool gap = false;
    for (TextStep after = readTextStep(rest_, alphabet_);
         after.kind == TextStep::Kind::WordGap || after.kind == TextStep::Kind::Skip;
         after = readTextStep(rest_, alphabet_)) {
        gap = gap || after.kind == TextStep::Kind::WordGap;
        rest_.erase(0, after.drop);
    }
    // The text's last character ends its word as well.
    unit.endsWord = gap || rest_.empty();
    return unit;
}

}  // namespace quorix
