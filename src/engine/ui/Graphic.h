// SPDX-License-Identifier: GPL-3.0-or-later
// Base of every component that draws: a colour, a tint that a Selectable targeting it applies, and
// whether it takes pointer hits. The renderer calls draw() for each enabled Graphic of each shown
// object, with the object's local-to-screen transform set.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Multiplied into the colour when drawing; white unless a Selectable's colour block sets it.
    Color tint() const { return tint_; }
    void setTint(Color t) { tint_ = t; }
    Color drawColor() const { return multiply(color_, tint_); }

    // Whether a pointer over the object's rectangle hits this object (and stops there).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }
    bool takesPointer() const override { return raycastTarget_; }

private:
    Color color_{255, 255, 255, 255};
    Color tint_{255, 255, 255, 255};
    bool raycastTarget_ = true;
};

}  // namespace engine
