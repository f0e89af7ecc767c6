// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated backend: deterministic clocks that the test advances, the real mixer rendering
// into memory (or a sink) in simulated time, scripted input, a temporary data folder with its own
// preferences, and screenshots through the rasteriser it is handed (fixed-width text and no
// pictures by default).
//
// Frames follow the live loop's FrameSchedule on the simulated clock.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/headless/SimClock.h"
#include "engine/input/Key.h"
#include "engine/input/TouchFingers.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Preferences.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasteriser.h"
#include "engine/runtime/FrameSchedule.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class SceneObject;
class UiSystem;

struct HeadlessOptions {
    int logicHz = 1000;
    int language = 10;
    std::string os = "Linux headless";
    // Empty: a fresh temporary folder, removed when the host goes.
    std::string dataFolder;
    // Keep every rendered sample in memory (samples()); off for long exports that use a sink.
    bool keepAudio = true;
    Viewport viewport{540, 1170};
    std::unique_ptr<Advertising> advertising;
    // Measures text for drawList() and draws screenshots; empty: a FixedRasteriser.
    std::unique_ptr<Rasteriser> rasteriser;
};

class HeadlessHost {
public:
    explicit HeadlessHost(HeadlessOptions options = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Runtime& runtime() { return *runtime_; }
    // The runtime's widget layer (what a screen reader's requests go through).
    UiSystem& ui() { return *ui_; }
    Mixer& mixer() { return mixer_; }
    SimClock& clock() { return clock_; }
    HeadlessPlatform& platform() { return platform_; }
    Preferences& preferences() { return *preferences_; }
    const ToneBank& tones() const { return tones_; }
    const std::string& dataFolder() const { return platform_.folder; }
    Scene* scene() { return runtime_->scene(); }

    void registerScene(const std::string& name, SceneBuilder builder) {
        runtime_->registerScene(name, std::move(builder));
    }
    bool loadScene(const std::string& name) { return runtime_->loadSceneNow(name); }

    // Runs n logic frames, on n ticks (or tone ends), whether or not anything is due.
    void step(int frames = 1);
    // Moves the clock on by the given seconds, running the frames in which something can change
    // and jumping over the rest.
    void advance(double seconds);
    // Runs one frame: the next in which anything can change, or the first tick at or after `due`
    // if that comes first, jumping the clock over the frames between. Nothing due: no frame.
    void stepToNextDue(double due = FrameSchedule::kNever);
    // Runs frames until pred() holds or the time limit passes; true if it held. Jumps like
    // advance(), so pred() must read the scene's state, not the clock.
    bool runUntil(const std::function<bool()>& pred, double limitSeconds);
    double now() const { return clock_.now(); }

    // Scripted input, delivered at the next frame.
    void keyDown(Key k, unsigned mods = ModNone);
    void keyUp(Key k);
    // A MIDI adapter's message, arriving now (the injected event source of the MIDI service).
    void midiMessage(std::vector<std::uint8_t> msg);
    void pointerDown(Vec2 screenPx);
    void pointerMove(Vec2 screenPx);
    void pointerUp(Vec2 screenPx);
    void click(Vec2 screenPx) {
        pointerDown(screenPx);
        pointerUp(screenPx);
    }
    // Fingers on a touch screen, by the finger's id: the first one down is the pointer, as on
    // the real backends.
    void touchDown(std::int64_t finger, Vec2 screenPx) { touch(TouchFingers::Edge::Down, finger, screenPx); }
    void touchMove(std::int64_t finger, Vec2 screenPx) { touch(TouchFingers::Edge::Move, finger, screenPx); }
    void touchUp(std::int64_t finger, Vec2 screenPx) { touch(TouchFingers::Edge::Up, finger, screenPx); }
    void typeText(const std::string& utf8);
    void paste(const std::string& utf8);
    // Where a world point of the current scene lands on the viewport.
    Vec2 worldToScreen(Vec2 world) const;
    // The screen centre of an object's layout rectangle.
    Vec2 screenPointOf(const SceneObject& object) const;

    // Audio rendered so far (keepAudio), at the mixer's rate; sample i is at time i / rate.
    const std::vector<float>& samples() const { return samples_; }
    void setAudioSink(std::function<void(const float*, int)> sink) { sink_ = std::move(sink); }

    DrawList drawList();
    bool screenshot(const std::string& pngPath, std::string& error);

private:
    void touch(TouchFingers::Edge edge, std::int64_t finger, Vec2 screenPx);
    double plannedFrame(bool everyTick) const;
    void runFrame(double planned);
    void renderAudioUntil(double t);

    HeadlessOptions options_;
    FrameSchedule schedule_;
    SimClock clock_;
    Mixer mixer_;
    ToneBank tones_;
    HeadlessPlatform platform_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<Advertising> advertising_;
    std::unique_ptr<Runtime> runtime_;
    UiSystem* ui_ = nullptr;
    std::unique_ptr<Rasteriser> renderer_;
    bool ownsFolder_ = false;
    std::int64_t audioRendered_ = 0;
    std::vector<float> samples_;
    std::vector<float> buffer_;
    std::function<void(const float*, int)> sink_;
    TouchFingers fingers_;
};

}  // namespace engine
