// SPDX-License-Identifier: GPL-3.0-or-later
// The web host: frames on the shared schedule, rendering on the page's animation frames, input
// and text from the page's events, and the C functions the page calls (qx_*).
#include "engine/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/DeviceRest.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ToneBank.h"
#include "engine/core/Log.h"
#include "engine/input/TouchFingers.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/HiddenSound.h"
#include "engine/platform/Preferences.h"
#include "engine/render/DrawState.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/FrameSchedule.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
// The letterbox rule is the desktop window's, shared as a header.
#include "engine/sdl/Letterbox.h"
#include "engine/ui/UiSystem.h"
#include "engine/web/CanvasRenderer.h"
#include "engine/web/CanvasTextMetrics.h"
#include "engine/web/WebAccessibility.h"
#include "engine/web/WebSpeech.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebClock.h"
#include "engine/web/WebPlatform.h"

namespace engine {
namespace {

EM_JS(double, qxStartNumber, (int which), { return Module.qx.startNumber(which); });
EM_JS(void, qxStartString, (int which, char* buffer, int size),
      { stringToUTF8(Module.qx.startString(which), buffer, size); });
EM_JS(void, qxLog, (const char* line), { Module.qx.log(UTF8ToString(line)); });
EM_JS(void, qxTextInput, (int active, double x, double y, double w, double h),
      { Module.qx.textInput(!!active, x, y, w, h); });
EM_JS(void, qxCopy, (const char* text), { Module.qx.copy(UTF8ToString(text)); });
EM_JS(void, qxAudioRest, (int resting), { Module.qx.audioRest(!!resting); });
EM_JS(void, qxVibrate, (int ms), { Module.qx.vibrate(ms); });
EM_JS(void, qxInputCame, (), { Module.qx.inputCame(); });

std::string startString(int which) {
    char buffer[1024] = {};
    qxStartString(which, buffer, sizeof buffer);
    return buffer;
}

WebHost* g_current = nullptr;

// tick()'s answer for a hidden page that has stopped: the page suspends its sound and waits to be
// shown again.
constexpr double kStopped = -2;
// One call from a timer runs at most this many frames; the rest wait for the next call.
constexpr int kMostFramesPerTick = 64;
// The smallest text a phone's screen should show where the text's rectangle has room.
constexpr float kReadableCssPixels = 11;
// How early a frame for a due instant may run (seconds): more than a timer's usual lateness.
constexpr double kRunAhead = 0.002;
// Hidden, one call runs every frame it may (a hidden page's timers wake it rarely).
constexpr int kMostFramesHidden = 1 << 18;
// Hidden and pausing, frames run this far ahead to reach the next gap between characters (a
// hidden page's timers come too seldom to run each element's frame in time).
constexpr double kHiddenAhead = 90;
// Running ahead stops where nothing sounds: nothing due for longer than this (seconds; a run's
// longest pause, a word's at the slowest speed, is far shorter), or this many frames on every tick.
constexpr double kLongestPause = 5;
constexpr int kMostSilentBusyFrames = 50;

Key keyForName(const std::string& n) {
    static const std::pair<const char*, Key> table[] = {
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {" ", Key::Space},
        {"Escape", Key::Escape},
        {"Enter", Key::Return},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Tab", Key::Tab},
        {"Home", Key::Home},
        {"End", Key::End},
        {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},
        {"a", Key::A},
        {"A", Key::A},
        {"c", Key::C},
        {"C", Key::C},
        {"v", Key::V},
        {"V", Key::V},
        {"x", Key::X},
        {"X", Key::X},
        {"z", Key::Z},
        {"Z", Key::Z},
    };
    for (const auto& [name, key] : table)
        if (n == name) return key;
    return Key::None;
}

}  // namespace

struct WebHost::Impl {
    WebOptions options;
    Stats stats;
    WebClock clock;
    FrameSchedule schedule;
    Mixer mixer;
    ToneBank tones;
    WebAudio audio{mixer};
    WebPlatform platform;
    Preferences preferences{"/data/preferences.ini"};
    std::unique_ptr<Advertising> advertising;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<WebAccessibility> accessibility;
    WebSpeech speech;  // the spoken answers' voice (web/speech.js)
    CanvasTextMetrics metrics;
    CanvasRenderer renderer{metrics};
    Letterbox box;
    UiSystem* ui_ = nullptr;  // the runtime's, told the page's CSS pixel size with each layout
    TouchFingers fingers;
    // The audio context sleeps at rest as the desktop's device closes (suspended: no rendering,
    // no audio thread's wake-ups), and wakes before anything sounds.
    DeviceRest audioRest{true};
    // A hidden page stops at the first moment nothing is scheduled to sound (between characters
    // of a run, never inside one); the app is told it paused then, and resumed when shown. Unless
    // the learner chose to listen on (hiddenSound): then the page runs the frames far ahead
    // (runAhead) and keeps its own state at real time, and stops once nothing sounds.
    bool hidden = false;
    bool listening = false;
    double aheadOverride = -1;
    int mostFrames = kMostFramesPerTick;
    bool stopped = false;
    double stoppedAt = 0;
    bool layoutChanged = true;
    bool needsDraw = true;
    bool haveDrawn = false;
    long long framesAtLastRender = -1;

