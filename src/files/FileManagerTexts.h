// The file manager's texts in the twelve sets: title prefixes, the empty-folder notice, the close
// label and the overwrite question, and the screen's own labels, hints and messages.
#pragma once
#include <string>
#include <string_view>

#include "state/Localisation.h"

namespace fmtext {

// Ids of the rows.
inline constexpr std::string_view kTitleOpen = "titleOpen";
inline constexpr std::string_view kTitleSave = "titleSave";
inline constexpr std::string_view kClose = "close";
// Holds "{folder}" where the folder path goes; a set may leave it out.
inline constexpr std::string_view kEmptyFolder = "emptyFolder";
inline constexpr std::string_view kOverwrite = "overwrite";

inline constexpr std::string_view kSave = "save";
inline constexpr std::string_view kCancel = "cancel";
inline constexpr std::string_view kOverwriteYes = "overwriteYes";
inline constexpr std::string_view kOverwriteNo = "overwriteNo";
inline constexpr std::string_view kNamePlaceholder = "namePlaceholder";
inline constexpr std::string_view kHintOpen = "hintOpen";
inline constexpr std::string_view kHintSave = "hintSave";
inline constexpr std::string_view kListEmpty = "listEmpty";
inline constexpr std::string_view kPreviewEmpty = "previewEmpty";

inline constexpr std::string_view kNameCharacters = "nameCharacters";
inline constexpr std::string_view kNameDots = "nameDots";
inline constexpr std::string_view kNameTooLong = "nameTooLong";
inline constexpr std::string_view kNameReserved = "nameReserved";
inline constexpr std::string_view kNameTaken = "nameTaken";

inline constexpr std::string_view kSaveFailed = "saveFailed";
inline constexpr std::string_view kFolderFailed = "folderFailed";
inline constexpr std::string_view kReadFailed = "readFailed";
inline constexpr std::string_view kTooLarge = "tooLarge";
inline constexpr std::string_view kBinary = "binary";

// Reasons, added after one of the failures above.
inline constexpr std::string_view kWhyFull = "whyFull";
inline constexpr std::string_view kWhyDenied = "whyDenied";
inline constexpr std::string_view kWhyName = "whyName";
inline constexpr std::string_view kWhyGone = "whyGone";
inline constexpr std::string_view kWhyNotRegular = "whyNotRegular";
// Holds "{error}" where the system's own description goes.
inline constexpr std::string_view kWhyOther = "whyOther";

const TextTable& table();
// The set's text, else the English one (every row has one).
std::string text(std::string_view id, TextSet set);
// Two sentences as the set writes them one after the other (Chinese and Japanese: no space).
std::string joinSentences(TextSet set, std::string_view first, std::string_view second);
// The text with every "{name}" replaced by the value.
std::string fill(std::string text, std::string_view name, std::string_view value);

}  // namespace fmtext
