// SPDX-License-Identifier: GPL-3.0-or-later
// The practice-audio button on the key screen and on the copy test's result panel, with a
// stand-in renderer where the page's would be: shown only where a platform offers files, the
// request as the screen describes it, the "preparing" text drawn before the work, one file at a
// time, and the outcome said and then taken back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "practice/CopyTest.h"
#include "practice/PracticeAudio.h"
#include "practice/SaveAudioButton.h"
#include "scenes/SceneKit.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"
#include "texts/TransferTexts.h"

using namespace quorix;
using practice::PracticeAudio;
using practice::PracticeAudioRequest;

namespace {

struct SaveAudio : FreshSettings {
    std::unique_ptr<engine::HeadlessHost> host;
    std::vector<PracticeAudioRequest> asked;
    bool renders = true;

    void TearDown() override {
        host.reset();
        FreshSettings::TearDown();
    }
    void start(int idLesson, bool offered, bool copyTest = false) {
        host = std::make_unique<engine::HeadlessHost>(engine::HeadlessOptions{});
        registerAppScenes(host->runtime(), state);
        if (offered)
            audio().setRenderer([this](const PracticeAudioRequest& r) {
                asked.push_back(r);
                return renders;
            });
        VarsINI::setanimate = 0;
        VarsINI::idLesson = idLesson;
        state.practice.copyTest = copyTest;
        ASSERT_TRUE(host->loadScene("key"));
        host->step();
    }
    PracticeAudio& audio() { return host->runtime().appService<PracticeAudio>(); }
    engine::SceneObject* find(const char* name) { return host->scene()->find(name); }
    std::string label(const char* name) { return kit::buttonLabel(*find(name)->getComponent<engine::Button>()).text(); }
    static std::string said(TransferTexts::Id id) { return transferText(id, TextSet::English); }
    void press(const char* name) {
        host->click(host->screenPointOf(*find(name)));
        host->step(3);
    }
};

TEST_F(SaveAudio, TheKeyScreenOffersTenMinutesOfItsLessonOnlyWhereAPlatformOffersFiles) {
    start(13, false);
    EXPECT_EQ(find("SaveAudioButton"), nullptr);

    start(13, true);
    ASSERT_NE(find("SaveAudioButton"), nullptr);
    EXPECT_EQ(label("SaveAudioButton"), said(TransferTexts::SaveAudio));
    host->scene()->findComponent<KeyMover>()->tempSlider->setValue(5);
    host->step();
    press("SaveAudioButton");
    // The page is held while the file is made: the text says so first, and is drawn.
    EXPECT_EQ(label("SaveAudioButton"), said(TransferTexts::Preparing));
    EXPECT_TRUE(asked.empty());
    host->advance(0.2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lesson, 12);
    EXPECT_FALSE(asked[0].text);
    EXPECT_EQ(asked[0].seconds, 600);
    EXPECT_EQ(asked[0].speedLevel, 5);
    EXPECT_EQ(asked[0].alphabet, "en");
    EXPECT_EQ(asked[0].name, "quorix-lesson12");

    // One file at a time.
    press("SaveAudioButton");
    host->advance(0.5);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(label("SaveAudioButton"), said(TransferTexts::Preparing));

    audio().finished(true);
    host->advance(0.2);
    EXPECT_EQ(label("SaveAudioButton"), said(TransferTexts::Offered));
    host->advance(practice::SaveAudioButton::kOutcomeSeconds + 0.2);
    EXPECT_EQ(label("SaveAudioButton"), said(TransferTexts::SaveAudio));
}

TEST_F(SaveAudio, ARendererThatCannotStartOrAFileNotOfferedSaysSo) {
    struct Case {
        bool renders, offered;
    } cases[] = {{false, false}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renders ? "offer failed" : "render refused");
        asked.clear();
        renders = c.renders;
        start(0, true);
        press("SaveAudioButton");
        host->advance(0.2);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_FALSE(asked[0].lesson);  // free practice: every symbol
        EXPECT_EQ(asked[0].name, "quorix-free");
        if (c.renders) audio().finished(c.offered);
        host->advance(0.2);
        EXPECT_EQ(label("SaveAudioButton"), said(TransferTexts::Failed));
        // A new press works again once the outcome was said.
        host->advance(practice::SaveAudioButton::kOutcomeSeconds + 0.2);
        press("SaveAudioButton");
        host->advance(0.2);
        EXPECT_EQ(asked.size(), 2u);
    }
}

TEST_F(SaveAudio, TheResultPanelSavesTheRunAsItWasSent) {
    state.practice.band.noise = true;
    state.practice.band.snrDb = 6;
    start(4, true, true);
    auto* test = host->scene()->findComponent<practice::CopyTest>();
    ASSERT_NE(test, nullptr);
    // Hidden with the key screen's other ways out while the run sends.
    EXPECT_FALSE(find("SaveAudioButton")->activeInHierarchy());
    ASSERT_TRUE(host->runUntil([&] { return test->phase() != practice::CopyTest::Phase::Sending; }, 120));
    test->Done();
    host->step(2);
    ASSERT_EQ(test->phase(), practice::CopyTest::Phase::Result);
    ASSERT_TRUE(find("ResultSaveAudio")->activeInHierarchy());
    press("ResultSaveAudio");
    host->advance(0.2);
    ASSERT_EQ(asked.size(), 1u);
    const practice::RunRecord& run = test->record();
    ASSERT_FALSE(run.sent.empty());
    EXPECT_EQ(asked[0].text, run.sent);
    EXPECT_FALSE(asked[0].lesson);
    EXPECT_EQ(asked[0].speedLevel, run.speedLevel);
    EXPECT_FLOAT_EQ(asked[0].tone, static_cast<float>(run.toneFactor));
    EXPECT_TRUE(asked[0].band == run.band);
    EXPECT_TRUE(asked[0].band.noise);
    EXPECT_EQ(asked[0].name, "quorix-lesson3-copy-test");
}

}  // namespace
