// SPDX-License-Identifier: GPL-3.0-or-later
// WordLists: the generated lists parsed into words, once per language.
#include "practice/WordLists.h"

#include <map>

#include "engine/core/Utf8.h"

namespace quorix::practice {

std::string_view wordListFolder() { return "/words"; }

const std::vector<std::string_view>& wordListLanguages() {
    static const std::vector<std::string_view> langs = {"ru", "uk", "de", "it", "es", "fr",
                                                        "ja", "pl", "be", "bg", "en"};
    return langs;
}

const std::vector<std::u32string>& wordList(std::string_view lang) {
    static std::map<std::string, std::vector<std::u32string>, std::less<>> lists;
    if (const auto it = lists.find(lang); it != lists.end() && !it->second.empty()) return it->second;
    std::vector<std::u32string> words;
    const std::string text = wordListText(lang);
    std::u32string word;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = engine::utf8::decode(text, i);
        if (c == U'\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else if (c != U'\r') {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(word);
    // An empty result is not kept: the web app may fetch the list later.
    auto& kept = lists[std::string(lang)];
    kept = std::move(words);
    return kept;
}

}  // namespace quorix::practice
