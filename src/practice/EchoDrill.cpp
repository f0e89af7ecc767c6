// SPDX-License-Identifier: GPL-3.0-or-later
// EchoDrill: counts, speed steps and the items from the key's sources.
#include "practice/EchoDrill.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "keyscreen/TextSource.h"
#include "morse/Alphabet.h"
#include "practice/SeededDraw.h"

namespace quorix::practice {

EchoDrill::EchoDrill(Items items, CallSpeed start, int apiLevel, int streak)
    : items_(std::move(items)),
      speed_(start),
      top_(start),
      apiLevel_(apiLevel),
      streak_(std::clamp(streak, kMinStreak, kMaxStreak)) {
    item_ = items_ ? items_() : std::string();
}

EchoDrill::Step EchoDrill::answer(bool right) {
    ++tried_;
    Step step = Step::None;
    if (right) {
        ++right_;
        wrongInRow_ = 0;
        if (++rightInRow_ >= streak_) {
            speed_ = CallsignTrainer::raise(speed_, apiLevel_);
            if (speed_.wordsPerMinute() > top_.wordsPerMinute()) top_ = speed_;
            rightInRow_ = 0;
            step = Step::Up;
        }
    } else {
        rightInRow_ = 0;
        if (++wrongInRow_ >= kWrongToSlow) {
            speed_ = CallsignTrainer::lower(speed_, apiLevel_);
            wrongInRow_ = 0;
            step = Step::Down;
        }
    }
    item_ = items_ ? items_() : std::string();
    return step;
}

EchoDrill::Items echoItems(const SourceChoice& choice, const morse::Alphabet& alphabet, int lesson,
                           std::uint32_t seed) {
    const bool calls = choice.kind == SourceChoice::Kind::Calls;
    const morse::Alphabet& sendIn = calls ? morse::international() : alphabet;
    std::shared_ptr<TextSource> source;
    if (choice.kind != SourceChoice::Kind::Groups) source = makeChosenSource(choice, sendIn, lesson, seed);
    if (source) {
        // One word of the source: its units up to the one that ends the word.
        return [source]() {
            std::string item;
            for (int tries = 0; tries < 2; ++tries) {
                while (const auto unit = source->next()) {
                    item += unit->text;
                    if (unit->endsWord) return item;
                }
                if (!item.empty()) return item;
                source->restart();
            }
            return item;
        };
    }
    std::vector<std::string> chars;
    for (std::string_view c : alphabet.lessonCharacters(lesson >= 1 ? lesson : morse::Alphabet::kochCount() - 1))
        chars.emplace_back(c);
    auto draw = std::make_shared<SeededDraw>(seed);
    return [chars = std::move(chars), draw]() {
        return chars.empty() ? std::string() : chars[draw->below(static_cast<std::uint32_t>(chars.size()))];
    };
}

}  // namespace quorix::practice
