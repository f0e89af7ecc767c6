// SPDX-License-Identifier: GPL-3.0-or-later
// WordLists: the generated lists parsed into words, once per language.
#include "practice/WordLists.h"

#include <filesystem>
#include <map>

#include "engine/core/Utf8.h"
#include "engine/platform/RegularFile.h"

namespace quorix::practice {
namespace {

// The largest list is about 60 KB; anything near this is not one of ours.
constexpr std::size_t kListLimit = std::size_t{4} * 1024 * 1024;

}  // namespace

const std::string& wordListFolder() {
    static const std::string folder = [] {
#ifdef __EMSCRIPTEN__
        return std::string("/words");
#else
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
        const fs::path installed = (exe / ".." / "share" / "quorix" / "words").lexically_normal();
        const fs::path built = exe / "wordlists";
        if (!fs::is_directory(installed, ec) && fs::is_directory(built, ec)) return built.string();
        return installed.string();
#endif
    }();
    return folder;
}

bool readWordListFile(const std::string& folder, std::string_view lang, std::string& text, std::string& error) {
    const std::string path = folder + "/" + std::string(lang) + ".txt";
    engine::FileBytes file = engine::readRegularFile(path, kListLimit);
    if (file.error) {
        error = "cannot read " + path + ": " + file.error.message();
        return false;
    }
    text = std::move(file.bytes);
    return true;
}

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
