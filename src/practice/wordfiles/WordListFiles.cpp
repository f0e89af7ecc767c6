// SPDX-License-Identifier: GPL-3.0-or-later
// The word lists read from their files, as the desktop program and the web app have them (the
// tests link the lists compiled in instead). A list that cannot be read leaves the word mode
// without words and is said once in the log; in the web app it is asked of the page, which
// fetches it into the folder for the next time the word mode looks.
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "practice/WordLists.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

EM_JS(void, qxWordsWanted, (const char* lang), { Module.qx.wordsWanted(UTF8ToString(lang)); });
#endif

namespace quorix::practice {

std::string wordListText(std::string_view lang) {
    const auto& langs = wordListLanguages();
    if (std::find(langs.begin(), langs.end(), lang) == langs.end()) return {};
    std::string text;
    std::string error;
    if (readWordListFile(wordListFolder(), lang, text, error)) return text;
#ifdef __EMSCRIPTEN__
    qxWordsWanted(std::string(lang).c_str());
#else
    static std::set<std::string, std::less<>> said;
    if (said.insert(std::string(lang)).second) engine::logLine("words: " + error);
#endif
    return {};
}

}  // namespace quorix::practice
