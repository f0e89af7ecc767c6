// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill's decode and timing score.
#include "practice/EchoScore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "keyscreen/SpeedLevels.h"
#include "morse/Alphabet.h"
#include "practice/GeneratedSource.h"

namespace quorix::practice {
namespace {

// A keyer's space is exactly the silence that completes a character at the fastest levels: a gap
// must pass it by this much to end the character.
constexpr double kSplitToleranceMs = 1.0;

// A clip's length from its name ("t133d" is 133 ms).
double clipMs(std::string_view name) {
    int ms = 0;
    const char* first = name.data() + 1;
    std::from_chars(first, name.data() + name.size(), ms);
    return ms;
}

struct Character {
    std::string code;
    double start = 0, end = 0;   // s
    std::vector<double> gapsMs;  // between its elements, where the hand made them
};

// The keyer's own space before an element (it follows the one before at once): the keyer's
// timing, not the hand's.
bool keyersSpace(const KeyedElement& before, const KeyedElement& e, double gapMs, const EchoTiming& t) {
    return before.timed == KeyedElement::Timed::Keyer && e.timed == KeyedElement::Timed::Keyer &&
           std::abs(gapMs - t.dot) <= kSplitToleranceMs;
}

std::vector<Character> characters(const std::vector<KeyedElement>& keyed, const EchoTiming& t) {
    std::vector<Character> out;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        const KeyedElement& e = keyed[i];
        const double gap = i == 0 ? 0 : (e.start - keyed[i - 1].end) * 1000;
        if (i == 0 || gap >= t.charEnd + kSplitToleranceMs) {
            out.push_back({std::string(1, e.mark), e.start, e.end, {}});
        } else {
            out.back().code += e.mark;
            out.back().end = e.end;
            if (!keyersSpace(keyed[i - 1], e, gap, t)) out.back().gapsMs.push_back(gap);
        }
    }
    return out;
}

struct SentChar {
    std::string code;
    bool endsWord = false;
};

std::vector<SentChar> sentCharacters(std::string_view sent, const morse::Alphabet& alphabet) {
    std::vector<SentChar> out;
    for (const SendUnit& u : GeneratedSource::units(sent, alphabet)) {
        const std::string_view code = alphabet.codeOf(u.text);
        if (code.empty()) continue;
        out.push_back({std::string(code), u.endsWord});
    }
    return out;
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? -1 : sum / static_cast<double>(v.size());
}

}  // namespace

EchoTiming EchoTiming::of(const SendSettings& s) {
    const SpeedLevel* row = SpeedLevels::find(s.speedLevel);
    if (!row) row = SpeedLevels::find(3);
    const float tone = s.tone > 0 ? s.tone : 1.0f;
    // As the key divides them (KeyMover::OnTempSliderUpdate): truncated to whole ms.
    const auto divided = [tone](std::int32_t ms) {
        return static_cast<double>(static_cast<std::int32_t>(static_cast<float>(ms) / tone));
    };
    EchoTiming t;
    t.dot = clipMs(row->dotClip) / tone;
    t.dash = clipMs(row->dashClip) / tone;
    const double symbol = divided(row->symbolPause), word = divided(row->wordPause), group = divided(row->groupPause);
    t.elementGap = symbol;
    t.charEnd = word;
    // The silence that completes the character, the character pause after it, and the next
    // character's start delay.
    t.charGap = word + static_cast<double>(static_cast<std::int32_t>(s.wordFactor * static_cast<float>(word))) + symbol;
    t.wordGap = t.charGap + static_cast<double>(static_cast<std::int32_t>(s.groupFactor * static_cast<float>(group))) +
                s.extraWordGapMs;
    return t;
}

