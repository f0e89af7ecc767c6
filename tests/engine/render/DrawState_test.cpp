// SPDX-License-Identifier: GPL-3.0-or-later
// A render may skip building the draw list only where the list would come out the same: every
// change to anything drawn (a text, a value, a colour or its fade, a shape, a transform, a shown
// flag, a list's scrolling, the focus ring, the camera) must read as changed, and a scene in which
// nothing changed must read as unchanged, so that it builds no new list.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PolygonGraphic.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

constexpr Viewport kView{540, 1170};

// Something of every kind the engine draws, each on its own object.
struct Drawn {
    SceneObject *panel, *box, *label, *slider, *toggle, *arrow, *list, *button;
    Image* image;
    Text* text;
    Slider* sliderWidget;
    Toggle* toggleWidget;
    PolygonGraphic* polygon;
    ScrollList* scroll;
    std::vector<Text*> rows;
    Button* buttonWidget;
};

struct DrawStateTest : SceneFixture {
    Drawn d{};
    DrawState state;
    double at = 0;

    void frame(double seconds = 0.01) {
        at += seconds;
        clock.advanceTo(at);
        runtime.frame(at);
    }

    void SetUp() override {
        SceneFixture::SetUp();
        d.panel = &object("panel", {0, 0}, {10, 20});
        d.panel->addComponent<Panel>().setColor({30, 30, 30, 255});
        d.box = &object("box", {-2, 6}, {3, 2}, d.panel);
        d.image = &d.box->addComponent<Image>();
        d.image->setColor({200, 10, 10, 255});
        d.label = &object("label", {0, 4}, {8, 2}, d.panel);
        d.text = &d.label->addComponent<Text>();
        d.text->setText("CQ CQ");
        d.text->setFontSize(1);
        d.slider = &object("slider", {0, 2}, {8, 1}, d.panel);
        d.sliderWidget = &d.slider->addComponent<Slider>();
        d.sliderWidget->setMaxValue(10);
        d.sliderWidget->setValue(3);
        d.toggle = &object("toggle", {3, 0}, {2, 1}, d.panel);
        d.toggleWidget = &d.toggle->addComponent<Toggle>();
        d.arrow = &object("arrow", {-3, 0}, {1, 1}, d.panel);
        d.polygon = &d.arrow->addComponent<PolygonGraphic>();
        d.polygon->addPolygon({{0, 0}, {1, 0}, {0, 1}}, {255, 255, 0, 255});
        d.list = &object("list", {0, -5}, {8, 4}, d.panel);
        d.scroll = &d.list->addComponent<ScrollList>();
        for (int i = 0; i < 8; ++i) {
            SceneObject& row = object(("row" + std::to_string(i)).c_str(), {0, 0}, {8, 1.5f}, &d.scroll->content());
            Text& t = row.addComponent<Text>();
            t.setText("row " + std::to_string(i));
            t.setFontSize(1);
            d.rows.push_back(&t);
        }
        d.button = &object("button", {0, -8}, {4, 1}, d.panel);
        d.button->addComponent<Image>();
        d.buttonWidget = &d.button->addComponent<Button>();
        frame();
    }

    // Reads and keeps the scene as drawn now; returns the list.
    DrawList shown() {
        state.read(*scene, kView, metrics);
        DrawList list = draw(kView);
        state.keep();
        return list;
    }
    bool changed() { return state.read(*scene, kView, metrics); }
};

struct Change {
    const char* what;
    std::function<void(DrawStateTest&)> apply;
};

