// SPDX-License-Identifier: GPL-3.0-or-later
// The one-call constructors of scene objects and widgets.
#include "engine/ui/Builders.h"

#include <algorithm>

namespace engine::build {

SceneObject& makeCanvas(Scene& scene, const std::string& name, Vec2 size, float toWorld, Color background) {
    scene.camera().orthographicSize = size.y * toWorld / 2;
    scene.camera().position = {0, 0, -10};
    scene.camera().background = background;
    SceneObject& canvas = scene.createObject(name);
    canvas.localScale = {toWorld, toWorld};
    canvas.size = size;
    return canvas;
}

SceneObject& makeObject(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    SceneObject& o = parent.scene().createObject(name, &parent);
    o.localPosition = {pos.x, pos.y, 0};
    o.size = size;
    return o;
}

Image& makeImage(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color, Image::Shape shape,
                 float radius) {
    Image& img = makeObject(parent, name, pos, size).addComponent<Image>();
    img.setColor(color);
    img.setShape(shape);
    img.setCornerRadius(radius);
    return img;
}

Panel& makePanel(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color, float radius) {
    Panel& p = makeObject(parent, name, pos, size).addComponent<Panel>();
    p.setColor(color);
    p.setShape(Image::Shape::RoundedRect);
    p.setCornerRadius(radius);
    return p;
}

Text& makeText(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
               Color color, TextAnchor align) {
    Text& t = makeObject(parent, name, pos, size).addComponent<Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setColor(color);
    t.setAlignment(align);
    t.setRaycastTarget(false);
    return t;
}

ColorBlock shadedBlock() {
    ColorBlock b;
    b.normal = {255, 255, 255, 255};
    b.highlighted = {230, 235, 245, 255};
    b.pressed = {170, 178, 195, 255};
    b.selected = {255, 255, 255, 255};
    b.disabled = {140, 140, 140, 140};
    b.fadeDuration = 0.08f;
    return b;
}

Button& makeButton(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& label,
                   int fontSize, Color color, Color labelColor) {
    SceneObject& o = makeObject(parent, name, pos, size);
    Image& bg = o.addComponent<Image>();
    bg.setColor(color);
    bg.setShape(Image::Shape::RoundedRect);
    bg.setCornerRadius(std::min(size.x, size.y) * 0.3f);
    Button& b = o.addComponent<Button>();
    b.setColors(shadedBlock());
    b.setTargetGraphic(&bg);
    makeText(o, "Label", {0, 0}, {size.x - 16, size.y - 8}, label, fontSize, labelColor);
    return b;
}

Text& buttonLabel(Button& button) { return *button.object().findChild("Label")->getComponent<Text>(); }

Slider& makeSlider(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, float min, float max, float value,
                   bool wholeNumbers, const SliderStyle& style, Slider::Direction dir) {
    Slider& s = makeObject(parent, name, pos, size).addComponent<Slider>();
    s.setDirection(dir);
    s.setWholeNumbers(wholeNumbers);
    s.setMinValue(min);
    s.setMaxValue(max);
    s.setValueWithoutNotify(value);
    s.setColors(shadedBlock());
    s.style() = style;
    return s;
}

Toggle& makeToggle(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, bool on,
                   const ToggleStyle& style) {
    Toggle& t = makeObject(parent, name, pos, size).addComponent<Toggle>();
    t.setIsOnWithoutNotify(on);
    t.setColors(shadedBlock());
    t.style() = style;
    return t;
}

InputField& makeInputField(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                           const std::string& placeholder, int fontSize, bool multiLine, const InputFieldLook& look) {
    SceneObject& o = makeObject(parent, name, pos, size);
    Image& bg = o.addComponent<Image>();
    bg.setColor(look.background);
    bg.setShape(Image::Shape::RoundedRect);
    bg.setCornerRadius(20);
    InputField& f = o.addComponent<InputField>();
    f.setColors(shadedBlock());
    f.setTargetGraphic(&bg);
    const Vec2 inner{size.x - 40, size.y - 24};
    const TextAnchor align = multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;
    Text& text = makeText(o, "Text", {0, 0}, inner, "", fontSize, look.text, align);
    Text& hint = makeText(o, "Placeholder", {0, 0}, inner, placeholder, fontSize, look.placeholder, align);
    f.setTextComponent(&text);
    f.setPlaceholder(&hint);
    f.setMultiLine(multiLine);
    f.setCaretColor(look.caret);
    return f;
}

ScrollList& makeScrollList(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, float spacing) {
    ScrollList& l = makeObject(parent, name, pos, size).addComponent<ScrollList>();
    l.setSpacing(spacing);
    l.setColor({0, 0, 0, 0});
    return l;
}

}  // namespace engine::build
