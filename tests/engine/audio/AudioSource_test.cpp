// SPDX-License-Identifier: GPL-3.0-or-later
// The audio source component through the headless backend: requests at the runtime's audio time,
// is-playing and position as the screens read them each frame, its settings reaching the mixer,
// and its voice given back with its scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

// Runs a test's script in its update(), as a screen's component would.
class Script : public Component {
public:
    std::function<void(Script&)> onUpdate;
    void update() override {
        if (onUpdate) onUpdate(*this);
    }
};

struct Frame {
    double time;
    bool playing;
    double position;
};

struct AudioSourceTest : ::testing::Test {
    HeadlessHost host;
    AudioSource* source = nullptr;
    Script* script = nullptr;
    std::vector<Frame> frames;

    void SetUp() override {
        host.registerScene("tone", [this](Scene& s) {
            SceneObject& o = s.createObject("speaker");
            source = &o.addComponent<AudioSource>();
            source->setClip(host.tones().get("t100"));
            script = &o.addComponent<Script>();
        });
        host.registerScene("empty", [](Scene&) {});
        ASSERT_TRUE(host.loadScene("tone"));
    }
    // Runs the script once, then records what the source says in every later frame.
    void runOnce(std::function<void(Script&)> action, double seconds) {
        bool done = false;
        script->onUpdate = [&, action](Script& s) {
            if (!done) {
                action(s);
                done = true;
                return;
            }
            frames.push_back({s.runtime().audioTime(), source->isPlaying(), source->time()});
        };
        host.advance(seconds);
        script->onUpdate = nullptr;
    }
    std::int64_t firstSound() const {
        const auto& s = host.samples();
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] != 0.0f) return std::int64_t(i);
        return -1;
    }
};

TEST_F(AudioSourceTest, DelayedPlayIsScheduledToTheSampleAndReadsBackFrameByFrame) {
    double requested = -1;
    host.advance(0.0123);
    runOnce(
        [&](Script& s) {
            requested = s.runtime().audioTime();
            source->playDelayed(0.05);
            EXPECT_TRUE(source->isPlaying());
            EXPECT_EQ(source->time(), 0.0);
        },
        0.3);
    const double start = requested + 0.05, end = start + 0.1;
    const auto log = host.mixer().log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].requestTime, requested);
    EXPECT_DOUBLE_EQ(log[0].startTime, start);
    EXPECT_EQ(log[0].startSample, std::llround(start * kRate));
    EXPECT_EQ(log[0].clip, "t100");
    // The clip opens on an exact zero; its next sample is the first sound.
    EXPECT_EQ(firstSound(), log[0].startSample + 1);

    bool sawEnd = false;
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame at " << f.time);
        EXPECT_EQ(f.playing, f.time < end);
        const double expected = f.time < start || f.time >= end ? 0.0 : f.time - start;
        EXPECT_NEAR(f.position, expected, 1e-9);
        if (std::abs(f.time - end) < 1e-9) sawEnd = true;
    }
    EXPECT_TRUE(sawEnd) << "a frame runs at the instant the tone ends";
}

TEST_F(AudioSourceTest, StopAfterABlockingWaitEndsTheToneThatMuchLater) {
    double requested = -1;
    runOnce(
        [&](Script& s) {
            requested = s.runtime().audioTime();
            source->play();
            s.runtime().blockMainThread(30);
            source->stop();
            EXPECT_FALSE(source->isPlaying());
        },
        0.2);
    const auto log = host.mixer().log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, Mixer::LogEntry::Kind::Stop);
    EXPECT_EQ(log[1].startSample - log[0].startSample, 30 * kRate / 1000);
    // Nothing sounds after the stop sample.
    const auto& s = host.samples();
    for (std::size_t i = std::size_t(log[1].startSample); i < s.size(); ++i) ASSERT_EQ(s[i], 0.0f) << i;
    EXPECT_NE(s[std::size_t(log[1].startSample) - 1], 0.0f);
}

TEST_F(AudioSourceTest, SettingsReachTheNextPlay) {
    runOnce(
        [&](Script&) {
            source->setPitch(2.0f);
            source->setVolume(0.5f);
            source->play();
        },
        0.2);
    auto log = host.mixer().log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].pitch, 2.0f);
    EXPECT_DOUBLE_EQ(log[0].duration, 0.05);
    float peak = 0;
    for (float x : host.samples()) peak = std::max(peak, std::abs(x));
    EXPECT_NEAR(peak, 0.4f, 0.01f);

    // Muted: silent while is-playing and the position run on.
    const std::size_t before = host.samples().size();
    frames.clear();
    runOnce(
        [&](Script&) {
            source->setMute(true);
            source->play();
        },
        0.2);
    for (std::size_t i = before; i < host.samples().size(); ++i) ASSERT_EQ(host.samples()[i], 0.0f);
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(frames[10].playing);
    EXPECT_GT(frames[10].position, 0.0);
}

TEST_F(AudioSourceTest, VoicesGoBackWithTheirSceneAndRunningOutIsHarmless) {
    host.registerScene("crowd", [this](Scene& s) {
        for (int i = 0; i < Mixer::kMaxVoices + 4; ++i) {
            auto& a = s.createObject("speaker").addComponent<AudioSource>();
            a.setClip(host.tones().get("t49"));
        }
    });
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(host.loadScene("crowd"));
        auto& all = host.scene()->components();
        for (Component* c : all) static_cast<AudioSource*>(c)->play();
        int playing = 0;
        for (Component* c : all) playing += static_cast<AudioSource*>(c)->isPlaying();
        EXPECT_EQ(playing, Mixer::kMaxVoices);
        host.step(5);
    }
    ASSERT_TRUE(host.loadScene("empty"));
    std::vector<Mixer::VoiceId> voices;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) voices.push_back(host.mixer().acquireVoice());
    EXPECT_EQ(std::count(voices.begin(), voices.end(), -1), 0);
}

}  // namespace
