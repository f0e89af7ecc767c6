// SPDX-License-Identifier: GPL-3.0-or-later
// The recognition drill on the real key screen, headless, on scripted timelines: the key reports
// its last element's end where the audio really ends it; typed and tapped answers are timed by
// their events' stamps whatever the frame rate (a tap by its press, not its release); an answer at
// the limit counts, later ones and none are missed (and reported for the spoken answers); a wrong
// answer is wrong. A seeded drill is the same drill every time and ends in the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "keyscreen/KeyMover.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "practice/IcrDrill.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"

using namespace quorix;
using practice::IcrDrill;
using practice::IcrEvent;

namespace {

struct IcrRun : FreshSettings {
    std::unique_ptr<engine::HeadlessHost> host;
    double endsAt = -1;  // the last LastElement's
    std::vector<IcrEvent> events;

    void TearDown() override {
        host.reset();
        FreshSettings::TearDown();
    }
    KeyMover& km() { return *host->scene()->findComponent<KeyMover>(); }
    IcrDrill& drill() { return *host->scene()->findComponent<IcrDrill>(); }
    practice::HistoryStore& store() { return host->runtime().appService<practice::HistoryStore>(host->runtime()); }
    void start(int logicHz = 1000, std::uint32_t seed = 7) {
        engine::HeadlessOptions o;
        o.logicHz = logicHz;
        host = std::make_unique<engine::HeadlessHost>(std::move(o));
        registerAppScenes(host->runtime(), state);
        VarsINI::idLesson = 4;  // lesson 3: K M U R
        VarsINI::setanimate = 0;
        ASSERT_TRUE(host->loadScene("icr"));
        host->step();
        km().events().add([this](const KeyEvent& e) {
            if (e.kind == KeyEvent::Kind::LastElement) endsAt = e.endsAt;
        });
        drill().addListener([this](const IcrEvent& e) { events.push_back(e); });
        // A known drill: the history's (empty) weights read before the first character.
        drill().begin(seed);
        ASSERT_TRUE(store().settle(10));
        ASSERT_TRUE(drill().weightsRead());
    }
    bool waitForTheCharacter() {
        return host->runUntil([&] { return drill().waiting(); }, 30);
    }
    // Moves the clock to the instant t (engine seconds), running the frames on the way.
    void clockTo(double t) {
        if (t > host->now()) host->advance(t - host->now());
    }
    // An answer typed at the instant `at`, as its event's stamp says: the frame that sees it may
    // come later (a blocking wait of the key's holds the frames), which must not count.
    void typeAt(const std::string& text, double at) {
        clockTo(at);
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::TextInput;
        e.text = text;
        e.time = at;
        host->runtime().queueInput(e);
        host->step();
    }
    std::string another(const std::string& c) {
        for (const std::string& x : drill().characters())
            if (x != c) return x;
        return "?";
    }
    engine::Vec2 cellOf(const std::string& c) {
        const auto& chars = drill().characters();
        for (std::size_t i = 0; i < chars.size(); ++i)
            if (chars[i] == c) return host->screenPointOf(drill().cells[i]->object());
        return {};
    }
};

enum class How { Type, TypeWrong, Tap, None };

struct Step {
    const char* name;
    How how;
    double delay;  // seconds after the last element's end, as the event's stamp says
    bool right;
    int ms;  // -1: missed
};

const Step kTimeline[] = {
    {"a quick typed answer", How::Type, 0.080, true, 80},
    {"a typed answer", How::Type, 0.250, true, 250},
    {"a tap, timed at its press, released later", How::Tap, 0.333, true, 333},
    {"a slow answer", How::Type, 0.731, true, 731},
    {"just inside the limit", How::Type, 1.499, true, 1499},
    {"a wrong answer", How::TypeWrong, 0.400, false, 400},
    {"exactly at the limit", How::Type, 1.5, true, 1500},
    {"no answer", How::None, 0, false, -1},
    {"later than the limit", How::Type, 1.6, false, -1},
};

void runTimeline(IcrRun& t) {
    std::size_t answered = 0;
    for (const Step& s : kTimeline) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(t.waitForTheCharacter());
        const std::string c = t.drill().current();
        const double end = t.endsAt;
        ASSERT_GT(end, 0);
        const std::size_t eventsBefore = t.events.size();
        switch (s.how) {
            case How::Type:
            case How::TypeWrong: t.typeAt(s.how == How::Type ? c : t.another(c), end + s.delay); break;
            case How::Tap: {
                t.clockTo(end + s.delay);
                engine::InputEvent down;
                down.type = engine::InputEvent::Type::PointerDown;
                down.pos = t.cellOf(c);
                down.time = end + s.delay;
                t.host->runtime().queueInput(down);
                t.host->step();
                t.host->advance(0.120);
                t.host->pointerUp(down.pos);
                t.host->step();
                EXPECT_TRUE(t.drill().answerField->isFocused()) << "typing goes on after a tap";
                break;
            }
            case How::None: t.clockTo(end + 1.6); break;
        }
        ASSERT_EQ(t.drill().answers().size(), ++answered);
        const practice::IcrAnswer& a = t.drill().answers().back();
        EXPECT_EQ(a.character, c);
        EXPECT_EQ(a.correct, s.right);
        EXPECT_EQ(a.reactionMs, s.ms);
        ASSERT_GT(t.events.size(), eventsBefore);
        const IcrEvent& e = t.events.back();
        EXPECT_EQ(e.kind, s.ms < 0 ? IcrEvent::Kind::Missed : IcrEvent::Kind::Answered);
        EXPECT_EQ(e.character, c) << "the hook names the character to say";
    }
}

}  // namespace

