// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's symbols, from the Koch-order table.
#include "menu/LessonPreview.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "engine/runtime/Runtime.h"
#include "morse/Alphabet.h"
#include "morse/MorseTables.h"
#include "state/AlphabetChoice.h"
#include "state/VarsINI.h"

namespace quorix {

namespace {

// Dots and dashes as the key screen's paddle draws them.
std::string drawnCode(std::string_view code) {
    std::string out;
    for (char c : code) {
        if (!out.empty()) out += ' ';
        out += c == '.' ? "\u2022" : "\u2014";
    }
    return out;
}

}  // namespace

void LessonPreview::update() {
    // Free mode (idLesson 0) lasts only until the key screen opens; it shows lesson 1 meanwhile.
    const auto last = static_cast<std::int32_t>(
        std::clamp<std::int32_t>(VarsINI::idLesson, 2, static_cast<std::int32_t>(morse::symbolCount)));
    // In the alphabet the options page chose (it may change while the menu is open).
    const morse::Alphabet* alphabet = &chosenAlphabet(runtime().preferences());
    if (last == shown_ && alphabet == shownAlphabet_) return;
    shown_ = last;
    shownAlphabet_ = alphabet;
    if (symbolText) symbolText->setText(std::string(alphabet->kochText(last)));
    if (codeText) codeText->setText(drawnCode(alphabet->kochCode(last)));
    if (rangeText) {
        std::string all;
        for (std::int32_t i = 1; i <= last; ++i) {
            if (i > 1) all += ' ';
            all += alphabet->kochText(i);
        }
        rangeText->setText(all);
    }
}

}  // namespace quorix
