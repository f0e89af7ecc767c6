// SPDX-License-Identifier: GPL-3.0-or-later
// GeneratedSource: generated text as the key's characters, and the three practice sources.
#include "practice/GeneratedSource.h"

#include "engine/core/Utf8.h"
#include "morse/Alphabet.h"
#include "practice/QsoGenerator.h"
#include "practice/WordLists.h"

namespace quorix::practice {

namespace {

const morse::Letter* prosignAt(std::string_view text) {
    for (const morse::Letter& p : morse::prosigns())
        if (text.substr(0, p.text.size()) == p.text) return &p;
    return nullptr;
}

std::string utf8Of(const std::u32string& s) {
    std::string out;
    for (const char32_t c : s) engine::utf8::append(out, c);
    return out;
}

}  // namespace

GeneratedSource::GeneratedSource(std::string_view kind, const morse::Alphabet& alphabet, Generate generate,
                                 std::function<void()> again)
    : kind_(kind), alphabet_(alphabet), generate_(std::move(generate)), again_(std::move(again)) {}

void GeneratedSource::restart() {
    if (!ended_ || !pending_.empty() || !again_) return;
    again_();
    ended_ = false;
}

std::deque<SendUnit> GeneratedSource::units(std::string_view text, const morse::Alphabet& alphabet) {
    std::deque<SendUnit> out;
    const std::string folded = alphabet.foldText(text);
    for (std::size_t i = 0; i < folded.size();) {
        if (folded[i] == ' ') {
            if (!out.empty()) out.back().endsWord = true;
            ++i;
            continue;
        }
        if (const morse::Letter* p = prosignAt(std::string_view(folded).substr(i))) {
            out.push_back({std::string(p->text), false});
            i += p->text.size();
            continue;
        }
        const std::size_t from = i;
        engine::utf8::decode(folded, i);
        out.push_back({folded.substr(from, i - from), false});
    }
    if (!out.empty()) out.back().endsWord = true;
    return out;
}

std::optional<SendUnit> GeneratedSource::next() {
    // A few empty pieces in a row mean the generator has nothing more.
    for (int tries = 0; pending_.empty() && !ended_ && tries < 4; ++tries) {
        const std::string piece = generate_();
        if (piece.empty()) {
            ended_ = true;
            break;
        }
        pending_ = units(piece, alphabet_);
    }
    if (pending_.empty()) return std::nullopt;
    SendUnit u = std::move(pending_.front());
    pending_.pop_front();
    return u;
}

std::unique_ptr<GeneratedSource> makeWordSource(const morse::Alphabet& alphabet, int lesson, WordLimits limits,
                                                std::uint32_t seed) {
    auto words = std::make_shared<WordGenerator>(wordList(alphabet.id()), alphabet, lesson, limits, seed);
    if (!words->enough()) return nullptr;
    return std::make_unique<GeneratedSource>("words", alphabet, [words] { return utf8Of(words->next()); });
}

std::unique_ptr<GeneratedSource> makeCallSource(const morse::Alphabet& alphabet, int lesson, bool affixes,
                                                std::uint32_t seed) {
    CallsignOptions options;
    options.affixes = affixes;
    if (lesson > 0) options.limitTo = lessonCharacters(alphabet, lesson);
    auto calls = std::make_shared<CallsignGenerator>(options, seed);
    if (!calls->possible()) return nullptr;
    return std::make_unique<GeneratedSource>("calls", alphabet, [calls] { return calls->next(); });
}

std::unique_ptr<GeneratedSource> makeQsoSource(const morse::Alphabet& alphabet, std::uint32_t seed) {
    struct State {
        QsoGenerator qso;
        bool given = false;
    };
    auto state = std::make_shared<State>(State{QsoGenerator(seed), false});
    return std::make_unique<GeneratedSource>(
        "qso", alphabet,
        [state]() -> std::string {
            if (state->given) return {};
            state->given = true;
            return state->qso.next();
        },
        [state] { state->given = false; });
}

}  // namespace quorix::practice
