// SPDX-License-Identifier: GPL-3.0-or-later
// The key's face: the user's text as a source gives what the key's own text entry sends, word
// ends where the key leaves word gaps; the random groups end a group every fifth character; a
// source handed to the key is sent, reported through the events in order and ends the sending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "KeyFixture.h"
#include "keyscreen/KochGroups.h"
#include "keyscreen/OwnText.h"
#include "morse/Alphabet.h"
#include "state/VarsINI.h"

using namespace quorix;

namespace {

std::string drain(TextSource& s) {
    std::string out;
    while (auto u = s.next()) out += u->text + (u->endsWord ? "|" : "");
    return out;
}

TEST(OwnText, ReadsTheTextAsTheKeyDoes) {
    struct Case {
        const char* alphabet;
        std::string text, units;  // "|": a word ends after the character
    };
    const Case cases[] = {
        {"en", "cq de k", "CQ|DE|K|"},
        {"en", "A[ B", "AB|"},               // the bracket comes first: no word gap
        {"en", "A [B", "A|B|"},              // the space comes first
        {"en", "\u00e9A  B\u00e9", "A|B|"},  // no code: passed over
        {"en", "   ", ""},
        {"ru", "мир, да", "МИР,|ДА|"},
        {"ru", "hello мир", "МИР|"},  // Latin has no code in the Cyrillic alphabets
        {"ja", "がく", "カ゛ク|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OwnText source(c.text, *morse::findAlphabet(c.alphabet));
        EXPECT_EQ(drain(source), c.units);
        EXPECT_FALSE(source.next().has_value()) << "stays at its end";
    }
}

TEST(KochGroups, DrawsInTheRangeAndEndsAGroupEveryFifth) {
    KochGroups g;
    g.seed(5);
    g.setRange(3, 6);
    g.startWith(6);
    auto first = g.next();
    EXPECT_EQ(first->text, "S");
    for (int i = 2; i <= 50; ++i) {
        const auto u = g.next();
        EXPECT_GE(g.lastSymbol(), 3);
        EXPECT_LE(g.lastSymbol(), 6);
        EXPECT_EQ(u->endsWord, i % 5 == 0) << i;
    }
    g.setAlphabet(*morse::findAlphabet("ru"));
    g.startWith(1);
    EXPECT_EQ(g.next()->text, "К");
}

// A short fixed source: two words.
class TwoWords : public TextSource {
public:
    std::optional<SendUnit> next() override {
        static const std::vector<SendUnit> units = {{"C", false}, {"Q", true}, {"<AR>", true}};
        if (at_ >= units.size()) return std::nullopt;
        return units[at_++];
    }
    std::string_view kind() const override { return "test"; }

private:
    std::size_t at_ = 0;
};

struct KeyFace : keytest::KeyFixture {};

TEST_F(KeyFace, ASourceIsSentReportedInOrderAndEndsTheSending) {
    VarsINI::idLesson = 3;
    startScreen();
    std::vector<std::string> log;
    km->events().add([&log](const KeyEvent& e) {
        switch (e.kind) {
            case KeyEvent::Kind::CharacterSent:
                log.push_back(e.text + "=" + e.shown + "@" + std::to_string(e.place));
                break;
            case KeyEvent::Kind::WordEnded: log.push_back("word"); break;
            case KeyEvent::Kind::SendingEnded: log.push_back("end"); break;
            case KeyEvent::Kind::WindowEmptied: log.push_back("emptied"); break;
            case KeyEvent::Kind::LastElement: break;  // timed in practice/IcrDrill_test
        }
    });
    km->setSource(std::make_unique<TwoWords>());
    EXPECT_EQ(km->source().kind(), "test");
    frames(2);  // the screen's first frames close the tour's tip panel, and the generator with it
    km->genSlider->setValue(1);
    ASSERT_TRUE(host.runUntil([&] { return km->genSlider->value() == 0; }, 30));
    // The prosign is one character, and the International window reads its code as "+".
    const std::vector<std::string> want = {"C=C@0", "Q=Q@1", "word", "<AR>=+@0", "word", "end"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(km->TextWindow->text(), "CQ + ");
    km->setSource(nullptr);
    EXPECT_EQ(km->source().kind(), "groups");
}

}  // namespace