    explicit Impl(WebOptions o)
        : options(std::move(o)),
          schedule(1.0 / std::max(1, options.logicHz)),
          mixer(static_cast<int>(qxStartNumber(4))),
          tones(mixer.sampleRate()),
          platform(startString(0), startString(1)) {
        setLogSink([](const std::string& line) { qxLog(line.c_str()); });
        mixer.deviceClock().setSimulated(true);
        mixer.keepLog(false);  // nothing in the page reads it
        if (options.makeAdvertising) advertising = options.makeAdvertising(clock);
        if (!advertising) advertising = std::make_unique<NullAdvertising>();
        auto ui = std::make_unique<UiSystem>();
        UiSystem& widgets = *ui;
        ui_ = &widgets;
        runtime = std::make_unique<Runtime>(RuntimeServices{clock, mixer, platform, preferences, *advertising, tones},
                                            std::move(ui));
        accessibility = std::make_unique<WebAccessibility>(*runtime, widgets);
        runtime->setSpeech(&speech);
        runtime->setClipboardText = [](const std::string& text) { qxCopy(text.c_str()); };
        // Only a browser that vibrates offers it (the options page shows the switch then).
        if (qxStartNumber(5) != 0) runtime->vibrate = [](int ms) { qxVibrate(ms); };
        // Whatever asks to sound goes through the mixer: a context asleep wakes there, and the
        // worklet keeps the start until the context's clock is placed again, so it sounds whole.
        mixer.setBeforeSound([this] { wakeAudio(); });
        runtime->textInputActive = [this](bool active, Rect r) {
            const Rect w = box.toWindow(r);
            qxTextInput(active, w.x, w.y, w.w, w.h);
        };
        resize(qxStartNumber(0), qxStartNumber(1), static_cast<int>(qxStartNumber(2)),
               static_cast<int>(qxStartNumber(3)));
        runtime->setViewport(box.viewport());
        ui_->setPixelsPerPoint(box.pixelsPerPointY);
        runtime->setFramePeriod(schedule.period());
        // A browser's timers are too coarse, and each wake-up too dear, for a frame on every tick
        // while a tone sounds: frames run where something is due (as an export runs them), which
        // sends the same samples; held input still runs every tick.
        runtime->setFramesWhileSounding(false);
        layoutChanged = false;
    }

    ~Impl() {
        mixer.setBeforeSound({});
        // The scene's audio sources give their voices back to the mixer first.
        accessibility.reset();
        runtime.reset();
        setLogSink({});
    }

    void resize(double cssW, double cssH, int pxW, int pxH) {
        box = Letterbox::fit(static_cast<int>(std::lround(cssW)), static_cast<int>(std::lround(cssH)), pxW, pxH);
        // The CSS size may be fractional: the point-to-pixel factors come from the exact values.
        if (cssW > 0) box.pixelsPerPointX = static_cast<float>(pxW / cssW);
        if (cssH > 0) box.pixelsPerPointY = static_cast<float>(pxH / cssH);
        layoutChanged = true;
        needsDraw = true;
    }

    // Input waits here for the frame at or after its instant, so that frames run in one batch
    // (after the page was busy) see each event in its own frame, in order.
    std::vector<InputEvent> waiting;

