// SPDX-License-Identifier: GPL-3.0-or-later
// The alphabets' tables and their Koch orders. The national tables are facts of each country's
// telegraph practice; where a letter has no code of its own in that practice, the comment says
// which code we give it and why.
#include "morse/Alphabet.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Utf8.h"
#include "keyscreen/UpperCase.h"
#include "morse/MorseTables.h"

namespace quorix::morse {
namespace {

std::string utf8Of(char32_t c) {
    std::string s;
    engine::utf8::append(s, c);
    return s;
}

// clang-format off
const std::vector<Letter> kProsigns = {
    {"<AR>", ".-.-."}, {"<SK>", "...-.-"}, {"<BT>", "-...-"}, {"<KN>", "-.--."}, {"<AS>", ".-..."},
    {"<BK>", "-...-.-"}, {"<KA>", "-.-.-"}, {"<VE>", "...-."},
    // Wabun's start and end signs, as Japanese operators name them: DO and SN run together.
    {"<DO>", "-..---"}, {"<SN>", "...-."},
};

// The digits and signs of the International table, shared by the Cyrillic alphabets.
std::vector<Letter> internationalSigns() {
    std::vector<Letter> out;
    for (const KochSymbol& s : kochSymbols) {
        const char c = s.text.front();
        if (s.text.size() == 1 && c >= 'A' && c <= 'Z') continue;
        out.push_back({s.text, s.code, false});
    }
    return out;
}

std::vector<Letter> internationalAll() {
    std::vector<Letter> out;
    for (const KochSymbol& s : kochSymbols) {
        const char c = s.text.front();
        out.push_back({s.text, s.code, s.text.size() == 1 && c >= 'A' && c <= 'Z'});
    }
    return out;
}

std::vector<Letter> joined(std::vector<Letter> a, const std::vector<Letter>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Russian: the Russian national table (the Russian Morse code as standardised for the telegraph
// in the nineteenth century and used by Russian radio amateurs; see "Russian Morse code" and
// "Morse code for non-Latin alphabets" in the encyclopedias). Ё has no code: it is sent as Е.
const std::vector<Letter> kRussian = {
    {"А", ".-"},   {"Б", "-..."}, {"В", ".--"},  {"Г", "--."},  {"Д", "-.."},   {"Е", "."},
    {"Ж", "...-"}, {"З", "--.."}, {"И", ".."},   {"Й", ".---"}, {"К", "-.-"},   {"Л", ".-.."},
    {"М", "--"},   {"Н", "-."},   {"О", "---"},  {"П", ".--."}, {"Р", ".-."},   {"С", "..."},
    {"Т", "-"},    {"У", "..-"},  {"Ф", "..-."}, {"Х", "...."}, {"Ц", "-.-."},  {"Ч", "---."},
    {"Ш", "----"}, {"Щ", "--.-"}, {"Ъ", "--.--"}, {"Ы", "-.--"}, {"Ь", "-..-"}, {"Э", "..-.."},
    {"Ю", "..--"}, {"Я", ".-.-"},
};

// Ukrainian: the Russian table as Ukrainian practice adapts it (Ukrainian telegraph and amateur
// tables): И takes the Russian Ы's code, І the Russian И's, Є the Russian Э's, and Ї is .---.;
// no Ы, Ъ, Э. Ґ is sent as Г in the older tables (the letter was out of the alphabet from 1933 to
// 1990); we give it --.-., free in this table, so that it reads back as itself.
const std::vector<Letter> kUkrainian = {
    {"А", ".-"},   {"Б", "-..."}, {"В", ".--"},   {"Г", "--."},   {"Ґ", "--.-."}, {"Д", "-.."},
    {"Е", "."},    {"Є", "..-.."}, {"Ж", "...-"}, {"З", "--.."},  {"И", "-.--"},  {"І", ".."},
    {"Ї", ".---."}, {"Й", ".---"}, {"К", "-.-"},  {"Л", ".-.."},  {"М", "--"},    {"Н", "-."},
    {"О", "---"},  {"П", ".--."}, {"Р", ".-."},   {"С", "..."},   {"Т", "-"},     {"У", "..-"},
    {"Ф", "..-."}, {"Х", "...."}, {"Ц", "-.-."},  {"Ч", "---."},  {"Ш", "----"},  {"Щ", "--.-"},
    {"Ь", "-..-"}, {"Ю", "..--"}, {"Я", ".-.-"},
};

// Belarusian: the Russian table with І in the place of И (Belarusian has no И, Щ or Ъ). Ў is
// sent as У in the Russian-derived tables; we give it ..-.-, free in this table, so that it
// reads back as itself. Ё is sent as Е.
const std::vector<Letter> kBelarusian = {
    {"А", ".-"},   {"Б", "-..."}, {"В", ".--"},  {"Г", "--."},   {"Д", "-.."},  {"Е", "."},
    {"Ж", "...-"}, {"З", "--.."}, {"І", ".."},   {"Й", ".---"},  {"К", "-.-"},  {"Л", ".-.."},
    {"М", "--"},   {"Н", "-."},   {"О", "---"},  {"П", ".--."},  {"Р", ".-."},  {"С", "..."},
    {"Т", "-"},    {"У", "..-"},  {"Ў", "..-.-"}, {"Ф", "..-."}, {"Х", "...."}, {"Ц", "-.-."},
    {"Ч", "---."}, {"Ш", "----"}, {"Ы", "-.--"}, {"Ь", "-..-"},  {"Э", "..-.."}, {"Ю", "..--"},
    {"Я", ".-.-"},
};

// Bulgarian: the Bulgarian standard is the Russian table except two letters: Ъ takes the code
// the Russian table gives Ь, and Ь the one it gives Ы (Bulgarian has no Ы, Э or Ё).
const std::vector<Letter> kBulgarian = {
    {"А", ".-"},   {"Б", "-..."}, {"В", ".--"},  {"Г", "--."},  {"Д", "-.."},  {"Е", "."},
    {"Ж", "...-"}, {"З", "--.."}, {"И", ".."},   {"Й", ".---"}, {"К", "-.-"},  {"Л", ".-.."},
    {"М", "--"},   {"Н", "-."},   {"О", "---"},  {"П", ".--."}, {"Р", ".-."},  {"С", "..."},
    {"Т", "-"},    {"У", "..-"},  {"Ф", "..-."}, {"Х", "...."}, {"Ц", "-.-."}, {"Ч", "---."},
    {"Ш", "----"}, {"Щ", "--.-"}, {"Ъ", "-..-"}, {"Ь", "-.--"}, {"Ю", "..--"}, {"Я", ".-.-"},
};

// Wabun: the Japanese telegraph code for kana in iroha order, with the voicing marks (dakuten,
// handakuten), the long-vowel mark and Wabun's own signs; the digits are the International ones.
const std::vector<Letter> kWabun = {
    {"イ", ".-"},    {"ロ", ".-.-"},  {"ハ", "-..."},  {"ニ", "-.-."},  {"ホ", "-.."},   {"ヘ", "."},
    {"ト", "..-.."}, {"チ", "..-."},  {"リ", "--."},   {"ヌ", "...."},  {"ル", "-.--."}, {"ヲ", ".---"},
    {"ワ", "-.-"},   {"カ", ".-.."},  {"ヨ", "--"},    {"タ", "-."},    {"レ", "---"},   {"ソ", "---."},
    {"ツ", ".--."},  {"ネ", "--.-"},  {"ナ", ".-."},   {"ラ", "..."},   {"ム", "-"},     {"ウ", "..-"},
    {"ヰ", ".-..-"}, {"ノ", "..--"},  {"オ", ".-..."}, {"ク", "...-"},  {"ヤ", ".--"},   {"マ", "-..-"},
    {"ケ", "-.--"},  {"フ", "--.."},  {"コ", "----"},  {"エ", "-.---"}, {"テ", ".-.--"}, {"ア", "--.--"},
    {"サ", "-.-.-"}, {"キ", "-.-.."}, {"ユ", "-..--"}, {"メ", "-...-"}, {"ミ", "..-.-"}, {"シ", "--.-."},
    {"ヱ", ".--.."}, {"ヒ", "--..-"}, {"モ", "-..-."}, {"セ", ".---."}, {"ス", "---.-"}, {"ン", ".-.-."},
    {"゛", ".."},    {"゜", "..--."}, {"ー", ".--.-"},
    {"、", ".-.-.-", false}, {"」", ".-.-..", false}, {"（", "-.--.-", false}, {"）", ".-..-.", false},
    {"1", ".----", false}, {"2", "..---", false}, {"3", "...--", false}, {"4", "....-", false},
    {"5", ".....", false}, {"6", "-....", false}, {"7", "--...", false}, {"8", "---..", false},
    {"9", "----.", false}, {"0", "-----", false},
};

// The national Latin letters (each country's additions to the International code).
const std::vector<Letter> kGerman = {{"Ä", ".-.-"}, {"Ö", "---."}, {"Ü", "..--"}, {"ß", "...--.."}};
const std::vector<Letter> kSpanish = {{"Ñ", "--.--"}};
const std::vector<Letter> kFrench = {{"É", "..-.."}, {"È", ".-..-"}, {"À", ".--.-"}, {"Ç", "-.-.."}};
const std::vector<Letter> kPolish = {
    {"Ą", ".-.-"}, {"Ć", "-.-.."}, {"Ę", "..-.."}, {"Ł", ".-..-"}, {"Ń", "--.--"},
    {"Ó", "---."}, {"Ś", "...-..."}, {"Ź", "--..-."}, {"Ż", "--..-"},
};
const std::vector<Letter> kItalian = {{"À", ".--.-"}, {"È", ".-..-"}, {"É", "..-.."}, {"Ò", "---."}, {"Ù", "..--"}};

// Letters sent with another letter's code: Ё as Е; accented vowels without a code of their own as
// the plain vowel.
const std::vector<Letter> kYoAsYe = {{"Ё", "."}};
const std::vector<Letter> kSpanishAliases = {
    {"Á", ".-"}, {"É", "."}, {"Í", ".."}, {"Ó", "---"}, {"Ú", "..-"}, {"Ü", "..-"}};
const std::vector<Letter> kFrenchAliases = {
    {"Â", ".-"}, {"Ê", "."}, {"Ë", "."}, {"Î", ".."}, {"Ï", ".."}, {"Ô", "---"}, {"Û", "..-"}, {"Ù", "..-"},
    {"Ü", "..-"}, {"Ÿ", "-.--"}};
const std::vector<Letter> kItalianAliases = {{"Ì", ".."}, {"Í", ".."}, {"Ó", "---"}, {"Ú", "..-"}};
// clang-format on

// The Koch order of a national alphabet, from the International one so that the first lessons
// sound the same in every alphabet: each International symbol is replaced by this alphabet's unit
// with the same code (those without one drop out); the letters with codes of their own are then
// spread in after the first eight, one every third symbol; to keep 55 symbols, the last digits
// and signs go.
std::vector<Letter> kochOrder(const std::vector<Letter>& letters) {
    std::vector<Letter> base;
    const auto has = [](const std::vector<Letter>& v, std::string_view text) {
        return std::any_of(v.begin(), v.end(), [&](const Letter& l) { return l.text == text; });
    };
    for (const KochSymbol& s : kochSymbols)
        for (const Letter& l : letters)
            if (l.code == s.code && !has(base, l.text)) {
                base.push_back(l);
                break;
            }
    std::vector<Letter> extras;
    for (const Letter& l : letters)
        if (l.letter && !has(base, l.text)) extras.push_back(l);
    std::vector<Letter> merged;
    // One new letter every third symbol from the ninth on (denser where there are more of them
    // than fit before the base's end), so that they come among the letters, not after them.
    constexpr std::size_t kHead = 8;
    const std::size_t spread = base.size() > kHead ? std::min(base.size() - kHead, 3 * (extras.size() + 1)) : 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i <= base.size(); ++i) {
        while (next < extras.size() && i >= kHead + (next + 1) * spread / (extras.size() + 1))
            merged.push_back(extras[next++]);
        if (i < base.size()) merged.push_back(base[i]);
    }
    while (next < extras.size()) merged.push_back(extras[next++]);
    while (merged.size() > static_cast<std::size_t>(Alphabet::kochCount())) {
        auto it = std::find_if(merged.rbegin(), merged.rend(), [](const Letter& l) { return !l.letter; });
        if (it == merged.rend()) merged.pop_back();
        else merged.erase(std::next(it).base());
    }
    for (const Letter& l : letters)
        if (merged.size() < static_cast<std::size_t>(Alphabet::kochCount()) && !has(merged, l.text))
            merged.push_back(l);
    return merged;
}

const Letter* findText(const std::vector<Letter>& v, std::string_view text) {
    for (const Letter& l : v)
        if (l.text == text) return &l;
    return nullptr;
}

// Whether a unit is a character of the International table (a digit or sign the national
// alphabets share): those decode as that table says.
bool inInternationalTable(std::string_view unit) {
    std::size_t at = 0;
    const char32_t c = engine::utf8::decode(unit, at);
    return at == unit.size() && coderChar(c) != " ";
}

bool isLatinLetter(std::string_view t) { return t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z'; }

// Katakana folding for Wabun.
char32_t fullSizeKana(char32_t c) {
    switch (c) {
        case U'ァ': return U'ア';
        case U'ィ': return U'イ';
        case U'ゥ': return U'ウ';
        case U'ェ': return U'エ';
        case U'ォ': return U'オ';
        case U'ッ': return U'ツ';
        case U'ャ': return U'ヤ';
        case U'ュ': return U'ユ';
        case U'ョ': return U'ヨ';
        case U'ヮ': return U'ワ';
        case U'ヵ': return U'カ';
        case U'ヶ': return U'ケ';
        case U'\u3099': return U'゛';  // combining marks as the spacing ones
        case U'\u309A': return U'゜';
        case U'(': return U'（';
        case U')': return U'）';
        case U'。': return U'」';
        default: return c;
    }
}

void appendWabun(std::string& out, char32_t c) {
    static const std::u32string voiced = U"ガギグゲゴザジズゼゾダヂヅデドバビブベボ";
    static const std::u32string voicedBase = U"カキクケコサシスセソタチツテトハヒフヘホ";
    static const std::u32string halfVoiced = U"パピプペポ";
    static const std::u32string halfBase = U"ハヒフヘホ";
    if (c >= 0x3041 && c <= 0x3096) c += 0x60;  // hiragana as katakana
    if (c == U'ヴ') {
        engine::utf8::append(out, U'ウ');
        engine::utf8::append(out, U'゛');
        return;
    }
    if (const auto at = voiced.find(c); at != std::u32string::npos) {
        engine::utf8::append(out, voicedBase[at]);
        engine::utf8::append(out, U'゛');
        return;
    }
    if (const auto at = halfVoiced.find(c); at != std::u32string::npos) {
        engine::utf8::append(out, halfBase[at]);
        engine::utf8::append(out, U'゜');
        return;
    }
    engine::utf8::append(out, fullSizeKana(c));
}

}  // namespace

Alphabet::Alphabet(std::string_view id, std::string_view name, std::vector<Letter> letters, std::vector<Letter> aliases,
                   bool international)
    : id_(id), name_(name), letters_(std::move(letters)), aliases_(std::move(aliases)), international_(international) {
    if (international_) {
        for (const KochSymbol& s : kochSymbols) koch_.push_back({s.text, s.code, isLatinLetter(s.text)});
    } else {
        koch_ = kochOrder(letters_);
    }
}

std::string_view Alphabet::codeOf(char32_t c) const {
    if (international_) {
        const std::string_view code = coderChar(c);
        return code == " " ? std::string_view() : code;
    }
    return codeOf(utf8Of(c));
}

std::string_view Alphabet::codeOf(std::string_view unit) const {
    if (unit.size() > 2 && unit.front() == '<') {
        const Letter* p = findText(kProsigns, unit);
        return p ? p->code : std::string_view();
    }
    if (international_) {
        std::size_t at = 0;
        const char32_t c = engine::utf8::decode(unit, at);
        return at == unit.size() ? codeOf(c) : std::string_view();
    }
    if (const Letter* l = findText(letters_, unit)) return l->code;
    if (const Letter* l = findText(aliases_, unit)) return l->code;
    return {};
}

std::optional<std::string_view> Alphabet::decode(std::string_view code) const {
    if (international_) return decodeLookup(code);
    // A Latin-based alphabet reads the International table after its own letters; the others
    // read only its digits and signs (their letters' codes are the national letters').
    for (const Letter& l : letters_)
        if (l.code == code && (l.letter || !inInternationalTable(l.text))) return l.text;
    const auto row = decodeLookup(code);
    if (!row) return std::nullopt;
    const bool latinBased = findText(letters_, "A") != nullptr;
    if (!latinBased && isLatinLetter(*row)) return std::nullopt;
    return row;
}

std::string_view Alphabet::kochText(int n) const {
    if (n < 1 || n > static_cast<int>(koch_.size())) return {};
    return koch_[static_cast<std::size_t>(n - 1)].text;
}

std::string_view Alphabet::kochCode(int n) const {
    if (n < 1 || n > static_cast<int>(koch_.size())) return {};
    return koch_[static_cast<std::size_t>(n - 1)].code;
}

std::vector<std::string_view> Alphabet::lessonCharacters(int lesson) const {
    std::vector<std::string_view> out;
    for (int n = 1; lesson >= 1 && n <= lesson + 1 && n <= kochCount(); ++n) out.push_back(kochText(n));
    return out;
}

std::string Alphabet::foldText(std::string_view text) const {
    std::string upper = upperInvariant(text);
    if (id_ != "ja") return upper;
    std::string out;
    out.reserve(upper.size());
    for (std::size_t i = 0; i < upper.size();) appendWabun(out, engine::utf8::decode(upper, i));
    return out;
}

const Alphabet& international() {
    static const Alphabet a("en", "International", internationalAll(), {}, true);
    return a;
}

const Alphabet* findAlphabet(std::string_view id) {
    static const std::vector<Alphabet> all = [] {
        std::vector<Alphabet> v;
        const auto latin = [&](std::string_view code, std::string_view name, const std::vector<Letter>& extra,
                               const std::vector<Letter>& aliases) {
            v.emplace_back(code, name, joined(extra, internationalAll()), aliases, false);
        };
        v.emplace_back("ru", "Russian", joined(kRussian, internationalSigns()), kYoAsYe, false);
        v.emplace_back("uk", "Ukrainian", joined(kUkrainian, internationalSigns()), std::vector<Letter>{}, false);
        v.emplace_back("be", "Belarusian", joined(kBelarusian, internationalSigns()), kYoAsYe, false);
        v.emplace_back("bg", "Bulgarian", joined(kBulgarian, internationalSigns()), std::vector<Letter>{}, false);
        v.emplace_back("ja", "Wabun", kWabun, std::vector<Letter>{}, false);
        latin("de", "German", kGerman, {});
        latin("es", "Spanish", kSpanish, kSpanishAliases);
        latin("fr", "French", kFrench, kFrenchAliases);
        latin("pl", "Polish", kPolish, {});
        latin("it", "Italian", kItalian, kItalianAliases);
        return v;
    }();
    if (id == "en") return &international();
    for (const Alphabet& a : all)
        if (a.id() == id) return &a;
    return nullptr;
}

const std::vector<std::string_view>& alphabetIds() {
    static const std::vector<std::string_view> ids = {"en", "ru", "uk", "be", "bg", "ja", "de", "es", "fr", "pl", "it"};
    return ids;
}

std::string alphabetIdList() {
    std::string s;
    for (std::string_view id : alphabetIds()) s += (s.empty() ? "" : ", ") + std::string(id);
    return s;
}

const std::vector<Letter>& prosigns() { return kProsigns; }

}  // namespace quorix::morse
