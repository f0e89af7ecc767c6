// SPDX-License-Identifier: GPL-3.0-or-later
// The live host on SDL's offscreen video and dummy audio: refusing to run without a display,
// the frame schedule (scheduled instants, catching up after a wait, a frame at each tone's end),
// presenting only pictures that changed, and the audio device closing at rest and opening again.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

// Records each frame's time; optionally does something on a given frame.
class FrameRecorder : public Component {
public:
    explicit FrameRecorder(std::vector<double>& times) : times_(times) {}
    std::function<void(std::size_t frame)> onFrame;
    void update() override {
        times_.push_back(runtime().time().time());
        if (onFrame) onFrame(times_.size() - 1);
    }

private:
    std::vector<double>& times_;
};

class SdlHostTest : public sdltest::SdlHostFixture {
protected:
    // A host running one scene whose recorder is set up by `setup`.
    int runScene(const std::function<void(FrameRecorder&)>& setup, SdlOptions o) {
        host_ = openHost(std::move(o));
        if (!host_) return -1;
        host_->runtime().registerScene("probe", [this, setup](Scene& scene) {
            auto& recorder = scene.createObject("recorder").addComponent<FrameRecorder>(times_);
            if (setup) setup(recorder);
        });
        return host_->run("probe");
    }
    std::unique_ptr<SdlHost> host_;
    std::vector<double> times_;
};

TEST(SdlHostNoDisplay, RefusesTheSilentOffscreenFallback) {
    // With a KMS device SDL may draw on the console itself: that is a display, not the fallback.
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a KMS device may serve as a display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    sdltest::ScratchFolder runtimeDir("xdg-runtime");
    EXPECT_EXIT(
        {
            // No X server, no Wayland socket (not even the default one) and no driver asked for.
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("XDG_RUNTIME_DIR", runtimeDir.path().c_str(), 1);
            SdlHost host{SdlOptions{}};
            std::string error;
            const bool opened = host.open(error);
            std::cerr << error << std::endl;
            std::exit(opened ? 0 : 1);
        },
        ::testing::ExitedWithCode(1), "No display found: set DISPLAY or WAYLAND_DISPLAY");
}

TEST_F(SdlHostTest, UnknownFirstSceneEndsWithCodeTwo) {
    auto host = openHost(options());
    ASSERT_TRUE(host);
    EXPECT_EQ(host->run("no-such-scene"), 2);
}

TEST_F(SdlHostTest, AStillSceneIsPresentedOnce) {
    ASSERT_EQ(runScene({}, options()), 0);
    const SdlHost::Stats s = host_->stats();
    EXPECT_GT(s.logicFrames, 0);
    EXPECT_GE(s.renders, 1);
    EXPECT_EQ(s.presents, 1);
    EXPECT_GE(s.firstFrameSeconds, 0);
}

TEST_F(SdlHostTest, AChangingSceneIsPresentedEveryRender) {
    const auto changeEveryFrame = [](FrameRecorder& r) {
        r.onFrame = [&r](std::size_t frame) {
            r.object().scene().camera().background = {static_cast<std::uint8_t>(frame % 200), 0, 0, 255};
        };
    };
    ASSERT_EQ(runScene(changeEveryFrame, options()), 0);
    const SdlHost::Stats s = host_->stats();
    EXPECT_GE(s.renders, 1);
    EXPECT_EQ(s.presents, s.renders);
}

TEST_F(SdlHostTest, FramesRunOnTheScheduleOrCatchUpWithTheClock) {
    // One frame blocks for 100 ms: the next frame is at the clock's time, with none replayed.
    std::size_t blockedFrame = 0;
    const auto blockOnce = [&](FrameRecorder& r) {
        r.onFrame = [&r, &blockedFrame](std::size_t frame) {
            if (frame == 20) {
                blockedFrame = frame;
                r.runtime().blockMainThread(100);
            }
        };
    };
    ASSERT_EQ(runScene(blockOnce, options()), 0);
    ASSERT_GT(times_.size(), blockedFrame + 1);
    EXPECT_GE(times_[blockedFrame + 1] - times_[blockedFrame], 0.1 - 1e-9);
    for (std::size_t i = 1; i < times_.size(); ++i) {
        // Either the next instant of the 1 kHz schedule, or (late by more than 5 ms) the clock's time.
        const double gap = times_[i] - times_[i - 1];
        const bool onSchedule = std::abs(gap - 0.001) < 1e-9;
        ASSERT_TRUE(onSchedule || gap > 0.006) << "frame " << i << " came " << gap << " s after the previous one";
    }
}

