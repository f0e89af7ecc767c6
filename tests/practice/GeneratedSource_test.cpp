// SPDX-License-Identifier: GPL-3.0-or-later
// The practice sources: generated text taken apart into the key's characters (prosigns whole, a
// voiced kana as its kana and mark, words ended at spaces), the word mode offered only from its
// first lesson, and words, calls and QSO texts sent by the real key screen, seen through the
// key's events as the learner would hear them.
#include "practice/GeneratedSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "keyscreen/KeyMover.h"
#include "morse/Alphabet.h"
#include "practice/QsoGenerator.h"
#include "practice/WordLists.h"
#include "state/AlphabetChoice.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"

using namespace quorix;
using namespace quorix::practice;

namespace {

std::string joined(const std::deque<SendUnit>& units) {
    std::string s;
    for (const auto& u : units) s += u.text + (u.endsWord ? "|" : ".");
    return s;
}

}  // namespace

TEST(GeneratedSourceTest, TextIsTakenApartIntoTheKeysCharacters) {
    struct Case {
        const char* alphabet;
        const char* text;
        const char* units;  // "." between characters, "|" after a word's last
    };
    const Case cases[] = {
        {"en", "CQ DE K1AB <AR> K", "C.Q|D.E|K.1.A.B|<AR>|K|"},
        {"en", "  tnx  fb ", "T.N.X|F.B|"},
        {"en", "73 <SK>", "7.3|<SK>|"},
        {"ja", "ガス パン", "カ.゛.ス|ハ.゜.ン|"},
        {"ru", "дом", "Д.О.М|"},
        {"en", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(joined(GeneratedSource::units(c.text, *morse::findAlphabet(c.alphabet))), c.units);
    }
}

TEST(GeneratedSourceTest, TheWordModeComesFromItsFirstLessonAndCallsNeedADigit) {
    const auto& en = morse::international();
    const int first = WordGenerator::firstLesson(wordList("en"), en, {});
    ASSERT_GT(first, 1);
    EXPECT_EQ(makeWordSource(en, first - 1, {}, 1), nullptr);
    EXPECT_NE(makeWordSource(en, first, {}, 1), nullptr);
    // Words of Chinese: no list, no mode.
    EXPECT_TRUE(wordList("zh-CN").empty());
    // Calls limited to lesson 10 (no digit yet) cannot be made; unlimited ones can.
    EXPECT_EQ(makeCallSource(en, 10, false, 1), nullptr);
    EXPECT_NE(makeCallSource(en, 0, false, 1), nullptr);
}

TEST(GeneratedSourceTest, ASeedGivesTheSameUnitsAndEverySourceEndsItsWords) {
    const auto& de = *morse::findAlphabet("de");
    const int first = WordGenerator::firstLesson(wordList("de"), de, {});
    std::vector<std::unique_ptr<GeneratedSource>> a, b;
    a.push_back(makeWordSource(de, first, {}, 3));
    b.push_back(makeWordSource(de, first, {}, 3));
    a.push_back(makeCallSource(de, 0, true, 3));
    b.push_back(makeCallSource(de, 0, true, 3));
    a.push_back(makeQsoSource(de, 3));
    b.push_back(makeQsoSource(de, 3));
    for (std::size_t s = 0; s < a.size(); ++s) {
        ASSERT_NE(a[s], nullptr);
        SCOPED_TRACE(std::string(a[s]->kind()));
        int words = 0;
        bool ended = false;
        std::optional<SendUnit> last;
        for (int i = 0; i < 2000 && !ended; ++i) {
            const auto x = a[s]->next();
            const auto y = b[s]->next();
            ASSERT_EQ(x.has_value(), y.has_value());
            ended = !x;
            if (ended) break;
            EXPECT_EQ(x->text, y->text);
            EXPECT_EQ(x->endsWord, y->endsWord);
            EXPECT_FALSE(de.codeOf(x->text).empty()) << x->text;
            words += x->endsWord ? 1 : 0;
            last = x;
        }
        EXPECT_GT(words, 100);
        // Words and calls go on; a QSO ends with its exchange (its last character ending its word),
        // and the next exchange comes when the generator is switched on again.
        EXPECT_EQ(ended, a[s]->kind() == "qso");
        if (ended) {
            EXPECT_TRUE(last->endsWord);
            EXPECT_FALSE(a[s]->next());
            a[s]->restart();
            EXPECT_TRUE(a[s]->next());
        }
    }
}

namespace {

struct KeySends : FreshSettings {
    std::unique_ptr<engine::HeadlessHost> host;
    std::vector<std::string> words;  // as the key's events give them
    std::string current;

    void TearDown() override {
        host.reset();
        FreshSettings::TearDown();
    }
    KeyMover& km() { return *host->scene()->findComponent<KeyMover>(); }
    void start(std::unique_ptr<TextSource> source, int idLesson = 0) {
        host = std::make_unique<engine::HeadlessHost>(engine::HeadlessOptions{});
        registerAppScenes(host->runtime(), state);
        VarsINI::idLesson = idLesson;
        VarsINI::setanimate = 0;
        ASSERT_TRUE(host->loadScene("key"));
        host->step();
        km().events().add([this](const KeyEvent& e) {
            if (e.kind == KeyEvent::Kind::CharacterSent) current += e.text;
            if (e.kind == KeyEvent::Kind::WordEnded) {
                words.push_back(current);
                current.clear();
            }
        });
        km().setSource(std::move(source));
        km().tempSlider->setValue(7);
        km().genSlider->setValue(1);
    }
};

}  // namespace

TEST_F(KeySends, WordsCallsAndQsoTextsAsTheirGeneratorsWriteThem) {
    const auto& en = morse::international();
    const int first = WordGenerator::firstLesson(wordList("en"), en, {});
    struct Case {
        const char* name;
        std::function<std::unique_ptr<GeneratedSource>()> make;
        std::function<std::string()> expected;  // the same generator, seeded alike
    };
    auto wordGen = std::make_shared<WordGenerator>(wordList("en"), en, first, WordLimits{}, 11);
    auto callGen = std::make_shared<CallsignGenerator>(CallsignOptions{true, std::nullopt}, 11);
    std::vector<std::string> qsoWords;
    {
        std::istringstream in(QsoGenerator(11).next());
        for (std::string w; in >> w;) qsoWords.push_back(w);
    }
    std::size_t qsoAt = 0;
    const Case cases[] = {
        {"words", [&] { return makeWordSource(en, first, {}, 11); },
         [&] {
             std::string s;
             for (const char32_t c : wordGen->next()) s += static_cast<char>(c);
             return s;
         }},
        {"calls", [&] { return makeCallSource(en, 0, true, 11); }, [&] { return callGen->next(); }},
        {"qso", [&] { return makeQsoSource(en, 11); }, [&] { return qsoWords[qsoAt++]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        words.clear();
        current.clear();
        // In a lesson (the words' first) as in free mode: the first word is the source's.
        start(c.make(), std::string(c.name) == "words" ? first + 1 : 0);
        EXPECT_EQ(km().source().kind(), c.name);
        ASSERT_TRUE(host->runUntil([&] { return words.size() >= 12; }, 600));
        for (const auto& w : words) EXPECT_EQ(w, c.expected());
    }
}

TEST_F(KeySends, TheKeyScreenTakesTheChosenSourceOrGroupsWhereItCannotSend) {
    struct Case {
        int kind;              // SourceChoice::Kind
        int idLesson;          // 2..56 lessons 1..55
        const char* alphabet;  // chosen on the options page
        const char* sends;     // the key's source
        const char* keyAlphabet;
    };
    const Case cases[] = {
        {1, 21, "en", "words", "en"}, {1, 3, "en", "groups", "en"},  // lesson 2: too few words
        {1, 21, "ru", "words", "ru"}, {2, 21, "ru", "calls", "en"},  // calls are Latin
        {2, 11, "en", "calls", "en"}, {3, 5, "bg", "qso", "en"},    {0, 21, "en", "groups", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.idLesson) + " " + c.alphabet);
        host = std::make_unique<engine::HeadlessHost>(engine::HeadlessOptions{});
        registerAppScenes(host->runtime(), state);
        host->preferences().setInt("sourceKind", c.kind);
        host->preferences().setInt("wordExtraGapMs", 400);
        ASSERT_TRUE(chooseAlphabet(host->preferences(), c.alphabet));
        VarsINI::idLesson = c.idLesson;
        VarsINI::setanimate = 0;
        ASSERT_TRUE(host->loadScene("key"));
        host->step();
        EXPECT_EQ(km().source().kind(), c.sends);
        EXPECT_EQ(km().sendSettings().alphabet, c.keyAlphabet);
        EXPECT_EQ(km().sendSettings().extraWordGapMs, 400);
    }
}
