// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated host: frames stepped or jumped to the next due instant, audio rendered in simulated time.
#include "engine/input/MidiKeys.h"
#include "engine/headless/HeadlessHost.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorix-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return (std::filesystem::temp_directory_path() / "quorix-headless").string();
    return pattern;
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)), schedule_(1.0 / options_.logicHz), mixer_(48000), tones_(mixer_.sampleRate()) {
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
    renderer_ = options_.rasteriser ? std::move(options_.rasteriser) : std::make_unique<FixedRasteriser>();
    mixer_.deviceClock().setSimulated(true);
    auto ui = std::make_unique<UiSystem>();
    ui_ = ui.get();
    runtime_ = std::make_unique<Runtime>(
        RuntimeServices{clock_, mixer_, platform_, *preferences_, *advertising_, tones_}, std::move(ui));
    runtime_->setViewport(options_.viewport);
    runtime_->setFramePeriod(schedule_.period());
}

HeadlessHost::~HeadlessHost() {
    runtime_.reset();
    if (ownsFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(platform_.folder, ec);
    }
}

double HeadlessHost::plannedFrame(bool everyTick) const {
    const double due = everyTick ? FrameSchedule::kBusy : runtime_->nextDue();
    return schedule_.plan(due, mixer_.nextEventAfter(schedule_.lastFrame()));
}

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) runFrame(plannedFrame(true));
}

void HeadlessHost::advance(double seconds) {
    const double target = clock_.now() + seconds;
    for (double t = plannedFrame(false); t <= target + 1e-12; t = plannedFrame(false)) runFrame(t);
    clock_.advanceTo(target);
    renderAudioUntil(clock_.now());
}

void HeadlessHost::stepToNextDue(double due) {
    const double planned =
        schedule_.plan(std::min(runtime_->nextDue(), due), mixer_.nextEventAfter(schedule_.lastFrame()));
    if (planned != FrameSchedule::kNever) runFrame(planned);
}

bool HeadlessHost::runUntil(const std::function<bool()>& pred, double limitSeconds) {
    const double limit = clock_.now() + limitSeconds;
    while (!pred()) {
        if (clock_.now() >= limit) return false;
        const double t = plannedFrame(false);
        if (t > limit) {
            // Nothing can change before the limit.
            clock_.advanceTo(limit);
            renderAudioUntil(clock_.now());
            return pred();
        }
        runFrame(t);
    }
    return true;
}

void HeadlessHost::runFrame(double planned) {
    const double t = schedule_.begin(planned, clock_.now());
    clock_.advanceTo(t);
    renderAudioUntil(t);
    runtime_->frame(t);
    schedule_.ran(t, runtime_->audioTime());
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

void HeadlessHost::midiMessage(std::vector<std::uint8_t> msg) {
    InputEvent e;
    if (MidiKeys::take(msg.data(), msg.size(), clock_.now(), e)) runtime_->queueInput(e);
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

void HeadlessHost::touch(TouchFingers::Edge edge, std::int64_t finger, Vec2 p) {
    std::vector<InputEvent> events;
    fingers_.touch(edge, finger, p, events);
    for (InputEvent& e : events) runtime_->queueInput(e);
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
