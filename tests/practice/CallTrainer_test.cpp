// SPDX-License-Identifier: GPL-3.0-or-later
// The callsign trainer on the real key screen, headless: the key sends exactly the call shown to
// the trainer, a right copy typed and checked raises the speed, a wrong one lowers it, Repeat sends
// the same call again, and Finish stores the session in the history, outside every lesson.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/input/Key.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "practice/CallTrainer.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"

using namespace quorix;
using practice::CallTrainer;

namespace {

struct CallTrainerRun : FreshSettings {
    std::unique_ptr<engine::HeadlessHost> host;
    std::string heard;  // what the key sent since the last call began

    void TearDown() override {
        host.reset();
        FreshSettings::TearDown();
    }
    KeyMover& km() { return *host->scene()->findComponent<KeyMover>(); }
    CallTrainer& trainer() { return *host->scene()->findComponent<CallTrainer>(); }
    void start() {
        host = std::make_unique<engine::HeadlessHost>(engine::HeadlessOptions{});
        registerAppScenes(host->runtime(), state);
        VarsINI::idLesson = 0;
        VarsINI::setanimate = 0;
        ASSERT_TRUE(host->loadScene("calls"));
        host->step();
        km().events().add([this](const KeyEvent& e) {
            if (e.kind == KeyEvent::Kind::CharacterSent) heard += e.text;
        });
    }
    bool waitForTheCall() {
        return host->runUntil([&] { return !trainer().sending(); }, 120);
    }
    void type(const std::string& text) {
        trainer().copyField->setText(text);
        host->step();
    }
};

}  // namespace

TEST_F(CallTrainerRun, RightCopiesGoFasterWrongOnesSlowerAndTheSessionIsStored) {
    start();
    ASSERT_NE(trainer().trainer(), nullptr);
    const practice::CallSpeed first = trainer().trainer()->speed();
    ASSERT_TRUE(waitForTheCall());
    const std::string call = trainer().trainer()->call();
    EXPECT_EQ(heard, call);

    // Repeat: the same call once more.
    heard.clear();
    trainer().Repeat();
    ASSERT_TRUE(waitForTheCall());
    EXPECT_EQ(heard, call);

    heard.clear();
    type(call);
    trainer().Check();
    EXPECT_EQ(trainer().trainer()->right(), 1);
    const practice::CallSpeed faster = trainer().trainer()->speed();
    EXPECT_GT(faster.tone, first.tone);
    EXPECT_EQ(static_cast<int>(km().tempSlider->value()), faster.level);
    EXPECT_NEAR(km().pitchSlider->value(), faster.tone, 1e-4);

    ASSERT_TRUE(waitForTheCall());
    const std::string second = trainer().trainer()->call();
    EXPECT_EQ(heard, second);
    type(second + "Q");
    trainer().Check();
    EXPECT_EQ(trainer().trainer()->right(), 1);
    EXPECT_EQ(trainer().trainer()->tried(), 2);
    EXPECT_NEAR(trainer().trainer()->speed().tone, first.tone, 1e-4);

    const std::string folder = host->dataFolder();
    trainer().Finish();
    host->step();
    // The app's store writes the session off the frames.
    ASSERT_TRUE(host->runtime().appService<practice::HistoryStore>(host->runtime()).settle(10));
    {
        // Closed before the progress page opens the file (the web build holds it alone).
        practice::History history(folder);
        const auto runs = history.allRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].source, CallTrainer::kSourceName);
        EXPECT_EQ(runs[0].lesson, 0);
        EXPECT_DOUBLE_EQ(runs[0].accuracy, 50.0);
        EXPECT_EQ(runs[0].sent, call + " " + second);
        EXPECT_EQ(runs[0].copied, call + " " + second + "Q");
        EXPECT_NEAR(runs[0].toneFactor, faster.tone, 1e-4);
        // Outside the lessons: no lesson's plot takes it.
        for (int lesson = 1; lesson <= 55; ++lesson) EXPECT_TRUE(history.points(lesson).empty());
    }

    // The progress page shows it beside the copy tests.
    ASSERT_TRUE(host->loadScene("progress"));
    host->step();
    // The page reads off the frames; the answer comes in a later frame.
    ASSERT_TRUE(host->runtime().appService<practice::HistoryStore>(host->runtime()).settle(10));
    host->step();
    engine::SceneObject* best = host->scene()->find("TrainerBest");
    ASSERT_NE(best, nullptr);
    const int wpm = faster.wordsPerMinute();
    EXPECT_EQ(best->getComponent<engine::Text>()->text(),
              "Callsign trainer: top " + std::to_string(wpm) + " wpm, best run 1 of 2 right");
}
