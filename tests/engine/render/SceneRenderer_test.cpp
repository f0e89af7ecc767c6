// SPDX-License-Identifier: GPL-3.0-or-later
// The scene walk: drawing order, what is skipped, the camera mapping, text sizes through the
// transforms, and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SceneFixture.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The first vertex colour of each rectangle (two triangles) in drawing order.
std::vector<int> rectangleOrder(const DrawList& list) {
    std::vector<int> out;
    for (const DrawCommand& c : list.commands)
        if (const auto* t = std::get_if<DrawTriangles>(&c))
            for (std::size_t i = 0; i < t->vertices.size(); i += 6) out.push_back(t->vertices[i].color.r);
    return out;
}

struct Bounds {
    float x0, y0, x1, y1;
};

Bounds bounds(const DrawList& list) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const DrawCommand& c : list.commands)
        if (const auto* t = std::get_if<DrawTriangles>(&c))
            for (const Vertex& v : t->vertices) {
                b.x0 = std::min(b.x0, v.pos.x), b.y0 = std::min(b.y0, v.pos.y);
                b.x1 = std::max(b.x1, v.pos.x), b.y1 = std::max(b.y1, v.pos.y);
            }
    return b;
}

using SceneRenderer = SceneFixture;

TEST_F(SceneRenderer, DrawsParentsFirstThenChildrenInOrderSkippingHiddenAndDisabled) {
    auto paint = [](SceneObject& o, int id) -> Image& {
        Image& img = o.addComponent<Image>();
        img.setColor({static_cast<std::uint8_t>(id), 0, 0, 255});
        return img;
    };
    SceneObject& a = object("a", {0, 0}, {1, 1});
    paint(a, 1);
    SceneObject& a1 = object("a1", {0, 0}, {1, 1}, &a);
    paint(a1, 2);
    SceneObject& a2 = object("a2", {0, 0}, {1, 1}, &a);
    paint(a2, 3);
    paint(object("a1x", {0, 0}, {1, 1}, &a1), 4);
    SceneObject& hidden = object("hidden", {0, 0}, {1, 1}, &a);
    paint(hidden, 90);
    paint(object("underHidden", {0, 0}, {1, 1}, &hidden), 91);
    hidden.setActive(false);
    SceneObject& b = object("b", {0, 0}, {1, 1});
    paint(b, 5);
    paint(b, 92).setEnabled(false);
    paint(b, 6);

    const DrawList list = draw({200, 100});
    EXPECT_EQ(rectangleOrder(list), (std::vector<int>{1, 2, 4, 3, 5, 6}));
    EXPECT_EQ(list.clear, scene->camera().background);
    EXPECT_EQ(list.width, 200);
    EXPECT_EQ(list.height, 100);
    EXPECT_EQ(draw({200, 100}), list);  // nothing in the output depends on time or addresses
}

TEST_F(SceneRenderer, MapsWorldToScreenThroughTheCamera) {
    struct Case {
        const char* name;
        Vec2 cameraPos;
        float orthoSize;
        Vec2 objectPos, objectScale;
        Bounds expected;
    };
    // Viewport 200 x 100: orthographic size 5 is 10 pixels per unit; the 2 x 2 square at the
    // origin covers x 90..110, y 40..60.
    const Case cases[] = {
        {"centred", {0, 0}, 5, {0, 0}, {1, 1}, {90, 40, 110, 60}},
        {"object up and right", {0, 0}, 5, {3, 2}, {1, 1}, {120, 20, 140, 40}},
        {"camera moved right", {1, 0}, 5, {0, 0}, {1, 1}, {80, 40, 100, 60}},
        {"zoomed in twice", {0, 0}, 2.5f, {0, 0}, {1, 1}, {80, 30, 120, 70}},
        {"zoom scales positions too", {0, 0}, 2.5f, {3, 2}, {1, 1}, {140, -10, 180, 30}},
        {"object scaled", {0, 0}, 5, {0, 0}, {2, 0.5f}, {80, 45, 120, 55}},
    };
    SceneObject& o = object("square", {0, 0}, {2, 2});
    o.addComponent<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->camera().position = {c.cameraPos.x, c.cameraPos.y, 0};
        scene->camera().orthographicSize = c.orthoSize;
        o.localPosition = {c.objectPos.x, c.objectPos.y, 0};
        o.localScale = c.objectScale;
        const Bounds b = bounds(draw({200, 100}));
        EXPECT_NEAR(b.x0, c.expected.x0, 1e-3);
        EXPECT_NEAR(b.y0, c.expected.y0, 1e-3);
        EXPECT_NEAR(b.x1, c.expected.x1, 1e-3);
        EXPECT_NEAR(b.y1, c.expected.y1, 1e-3);
    }
}