    void wakeAudio() {
        if (!audioRest.wake()) return;
        qxAudioRest(0);
        audioRest.opened();
    }

    // After each call's frames: rest begins when nothing sounds, is due every frame or waits.
    void restAudio() {
        const double due = runtime->nextDue();
        const bool quiet = waiting.empty() && due != FrameSchedule::kBusy &&
                           mixer.nextEventAfter(schedule.lastFrame()) == FrameSchedule::kNever && !mixer.bandOn();
        const double now = clock.real();
        audioRest.observe(now, quiet, due);
        if (audioRest.closeDue(now)) {
            qxAudioRest(1);
            audioRest.closed();
        }
    }

    // The milliseconds tick() asks to wait, shortened to the instant the context is to sleep.
    double untilRest(double ms) {
        restAudio();
        const double at = audioRest.closeAt();
        if (at == DeviceRest::kNever) return ms;
        const double rest = std::max(0.0, (at - clock.real()) * 1000.0);
        return ms < 0 ? rest : std::min(ms, rest);
    }

    void queue(InputEvent e, double pageMs) {
        // Any input ends rest, and a context asleep wakes before the event reaches a frame.
        wakeAudio();
        // What a run sent ahead while the page was hidden is the page's to cut from here on: input
        // may change what sounds next, which the engine now schedules itself on the page's clock.
        qxInputCame();
        if (!hidden) clock.setSimulated(false);
        const double real = clock.real();
        e.time = pageMs > 0 ? std::min(clock.fromPage(pageMs), real) : real;
        if (!waiting.empty()) e.time = std::max(e.time, waiting.back().time);
        waiting.push_back(std::move(e));
    }

    void deliverUpTo(double t) {
        std::size_t n = 0;
        while (n < waiting.size() && waiting[n].time <= t + 1e-9) runtime->queueInput(std::move(waiting[n++]));
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
    }

    // At rest the next frame is the first tick at the earliest due instant, or none until input;
    // waiting input runs frames on every tick until it is delivered (at once after a rest, when
    // the schedule restarts at the clock's time).
    // Ended syncs of the data folder are delivered by a frame as well.
    double due() const {
        return waiting.empty() && !platform.persistsEnded() ? runtime->nextDue() : FrameSchedule::kBusy;
    }
    double planned() const { return schedule.plan(due(), mixer.nextEventAfter(schedule.lastFrame())); }

    double tick() {
        if (platform.quitRequested()) return -1;
        if (hidden && stopped) return kStopped;
        // Shown again after sounding on hidden (the clock still simulated), the frames catch up
        // with real time in the one call, so the first picture is the run where it stands.
        mostFrames = hidden || clock.simulated() ? kMostFramesHidden : kMostFramesPerTick;
        const double ms = runFrames();
        if (platform.quitRequested()) return -1;
        if (hidden && !listening && atGap()) {
            // Frames ran ahead to the gap: the sound stops once real time has got there.
            const double left = schedule.lastFrame() - clock.real();
            if (left > 0) return left * 1000.0;
            stop();
            return kStopped;
        }
        return untilRest(ms);
    }

    // Hidden and listening: frames run `seconds` ahead of real time, in the one call. True when
    // something sounds after real time (what they scheduled, or band noise).
    bool tickAhead(double seconds) {
        if (!hidden || stopped || platform.quitRequested()) return false;
        aheadOverride = seconds;
        mostFrames = kMostFramesHidden;
        runFrames();
        aheadOverride = -1;
        return mixer.bandOn() || mixer.nextEventAfter(clock.real()) != FrameSchedule::kNever;
    }

    // Running ahead, nothing sounds any more: nothing scheduled to sound after the last frame
    // (past real time), and either nothing due for longer than any pause of a run or frames due on
    // every tick for longer than the frame after an edge (a screen animating, which sends nothing).
    int silentBusyFrames = 0;
    bool silentAhead() {
        const double last = schedule.lastFrame();
        if (last < clock.real() || mixer.bandOn() || mixer.nextEventAfter(last) != FrameSchedule::kNever ||
            clock.heldUntil() > last) {
            silentBusyFrames = 0;
            return false;
        }
        const double due = runtime->nextDue();
        if (due != FrameSchedule::kBusy) {
            silentBusyFrames = 0;
            return due - last > kLongestPause;
        }
        return ++silentBusyFrames > kMostSilentBusyFrames;
    }

