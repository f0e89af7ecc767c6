// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the menu scene and the about screen that belong to the scenes rather than to a
// component (the about screen's paragraphs and buttons), in the twelve text sets, for the scene
// builders; and the web page's hint that a touch turns the sound on. The options page's title is
// in CommonTexts.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace engine {
class Platform;
}

namespace quorix {

class ScreenTexts {
public:
    ScreenTexts() = delete;

    enum Id {
        Subtitle, AboutButton, AboutTitle, AboutText, CheckTitle, CheckText, CheckStart,
        CheckRunning, CheckStop, BackMenu, SoundHint, Version, TurnUpright, Count,
    };

    static const TextTable<Id>& table();
    // The row's text in the device's current set.
    static std::string text(Id id, const engine::Platform& platform);
};

}  // namespace quorix
