// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the own-key controls on the options page (keyer, mode, straight key, the keys an
// adapter sends, the measured latency) in the twelve text sets.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace engine {
class Platform;
}

namespace quorix {

class KeyOptionTexts {
public:
    KeyOptionTexts() = delete;

    // Latency: "{ms}" and "{device}" are replaced by whole milliseconds.
    enum Id {
        Keyer, ModeB, Straight, DitKey, DahKey, PressKey, Latency, NotMeasured, Midi, MidiAsking,
        MidiListening, MidiRefused, MidiMissing, Retry, MidiIsStraight, AdapterIsStraight, ScreenIsStraight, Count,
    };

    static const TextTable<Id>& table();
    static std::string text(Id id, const engine::Platform& platform);
};

}  // namespace quorix
