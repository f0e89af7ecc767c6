// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the practice-audio button (the key screen, the copy test's result panel) and what
// it says while the file is made and once it is offered, in all twelve text sets.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace quorix {

class AudioTexts {
public:
    AudioTexts() = delete;

    enum Id { SaveAudio, Preparing, Offered, Failed, Count };

    static const TextTable<Id>& table();
};

std::string audioText(AudioTexts::Id id, TextSet set);

}  // namespace quorix