    // Hidden with nothing more to sound: stops as a pausing page does, at a gap.
    bool stopIfSilent() {
        if (!hidden || stopped || !atGap() || schedule.lastFrame() > clock.real()) return false;
        stop();
        return true;
    }

    void stop() {
        stopped = true;
        // The run stood still from its gap on, however late the page's timer came.
        stoppedAt = std::min(clock.real(), std::max(schedule.lastFrame(), 0.0));
        platform.notifyPaused(true);
    }

    // No tone sounding or to start after the last frame, no blocking wait running, nothing due on
    // every frame: a gap between characters (or the end of a run).
    bool atGap() const {
        const double last = schedule.lastFrame();
        return waiting.empty() && runtime->nextDue() != FrameSchedule::kBusy && clock.heldUntil() <= last &&
               mixer.nextEventAfter(last) == FrameSchedule::kNever && !mixer.bandOn();
    }

    void resume() {
        if (!stopped) return;
        stopped = false;
        // The frames go on from the page's time, not from where the clock stood still.
        clock.runningAt(clock.real());
        runtime->addStoppedSeconds(clock.real() - stoppedAt);
        platform.notifyPaused(false);
    }

    void setHidden(bool h) {
        hidden = h;
        needsDraw = true;
        if (h) {
            listening = hiddenSound::on(preferences);
            // Frames run late or again read the instants they read when run ahead.
            if (listening) clock.setSimulated(true);
        } else {
            resume();
        }
    }

    // The lock screen's play (true) and pause: pause stops at the next gap as a pausing page does,
    // play sounds on (from a stop: the run goes on where it stood).
    void media(bool play) {
        if (!hidden) return;
        listening = play;
        if (play) {
            clock.setSimulated(true);
            resume();
        }
    }

    // How far ahead of real time the next frame may run (see runFrames).
    double aheadNow() const {
        if (aheadOverride >= 0) return aheadOverride;
        if (hidden && !listening) return kHiddenAhead;
        if (runtime->runAhead() > 0) return runtime->runAhead();
        if (!waiting.empty() || runtime->input().anyHeld()) return 0;
        // The frame after a due instant's (or any on every tick) joins that frame's wake-up.
        if (runtime->nextDue() == FrameSchedule::kBusy) return kRunAhead + 2 * schedule.period();
        return kRunAhead;
    }

    double runFrames() {
        for (int n = 0; n < mostFrames; ++n) {
            const double real = clock.real();
            // A frame for a due instant runs a little early, so that a timer waking late still
            // schedules its sound ahead of the worklet; frames on every tick while input is held
            // do not, so a release is never read late; the frame that follows a due instant's
            // runs in the same wake-up (one timer per edge, not two).
            // While a component says that nothing input does changes what it schedules (a copy
            // test's run), every frame may run that far ahead, input and all.
            // Hidden and pausing, frames run on to the next gap and stop there; listening, the
            // page asks for frames far ahead (tickAhead).
            if (hidden && !listening && atGap()) return 0;
            if (aheadOverride >= 0 && silentAhead()) return 0;
            const double ahead = aheadNow();
            // A blocking wait holds every frame until real time has reached its end (less the
            // same lead: the frame's clock reads the wait's end either way).
            if (real + ahead < clock.heldUntil()) return (clock.heldUntil() - ahead - real) * 1000.0;
            const double next = planned();
            if (next == FrameSchedule::kNever) return -1;
            if (next > real + ahead) return (next - ahead - real) * 1000.0;
            if (layoutChanged) {
                runtime->setViewport(box.viewport());
                ui_->setPixelsPerPoint(box.pixelsPerPointY);
                layoutChanged = false;
            }
            // Timers wake late here, and input comes between ticks: while a run sends ahead (and
            // for the first frame) a catch-up keeps the ticks, so what is due afterwards lands
            // where an export's frames have it; otherwise input after a rest runs at once.
            schedule.setCatchUpOnTicks(!schedule.started() || runtime->runAhead() > 0);
            // A tone's end that a late wake-up passed still gets its frame at its instant (that
            // frame schedules the next element), as on the desktop.
            const double t = schedule.begin(next, clock.now(), mixer.nextEventAfter(schedule.lastFrame()));
            clock.runningAt(t);
            deliverUpTo(t);
            platform.deliverPersists();
            runtime->frame(t);
            schedule.ran(t, runtime->audioTime());
            ++stats.logicFrames;
            if (platform.quitRequested()) return -1;
        }
        return 0;
    }

