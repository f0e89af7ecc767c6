// SPDX-License-Identifier: GPL-3.0-or-later
// Words that more than one screen shows with the same meaning and the same text in every set (the
// title of the menu's options page and of the key screen's options panel), kept once so that a
// change of wording reaches every screen.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace engine {
class Platform;
}

namespace quorix {

class CommonTexts {
public:
    CommonTexts() = delete;

    // PreviousLesson names the progress page's chevron button for a screen reader.
    enum Id { Options, PreviousLesson, Count };

    static const TextTable<Id>& table();
    // The row's text in the device's current set.
    static std::string text(Id id, const engine::Platform& platform);
};

}  // namespace quorix
