// SPDX-License-Identifier: GPL-3.0-or-later
// ShowWhile: shows its target exactly while the condition holds, checked every frame: for
// decorations that follow state kept elsewhere (a notice's backdrop, a switch's lit pill). It must
// sit on an object that stays shown, since hidden objects get no frames.
#pragma once
#include <functional>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class ShowWhile : public Component {
public:
    ShowWhile(SceneObject& target, std::function<bool()> condition)
        : target_(target), condition_(std::move(condition)) {}
    void update() override { target_.setActive(condition_()); }
    // The condition reads state that input or other components change.
    double nextDue() const override { return kDueNever; }

private:
    SceneObject& target_;
    std::function<bool()> condition_;
};

}  // namespace engine
