// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's themed widget constructors and its switch.
#include "scenes/SceneKit.h"

#include "engine/ui/SwitchSlider.h"

namespace quorix::kit {

using namespace engine;

SceneObject& makeCanvas(Scene& scene, const std::string& name) {
    return build::makeCanvas(scene, name, {kCanvasWidth, kCanvasHeight}, kCanvasToWorld, theme::background);
}

Panel& makePanel(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color, float radius) {
    return build::makePanel(parent, name, pos, size, color, radius);
}

Text& makeText(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
               Color color, TextAnchor align) {
    return build::makeText(parent, name, pos, size, text, fontSize, color, align);
}

Button& makeButton(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& label,
                   int fontSize, Color color, Color labelColor) {
    return build::makeButton(parent, name, pos, size, label, fontSize, color, labelColor);
}

Slider& makeSlider(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, float min, float max, float value,
                   bool wholeNumbers, Slider::Direction dir) {
    SliderStyle look;
    look.track = theme::outline;
    look.fill = theme::accent;
    look.handle = theme::text;
    return build::makeSlider(parent, name, pos, size, min, max, value, wholeNumbers, look, dir);
}

Toggle& makeToggle(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, bool on) {
    ToggleStyle look;
    look.trackOn = theme::positive;
    look.trackOff = theme::outline;
    return build::makeToggle(parent, name, pos, size, on, look);
}

InputField& makeInputField(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                           const std::string& placeholder, int fontSize, bool multiLine) {
    return build::makeInputField(parent, name, pos, size, placeholder, fontSize, multiLine,
                                 {theme::surfaceRaised, theme::text, theme::textDim, theme::accent});
}

Slider& makeVerticalSlider(SceneObject& parent, const std::string& name, Vec2 bottom, float length, float min,
                           float max, float value, bool wholeNumbers) {
    Slider& s = makeSlider(parent, name, {bottom.x, bottom.y + length / 2}, {56, length}, min, max, value, wholeNumbers,
                           Slider::Direction::BottomToTop);
    s.style().trackThickness = 12;
    s.style().handleRadius = 21;
    return s;
}

Slider& makeSwitch(SceneObject& parent, const std::string& name, Vec2 pos, float travel, float width) {
    const Vec2 pill{width, travel + width};
    Image& back = makeImage(parent, name + "Pill", pos, pill, theme::outline, Image::Shape::RoundedRect, width / 2);
    SceneObject& root = back.object();
    Image& lit = makeImage(root, "Lit", {0, 0}, pill, theme::accent, Image::Shape::RoundedRect, width / 2);
    lit.setRaycastTarget(false);

    SwitchSlider& s = makeObject(root, name, {0, 0}, {width, travel}).addComponent<SwitchSlider>();
    s.setDirection(Slider::Direction::BottomToTop);
    s.setWholeNumbers(true);
    s.setColors(shadedBlock());
    s.style().track = {0, 0, 0, 0};
    s.style().showFill = false;
    s.style().handle = theme::text;
    s.style().handleRadius = width * 0.5f - 7;
    root.addComponent<ShowWhile>(lit.object(), [&s] { return s.value() >= 1; });
    s.setFocusFrame(&root);
    // The pill's rounded ends, beyond the knob's travel, are part of the switch too. A press on
    // the switch's own rectangle is the switch's (it flips on release).
    root.onPointerDown.connect([&s](Vec2) {
        if (s.interactable() && !s.isPressed()) s.flip();
    });
    return s;
}

Text& fitted(Text& t, int minSize) {
    t.setBestFit(true);
    t.setResizeTextMinSize(minSize);
    t.setResizeTextMaxSize(t.fontSize());
    return t;
}

Panel& coverOver(SceneObject& canvas, const char* coveredName, const std::string& name, Color rimColor) {
    const SceneObject* covered = canvas.findChild(coveredName);
    const Vec2 pos = covered ? Vec2{covered->localPosition.x, covered->localPosition.y} : Vec2{0, 0};
    const Vec2 size = covered ? covered->size : Vec2{0, 0};
    Panel& p = makePanel(canvas, name, pos, size, theme::surface, 36);
    Image& rim = makeImage(p.object(), "Rim", {0, 0}, size, rimColor, Image::Shape::RoundedRect, 36);
    rim.setRaycastTarget(false);
    rim.setThickness(4);
    return p;
}

}  // namespace quorix::kit
