// SPDX-License-Identifier: GPL-3.0-or-later
// The word lists made at build time from Debian's word lists (tools/MakeWordLists.cpp): one per
// language whose Morse alphabet the key sends, upper case, most common (or, for the unranked
// lists, shortest) first. They stay files beside the program, under their own licences: the
// desktop program reads them from its installed data (or the build tree), the web app from the
// files its page fetched into wordListFolder() when the word mode first asked for them. Only the
// tests carry them compiled in.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quorix::practice {

// The list's text, one word a line; empty for a language without a list (zh-CN), a list that
// cannot be read (said once in the log) or, in the web app, one not fetched yet. Defined by the
// word-list library the program links (the files, or the lists compiled in).
std::string wordListText(std::string_view lang);

// Where the lists lie: "/words" in the web app; beside the desktop program, its installed
// ../share/quorix/words, else the build tree's wordlists/ folder.
const std::string& wordListFolder();

// Reads <folder>/<lang>.txt (at most a few megabytes, a regular file only); false, with why in
// error, when it cannot.
bool readWordListFile(const std::string& folder, std::string_view lang, std::string& text, std::string& error);

// The languages that have a list, in the order of the text tables' codes.
const std::vector<std::string_view>& wordListLanguages();

// The list as code points, read once per language and kept; empty as wordListText is.
const std::vector<std::u32string>& wordList(std::string_view lang);

}  // namespace quorix::practice