const std::vector<Change>& changes() {
    static const std::vector<Change> table = {
        {"text", [](DrawStateTest& t) { t.d.text->setText("CQ DE"); }},
        {"font size", [](DrawStateTest& t) { t.d.text->setFontSize(2); }},
        {"alignment", [](DrawStateTest& t) { t.d.text->setAlignment(TextAnchor::MiddleRight); }},
        {"text colour",
         [](DrawStateTest& t) {
             t.d.text->setColor({1, 2, 3, 255});
         }},
        {"image colour",
         [](DrawStateTest& t) {
             t.d.image->setColor({10, 200, 10, 255});
         }},
        {"tint",
         [](DrawStateTest& t) {
             t.d.image->setTint({128, 128, 128, 255});
         }},
        {"shape", [](DrawStateTest& t) { t.d.image->setShape(Image::Shape::Circle); }},
        {"slider value", [](DrawStateTest& t) { t.d.sliderWidget->setValue(7); }},
        {"slider range", [](DrawStateTest& t) { t.d.sliderWidget->setMaxValue(20); }},
        {"slider style in place",
         [](DrawStateTest& t) {
             t.d.sliderWidget->style().fill = {1, 1, 1, 255};
         }},
        {"toggle", [](DrawStateTest& t) { t.d.toggleWidget->setIsOnWithoutNotify(true); }},
        {"polygon added",
         [](DrawStateTest& t) {
             t.d.polygon->addPolygon({{0, 0}, {-1, 0}, {0, -1}}, {0, 0, 255, 255});
         }},
        {"position", [](DrawStateTest& t) { t.d.box->localPosition.x += 0.5f; }},
        {"parent's position", [](DrawStateTest& t) { t.d.panel->localPosition.y -= 1; }},
        {"rotation (the paddle)", [](DrawStateTest& t) { t.d.arrow->localEulerAngles.z = 30; }},
        {"scale",
         [](DrawStateTest& t) {
             t.d.box->localScale = {2, 2};
         }},
        {"size", [](DrawStateTest& t) { t.d.label->size.x = 4; }},
        {"pivot",
         [](DrawStateTest& t) {
             t.d.box->pivot = {0, 0};
         }},
        {"hidden (the lamp)", [](DrawStateTest& t) { t.d.box->setActive(false); }},
        {"component disabled", [](DrawStateTest& t) { t.d.text->setEnabled(false); }},
        {"reparented", [](DrawStateTest& t) { t.d.box->setParent(nullptr); }},
        {"clipping", [](DrawStateTest& t) { t.d.panel->getComponent<Panel>()->setClipChildren(true); }},
        {"scrolled", [](DrawStateTest& t) { t.d.scroll->setScrollOffset(2); }},
        {"a row out of view grows", [](DrawStateTest& t) { t.d.rows[0]->object().size.y = 3; }},
        {"a row hidden", [](DrawStateTest& t) { t.d.rows[1]->object().setActive(false); }},
        {"focus ring", [](DrawStateTest& t) { t.scene->setFocusRingObject(t.d.slider); }},
        {"camera moved", [](DrawStateTest& t) { t.scene->camera().position.x = 1; }},
        {"camera zoomed", [](DrawStateTest& t) { t.scene->camera().orthographicSize = 10; }},
        {"background",
         [](DrawStateTest& t) {
             t.scene->camera().background = {0, 0, 0, 255};
         }},
        {"a new object",
         [](DrawStateTest& t) {
             t.object("new", {1, 1}, {1, 1}).addComponent<Image>();
         }},
        {"button pressed colour fades in",
         [](DrawStateTest& t) {
             ColorBlock c = t.d.buttonWidget->colors();
             c.normal = {100, 100, 100, 255};
             t.d.buttonWidget->setColors(c);
             t.frame();
             t.frame(0.05);
         }},
    };
    return table;
}

TEST_F(DrawStateTest, EveryChangeToWhatIsDrawnReadsAsChangedAndNothingElseDoes) {
    for (const Change& c : changes()) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each change.
        d = {};
        state = {};
        SetUp();
        const DrawList before = shown();
        frame();
        EXPECT_FALSE(changed()) << "a scene in which nothing changed reads as changed";
        c.apply(*this);
        const DrawList after = draw(kView);
        ASSERT_NE(after, before) << "the change is not drawn: the case shows nothing";
        EXPECT_TRUE(changed());
        // Kept, it reads the same until the next change.
        shown();
        EXPECT_FALSE(changed());
    }
}

TEST_F(DrawStateTest, SettingWhatIsAlreadyThereBuildsNoNewList) {
    shown();
    d.text->setText("CQ CQ");
    d.text->setFontSize(1);
    d.image->setColor({200, 10, 10, 255});
    d.sliderWidget->setValue(3);
    d.toggleWidget->setIsOnWithoutNotify(false);
    d.box->setActive(true);
    d.scroll->setScrollOffset(0);
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_FALSE(changed());
}

TEST_F(DrawStateTest, AnInputFieldsTextOrAnUncountedGraphicIsDrawnAnew) {
    // A Graphic that does not count its changes cannot be skipped.
    struct Uncounted : Graphic {
        void draw(DrawContext&) override {}
    };
    shown();
    SceneObject& o = object("plain", {0, 0}, {1, 1});
    o.addComponent<Uncounted>();
    EXPECT_TRUE(changed());
    shown();
    EXPECT_TRUE(changed());
    o.setActive(false);
    EXPECT_TRUE(changed());
    shown();
    EXPECT_FALSE(changed()) << "hidden, it is not drawn";
}

// Random changes, random repeats of what is already set and frames in between: whenever the list
// would differ from the one kept, the read says changed.
TEST_F(DrawStateTest, NeverSkipsAListThatWouldDiffer) {
    std::mt19937 rng(20270104);
    DrawList kept = shown();
    int skipped = 0, rebuilt = 0;
    for (int step = 0; step < 400; ++step) {
        switch (rng() % 8) {
            case 0: d.text->setText(rng() % 2 ? "CQ" : "DE"); break;
            case 1: d.sliderWidget->setValue(static_cast<float>(rng() % 3)); break;
            case 2: d.box->setActive(rng() % 2 == 0); break;
            case 3: d.arrow->localEulerAngles.z = static_cast<float>(rng() % 2) * 10; break;
            case 4: d.scroll->setScrollOffset(static_cast<float>(rng() % 3)); break;
            case 5: d.rows[rng() % d.rows.size()]->setColor({255, static_cast<std::uint8_t>(rng() % 2), 0, 255}); break;
            case 6: scene->setFocusRingObject(rng() % 2 ? d.toggle : nullptr); break;
            default: break;
        }
        frame();
        const bool read = changed();
        const DrawList list = draw(kView);
        if (list != kept) {
            ASSERT_TRUE(read) << "step " << step << ": a changed picture was read as unchanged";
        }
        if (read) {
            state.keep();
            kept = list;
            ++rebuilt;
        } else {
            ++skipped;
        }
    }
    EXPECT_GT(skipped, 50) << "unchanged scenes were rebuilt";
    EXPECT_GT(rebuilt, 50);
}

}  // namespace
