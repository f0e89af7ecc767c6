// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: turns the installed Debian word lists into the trainer's compact per-language lists
// (upper case, one word a line, in the order the word mode draws them: most common first where
// the source ranks its words, else shorter words first and a fixed shuffle within a length). It
// writes <lang>.txt for each language, which the desktop program and the web app read as files,
// and WordListData.cpp, the same lists compiled in for the tests. The same input gives the same
// output on every build.
// Usage: MakeWordLists OUT_DIR [DICT_ROOT]   (DICT_ROOT defaults to /usr/share)
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <clocale>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMinLength = 2;
constexpr int kMaxLength = 10;
constexpr std::size_t kRankedWords = 5000;  // a ranked source: its most common words
constexpr std::size_t kPerLength = 600;     // an unranked one: this many words of each length

std::u32string decodeUtf8(const std::string& s, bool& ok) {
    std::u32string out;
    ok = true;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ok = false;
            return out;
        }
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += n;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (const char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "MakeWordLists: cannot read " << path
                  << " (is its Debian package installed? see scripts/setup.sh)\n";
        std::exit(1);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A lower-case word of one alphabet, upper-cased; empty if the entry is a name, an abbreviation,
// holds an apostrophe, hyphen or digit, or has the wrong length. Cyrillic and Latin letters only.
std::u32string alphabeticWord(const std::string& entry) {
    bool ok = false;
    const std::u32string w = decodeUtf8(entry, ok);
    if (!ok || w.size() < kMinLength || w.size() > kMaxLength) return {};
    std::u32string up;
    for (const char32_t c : w) {
        const auto wc = static_cast<wint_t>(c);
        if (!std::iswalpha(wc) || !std::iswlower(wc)) return {};
        up += static_cast<char32_t>(std::towupper(wc));
    }
    // Abbreviations in lower case (cm, kg) and bare stems (hunspell's) have no vowel.
    static const std::u32string vowels = U"AEIOUYÀÁÂÄÈÉÊËÌÍÎÏÒÓÔÖÙÚÛÜĄĘÓАЕЁИОУЫЭЮЯІЇЄЎ";
    if (up.find_first_of(vowels) == std::u32string::npos) return {};
    return up;
}

// Shorter words first, each length shuffled by a fixed generator and cut to kPerLength.
std::vector<std::u32string> byLength(const std::set<std::u32string>& words, std::uint32_t seed) {
    std::map<std::size_t, std::vector<std::u32string>> lengths;
    for (const auto& w : words) lengths[w.size()].push_back(w);
    std::mt19937 rng(seed);
    std::vector<std::u32string> out;
    for (auto& [len, list] : lengths) {
        // Fisher-Yates with our own index mapping: std::shuffle differs between libraries.
        for (std::size_t i = list.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::uint64_t>(rng()) * i >> 32;
            std::swap(list[i - 1], list[j]);
        }
        if (list.size() > kPerLength) list.resize(kPerLength);
        out.insert(out.end(), list.begin(), list.end());
    }
    return out;
}

std::vector<std::u32string> english(const std::string& root) {
    std::vector<std::u32string> out;
    std::set<std::u32string> seen;
    std::mt19937 rng(10);
    // SCOWL's size levels: a word at level 10 is more common than one first found at 20, and so on.
    for (const char* level : {"10", "20", "35", "40"}) {
        std::vector<std::u32string> words;
        for (const char* part : {"english-words.", "american-words."}) {
            for (const auto& line : readLines(root + "/dict/scowl/" + part + level)) {
                const std::u32string w = alphabeticWord(line);
                if (!w.empty() && seen.insert(w).second) words.push_back(w);
            }
        }
        std::sort(words.begin(), words.end());
        for (std::size_t i = words.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::uint64_t>(rng()) * i >> 32;
            std::swap(words[i - 1], words[j]);
        }
        for (const auto& w : words) {
            if (out.size() == kRankedWords) return out;
            out.push_back(w);
        }
    }
    return out;
}

std::vector<std::u32string> plainList(const std::string& path, std::uint32_t seed) {
    std::set<std::u32string> words;
    for (const auto& line : readLines(path)) {
        const std::u32string w = alphabeticWord(line);
        if (!w.empty()) words.insert(w);
    }
    return byLength(words, seed);
}

// A hunspell dictionary: its stems (the part before the affix flags), names left out.
std::vector<std::u32string> hunspellStems(const std::string& path, std::uint32_t seed) {
    std::set<std::u32string> words;
    const auto lines = readLines(path);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string stem = lines[i].substr(0, lines[i].find_first_of("/\t "));
        const std::u32string w = alphabeticWord(stem);
        if (!w.empty()) words.insert(w);
    }
    return byLength(words, seed);
}

