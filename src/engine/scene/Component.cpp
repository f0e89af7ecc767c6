// SPDX-License-Identifier: GPL-3.0-or-later
// The component lifecycle and its routines, run by the Runtime.
#include "engine/scene/Component.h"

#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool Component::isActiveAndEnabled() const {
    if (!object_) return false;
    const std::uint64_t asOf = object_->scene().activationChanges();
    if (asOf != activeAsOf_) {
        activeCached_ = enabled_ && object_->activeInHierarchy();
        activeAsOf_ = asOf;
    }
    return activeCached_;
}

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (object_) object_->scene().noteActivationChange();
}

void Component::startRoutine(std::unique_ptr<Routine> routine) { runtime_->startRoutine(*this, std::move(routine)); }

void Component::stopAllRoutines() { runtime_->stopRoutines(*this); }

void Component::wake() {
    if (!resting_) return;
    resting_ = false;
    if (runtime_) runtime_->wake(*this);
}

}  // namespace engine
