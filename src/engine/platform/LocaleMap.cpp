// SPDX-License-Identifier: GPL-3.0-or-later
// Locale names to the platform's language numbers.
#include "engine/platform/LocaleMap.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {
namespace {

// Splits "zh_Hant-TW.UTF-8@euro" into lower-cased subtags {zh, hant, tw}.
std::vector<std::string> subtags(std::string_view locale) {
    const auto cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::vector<std::string> tags;
    std::string cur;
    for (char ch : locale) {
        if (ch == '_' || ch == '-') {
            if (!cur.empty()) tags.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    if (!cur.empty()) tags.push_back(cur);
    return tags;
}

int chineseNumber(const std::vector<std::string>& tags) {
    auto has = [&](const char* t) { return std::find(tags.begin() + 1, tags.end(), t) != tags.end(); };
    if (has("hans")) return 40;
    if (has("hant")) return 41;
    if (has("cn") || has("sg")) return 40;
    if (has("tw") || has("hk") || has("mo")) return 41;
    return 6;
}

}  // namespace

int languageNumberForLocale(std::string_view locale) {
    const auto tags = subtags(locale);
    if (tags.empty()) return kLanguageUnknown;
    const std::string& lang = tags[0];
    if (lang == "c" || lang == "posix") return kLanguageEnglish;
    if (lang == "zh") return chineseNumber(tags);
    struct Entry {
        const char* code;
        int number;
    };
    static constexpr Entry table[] = {{"ru", 30}, {"uk", 38}, {"de", 15}, {"it", 21}, {"es", 34}, {"fr", 14},
                                      {"ja", 22}, {"pl", 27}, {"be", 3},  {"bg", 4},  {"en", 10}};
    for (const Entry& e : table)
        if (lang == e.code) return e.number;
    return kLanguageUnknown;
}

std::string localeFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    // LANGUAGE is a colon-separated priority list; it only applies when a locale is set at all,
    // but desktops set both, so its first entry wins here.
    if (const char* v = getenv("LANGUAGE"); v && *v) {
        std::string_view list(v);
        const auto colon = list.find(':');
        std::string first(list.substr(0, colon));
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = getenv(name); v && *v) return v;
    return "C";
}

}  // namespace engine