std::string fromEucJp(const std::string& line, bool& ok) {
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    std::string in = line;
    std::string out(line.size() * 3 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t il = in.size();
    std::size_t ol = out.size();
    ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

// Katakana as Wabun writes it: small kana full size (Wabun has no small kana); voiced kana stay
// whole (the sender splits them into the kana and its mark).
char32_t wabunKana(char32_t hira) {
    char32_t k = hira + 0x60;
    switch (k) {
        case U'ァ':
        case U'ィ':
        case U'ゥ':
        case U'ェ':
        case U'ォ':
        case U'ッ':
        case U'ャ':
        case U'ュ':
        case U'ョ':
        case U'ヮ': return k + 1;
        default: return k;
    }
}

// SKK's large dictionary: the readings (hiragana) of its okuri-nasi entries, as katakana.
std::vector<std::u32string> japanese(const std::string& path, std::uint32_t seed) {
    std::set<std::u32string> words;
    for (const auto& raw : readLines(path)) {
        if (raw.empty() || raw[0] == ';') continue;
        const std::string reading = raw.substr(0, raw.find(' '));
        bool ok = false;
        const std::string utf8 = fromEucJp(reading, ok);
        if (!ok) continue;
        const std::u32string r = decodeUtf8(utf8, ok);
        if (!ok || r.size() < kMinLength || r.size() > kMaxLength) continue;
        std::u32string w;
        for (const char32_t c : r) {
            if (c == U'ー') {
                w += c;
            } else if (c >= U'ぁ' && c <= U'ゔ') {
                w += wabunKana(c);
            } else {
                w.clear();
                break;
            }
        }
        // A word does not start with the long-vowel mark.
        if (w.size() >= kMinLength && w[0] != U'ー') words.insert(w);
    }
    return byLength(words, seed);
}

std::string cppEscaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: MakeWordLists OUT_DIR [DICT_ROOT]\n";
        return 2;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    const std::string out = argv[1];
    const std::string root = argc > 2 ? argv[2] : "/usr/share";
    const std::string dict = root + "/dict/";
    const std::vector<std::pair<std::string, std::vector<std::u32string>>> lists = {
        {"en", english(root)},
        {"de", plainList(dict + "ngerman", 15)},
        {"fr", plainList(dict + "french", 14)},
        {"it", plainList(dict + "italian", 21)},
        {"es", plainList(dict + "spanish", 34)},
        {"pl", plainList(dict + "polish", 27)},
        {"bg", plainList(dict + "bulgarian", 4)},
        {"uk", plainList(dict + "ukrainian", 38)},
        {"ru", hunspellStems(root + "/hunspell/ru_RU.dic", 30)},
        {"be", hunspellStems(root + "/hunspell/be_BY.dic", 3)},
        {"ja", japanese(root + "/skk/SKK-JISYO.L", 22)},
    };
    std::ostringstream data;
    const char* head =
        "// SPDX-License-Identifier: GPL-3.0-or-later\n"
        "// Generated by tools/MakeWordLists.cpp from the installed Debian word lists: do not edit.\n"
        "#include \"practice/WordLists.h\"\n\n";
    data << head << "namespace quorix::practice {\n\nstd::string wordListText(std::string_view lang) {\n";
    for (const auto& [lang, words] : lists) {
        std::string text;
        for (const auto& w : words) text += encodeUtf8(w) + "\n";
        std::ofstream(out + "/" + lang + ".txt", std::ios::binary) << text;
        data << "    if (lang == \"" << lang << "\") {\n        return\n";
        // String literals of a bounded size: compilers limit one literal's length.
        for (std::size_t i = 0; i < text.size();) {
            std::size_t end = std::min(text.size(), i + 2000);
            while (end < text.size() && text[end - 1] != '\n') ++end;
            data << "            \"" << cppEscaped(text.substr(i, end - i)) << "\"\n";
            i = end;
        }
        data << "            \"\";\n    }\n";
        std::cout << "MakeWordLists: " << lang << " " << words.size() << " words, " << text.size() << " bytes\n";
    }
    data << "    return {};\n}\n\n}  // namespace quorix::practice\n";
    std::ofstream(out + "/WordListData.cpp", std::ios::binary) << data.str();
    return 0;
}
