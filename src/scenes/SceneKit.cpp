#include "scenes/SceneKit.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/ui/SwitchSlider.h"

namespace quorix::kit {

using namespace engine;

SceneObject& makeCanvas(Scene& scene, const std::string& name) {
    scene.camera().orthographicSize = kCanvasHeight * kCanvasToWorld / 2;
    scene.camera().position = {0, 0, -10};
    scene.camera().background = theme::background;
    SceneObject& canvas = scene.createObject(name);
    canvas.localScale = {kCanvasToWorld, kCanvasToWorld};
    canvas.size = {kCanvasWidth, kCanvasHeight};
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

Text& makeText(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
               int fontSize, Color color, TextAnchor align) {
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

Slider& makeSlider(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, float min, float max,
                   float value, bool wholeNumbers, Slider::Direction dir) {
    Slider& s = makeObject(parent, name, pos, size).addComponent<Slider>();
    s.setDirection(dir);
    s.setWholeNumbers(wholeNumbers);
    s.setMinValue(min);
    s.setMaxValue(max);
    s.setValueWithoutNotify(value);
    s.setColors(shadedBlock());
    s.style().track = theme::outline;
    s.style().fill = theme::accent;
    s.style().handle = theme::text;
    return s;
}

Toggle& makeToggle(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, bool on) {
    Toggle& t = makeObject(parent, name, pos, size).addComponent<Toggle>();
    t.setIsOnWithoutNotify(on);
    t.setColors(shadedBlock());
    t.style().trackOn = theme::positive;
    t.style().trackOff = theme::outline;
    return t;
}

InputField& makeInputField(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                           const std::string& placeholder, int fontSize, bool multiLine) {
    SceneObject& o = makeObject(parent, name, pos, size);
    Image& bg = o.addComponent<Image>();
    bg.setColor(theme::surfaceRaised);
    bg.setShape(Image::Shape::RoundedRect);
    bg.setCornerRadius(20);
    InputField& f = o.addComponent<InputField>();
    f.setColors(shadedBlock());
    f.setTargetGraphic(&bg);
    const Vec2 inner{size.x - 40, size.y - 24};
    const TextAnchor align = multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;
    Text& text = makeText(o, "Text", {0, 0}, inner, "", fontSize, theme::text, align);
    Text& hint = makeText(o, "Placeholder", {0, 0}, inner, placeholder, fontSize, theme::textDim, align);
    f.setTextComponent(&text);
    f.setPlaceholder(&hint);
    f.setMultiLine(multiLine);
    f.setCaretColor(theme::accent);
    return f;
}

ScrollList& makeScrollList(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, float spacing) {
    ScrollList& l = makeObject(parent, name, pos, size).addComponent<ScrollList>();
    l.setSpacing(spacing);
    l.setColor({0, 0, 0, 0});
    return l;
}

Slider& makeVerticalSlider(SceneObject& parent, const std::string& name, Vec2 bottom, float length, float min,
                           float max, float value, bool wholeNumbers) {
    Slider& s = makeSlider(parent, name, {bottom.x, bottom.y + length / 2}, {56, length}, min, max, value,
                           wholeNumbers, Slider::Direction::BottomToTop);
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
    // The pill's rounded ends, beyond the knob's travel, are part of the switch too. A press on
    // the switch's own rectangle is the switch's (it flips on release).
    root.onPointerDown.connect([&s](Vec2) {
        if (s.interactable() && !s.isPressed()) s.flip();
    });
    return s;
}

void PolygonGraphic::addPolygon(std::vector<Vec2> convexPoints, Color color) {
    pieces_.push_back({std::move(convexPoints), color});
}

Rect PolygonGraphic::bounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Piece& p : pieces_)
        for (const Vec2 v : p.points) {
            x0 = any ? std::min(x0, v.x) : v.x;
            y0 = any ? std::min(y0, v.y) : v.y;
            x1 = any ? std::max(x1, v.x) : v.x;
            y1 = any ? std::max(y1, v.y) : v.y;
            any = true;
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

void PolygonGraphic::draw(DrawContext& ctx) {
    for (const Piece& p : pieces_) ctx.polygon(p.points, multiply(p.color, drawColor()));
}

}  // namespace quorix::kit
