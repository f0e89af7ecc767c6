// SPDX-License-Identifier: GPL-3.0-or-later
// The file manager's texts in the twelve sets: title prefixes, the empty-folder notice, the close
// label and the overwrite question, and the screen's own labels, hints and messages.
#pragma once
#include <string>
#include <string_view>

#include "texts/TextTable.h"

namespace quorix {

class FileManagerTexts {
public:
    FileManagerTexts() = delete;

    // EmptyFolder holds "{folder}" where the folder path goes (a set may leave it out); the Why
    // rows are reasons, added after one of the failures before them; WhyOther holds "{error}"
    // where the system's own description goes.
    enum Id {
        TitleOpen, TitleSave, Close, EmptyFolder, Overwrite, Save, Cancel, OverwriteYes, OverwriteNo,
        NamePlaceholder, HintOpen, HintSave, ListEmpty, PreviewEmpty, NameCharacters, NameDots,
        NameTooLong, NameReserved, NameTaken, SaveFailed, FolderFailed, ReadFailed, TooLarge, Binary,
        WhyFull, WhyDenied, WhyName, WhyGone, WhyNotRegular, WhyDanglingLink, WhyOther, Count,
    };

    static const TextTable<Id>& table();
    // The set's text, else the English one (every row has one).
    static std::string text(Id id, TextSet set) { return table()(id, set); }
    // Two sentences as the set writes them one after the other (Chinese and Japanese: no space).
    static std::string joinSentences(TextSet set, std::string_view first, std::string_view second);
    // The text with every "{name}" replaced by the value.
    static std::string fill(std::string text, std::string_view name, std::string_view value);
};

}  // namespace quorix
