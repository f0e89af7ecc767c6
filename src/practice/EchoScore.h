// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill's judge: what a keyed answer decodes to, and how well it was sent. The timing is
// measured in the learner's own unit (the mean keyed dot) against the level's: the dash/dot
// ratio, the gap between elements of a character, between characters and between words. Only
// what the hand timed is measured: the ratio of a straight key's elements (the screen's paddle
// and the keyer sound whole clips), the gaps but the keyer's own spaces. The decode follows the
// key screen's rule: a silence of the level's wordPause completes a character.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "keyscreen/KeyedElements.h"
#include "keyscreen/SendSettings.h"

namespace quorix::morse {
class Alphabet;
}

namespace quorix::practice {

// How the key sends at a level, in ms: what the generator's timing gives (the tone factor divides
// the level's pauses, the pause factors stretch the gaps).
struct EchoTiming {
    double dot = 100, dash = 300;
    double elementGap = 100;  // between elements of a character
    double charGap = 300;     // between characters
    double wordGap = 700;     // between words
    double charEnd = 200;     // the silence that completes a keyed character (wordPause)

    static EchoTiming of(const SendSettings& settings);
    double ratio() const { return dash / dot; }
};

// One figure of the timing, in units: the keyed one (negative: not measured, the answer had
// nothing to measure it by) and the level's.
struct EchoMeasure {
    double keyed = -1;
    double level = 0;
    bool measured() const { return keyed >= 0; }
    double error() const { return keyed - level; }
};

struct EchoResult {
    std::string decoded;  // keyed characters, words apart by a space; '?' for a code of no character
    bool right = false;   // the decode is what was sent
    EchoMeasure ratio, elementGap, charGap, wordGap;
    double unitMs = 0;  // the learner's unit (mean dot)
    // 0..100: 100 less the mean relative error of the measured figures, in percent; -1 when no
    // figure was measured (nothing keyed, or a lone element the key timed).
    double score = -1;
    bool scored() const { return score >= 0; }
};

// Characters of a sent item as the key sends them ("CQ", "<AR>"), spaces between words kept.
EchoResult scoreEcho(std::string_view sent, const std::vector<KeyedElement>& keyed, const EchoTiming& timing,
                     const morse::Alphabet& alphabet);

// When the answer ends if nothing more is keyed (s, on the elements' clock): the level's wordPause
// after the last element once the decode holds as many characters as were sent, else the level's
// word gap after it (a shorter silence is a gap inside the word). Never before the first element.
double echoAnswerEnds(std::string_view sent, const std::vector<KeyedElement>& keyed, const EchoTiming& timing,
                      const morse::Alphabet& alphabet);

// The item as the key sends it at this timing: each element's tone, from 0 s on.
std::vector<KeyedElement> echoPattern(std::string_view sent, const EchoTiming& timing, const morse::Alphabet& alphabet);

// The keyed timeline as stored in the history: "mark start end" in ms from the first element,
// elements apart by ';' (".0,60;-120,300"); and read back (elements that do not parse are left out).
std::string echoTimeline(const std::vector<KeyedElement>& keyed);
std::vector<KeyedElement> parseEchoTimeline(std::string_view text);

}  // namespace quorix::practice