    // A phone's small screen draws the reference canvas small: texts whose rectangles have room
    // grow to this size (CSS pixels, the browser's unit of reading size) as far as they fit.
    float readablePixels() const { return kReadableCssPixels * box.pixelsPerPointY; }

    // The list built to see whether the picture changed, for the render that follows.
    DrawList built;
    long long builtAtFrames = -1;
    // What the canvas's list was built from: while the scene reads the same, no list is built.
    DrawState drawState;

    bool pictureChanged() {
        const Scene* scene = runtime->scene();
        if (!scene) return false;
        if (needsDraw || !haveDrawn) return true;
        if (stats.logicFrames == framesAtLastRender) return false;
        if (builtAtFrames != stats.logicFrames) {
            if (!drawState.read(*scene, runtime->viewport(), metrics, readablePixels())) {
                framesAtLastRender = stats.logicFrames;
                return false;
            }
            built = buildDrawList(*scene, runtime->viewport(), metrics, readablePixels());
            builtAtFrames = stats.logicFrames;
        }
        if (built == renderer.shown()) {
            // Nothing to draw for these frames: the render may skip them too.
            drawState.keep();
            framesAtLastRender = stats.logicFrames;
            return false;
        }
        return true;
    }

    bool render() {
        const Scene* scene = runtime->scene();
        if (!scene) return false;
        const double now = clock.real();
        // Nothing ran since the last picture and nothing outside the scene changed: same picture.
        if (!needsDraw && stats.logicFrames == framesAtLastRender) return false;
        framesAtLastRender = stats.logicFrames;
        // A resize cleared the canvas, and a page coming back may have lost its picture.
        const bool whole = !haveDrawn || needsDraw;
        DrawList list;
        if (builtAtFrames == stats.logicFrames) {
            list = std::move(built);
        } else {
            // The scene reads as it did for the canvas's list: the same picture.
            if (!drawState.read(*scene, runtime->viewport(), metrics, readablePixels()) && !whole) return false;
            list = buildDrawList(*scene, runtime->viewport(), metrics, readablePixels());
        }
        builtAtFrames = -1;
        ++stats.renders;
        needsDraw = false;
        const bool drew = renderer.draw(std::move(list), box.x, box.y, whole);
        // Drawn, or the same picture as the canvas shows: either way the list read last is shown.
        drawState.keep();
        if (!drew) return false;
        haveDrawn = true;
        // What a screen reader hears changes with the picture.
        accessibility->update(box);
        ++stats.draws;
        stats.drawnShare += renderer.lastDrawnShare();
        if (stats.firstDrawSeconds < 0) stats.firstDrawSeconds = now;
        return true;
    }
};

WebHost::WebHost(WebOptions options) : impl_(std::make_unique<Impl>(std::move(options))) { g_current = this; }

WebHost::~WebHost() {
    if (g_current == this) g_current = nullptr;
}

WebHost* WebHost::current() { return g_current; }
Runtime& WebHost::runtime() { return *impl_->runtime; }
Clock& WebHost::clock() { return impl_->clock; }
bool WebHost::start(const std::string& firstScene) { return impl_->runtime->loadSceneNow(firstScene); }
double WebHost::tick() { return impl_->tick(); }
bool WebHost::render() { return impl_->render(); }
bool WebHost::pictureChanged() { return impl_->pictureChanged(); }
WebHost::Stats WebHost::stats() const { return impl_->stats; }
double WebHost::realTime() const { return impl_->clock.real(); }

std::string WebHost::shownTexts() const {
    std::string out;
    for (const DrawCommand& c : impl_->renderer.shown().commands)
        if (const auto* t = std::get_if<DrawText>(&c)) {
            out += t->utf8;
            out += '\n';
        }
    return out;
}

bool WebHost::objectPoint(const std::string& name, double& cssX, double& cssY) const {
    Scene* scene = impl_->runtime->scene();
    const SceneObject* o = scene ? scene->find(name) : nullptr;
    if (!o || !o->activeInHierarchy()) return false;
    const Rect r = o->localRect();
    const Vec2 p = scene->camera().worldToScreen(o->localToWorld().apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}),
                                                 impl_->runtime->viewport());
    const Letterbox& b = impl_->box;
    cssX = (p.x + float(b.x)) / b.pixelsPerPointX;
    cssY = (p.y + float(b.y)) / b.pixelsPerPointY;
    return true;
}

