// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen's own captions (window and slider captions, button labels, the mode badge, the
// break notice, the options panel's button) in the twelve text sets, for the scene builder. The
// tips, the placeholder and the texts the controller writes live in KeyTexts; the panel's title in
// CommonTexts.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace engine {
class Platform;
}

namespace quorix {

class KeySceneTexts {
public:
    KeySceneTexts() = delete;

    // Lesson: the lesson's number follows it after a space. Every row has a text in every set.
    enum Id {
        Received, YourText, Load, Save, Speed, Tone, Range, From, To, Auto, Swap, SwapShort, Light, Text, Decoded,
        ToSend, Dash, Dot, FreePractice, Lesson, BreakNotice, HowItWorks, Close, Count,
    };

    static const TextTable<Id>& table();
    // The row's text in the device's current set.
    static std::string text(Id id, const engine::Platform& platform);
};

}  // namespace quorix