TEST_F(IcrRun, TheLastElementEndsWhereTheAudioEndsIt) {
    start();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(waitForTheCharacter());
        const double end = endsAt;
        clockTo(end + 0.2);
        // The last sample that still sounds, at a hundredth of the peak: the end of the edge's ramp.
        const std::vector<float>& s = host->samples();
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        ASSERT_GT(peak, 0.f);
        std::size_t last = s.size();
        while (last > 0 && std::abs(s[last - 1]) < 0.01f * peak) --last;
        const double heard = static_cast<double>(last) / host->mixer().sampleRate();
        EXPECT_NEAR(heard, end, 0.0015);
        typeAt(drill().current(), host->now());
    }
}

TEST_F(IcrRun, ScriptedAnswersAtAThousandFrames) {
    start(1000);
    runTimeline(*this);
}

TEST_F(IcrRun, ScriptedAnswersAtSixtyFramesAreTimedByTheirStampsAlike) {
    start(60);
    runTimeline(*this);
}

TEST_F(IcrRun, ASeededDrillIsTheSameEachTimeAndEndsInTheHistory) {
    std::vector<std::string> first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        start(1000, 11);
        std::vector<std::string> sent;
        for (int i = 0; i < IcrDrill::kLength; ++i) {
            ASSERT_TRUE(waitForTheCharacter()) << i;
            sent.push_back(drill().current());
            typeAt(i % 10 == 9 ? another(drill().current()) : drill().current(), endsAt + 0.2 + 0.01 * (i % 7));
        }
        ASSERT_TRUE(host->runUntil([&] { return drill().phase() == IcrDrill::Phase::Result; }, 5));
        if (round == 0) first = sent;
        else EXPECT_EQ(sent, first) << "the seed alone chooses the characters";
        for (const std::string& c : sent)
            EXPECT_NE(std::find(drill().characters().begin(), drill().characters().end(), c),
                      drill().characters().end());
        ASSERT_TRUE(store().settle(10));
        host->step();
        EXPECT_EQ(drill().saveStatus().state, practice::HistoryStore::State::Saved);

        practice::History h(host->dataFolder());
        const std::vector<practice::IcrAnswer> stored = h.icrAnswers("en", 100);
        ASSERT_EQ(stored.size(), static_cast<std::size_t>(IcrDrill::kLength));
        for (std::size_t i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(i);
            const practice::IcrAnswer& a = drill().answers()[i];
            EXPECT_EQ(stored[i].character, sent[i]);
            EXPECT_EQ(stored[i].correct, i % 10 != 9);
            EXPECT_EQ(stored[i].answer, a.answer);
            EXPECT_EQ(stored[i].reactionMs, 200 + 10 * static_cast<int>(i % 7));
            EXPECT_EQ(stored[i].session, stored[0].session);
            EXPECT_EQ(stored[i].lesson, 3);
            EXPECT_EQ(stored[i].wpm, drill().speed().wordsPerMinute());
        }
        host.reset();
    }
}

// A learner who leaves mid-drill (Back, Escape, the back gesture) keeps the answers given so far.
TEST_F(IcrRun, AnswersGivenBeforeLeavingMidDrillAreKept) {
    start(1000, 5);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitForTheCharacter()) << i;
        typeAt(drill().current(), endsAt + 0.3);
    }
    ASSERT_EQ(drill().answers().size(), 4u);
    ASSERT_TRUE(host->loadScene("MenuScene"));
    host->step();
    ASSERT_TRUE(store().settle(10));
    practice::History h(host->dataFolder());
    EXPECT_EQ(h.icrAnswers("en", 100).size(), 4u);
}

TEST_F(IcrRun, SlowAndWrongCharactersComeBackMoreOftenInTheNextDrill) {
    start(1000, 3);
    // K always wrong, the others right and quick.
    for (int i = 0; i < IcrDrill::kLength; ++i) {
        ASSERT_TRUE(waitForTheCharacter());
        const std::string c = drill().current();
        typeAt(c == "K" ? "M" : c, endsAt + 0.25);
    }
    ASSERT_TRUE(host->runUntil([&] { return drill().phase() == IcrDrill::Phase::Result; }, 5));
    ASSERT_TRUE(store().settle(10));
    drill().begin(5);
    ASSERT_TRUE(store().settle(10));
    ASSERT_TRUE(drill().weightsRead());
    for (const practice::FocusWeight& w : drill().weights()) {
        SCOPED_TRACE(w.character);
        EXPECT_EQ(w.weight, w.character == "K" ? 7000u : 1000u);
    }
}
