// SPDX-License-Identifier: GPL-3.0-or-later
// The recognition drill with the spoken answers on: a character is said only once it was missed
// (said as it is sent, it would give the answer away), in the screen's language.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/platform/Speech.h"
#include "engine/scene/Scene.h"
#include "practice/HistoryStore.h"
#include "practice/IcrDrill.h"
#include "state/SpeakAnswers.h"
#include "state/VarsINI.h"
#include "support/FreshSettings.h"

using namespace quorix;

namespace {

class SaidLog : public engine::Speech {
public:
    std::vector<std::string> said;
    State state(const std::string&) override { return State::Ready; }
    bool speak(const std::string& text, const std::string&, double at) override {
        said.push_back(text);
        end_ = at + 0.5;
        return true;
    }
    bool speaking(double t) const override { return t < end_; }
    double endsAt() const override { return end_; }
    void cancel(double at) override { end_ = at; }

private:
    double end_ = -std::numeric_limits<double>::infinity();
};

struct IcrSpoken : FreshSettings {};

TEST_F(IcrSpoken, AMissedCharacterIsSaidAndNoneBefore) {
    SaidLog speech;
    auto host = std::make_unique<engine::HeadlessHost>();
    host->runtime().setSpeech(&speech);
    speakAnswers::set(host->preferences(), true);
    registerAppScenes(host->runtime(), state);
    VarsINI::idLesson = 4;
    VarsINI::setanimate = 0;
    ASSERT_TRUE(host->loadScene("icr"));
    host->step();
    auto& drill = *host->scene()->findComponent<practice::IcrDrill>();
    std::vector<std::string> missed;
    drill.addListener([&](const practice::IcrEvent& e) {
        if (e.kind == practice::IcrEvent::Kind::Missed) {
            missed.push_back(e.character);
            // Said as the miss is reported (the scene's listener comes first), and none before.
            EXPECT_EQ(speech.said.size(), missed.size());
        }
    });
    drill.begin(7);
    ASSERT_TRUE(host->runtime().appService<practice::HistoryStore>(host->runtime()).settle(10));
    // No answers: two characters sent and missed.
    ASSERT_TRUE(host->runUntil([&] { return missed.size() >= 2; }, 60));
    ASSERT_TRUE(host->runUntil([&] { return speech.said.size() >= 2; }, 5));
    EXPECT_EQ(speech.said[0], missed[0]);
    EXPECT_EQ(speech.said[1], missed[1]);
    host.reset();
}

}  // namespace
