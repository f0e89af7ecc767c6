// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the web page shows around the screens, in all twelve text sets: a second tab's notice
// and its way to take over, the notice of a tab that another one took over, the menu's update
// button, and the options page's line on whether the browser keeps the stored data.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace quorix {

class PageTexts {
public:
    PageTexts() = delete;

    enum Id {
        OtherTab, UseHere, MovedAway, UpdateReady, RestartToUpdate, StorageKept, StorageMayBeCleared, Count,
    };

    static const TextTable<Id>& table();
};

std::string pageText(PageTexts::Id id, TextSet set);

}  // namespace quorix
