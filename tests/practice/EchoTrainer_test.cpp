// SPDX-License-Identifier: GPL-3.0-or-later
// The echo drill on the real key screen, headless, seeded: the key sends each item, the learner
// keys it back on the arrow keys (the screen's own paddle); an answer ends by itself after the
// level's silence once every character is keyed, or at Done; five right in a row raise the speed,
// two wrong lower it; every answer reaches the history with its sending figures and timeline.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/input/Key.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "morse/Alphabet.h"
#include "practice/EchoTrainer.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"

using namespace quorix;
using practice::EchoTrainer;

namespace {

struct EchoDrillRun : FreshSettings {
    std::unique_ptr<engine::HeadlessHost> host;
    std::string heard;  // what the key sent for the current item

    void TearDown() override {
        host.reset();
        FreshSettings::TearDown();
    }
    KeyMover& km() { return *host->scene()->findComponent<KeyMover>(); }
    EchoTrainer& trainer() { return *host->scene()->findComponent<EchoTrainer>(); }
    void start(std::uint32_t seed) {
        host = std::make_unique<engine::HeadlessHost>(engine::HeadlessOptions{});
        registerAppScenes(host->runtime(), state);
        // Lesson 2: K, M and U.
        VarsINI::idLesson = 3;
        VarsINI::setanimate = 0;
        ASSERT_TRUE(host->loadScene("echo"));
        host->step();
        km().events().add([this](const KeyEvent& e) {
            if (e.kind == KeyEvent::Kind::CharacterSent) heard += e.text;
        });
        // The first item, drawn from a random seed, sent out before the drill starts over.
        ASSERT_TRUE(waitForTurn());
        heard.clear();
        trainer().restartWith(seed);
    }
    bool waitForTurn() {
        return host->runUntil([&] { return trainer().phase() == EchoTrainer::Phase::Keying; }, 60);
    }
    bool waitForResult() {
        return host->runUntil([&] { return trainer().phase() == EchoTrainer::Phase::Result; }, 30);
    }
    // Keys a code on the arrow keys: Right a dot, Left a dash, each tapped and let sound out.
    void key(const std::string& code) {
        for (const char mark : code) {
            const engine::Key k = mark == '.' ? engine::Key::Right : engine::Key::Left;
            host->keyDown(k);
            host->advance(0.02);
            host->keyUp(k);
            ASSERT_TRUE(host->runUntil([&] { return !km().myAudioSource->isPlaying(); }, 5));
            host->advance(0.03);
        }
    }
};

}  // namespace

TEST_F(EchoDrillRun, ASeededDrillStepsTheSpeedAndStoresEveryAnswer) {
    start(1234);
    const practice::CallSpeed first = trainer().drill()->speed();
    std::vector<std::string> sent;
    std::vector<bool> right;

    const auto answerWith = [&](bool rightOne) {
        ASSERT_TRUE(waitForTurn());
        const std::string item = trainer().drill()->item();
        EXPECT_EQ(heard, item) << "the key sends the item the drill judges against";
        heard.clear();
        sent.push_back(item);
        right.push_back(rightOne);
        // A wrong answer: E, which is none of the lesson's characters.
        key(rightOne ? std::string(morse::international().codeOf(item)) : ".");
        // Nothing ends the answer but the level's silence after the last element.
        EXPECT_EQ(trainer().phase(), EchoTrainer::Phase::Keying);
        ASSERT_TRUE(waitForResult());
        ASSERT_TRUE(trainer().lastAnswer().has_value());
        EXPECT_EQ(trainer().lastAnswer()->right, rightOne) << item << " keyed as " << trainer().lastAnswer()->decoded;
    };
    for (int i = 0; i < 5; ++i) answerWith(true);
    const practice::CallSpeed faster = trainer().drill()->speed();
    EXPECT_GT(faster.wordsPerMinute(), first.wordsPerMinute());
    // The next item goes at the new speed.
    ASSERT_TRUE(waitForTurn());
    EXPECT_EQ(static_cast<int>(km().tempSlider->value()), faster.level);
    EXPECT_NEAR(km().pitchSlider->value(), faster.tone, 1e-4);
    answerWith(false);
    answerWith(false);
    EXPECT_EQ(trainer().drill()->speed(), first);

    // Repeat sends the item again and forgets what was keyed; Done ends an answer at once, the
    // rest of the character unkeyed.
    ASSERT_TRUE(waitForTurn());
    const std::string item = trainer().drill()->item();
    sent.push_back(item);
    right.push_back(false);
    const std::string firstElement = std::string(morse::international().codeOf(item)).substr(0, 1);
    key(firstElement);
    heard.clear();
    trainer().Repeat();
    ASSERT_TRUE(waitForTurn());
    EXPECT_EQ(heard, item);
    key(firstElement);
    trainer().Done();
    EXPECT_EQ(trainer().phase(), EchoTrainer::Phase::Result);
    EXPECT_FALSE(trainer().lastAnswer()->right);
    EXPECT_EQ(trainer().lastAnswer()->decoded, std::string(*morse::international().decode(firstElement)));
    EXPECT_EQ(trainer().drill()->tried(), 8);
    EXPECT_EQ(trainer().stored(), 8u);

    const std::string folder = host->dataFolder();
    auto& store = host->runtime().appService<practice::HistoryStore>(host->runtime());
    ASSERT_TRUE(store.settle(10));
    trainer().Finish();
    host->step();
    {
        // Closed before the progress page opens the file (the web build holds it alone).
        practice::History history(folder);
        const auto runs = history.allRuns();
        ASSERT_EQ(runs.size(), 8u);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            const practice::RunRecord& r = runs[i];
            EXPECT_EQ(r.source, EchoTrainer::kSourceName);
            EXPECT_EQ(r.lesson, 0) << "outside the lessons' plots";
            EXPECT_EQ(r.sent, sent[i]);
            EXPECT_EQ(r.exactShare, right[i] ? 100 : 0);
            EXPECT_LE(r.echo.score, 100);
            EXPECT_FALSE(r.echo.timeline.empty());
            if (right[i]) {
                EXPECT_EQ(r.copied, sent[i]);
                // The screen's paddle sounds whole clips: no ratio of the hand's; each of K, M and U
                // has a gap inside it, the hand's.
                EXPECT_EQ(r.echo.ratio, -1);
                EXPECT_GT(r.echo.elementGap, 0);
                EXPECT_GE(r.echo.score, 0);
            } else {
                // A lone dot of the screen's paddle, or one element and Done: nothing the hand timed.
                EXPECT_EQ(r.echo.score, -1);
            }
        }
        EXPECT_EQ(runs[5].copied, "E");
    }

    // The progress page sums the answers up, whatever the lesson.
    ASSERT_TRUE(host->loadScene("progress"));
    host->step();
    ASSERT_TRUE(store.settle(10));
    host->step();
    engine::SceneObject* echo = host->scene()->find("EchoBest");
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->getComponent<engine::Text>()->text().rfind("Echo: 8 answers, 63% right, sending ", 0), 0u)
        << echo->getComponent<engine::Text>()->text();
}

TEST_F(EchoDrillRun, TheSameSeedSendsTheSameItems) {
    std::vector<std::string> items[2];
    for (auto& list : items) {
        start(99);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(waitForTurn());
            list.push_back(trainer().drill()->item());
            trainer().Done();
        }
        host.reset();
    }
    EXPECT_EQ(items[0], items[1]);
}
