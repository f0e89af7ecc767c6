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