void WebHost::resize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    impl_->resize(cssWidth, cssHeight, pixelWidth, pixelHeight);
}

void WebHost::pointer(int kind, double cssX, double cssY, double pageMs) {
    InputEvent e;
    e.type = kind == 0   ? InputEvent::Type::PointerDown
             : kind == 2 ? InputEvent::Type::PointerUp
                         : InputEvent::Type::PointerMove;
    e.pos = impl_->box.fromWindow({static_cast<float>(cssX), static_cast<float>(cssY)});
    impl_->queue(std::move(e), pageMs);
}

void WebHost::touch(int kind, double finger, double cssX, double cssY, double pageMs) {
    std::vector<InputEvent> events;
    impl_->fingers.touch(kind == 0   ? TouchFingers::Edge::Down
                         : kind == 2 ? TouchFingers::Edge::Up
                                     : TouchFingers::Edge::Move,
                         static_cast<std::int64_t>(finger),
                         impl_->box.fromWindow({static_cast<float>(cssX), static_cast<float>(cssY)}), events);
    for (InputEvent& e : events) impl_->queue(std::move(e), pageMs);
}

void WebHost::wheel(double deltaY, double pageMs) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    // The browser's positive deltaY scrolls the page down, i.e. the content up.
    e.delta = {0, static_cast<float>(deltaY / 100.0)};
    impl_->queue(std::move(e), pageMs);
}

bool WebHost::key(bool down, const std::string& name, unsigned mods, bool repeat, double pageMs) {
    const Key k = keyForName(name);
    if (k == Key::None) return false;
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    e.mods = mods;
    e.repeat = repeat;
    impl_->queue(std::move(e), pageMs);
    return true;
}

void WebHost::text(int kind, const std::string& utf8) {
    InputEvent e;
    e.type = kind == 0   ? InputEvent::Type::TextInput
             : kind == 1 ? InputEvent::Type::TextEditing
                         : InputEvent::Type::Paste;
    e.text = utf8;
    impl_->queue(std::move(e), -1);
}

void WebHost::redrawWhole() { impl_->needsDraw = true; }

void WebHost::pause(bool paused) { impl_->setHidden(paused); }
bool WebHost::listening() const { return impl_->hidden && impl_->listening && !impl_->stopped; }
bool WebHost::tickAhead(double seconds) { return impl_->tickAhead(seconds); }
bool WebHost::stopIfSilent() { return impl_->stopIfSilent(); }
void WebHost::media(bool play) { impl_->media(play); }

void WebHost::aheadDrained() {
    if (!impl_->hidden) impl_->clock.setSimulated(false);
}

}  // namespace engine

