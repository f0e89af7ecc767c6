// SPDX-License-Identifier: GPL-3.0-or-later
// The progress page read from a stored history: each of the lesson's last runs with the band
// conditions it was sent under, newest first, and the lowest SNR copied at the pass mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "practice/PracticeVars.h"
#include "practice/ProgressPage.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"

using namespace quorix;

namespace {

struct ProgressPage : FreshSettings {};

TEST_F(ProgressPage, ListsTheLastRunsWithTheirConditionsNewestFirst) {
    engine::HeadlessOptions o;
    o.language = 10;
    engine::HeadlessHost host(std::move(o));
    quorix::registerAppScenes(host.runtime(), state);
    struct Run {
        int lesson;
        double accuracy;
        quorix::BandChoice band;
    };
    quorix::BandChoice noisy;
    noisy.noise = true;
    noisy.snrDb = -3;
    quorix::BandChoice faded = noisy;
    faded.qsb = true;
    const Run runs[] = {
        {4, 70, {}}, {4, 91, noisy},   {5, 99, {}},  // another lesson's run is not listed
        {4, 95, {}}, {4, 92.5, faded}, {4, 88, noisy},
    };
    {
        practice::History history(host.dataFolder());
        std::int64_t t = 1'700'000'000;
        for (const Run& r : runs) {
            practice::RunRecord rec;
            rec.time = t += 600;
            rec.lesson = r.lesson;
            rec.sent = rec.copied = "KMKMK";
            rec.accuracy = r.accuracy;
            rec.band = r.band;
            ASSERT_TRUE(history.store(rec));
        }
    }
    VarsINI::idLesson = 5;  // lesson 4
    ASSERT_TRUE(host.loadScene("progress"));
    host.step(2);
    ASSERT_TRUE(host.runtime().appService<practice::HistoryStore>(host.runtime()).settle(10));
    host.step(2);
    const auto text = [&](const char* name) {
        const engine::SceneObject* found = host.scene()->find(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? found->getComponent<engine::Text>()->text() : std::string();
    };
    EXPECT_EQ(text("RunConditions"),
              "Conditions of the last runs:\n"
              "88.0% \u00b7 SNR -3 dB\n"
              "92.5% \u00b7 SNR -3 dB, QSB 0.2 Hz/10 dB\n"
              "95.0% \u00b7 clean band\n"
              "91.0% \u00b7 SNR -3 dB");
    EXPECT_EQ(text("LowestSnr"),
              "Lowest signal to noise at 90%: noise only \u22123\u00a0dB \u00b7 with QSB or QRM \u22123\u00a0dB");
}

}  // namespace

namespace {

struct RecognitionView : FreshSettings {};

}  // namespace

// The progress page's recognition view: each of the lesson's characters with its median reaction
// (of the right answers) and share right, then drill by drill; the header's button switches it
// in place of the charts and back.
TEST_F(RecognitionView, EachCharacterWithItsMedianAndShareDrillByDrill) {
    engine::HeadlessHost host;
    quorix::registerAppScenes(host.runtime(), state);
    {
        practice::History history(host.dataFolder());
        practice::RunRecord run;
        run.time = 1'700'000'000;
        run.lesson = 2;
        run.sent = run.copied = "KMKMK";
        run.accuracy = 100;
        ASSERT_TRUE(history.store(run));
        const struct {
            const char* session;
            const char* c;
            bool right;
            int ms;
        } answers[] = {
            {"a", "K", true, 600}, {"a", "K", true, 500}, {"a", "M", false, 300}, {"a", "R", true, 900},
            {"b", "K", true, 400}, {"b", "K", false, -1}, {"b", "M", true, 450},  {"b", "Я", true, 100},
            {"b", "U", true, 350},  // R is not of the lesson, Я not of the alphabet
        };
        std::vector<practice::IcrAnswer> list;
        std::int64_t t = 1'700'000'100;
        for (const auto& a : answers) {
            practice::IcrAnswer x;
            x.session = a.session;
            x.time = ++t;
            x.lesson = 2;
            x.alphabet = std::string(a.c) == "Я" ? "ru" : "en";
            x.character = a.c;
            x.correct = a.right;
            x.answer = a.right ? a.c : "";
            x.reactionMs = a.ms;
            list.push_back(x);
        }
        ASSERT_TRUE(history.storeAnswers(list));
    }
    VarsINI::idLesson = 3;  // lesson 2: K M U
    ASSERT_TRUE(host.loadScene("progress"));
    host.step(2);
    ASSERT_TRUE(host.runtime().appService<practice::HistoryStore>(host.runtime()).settle(10));
    host.step(2);
    auto* page = host.scene()->findComponent<practice::ProgressPage>();
    ASSERT_NE(page, nullptr);
    const engine::SceneObject* card = host.scene()->find("IcrCard");
    const engine::SceneObject* charts = host.scene()->find("Charts");
    ASSERT_TRUE(card && charts);
    EXPECT_FALSE(card->activeInHierarchy());
    EXPECT_TRUE(charts->activeInHierarchy());
    page->ToggleRecognition();
    EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_FALSE(charts->activeInHierarchy());
    EXPECT_EQ(host.scene()->find("IcrTable")->getComponent<engine::Text>()->text(),
              "Character \u00b7 median \u00b7 share right\n"
              "K   500\u00a0ms   75%     500 (100%) \u2192 400 (50%)\n"
              "M   450\u00a0ms   50%     \u2014 (0%) \u2192 450 (100%)\n"
              "U   350\u00a0ms   100%");
    page->ToggleRecognition();
    EXPECT_FALSE(card->activeInHierarchy());
    EXPECT_TRUE(charts->activeInHierarchy());
}
