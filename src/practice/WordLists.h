// SPDX-License-Identifier: GPL-3.0-or-later
// The word lists made at build time from Debian's word lists (tools/MakeWordLists.cpp): one per
// language whose Morse alphabet the key sends, upper case, most common (or, for the unranked
// lists, shortest) first. The desktop program carries them; the web app reads the files its page
// fetched into wordListFolder() when the word mode first asked for them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quorix::practice {

// The list's text, one word a line; empty for a language without a list (zh-CN) or, in the web
// app, one not fetched yet. Defined by the generated source that the build links.
std::string wordListText(std::string_view lang);

// Where the web app's fetched lists lie ("/words").
std::string_view wordListFolder();

// The languages that have a list, in the order of the text tables' codes.
const std::vector<std::string_view>& wordListLanguages();

// The list as code points, read once per language and kept; empty as wordListText is.
const std::vector<std::u32string>& wordList(std::string_view lang);

}  // namespace quorix::practice