// The page's entry points.
extern "C" {

EMSCRIPTEN_KEEPALIVE double qx_tick() {
    engine::WebHost* h = engine::WebHost::current();
    return h ? h->tick() : -1;
}

EMSCRIPTEN_KEEPALIVE int qx_render() {
    engine::WebHost* h = engine::WebHost::current();
    return h && h->render() ? 1 : 0;
}

// The delay the audio context reports from its render position to the speaker (seconds): the
// device latency the options page shows beside the program's own.
EMSCRIPTEN_KEEPALIVE void qx_output_latency(double seconds) {
    if (engine::WebHost* h = engine::WebHost::current()) h->runtime().mixer().deviceClock().setLatency(seconds);
}

EMSCRIPTEN_KEEPALIVE int qx_picture_changed() {
    engine::WebHost* h = engine::WebHost::current();
    return h && h->pictureChanged() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void qx_resize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    if (engine::WebHost* h = engine::WebHost::current()) h->resize(cssWidth, cssHeight, pixelWidth, pixelHeight);
}

EMSCRIPTEN_KEEPALIVE void qx_pointer(int kind, double x, double y, double timeStamp) {
    if (engine::WebHost* h = engine::WebHost::current()) h->pointer(kind, x, y, timeStamp);
}

EMSCRIPTEN_KEEPALIVE void qx_touch(int kind, double finger, double x, double y, double timeStamp) {
    if (engine::WebHost* h = engine::WebHost::current()) h->touch(kind, finger, x, y, timeStamp);
}

EMSCRIPTEN_KEEPALIVE void qx_wheel(double deltaY, double timeStamp) {
    if (engine::WebHost* h = engine::WebHost::current()) h->wheel(deltaY, timeStamp);
}

EMSCRIPTEN_KEEPALIVE int qx_key(int down, const char* name, int mods, int repeat, double timeStamp) {
    engine::WebHost* h = engine::WebHost::current();
    return h && h->key(down != 0, name, static_cast<unsigned>(mods), repeat != 0, timeStamp) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void qx_text(int kind, const char* utf8) {
    if (engine::WebHost* h = engine::WebHost::current()) h->text(kind, utf8);
}

// The next render draws the whole picture (for the page's tests of partial redraws).
EMSCRIPTEN_KEEPALIVE void qx_redraw_whole() {
    if (engine::WebHost* h = engine::WebHost::current()) h->redrawWhole();
}

EMSCRIPTEN_KEEPALIVE void qx_pause(int paused) {
    if (engine::WebHost* h = engine::WebHost::current()) h->pause(paused != 0);
}

// Screen-off listening (WebHost::listening() and what follows it there).
EMSCRIPTEN_KEEPALIVE int qx_listening() {
    const engine::WebHost* h = engine::WebHost::current();
    return h && h->listening() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qx_tick_ahead(double seconds) {
    engine::WebHost* h = engine::WebHost::current();
    return h && h->tickAhead(seconds) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qx_stop_if_silent() {
    engine::WebHost* h = engine::WebHost::current();
    return h && h->stopIfSilent() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void qx_media(int play) {
    if (engine::WebHost* h = engine::WebHost::current()) h->media(play != 0);
}

EMSCRIPTEN_KEEPALIVE void qx_ahead_drained() {
    if (engine::WebHost* h = engine::WebHost::current()) h->aheadDrained();
}

// Figures for the page's measurements: 0 logic frames, 1 renders, 2 draws, 3 first draw (s),
// 4 the clock's real time now (s), which places the mixer's samples on the audio context's,
// 5 the draws' covered shares of the area, summed (partial redraws count less than one), 6 the
// logic frame period (s), the lead the hand's keying gives its starts.
EMSCRIPTEN_KEEPALIVE double qx_stat(int which) {
    engine::WebHost* h = engine::WebHost::current();
    if (!h) return -1;
    const engine::WebHost::Stats s = h->stats();
    switch (which) {
        case 0: return double(s.logicFrames);
        case 1: return double(s.renders);
        case 2: return double(s.draws);
        case 3: return s.firstDrawSeconds;
        case 5: return s.drawnShare;
        case 6: return h->runtime().framePeriod();
        default: return h->realTime();
    }
}

// The texts on the canvas, one a line, for the page's tests (a partial draw passes only some).
EMSCRIPTEN_KEEPALIVE const char* qx_shown_texts() {
    static std::string joined;
    joined.clear();
    if (const engine::WebHost* h = engine::WebHost::current()) joined = h->shownTexts();
    return joined.c_str();
}

// Where a shown object's centre is, in CSS pixels of the canvas (axis 0 x, 1 y); NaN when the
// scene has no such object shown. For the page's tests, which tap the controls by name.
EMSCRIPTEN_KEEPALIVE double qx_object_point(const char* name, int axis) {
    engine::WebHost* h = engine::WebHost::current();
    double x = 0, y = 0;
    if (!h || !h->objectPoint(name, x, y)) return std::nan("");
    return axis == 0 ? x : y;
}

}  // extern "C"
