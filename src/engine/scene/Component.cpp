// The component lifecycle and its routines, run by the Runtime.
#include "engine/scene/Component.h"

#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::startRoutine(std::unique_ptr<Routine> routine) { runtime_->startRoutine(*this, std::move(routine)); }

void Component::stopAllRoutines() { runtime_->stopRoutines(*this); }

}  // namespace engine
