// SPDX-License-Identifier: GPL-3.0-or-later
// The tip panel, card and pointer of the guided tours.
#include "scenes/TourKit.h"

namespace quorix::kit {

using engine::Image;
using engine::SceneObject;
using engine::Vec2;

namespace {

Image& decoration(SceneObject& parent, const char* name, Vec2 pos, Vec2 size, engine::Color color, Image::Shape shape,
                  float radius = 0) {
    Image& img = makeImage(parent, name, pos, size, color, shape, radius);
    img.setRaycastTarget(false);
    return img;
}

}  // namespace

SceneObject& makeTipPanel(SceneObject& parent) { return makeObject(parent, "TipObj", {0, 0}, {0, 0}); }

engine::Panel& makeTipCard(SceneObject& panel, Vec2 pos, Vec2 size) {
    engine::Panel& card = makePanel(panel, "TipCard", pos, size, {24, 28, 38, 255}, 32);
    card.setRaycastTarget(false);
    decoration(card.object(), "Rim", {0, 0}, size, theme::info, Image::Shape::RoundedRect, 32).setThickness(4);
    return card;
}

void showCardWhileTip(SceneObject& panel, engine::Panel& card, const engine::Text& tipText) {
    panel.addComponent<ShowWhile>(card.object(), [&tipText] { return !tipText.text().empty(); });
}

SceneObject& makeTourPointer(SceneObject& panel, Vec2 origin, Vec2 start, float reach, float tail) {
    SceneObject& space = makeObject(panel, "PointerSpace", origin, {0, 0});
    SceneObject& pointer = makeObject(space, "AnimationRoot", start, {0, 0});
    auto& arrow = pointer.addComponent<PolygonGraphic>();
    arrow.setRaycastTarget(false);
    // A head 61 units long and a shaft from the rear end into the head; grow makes the outline.
    const auto arrowShape = [&](float grow, engine::Color c) {
        arrow.addPolygon(
            {{reach + grow, 0}, {reach - 61 - grow * 0.5f, 40 + grow}, {reach - 61 - grow * 0.5f, -40 - grow}}, c);
        arrow.addPolygon(
            {{-tail - grow, 15 + grow}, {-tail - grow, -15 - grow}, {reach - 55, -15 - grow}, {reach - 55, 15 + grow}},
            c);
    };
    arrowShape(7, theme::background);
    arrowShape(0, theme::accent);
    SceneObject& marker = makeObject(pointer, "PointerTip", {reach, 0}, {0, 0});
    decoration(marker, "Touch", {0, 0}, {56, 56}, engine::withAlpha(theme::text, 170), Image::Shape::Ring)
        .setThickness(6);
    return pointer;
}

}  // namespace quorix::kit
