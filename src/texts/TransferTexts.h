// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of what goes to and from the learner's files, in all twelve text sets: the
// practice-audio button (the key screen, the copy test's result panel) and what it says while the
// file is made and once it is offered; the progress page's export and import of the history and
// their outcomes. Imported and Conflicts hold markers ({added}, {present}, {conflicts}) that
// practiceFill replaces.
#pragma once
#include <string>

#include "texts/TextTable.h"

namespace quorix {

class TransferTexts {
public:
    TransferTexts() = delete;

    enum Id {
        SaveAudio, Preparing, Offered, Failed, Export, Import, Exported, NotExported, Importing, Imported, Conflicts,
        NotAnExport, NewerExport, NotImported, Count,
    };

    static const TextTable<Id>& table();
};

std::string transferText(TransferTexts::Id id, TextSet set);

}  // namespace quorix