TEST_F(SceneRenderer, TextSizeFollowsObjectScaleAndCameraZoom) {
    // A canvas scaled 0.01 into the world: a 40-unit font is 0.4 world units high.
    SceneObject& canvas = object("canvas", {0, 0}, {0, 0});
    canvas.localScale = {0.01f, 0.01f};
    SceneObject& label = object("label", {0, 0}, {400, 100}, &canvas);
    Text& text = label.addComponent<Text>();
    text.setText("Hi");
    text.setFontSize(40);

    const auto firstText = [](const DrawList& list) {
        for (const DrawCommand& c : list.commands)
            if (const auto* t = std::get_if<DrawText>(&c)) return *t;
        return DrawText{};
    };
    scene->camera().orthographicSize = 5;  // 10 px per unit on a 100 px high viewport
    const DrawText normal = firstText(draw({200, 100}));
    EXPECT_EQ(normal.utf8, "Hi");
    EXPECT_NEAR(normal.pxSize, 4.0f, 1e-4);
    // Upper-left: the line's left end at the rectangle's left edge (x -200 units = -2 world).
    EXPECT_NEAR(normal.origin.x, 100 - 20, 1e-3);

    scene->camera().orthographicSize = 2.5f;
    const DrawText zoomed = firstText(draw({200, 100}));
    EXPECT_NEAR(zoomed.pxSize, 8.0f, 1e-4);
    EXPECT_NEAR(zoomed.origin.x, 100 - 40, 1e-3);
}

TEST_F(SceneRenderer, ClipsTheChildrenOfClippingPanelsAndScrollLists) {
    scene->camera().orthographicSize = 5;
    SceneObject& panel = object("panel", {0, 0}, {4, 2});
    Panel& p = panel.addComponent<Panel>();
    object("inside", {0, 0}, {1, 1}, &panel).addComponent<Image>();
    SceneObject& list = object("list", {5, 0}, {2, 2});
    list.addComponent<ScrollList>().content();

    const auto kinds = [](const DrawList& l) {
        std::vector<int> k;
        for (const DrawCommand& c : l.commands) k.push_back(static_cast<int>(c.index()));
        return k;
    };
    // Variant indices: 0 triangles, 1 text, 2 push, 3 pop.
    EXPECT_EQ(kinds(draw({200, 100})), (std::vector<int>{0, 2, 3}));  // the list's content is empty

    p.setClipChildren(true);
    const DrawList clipped = draw({200, 100});
    EXPECT_EQ(kinds(clipped), (std::vector<int>{0, 2, 0, 3, 2, 3}));
    EXPECT_EQ(std::get<PushClip>(clipped.commands[1]).rect, (Rect{80, 40, 40, 20}));
    EXPECT_EQ(std::get<PushClip>(clipped.commands[4]).rect, (Rect{140, 40, 20, 20}));
}

// The walk knows no widget kinds: any component may draw, clip its object's children and keep some
// of its grandchildren out of view, and only while it is enabled.
struct Window : Component {
    SceneObject* shown = nullptr;
    std::vector<SceneObject*> inView;
    void draw(DrawContext& ctx) override { ctx.rect(object().localRect(), Color{9, 9, 9, 255}); }
    bool clipsChildren() const override { return true; }
    const std::vector<SceneObject*>* childrenInView(const SceneObject& child) const override {
        return &child == shown ? &inView : nullptr;
    }
};

TEST_F(SceneRenderer, AnyComponentDrawsClipsAndHidesChildrenThroughItsHooks) {
    scene->camera().orthographicSize = 5;
    SceneObject& frame = object("frame", {0, 0}, {4, 2});
    Window& w = frame.addComponent<Window>();
    SceneObject& rows = object("rows", {0, 0}, {4, 2}, &frame);
    w.shown = &rows;
    object("a", {0, 0}, {1, 1}, &rows).addComponent<Image>().setColor({1, 1, 1, 255});
    SceneObject& b = object("b", {0, 0}, {1, 1}, &rows);
    b.addComponent<Image>().setColor({2, 2, 2, 255});
    w.inView = {&b};

    const DrawList on = draw({200, 100});
    EXPECT_EQ(rectangleOrder(on), (std::vector<int>{9, 2}));
    EXPECT_EQ(std::count_if(on.commands.begin(), on.commands.end(),
                            [](const DrawCommand& c) { return std::holds_alternative<PushClip>(c); }),
              1);
    w.setEnabled(false);
    const DrawList off = draw({200, 100});
    EXPECT_EQ(rectangleOrder(off), (std::vector<int>{1, 2}));
    EXPECT_TRUE(std::none_of(off.commands.begin(), off.commands.end(),
                             [](const DrawCommand& c) { return std::holds_alternative<PushClip>(c); }));
}

}  // namespace
