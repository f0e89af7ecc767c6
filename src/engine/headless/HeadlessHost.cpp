#include "engine/headless/HeadlessHost.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/OffscreenRenderer.h"

namespace engine {
namespace {

std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorix-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return (std::filesystem::temp_directory_path() / "quorix-headless").string();
    return pattern;
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)), mixer_(48000), tones_(mixer_.sampleRate()) {
    platform_.language = options_.language;
    platform_.os = options_.os;
    if (options_.dataFolder.empty()) {
        platform_.folder = makeTempFolder();
        ownsFolder_ = true;
    } else {
        platform_.folder = options_.dataFolder;
    }
    preferences_ = std::make_unique<Preferences>(platform_.configFolder() + "/preferences.ini");
    advertising_ = options_.advertising ? std::move(options_.advertising) : std::make_unique<NullAdvertising>();
    mixer_.deviceClock().setSimulated(true);
    runtime_ = std::make_unique<Runtime>(
        RuntimeServices{clock_, mixer_, platform_, *preferences_, *advertising_, tones_});
    runtime_->setViewport(options_.viewport);
}

HeadlessHost::~HeadlessHost() {
    runtime_.reset();
    if (ownsFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(platform_.folder, ec);
    }
}

double HeadlessHost::nextFrameTime() const {
    if (lastFrame_ < 0) return clock_.now();
    double next = nextTick_;
    // A frame at the instant a tone ends, so that its end is seen without waiting for a tick.
    const double toneEnd = mixer_.nextEventAfter(lastFrame_);
    if (toneEnd < next) next = toneEnd;
    // After a blocking wait the clock is past the schedule: catch up rather than replay.
    if (clock_.now() > next) next = clock_.now();
    return next;
}

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) runFrame(nextFrameTime());
}

void HeadlessHost::advance(double seconds) {
    const double target = clock_.now() + seconds;
    while (nextFrameTime() <= target + 1e-12) runFrame(nextFrameTime());
    clock_.advanceTo(target);
    renderAudioUntil(clock_.now());
}

bool HeadlessHost::runUntil(const std::function<bool()>& pred, double limitSeconds) {
    const double limit = clock_.now() + limitSeconds;
    while (!pred()) {
        if (clock_.now() >= limit) return false;
        runFrame(nextFrameTime());
    }
    return true;
}

void HeadlessHost::runFrame(double t) {
    const double period = 1.0 / options_.logicHz;
    clock_.advanceTo(t);
    renderAudioUntil(t);
    if (lastFrame_ < 0 || t >= nextTick_ - 1e-12) nextTick_ = (lastFrame_ < 0 ? t : std::max(t, nextTick_)) + period;
    lastFrame_ = t;
    runtime_->frame(t);
    renderAudioUntil(clock_.now());
}

void HeadlessHost::renderAudioUntil(double t) {
    const std::int64_t target = mixer_.deviceClock().sampleAt(t);
    constexpr int kChunk = 480;
    if (buffer_.size() < kChunk) buffer_.resize(kChunk);
    while (audioRendered_ < target) {
        const int n = static_cast<int>(std::min<std::int64_t>(kChunk, target - audioRendered_));
        mixer_.render(buffer_.data(), n);
        if (options_.keepAudio) samples_.insert(samples_.end(), buffer_.begin(), buffer_.begin() + n);
        if (sink_) sink_(buffer_.data(), n);
        audioRendered_ += n;
    }
}

void HeadlessHost::keyDown(Key k, unsigned mods) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    e.mods = mods;
    runtime_->queueInput(e);
}

void HeadlessHost::keyUp(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = k;
    runtime_->queueInput(e);
}

void HeadlessHost::pointerDown(Vec2 p) {
    InputEvent e;
    e.type = InputEvent::Type::PointerDown;
    e.pos = p;
    runtime_->queueInput(e);
}

void HeadlessHost::pointerMove(Vec2 p) {
    InputEvent e;
    e.type = InputEvent::Type::PointerMove;
    e.pos = p;
    runtime_->queueInput(e);
}

void HeadlessHost::pointerUp(Vec2 p) {
    InputEvent e;
    e.type = InputEvent::Type::PointerUp;
    e.pos = p;
    runtime_->queueInput(e);
}

void HeadlessHost::typeText(const std::string& utf8) {
    InputEvent e;
    e.type = InputEvent::Type::TextInput;
    e.text = utf8;
    runtime_->queueInput(e);
}

void HeadlessHost::paste(const std::string& utf8) {
    InputEvent e;
    e.type = InputEvent::Type::Paste;
    e.text = utf8;
    runtime_->queueInput(e);
}

Vec2 HeadlessHost::worldToScreen(Vec2 world) const {
    Scene* s = runtime_->scene();
    if (!s) return {};
    return s->camera().worldToScreen(world, runtime_->viewport());
}

Vec2 HeadlessHost::screenPointOf(const SceneObject& object) const {
    const Rect r = object.localRect();
    return worldToScreen(object.localToWorld().apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
}

DrawList HeadlessHost::drawList() {
    if (!renderer_) renderer_ = std::make_unique<OffscreenRenderer>();
    Scene* s = runtime_->scene();
    if (!s) return {};
    return buildDrawList(*s, runtime_->viewport(), renderer_->metrics());
}

bool HeadlessHost::screenshot(const std::string& pngPath, std::string& error) {
    const DrawList list = drawList();
    if (!renderer_->ok()) {
        error = renderer_->error();
        return false;
    }
    return renderer_->savePng(list, pngPath, error);
}

}  // namespace engine
