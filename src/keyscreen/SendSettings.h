// SPDX-License-Identifier: GPL-3.0-or-later
// How the key sends, as one value handed to it (KeyMover::apply) instead of globals: the speed
// level and tone factor, the pause factors, the Koch range the random groups draw from, the
// alphabet and the extra gap between words. The key screen starts from the app's state
// (VarsINI's factors, the preferences' alphabet); a copy test or an export hands in its own.
#pragma once
#include <string>

namespace quorix {

struct SendSettings {
    int speedLevel = 3;     // 1..7
    float tone = 1;         // the tone factor, within the level's range
    float wordFactor = 1;   // the character pause factor (the options page's "word")
    float groupFactor = 1;  // the word and group pause factor (the options page's "group")
    int rangeStart = 1;     // the random groups' symbols in the alphabet's Koch order
    int rangeEnd = 55;
    std::string alphabet = "en";  // a language's code, see morse::findAlphabet
    // Added to the word gap after a source's word (not the random groups', not the user's text):
    // the longer gaps of Wordsworth spacing, the characters staying at full speed.
    int extraWordGapMs = 0;
};

}  // namespace quorix
