// SPDX-License-Identifier: GPL-3.0-or-later
// Widget state and the colour block's fade.
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Color lerp(Color a, Color b, float t) {
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace

Selectable::~Selectable() {
    if (ui_) ui_->forget(this);
}

Selectable::State Selectable::state() const {
    if (!interactable_) return State::Disabled;
    if (pressed_ && hovered_) return State::Pressed;
    if (selected_) return State::Selected;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::stateColor(State s) const {
    Color c = colors_.normal;
    switch (s) {
        case State::Normal: c = colors_.normal; break;
        case State::Highlighted: c = colors_.highlighted; break;
        case State::Pressed: c = colors_.pressed; break;
        case State::Selected: c = colors_.selected; break;
        case State::Disabled: c = colors_.disabled; break;
    }
    const float m = std::max(0.0f, colors_.colorMultiplier);
    const auto scale = [m](std::uint8_t x) {
        return static_cast<std::uint8_t>(std::min(255.0f, static_cast<float>(x) * m));
    };
    return {scale(c.r), scale(c.g), scale(c.b), scale(c.a)};
}

double Selectable::nextDue() const {
    if (!fadeStarted_) return kDueEveryFrame;
    const bool fading = fadeLength_ > 0 && runtime().time().realtime() - fadeStart_ < fadeLength_;
    return fading ? kDueEveryFrame : kDueNever;
}

void Selectable::update() {
    const double now = runtime().time().realtime();
    const Color target = stateColor(state());
    if (!fadeStarted_) {
        // The first state shows at once: a widget that starts disabled does not fade out.
        if (target != current_) drawChanged();
        from_ = to_ = current_ = target;
        fadeStarted_ = true;
    } else if (target != to_) {
        from_ = current_;
        to_ = target;
        fadeStart_ = now;
        fadeLength_ = colors_.fadeDuration;
    }
    const float t =
        fadeLength_ <= 0 ? 1.0f : static_cast<float>(std::clamp((now - fadeStart_) / fadeLength_, 0.0, 1.0));
    const Color faded = t >= 1.0f ? to_ : lerp(from_, to_, t);
    if (faded != current_) drawChanged();
    current_ = faded;
    if (Graphic* g = targetGraphic(); g && g != this) g->setTint(current_);
}

Graphic* Selectable::firstPlainGraphic() const {
    for (Component* c : object().components()) {
        if (c == this || dynamic_cast<Selectable*>(c)) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) return g;
    }
    return nullptr;
}

}  // namespace engine
