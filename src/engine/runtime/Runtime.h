// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's frame loop body and the services a component reaches through runtime().
//
// One frame, in this order: sample input; deliver widget events to their handlers; start the
// components not yet started and call update() of every active component in creation order;
// run every step routine whose wait has elapsed (one step each); apply a pending scene load
// (the old scene's objects are discarded, the new scene is built and its components started in
// creation order). Rendering is separate (SceneRenderer) and runs at the display rate.
//
// Clocks: frame(t) takes the frame's scheduled instant t; game time and the fixed-step clock show
// t for the whole frame. The frame's audio time starts at t and moves on by exactly the length of
// each blocking wait inside it; audio requests are scheduled from it.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/AppService.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Camera.h"

namespace engine {

class Advertising;
class Component;
class InputDispatcher;
class Mixer;
class Platform;
class Preferences;
class Routine;
class Scene;
class Speech;
class ToneBank;

using SceneBuilder = std::function<void(Scene&)>;

struct RuntimeServices {
    Clock& clock;
    Mixer& mixer;
    Platform& platform;
    Preferences& preferences;
    Advertising& advertising;
    const ToneBank& tones;
};

class Runtime {
public:
    // The dispatcher takes each frame's input before the components update (null: no widgets).
    Runtime(RuntimeServices services, std::unique_ptr<InputDispatcher> dispatcher);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Scenes by name.
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    // Asks for a load at the end of the current frame (or of the next frame, between frames).
    // An unknown name logs a clear line and changes nothing.
    void loadScene(const std::string& name);
    // Builds and starts a scene at once; for the first scene and for tests. False if unknown.
    bool loadSceneNow(const std::string& name);
    Scene* scene() { return scene_.get(); }
    const std::string& pendingScene() const { return pending_; }

    // Input from the backend, applied at the start of the next frame.
    void queueInput(InputEvent e) {
        if (e.time < 0) e.time = services_.clock.now();
        queued_.push_back(std::move(e));
    }
    // One logic frame at the scheduled instant frameTime (seconds of engine time).
    void frame(double frameTime);

    // The earliest instant at which a frame can change anything without new input, after the
    // last frame: FrameSchedule::kBusy while something changes on every frame (input queued or
    // held, a tone sounding or due, a scene to load, a component animating, and the one frame
    // after any input or due instant), FrameSchedule::kNever when nothing is due.
    double nextDue() const;
    // Whether a sounding or scheduled tone keeps frames running on every tick (on by default);
    // off, frames run only where components report something due and at each tone's end, as the
    // live hosts and an export run them.
    void setFramesWhileSounding(bool on) { framesWhileSounding_ = on; }
    // How far ahead of real time a live host may run the frames of due instants (seconds; 0: only
    // its own small margin). A component sets it while nothing the learner does changes what it
    // schedules (a copy test's run; a scene load ends it): a main thread held up by the page (a
    // keyboard coming up, a layout) then cannot make an element late.
    double runAhead() const { return runAhead_; }
    void setRunAhead(double seconds) { runAhead_ = seconds; }
    // Seconds the host stood stopped so far (a hidden web page stops between characters): a
    // component timing a run leaves them out.
    double stoppedSeconds() const { return stopped_; }
    void addStoppedSeconds(double s) { stopped_ += s; }
    // The logic frames' period, set by the host: a component that must see the last frame
    // before an instant asks for one this much earlier.
    double framePeriod() const { return framePeriod_; }
    void setFramePeriod(double seconds) { framePeriod_ = seconds; }

    // The app's service of type T, made from args at the first call and kept for the runtime's
    // life (AppService.h).
    template <class T, class... Args>
    T& appService(Args&&... args) {
        for (const auto& s : appServices_)
            if (auto* found = dynamic_cast<T*>(s.get())) return *found;
        appServices_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*appServices_.back());
    }

    // A resting component asks for updates again (Component::wake).
    void wake(Component& c) { woken_.push_back(&c); }

    // Blocks the main thread: all component logic stops for ms milliseconds.
    void blockMainThread(int ms);

    // Routines, owned by a component.
    void startRoutine(Component& owner, std::unique_ptr<Routine> routine);
    void stopRoutines(Component& owner);

    Input& input() { return input_; }
    Time& time() { return time_; }
    // Audio time of the current moment in the frame (see above).
    double audioTime() const { return audioTime_; }
    Mixer& mixer() { return services_.mixer; }
    Platform& platform() { return services_.platform; }
    Preferences& preferences() { return services_.preferences; }
    Advertising& advertising() { return services_.advertising; }
    const ToneBank& tones() const { return services_.tones; }
    Clock& clock() { return services_.clock; }

    Viewport viewport() const { return viewport_; }
    void setViewport(Viewport v) { viewport_ = v; }

    // Hooks a backend sets for the widgets: copying to the clipboard, and starting or stopping
    // text input (the on-screen keyboard and IME) with the focused field's screen rectangle.
    std::function<void(const std::string&)> setClipboardText;
    std::function<void(bool active, Rect screenRect)> textInputActive;
    // Vibrates for ms milliseconds (a phone's browser); null where the platform cannot.
    std::function<void(int ms)> vibrate;
    // Says a short text to a screen reader where the backend has one (the page's live region);
    // unset elsewhere. The components call say() for a message and sayCharacter() for each
    // decoded character (which the reader may gather into words), doing nothing without it.
    std::function<void(const std::string& text, bool character)> announce;
    void say(const std::string& text) {
        if (announce) announce(text, false);
    }
    void sayCharacter(const std::string& text) {
        if (announce) announce(text, true);
    }
    // The voice that says sent characters and words aloud (Speech.h), set by a host that has one
    // and outliving the scenes; null where there is none.
    Speech* speech() const { return speech_; }
    void setSpeech(Speech* speech) { speech_ = speech; }

private:
    void applyPendingLoad();
    void startPending();
    void runRoutines();
    double earliestDue() const;
    void refreshPerFrame();

    RuntimeServices services_;
    Time time_;
    Input input_;
    std::unique_ptr<InputDispatcher> ui_;
    Viewport viewport_;
    std::vector<InputEvent> queued_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pending_;
    double audioTime_ = 0;
    // What was due after the last frame, and whether that frame followed input or a due instant
    // (then one more frame runs, for components that read what others changed in it).
    double due_ = -std::numeric_limits<double>::infinity();
    bool lastFrameActive_ = true;
    bool framesWhileSounding_ = true;
    // The scene's components that may have per-frame work, in creation order, and how many of
    // the scene's components have been looked at.
    std::vector<Component*> perFrame_;
    std::vector<Component*> woken_;
    std::size_t scanned_ = 0;
    // The scene's components not started yet, and how many of them have been looked at.
    std::vector<Component*> unstarted_;
    std::size_t unstartedScanned_ = 0;
    std::uint64_t unstartedAsOf_ = ~std::uint64_t{0};  // the scene's activation count at the last look
    double framePeriod_ = 0.001;
    double runAhead_ = 0;
    double stopped_ = 0;
    Speech* speech_ = nullptr;

    struct RunningRoutine {
        Component* owner;
        std::unique_ptr<Routine> routine;
        double resumeAt;  // real time
        std::int64_t startedFrame;
    };
    std::vector<RunningRoutine> routines_;
    // Last, so that they go first: a service may still reach the platform as it ends.
    std::vector<std::unique_ptr<AppService>> appServices_;
};

}  // namespace engine