EchoResult scoreEcho(std::string_view sent, const std::vector<KeyedElement>& keyed, const EchoTiming& t,
                     const morse::Alphabet& alphabet) {
    EchoResult r;
    r.ratio.level = t.ratio();
    r.elementGap.level = t.elementGap / t.dot;
    r.charGap.level = t.charGap / t.dot;
    r.wordGap.level = t.wordGap / t.dot;

    // The unit from every element; the ratio only from those the hand timed (the screen's paddle
    // and the keyer sound whole clips).
    std::vector<double> dots, dashes, handDots, handDashes;
    for (const KeyedElement& e : keyed) {
        const double ms = (e.end - e.start) * 1000;
        (e.mark == '.' ? dots : dashes).push_back(ms);
        if (e.timed == KeyedElement::Timed::ByHand) (e.mark == '.' ? handDots : handDashes).push_back(ms);
    }
    if (!dots.empty()) r.unitMs = mean(dots);
    else if (!dashes.empty()) r.unitMs = mean(dashes) / t.ratio();
    if (!handDots.empty() && !handDashes.empty()) r.ratio.keyed = mean(handDashes) / mean(handDots);

    const std::vector<Character> chars = characters(keyed, t);
    const std::vector<SentChar> want = sentCharacters(sent, alphabet);
    std::vector<double> elementGaps, charGaps, wordGaps;
    // Gaps between keyed characters longer than this show as a word break in the decode.
    const double wordBreakMs = (t.charGap + t.wordGap) / 2 / t.dot * r.unitMs;
    bool codesMatch = chars.size() == want.size();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Character& c = chars[i];
        elementGaps.insert(elementGaps.end(), c.gapsMs.begin(), c.gapsMs.end());
        if (i > 0) {
            const double gap = (c.start - chars[i - 1].end) * 1000;
            // Whether a word gap belongs here follows what was sent at this place.
            const bool wordHere = i - 1 < want.size() && want[i - 1].endsWord && i < want.size();
            (wordHere ? wordGaps : charGaps).push_back(gap);
            if (gap >= wordBreakMs) r.decoded += ' ';
        }
        const auto text = alphabet.decode(c.code);
        r.decoded += text ? std::string(*text) : std::string("?");
        if (i < want.size() && want[i].code != c.code) codesMatch = false;
    }
    r.right = codesMatch && !chars.empty();

    if (r.unitMs > 0) {
        if (!elementGaps.empty()) r.elementGap.keyed = mean(elementGaps) / r.unitMs;
        if (!charGaps.empty()) r.charGap.keyed = mean(charGaps) / r.unitMs;
        if (!wordGaps.empty()) r.wordGap.keyed = mean(wordGaps) / r.unitMs;
    }
    double errors = 0;
    int measured = 0;
    for (const EchoMeasure* m : {&r.ratio, &r.elementGap, &r.charGap, &r.wordGap}) {
        if (!m->measured() || m->level <= 0) continue;
        errors += std::abs(m->error()) / m->level;
        ++measured;
    }
    if (measured > 0) r.score = std::clamp(100.0 * (1.0 - errors / measured), 0.0, 100.0);
    return r;
}

double echoAnswerEnds(std::string_view sent, const std::vector<KeyedElement>& keyed, const EchoTiming& t,
                      const morse::Alphabet& alphabet) {
    if (keyed.empty()) return std::numeric_limits<double>::infinity();
    const bool complete = characters(keyed, t).size() >= sentCharacters(sent, alphabet).size();
    return keyed.back().end + (complete ? t.charEnd + kSplitToleranceMs : t.wordGap) / 1000;
}

std::vector<KeyedElement> echoPattern(std::string_view sent, const EchoTiming& t, const morse::Alphabet& alphabet) {
    std::vector<KeyedElement> out;
    double at = 0;
    for (const SentChar& c : sentCharacters(sent, alphabet)) {
        for (std::size_t i = 0; i < c.code.size(); ++i) {
            const double length = (c.code[i] == '-' ? t.dash : t.dot) / 1000;
            out.push_back({c.code[i], at, at + length});
            at += length + (i + 1 < c.code.size() ? t.elementGap / 1000 : 0);
        }
        at += (c.endsWord ? t.wordGap : t.charGap) / 1000;
    }
    return out;
}

std::string echoTimeline(const std::vector<KeyedElement>& keyed) {
    std::string out;
    if (keyed.empty()) return out;
    const double origin = keyed.front().start;
    for (const KeyedElement& e : keyed) {
        if (!out.empty()) out += ';';
        out += e.mark;
        out += std::to_string(std::lround((e.start - origin) * 1000));
        out += ',';
        out += std::to_string(std::lround((e.end - origin) * 1000));
    }
    return out;
}

std::vector<KeyedElement> parseEchoTimeline(std::string_view text) {
    std::vector<KeyedElement> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t stop = text.find(';', at);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view item = text.substr(at, stop - at);
        at = stop + 1;
        if (item.size() < 4 || (item[0] != '.' && item[0] != '-')) continue;
        const std::size_t comma = item.find(',');
        if (comma == std::string_view::npos) continue;
        long start = 0, end = 0;
        const auto a = std::from_chars(item.data() + 1, item.data() + comma, start);
        const auto b = std::from_chars(item.data() + comma + 1, item.data() + item.size(), end);
        if (a.ec != std::errc() || b.ec != std::errc() || a.ptr != item.data() + comma ||
            b.ptr != item.data() + item.size() || end < start)
            continue;
        out.push_back({item[0], static_cast<double>(start) / 1000, static_cast<double>(end) / 1000});
    }
    return out;
}

}  // namespace quorix::practice
