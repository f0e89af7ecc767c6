// SPDX-License-Identifier: GPL-3.0-or-later
// Base of every component that draws: a colour, a tint that a Selectable targeting it applies, and
// whether it takes pointer hits. The renderer calls draw() for each enabled Graphic of each shown
// object, with the object's local-to-screen transform set.
//
// A Graphic that draws from state of its own says so through drawVersion(): the engine's widgets
// count their changes (drawChanged() at every change that can alter what they draw) so that a
// render can skip a scene in which nothing changed; any other Graphic draws anew at every render
// until it counts its own.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) {
        if (c == color_) return;
        color_ = c;
        drawChanged();
    }
    // Multiplied into the colour when drawing; white unless a Selectable's colour block sets it.
    Color tint() const { return tint_; }
    void setTint(Color t) {
        if (t == tint_) return;
        tint_ = t;
        drawChanged();
    }
    Color drawColor() const { return multiply(color_, tint_); }

    // Whether a pointer over the object's rectangle hits this object (and stops there).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }
    bool takesPointer() const override { return raycastTarget_; }

    std::uint64_t drawVersion() const override { return kDrawsAnew; }

protected:
    // Called at every change of what draw() reads; the count is unique across every Graphic and
    // scene, so that a new object at an old one's address is never taken for it.
    void drawChanged();
    // The count for a class that calls drawChanged() wherever its drawing changes.
    std::uint64_t countedDrawVersion() const { return version_; }

private:
    std::uint64_t version_ = nextVersion();
    static std::uint64_t nextVersion();

    Color color_{255, 255, 255, 255};
    Color tint_{255, 255, 255, 255};
    bool raycastTarget_ = true;
};

}  // namespace engine