TEST_F(SdlHostTest, AToneEndGetsAFrameAtItsInstant) {
    // Tones that end between two ticks of the schedule.
    AudioSource* source = nullptr;
    bool quitAsked = false;
    const auto playTones = [&](FrameRecorder& r) {
        source = &r.object().addComponent<AudioSource>();
        r.onFrame = [&source, &r, &quitAsked](std::size_t frame) {
            if (frame == 10 || frame == 60 || frame == 110) {
                source->setClip(r.runtime().tones().get("t49"));
                source->playDelayed(0.0004);
            }
            // The run ends once the last tone's end is behind it, however slowly the machine
            // gets there: a fixed run time would cut it short under load.
            if (frame > 110 && !quitAsked && r.runtime().time().time() > source->endsAt() + 0.010) {
                r.runtime().platform().quit();
                quitAsked = true;
            }
        };
    };
    SdlOptions o = options();
    o.quitAfter = 60;  // only a bound for a host that never gets there
    ASSERT_EQ(runScene(playTones, o), 0);
    std::vector<double> ends;
    for (const Mixer::LogEntry& e : host_->runtime().mixer().log())
        if (e.kind == Mixer::LogEntry::Kind::Play) ends.push_back(e.startTime + e.duration);
    ASSERT_EQ(ends.size(), 3u);
    for (double end : ends) {
        SCOPED_TRACE(end);
        // A frame at the end itself; only a stall of more than 5 ms past the end may move it to
        // the clock.
        const auto after = std::lower_bound(times_.begin(), times_.end(), end - 1e-9);
        ASSERT_NE(after, times_.end());
        EXPECT_TRUE(std::abs(*after - end) < 1e-9 || *after > end + 0.005) << "next frame at " << *after;
    }
}

// Plays a tone on each frame that brings input, and rests otherwise.
class ToneOnInput : public Component {
public:
    AudioSource* source = nullptr;
    std::vector<std::int64_t> renderedAtPress;
    void awake() override { source = &object().addComponent<AudioSource>(); }
    void update() override {
        if (runtime().input().eventsThisFrame().empty()) return;
        renderedAtPress.push_back(runtime().mixer().renderedSamples());
        source->setClip(runtime().tones().get("t49"));
        source->playDelayed(0.049);
    }
    double nextDue() const override { return kDueNever; }
};

// Waits (bounded, never judged by time) until the device is closed or open as asked.
bool waitForDevice(Mixer& mixer, bool closed) {
    for (int i = 0; i < 20000; ++i) {
        if (mixer.deviceClock().simulated() == closed) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST_F(SdlHostTest, TheDeviceClosesAtRestAndOpensForAKeyBeforeItsFrame) {
    SdlOptions o = options();
    o.quitAfter = 60;  // only a bound
    o.audioIdleSeconds = 0.2;
    host_ = openHost(o);
    ASSERT_TRUE(host_);
    Mixer& mixer = host_->runtime().mixer();
    ASSERT_FALSE(mixer.deviceClock().simulated()) << "no device to close";
    ToneOnInput* probe = nullptr;
    host_->runtime().registerScene(
        "probe", [&probe](Scene& scene) { probe = &scene.createObject("probe").addComponent<ToneOnInput>(); });
    bool closedFirst = false, closedAfter = false;
    std::thread hand([&] {
        closedFirst = waitForDevice(mixer, true);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_RIGHT;
        key.key.keysym.scancode = SDL_SCANCODE_RIGHT;
        SDL_PushEvent(&key);
        key.type = SDL_KEYUP;
        SDL_PushEvent(&key);  // a held key is not rest
        // Open for the tone, closed again once it has played and rest has lasted the idle period.
        closedAfter = waitForDevice(mixer, false) && waitForDevice(mixer, true);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(host_->run("probe"), 0);
    hand.join();
    EXPECT_TRUE(closedFirst);
    EXPECT_TRUE(closedAfter);
    const SdlHost::Stats s = host_->stats();
    EXPECT_EQ(s.audioCloses, 2);
    EXPECT_EQ(s.audioReopens, 1);
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->renderedAtPress.size(), 1u);
    std::vector<Mixer::LogEntry> plays;
    for (const Mixer::LogEntry& e : mixer.log())
        if (e.kind == Mixer::LogEntry::Kind::Play) plays.push_back(e);
    ASSERT_EQ(plays.size(), 1u);
    // By the press frame the device was open and had taken its first buffer; the tone starts
    // after it, on its own sample, and was played in full before the device closed again.
    EXPECT_GT(probe->renderedAtPress[0], 0);
    EXPECT_GT(plays[0].startSample, probe->renderedAtPress[0]);
    const auto length = static_cast<std::int64_t>(plays[0].duration * mixer.sampleRate());
    EXPECT_GE(mixer.renderedSamples(), plays[0].startSample + length);
}

TEST_F(SdlHostTest, MissingAudioIsAWarningNotAFailure) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto host = openHost(options());
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->warning().rfind("no audio device: running silent", 0), 0u) << host->warning();
    EXPECT_TRUE(host->runtime().mixer().deviceClock().simulated());
}

}  // namespace
