// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the engine in its fixed order, blocking waits, and the due instants the hosts sleep to.
#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/runtime/FrameSchedule.h"
#include "engine/runtime/InputDispatcher.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Runtime::Runtime(RuntimeServices services, std::unique_ptr<InputDispatcher> dispatcher)
    : services_(services), time_(services.clock), ui_(std::move(dispatcher)) {}

Runtime::~Runtime() {
    routines_.clear();
    if (ui_) ui_->reset();
    scene_.reset();
}

void Runtime::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Runtime::hasScene(const std::string& name) const { return builders_.count(name) != 0; }

void Runtime::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logLine("scene '" + name + "' does not exist; staying on '" + (scene_ ? scene_->name() : std::string("none")) +
                "'");
        return;
    }
    pending_ = name;
}

bool Runtime::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        logLine("scene '" + name + "' does not exist");
        return false;
    }
    pending_ = name;
    applyPendingLoad();
    return true;
}

void Runtime::applyPendingLoad() {
    if (pending_.empty()) return;
    const std::string name = std::move(pending_);
    pending_.clear();
    // The old scene gets no further calls: its routines and widget state go before it does.
    routines_.clear();
    if (ui_) ui_->reset();
    input_.setKeyboardCaptured(false);
    perFrame_.clear();
    woken_.clear();
    scanned_ = 0;
    unstarted_.clear();
    unstartedScanned_ = 0;
    unstartedAsOf_ = ~std::uint64_t{0};
    scene_.reset();
    // The new scene says again whether it is keyed by hand.
    services_.mixer.setHandKeying(false);
    scene_ = std::make_unique<Scene>(*this, name);
    builders_.at(name)(*scene_);
    startPending();
}

void Runtime::startPending() {
    if (!scene_) return;
    Scene* scene = scene_.get();
    const auto& comps = scene->components();
    // Only the components not started yet are visited, so a scene of many started ones costs
    // nothing here. Indexing, not iterators: a start-up may create components (they start in
    // this pass too, after those created before them).
    const auto takeNew = [&] {
        for (; unstartedScanned_ < comps.size(); ++unstartedScanned_) unstarted_.push_back(comps[unstartedScanned_]);
    };
    // Those left unstarted were hidden or disabled: nothing to do until something is shown.
    if (unstartedScanned_ == comps.size() && scene->activationChanges() == unstartedAsOf_) return;
    const std::uint64_t asOf = scene->activationChanges();
    takeNew();
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
        if (scene_.get() != scene) return;
        takeNew();
    }
    unstarted_.erase(
        std::remove_if(unstarted_.begin(), unstarted_.end(), [](const Component* c) { return c->started_; }),
        unstarted_.end());
    unstartedAsOf_ = asOf;
}

void Runtime::frame(double frameTime) {
    time_.beginFrame(frameTime);
    audioTime_ = frameTime;
    const bool loading = !pending_.empty();
    const bool active = !queued_.empty() || loading || due_ <= frameTime + 1e-9;
    std::vector<InputEvent> events;
    events.swap(queued_);
    input_.beginFrame(std::move(events));

    if (scene_) {
        if (ui_) {
            ui_->process(*scene_, input_.eventsThisFrame(), viewport_);
            input_.setKeyboardCaptured(ui_->capturesKeyboard());
            for (Key k : ui_->takeUsedKeys()) input_.claim(k);
        }
        startPending();
        refreshPerFrame();
        // Indexing a copy of the count: components created during updates start next frame.
        const std::size_t n = perFrame_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = perFrame_[i];
            if (!c->started_ || !c->perFrame_ || !c->isActiveAndEnabled()) continue;
            c->update();
            if (c->perFrame_ && c->restsUntilWoken() && c->nextDue() == Component::kDueNever) c->resting_ = true;
        }
        runRoutines();
    }
    for (const auto& s : appServices_) s->update();
    applyPendingLoad();
    due_ = earliestDue();
    lastFrameActive_ = active;
}

void Runtime::refreshPerFrame() {
    // Components are only ever added to a scene, in creation order; those found to have no
    // per-frame work leave the list for good, and those at rest until woken, so a frame's cost
    // follows the components that act.
    const auto& comps = scene_->components();
    for (; scanned_ < comps.size(); ++scanned_) {
        perFrame_.push_back(comps[scanned_]);
        comps[scanned_]->listed_ = true;
    }
    const auto leaves = [](Component* c) {
        if (c->perFrame_ && !c->resting_) return false;
        c->listed_ = false;
        return true;
    };
    perFrame_.erase(std::remove_if(perFrame_.begin(), perFrame_.end(), leaves), perFrame_.end());
    // The woken come back in their place of creation order.
    for (Component* c : woken_) {
        if (c->listed_ || c->resting_ || !c->perFrame_) continue;
        const auto at = std::lower_bound(perFrame_.begin(), perFrame_.end(), c,
                                         [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        perFrame_.insert(at, c);
        c->listed_ = true;
    }
    woken_.clear();
}

double Runtime::nextDue() const {
    if (!queued_.empty() || !pending_.empty() || lastFrameActive_) return FrameSchedule::kBusy;
    // Asked afresh: code between frames (a test, a backend's service) may have changed a widget.
    return earliestDue();
}

double Runtime::earliestDue() const {
    constexpr double busy = FrameSchedule::kBusy;
    if (!scene_ || input_.anyHeld()) return busy;
    if (framesWhileSounding_ && services_.mixer.nextEventAfter(audioTime_) != FrameSchedule::kNever) return busy;
    double due = FrameSchedule::kNever;
    for (const auto& s : appServices_) due = std::min(due, s->nextDue());
    for (const RunningRoutine& r : routines_)
        if (r.owner) due = std::min(due, r.resumeAt);
    // Components not yet in the list were created since the last frame and have not started.
    if (scanned_ < scene_->components().size() || !woken_.empty()) return busy;
    for (const Component* c : perFrame_) {
        if (!c->perFrame_ || !c->isActiveAndEnabled()) continue;
        if (!c->started_) return busy;
        due = std::min(due, c->nextDue());
        if (due == busy) return busy;
    }
    return due;
}

void Runtime::blockMainThread(int ms) {
    if (ms <= 0) return;
    services_.clock.block(ms / 1000.0);
    audioTime_ += ms / 1000.0;
}

void Runtime::startRoutine(Component& owner, std::unique_ptr<Routine> routine) {
    const std::optional<double> wait = routine->step();
    if (!wait) return;
    routines_.push_back({&owner, std::move(routine), services_.clock.now() + *wait, time_.frameCount()});
}

void Runtime::stopRoutines(Component& owner) {
    // Marked, not erased: this may run from inside a step of the routine being stopped.
    for (auto& r : routines_)
        if (r.owner == &owner) r.owner = nullptr;
}

void Runtime::runRoutines() {
    const std::int64_t frame = time_.frameCount();
    // Routines started during this pass take their next step in a later frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!routines_[i].owner || routines_[i].startedFrame >= frame) continue;
        if (services_.clock.now() + 1e-9 < routines_[i].resumeAt) continue;
        Routine* r = routines_[i].routine.get();
        const std::optional<double> wait = r->step();
        if (routines_.empty() || i >= routines_.size()) return;  // the scene went away meanwhile
        if (!routines_[i].owner) continue;
        if (!wait) {
            routines_[i].owner = nullptr;
            continue;
        }
        routines_[i].resumeAt = services_.clock.now() + *wait;
        routines_[i].startedFrame = frame;
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.owner; }),
        routines_.end());
}

}  // namespace engine
