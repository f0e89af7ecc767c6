// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's symbols, from the Koch-order table.
#include "menu/LessonPreview.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "morse/MorseTables.h"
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
    if (last == shown_) return;
    shown_ = last;
    const morse::KochSymbol& newest = morse::kochSymbols[static_cast<std::size_t>(last - 1)];
    if (symbolText) symbolText->setText(std::string(newest.text));
    if (codeText) codeText->setText(drawnCode(newest.code));
    if (rangeText) {
        std::string all;
        for (std::int32_t i = 0; i < last; ++i) {
            if (i) all += ' ';
            all += morse::kochSymbols[static_cast<std::size_t>(i)].text;
        }
        rangeText->setText(all);
    }
}

}  // namespace quorix
