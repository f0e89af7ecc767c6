// SPDX-License-Identifier: GPL-3.0-or-later
// The key screen as built: every control exists and is wired, nothing but the paddle lies in the
// paddle band, and the tour's pointer positions land on the controls they introduce. With
// QUORIX_SCREENSHOT_DIR set, it also saves screenshots of the screen's states for a person to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessHost.h"
#include "support/Pictures.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/BandUpdate.h"
#include "keyscreen/FonarikScript.h"
#include "keyscreen/KeyMover.h"
#include "keyscreen/KeySettings.h"
#include "scenes/KeyScene.h"
#include "scenes/SceneKit.h"
#include "state/VarsINI.h"
#include "state/AppState.h"

using namespace quorix;

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kBandLow = -13, kBandHigh = -9;  // world units

// World-space bounds of an object's rectangle, turned and scaled as it is drawn.
struct Bounds {
    float minX, minY, maxX, maxY;
};
Bounds worldBounds(const SceneObject& o, float growAlong = 0, float growAcross = 0, bool vertical = false) {
    engine::Rect r = o.localRect();
    const float gx = vertical ? growAcross : growAlong, gy = vertical ? growAlong : growAcross;
    r = {r.x - gx, r.y - gy, r.w + 2 * gx, r.h + 2 * gy};
    const engine::Affine2 m = o.localToWorld();
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        const Vec2 p = m.apply(corner);
        b = {std::min(b.minX, p.x), std::min(b.minY, p.y), std::max(b.maxX, p.x), std::max(b.maxY, p.y)};
    }
    return b;
}

// Where a vertical slider draws its handle for a value, in world units.
Vec2 handleAt(const engine::Slider& s, float value) {
    const engine::Rect r = s.object().localRect();
    const float n = (value - s.minValue()) / (s.maxValue() - s.minValue());
    return s.object().localToWorld().apply({r.x + r.w / 2, r.y + n * r.h});
}
float handleRadiusWorld(const engine::Slider& s) { return s.style().handleRadius * s.object().localToWorld().scaleY(); }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct KeySceneLayout : ::testing::Test {
    quorix::AppState state;  // outlives the host
    engine::HeadlessHost host{testsupport::withPictures()};
    KeyMover* km = nullptr;

    void SetUp() override {
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        host.registerScene("key", [this](engine::Scene& s) { quorix::buildKeyScene(s, state); });
        host.registerScene("filemanager", [](engine::Scene&) {});
        host.registerScene("MenuScene", [](engine::Scene&) {});
    }
    void TearDown() override { VarsINI::resetToDefaults(); }

    void load() {
        ASSERT_TRUE(host.loadScene("key"));
        km = host.scene()->findComponent<KeyMover>();
        ASSERT_NE(km, nullptr);
        host.step();
    }

    SceneObject& object(const std::string& name) {
        SceneObject* o = host.scene()->find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    template <class T>
    T& widget(const std::string& name) {
        T* t = object(name).getComponent<T>();
        if (!t) ADD_FAILURE() << name << " lacks the expected component";
        return *t;
    }

    // Saves a screenshot when QUORIX_SCREENSHOT_DIR names a folder.
    void shoot(const std::string& name) {
        const char* dir = std::getenv("QUORIX_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::string error;
        EXPECT_TRUE(host.screenshot(std::string(dir) + "/" + name + ".png", error)) << error;
    }
};

bool inside(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

TEST_F(KeySceneLayout, EveryControlIsTheOneItsComponentsUse) {
    load();
    const std::pair<const char*, const engine::Component*> kmControls[] = {
        {"genSlider", km->genSlider},   {"autoSlider", km->autoSlider},     {"swapSlider", km->swapSlider},
        {"tempSlider", km->tempSlider}, {"pitchSlider", km->pitchSlider},   {"bandSliderStart", km->bandSliderStart},
        {"bandSlider", km->bandSlider}, {"TextWindow", km->TextWindow},     {"symbolText", km->symbolText},
        {"morzeText", km->morzeText},   {"tempUserText", km->tempUserText}, {"SpeedText", km->SpeedText},
        {"WaitText", km->WaitText},     {"TipText", km->TipText},           {"inputField", km->inputField},
        {"fonarik", km->fonarik},
    };
    for (const auto& [name, component] : kmControls) {
        SCOPED_TRACE(name);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(&component->object(), &object(name));
    }
    const std::pair<const char*, const SceneObject*> kmObjects[] = {
        {"flasher", km->flasher},       {"keyTransfor", km->keyTransfor},
        {"TipObj", km->TipObj},         {"AnimationRoot", km->AnimationRoot},
        {"optionsObj", km->optionsObj},
    };
    for (const auto& [name, o] : kmObjects) {
        SCOPED_TRACE(name);
        EXPECT_EQ(o, &object(name));
    }
    EXPECT_EQ(&km->object(), &object("Paddle"));
    // The holder moving down as the window fills never takes the pivot into the band.
    km->keyTransfor->localPosition.y = -1100;
    EXPECT_GT(km->object().worldPosition().y, -9.0f);
    km->keyTransfor->localPosition.y = 0;
    ASSERT_NE(km->myAudioSource, nullptr);
    EXPECT_TRUE(inside(km->myAudioSource->object(), km->object()));
    EXPECT_TRUE(inside(*km->AnimationRoot, *km->TipObj)) << "the pointer goes with the tip panel";
    ASSERT_NE(km->ButtonT, nullptr);
    EXPECT_EQ(km->ButtonT->object().parent(), &object("TextButton"));
    // The screen's own keys, then a paddle adapter's contacts.
    std::vector<engine::Key> keys{engine::Key::Right, engine::Key::Left, engine::Key::Space, engine::Key::MousePrimary};
    for (engine::Key k : state.keys.adapterKeys()) keys.push_back(k);
    EXPECT_EQ(km->shootButton, keys);

    auto* light = host.scene()->findComponent<FonarikScript>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->fonarik, km->fonarik);
    EXPECT_EQ(light->flasher, km->flasher);
    EXPECT_EQ(light->myTemp, km->tempSlider);
    EXPECT_EQ(light->textWindow, km->TextWindow);
    EXPECT_EQ(light->TextWinObj, km->TextWindow->object().parent());
    ASSERT_NE(light->InField, nullptr);
    EXPECT_TRUE(inside(km->inputField->object(), *light->InField));

    auto* band = host.scene()->findComponent<BandUpdate>();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->keyMover, km);
    EXPECT_EQ(band->bandSlider, km->bandSlider);
    EXPECT_EQ(band->bandSliderStart, km->bandSliderStart);
    EXPECT_EQ(band->bandText, &widget<engine::Text>("bandText"));

    // FonarikScript's start-up must follow KeyMover's.
    const auto& comps = host.scene()->components();
    const auto at = [&](const engine::Component* c) {
        return std::find(comps.begin(), comps.end(), c) - comps.begin();
    };
    EXPECT_LT(at(km), at(light));
}

// Each control, worked as a user works it (a tap where it is drawn, or a slider set), reaches the
// handler it is meant for.
TEST_F(KeySceneLayout, EveryControlReachesItsHandler) {
    struct Case {
        const char* control;
        std::function<void(KeySceneLayout&)> work;
        std::function<bool(KeySceneLayout&)> worked;
    };
    const auto tap = [](KeySceneLayout& t, const std::string& name) {
        t.host.click(t.host.screenPointOf(t.object(name)));
        t.host.step(2);
    };
    // A switch takes a tap on its upper half as "on".
    const auto tapOn = [](KeySceneLayout& t, const std::string& name) {
        const SceneObject& pill = *t.object(name).parent();
        const Vec2 upper = pill.localToWorld().apply({0, pill.size.y / 4});
        t.host.click(t.host.worldToScreen(upper));
        t.host.step(2);
    };
    const Case cases[] = {
        {"speed slider", [](KeySceneLayout& t) { t.km->tempSlider->setValue(4); },
         [](KeySceneLayout& t) { return t.km->SpeedText->text() == "10\nwpm"; }},
        {"tone slider", [](KeySceneLayout& t) { t.km->pitchSlider->setValue(1.25f); },
         [](KeySceneLayout& t) {
             return t.km->myAudioSource->pitch() == 1.25f && t.km->SpeedText->text() == "16\nwpm";
         }},
        {"range sliders",
         [](KeySceneLayout& t) {
             t.km->bandSlider->setValue(4);
             t.host.step();
         },
         [](KeySceneLayout& t) { return t.km->indexBand == 4 && t.widget<engine::Text>("bandText").text() == "K-R"; }},
        {"generator switch", [&](KeySceneLayout& t) { tapOn(t, "genSlider"); },
         [](KeySceneLayout& t) { return t.km->genSlider->value() == 1 && t.km->generated; }},
        {"swap switch", [&](KeySceneLayout& t) { tapOn(t, "swapSlider"); },
         [](KeySceneLayout&) { return VarsINI::isSwap; }},
        {"light button", [&](KeySceneLayout& t) { tap(t, "fonarik"); }, [](KeySceneLayout&) { return VarsINI::isOn; }},
        {"text button", [&](KeySceneLayout& t) { tap(t, "TextButton"); },
         [](KeySceneLayout& t) { return VarsINI::isEnterText && t.object("InField").activeSelf(); }},
        {"options button", [&](KeySceneLayout& t) { tap(t, "OptionsButton"); },
         [](KeySceneLayout& t) { return t.km->optionsObj->activeSelf() && t.km->genSlider->value() == 1; }},
        {"close button",
         [&](KeySceneLayout& t) {
             t.km->setOptions();
             t.host.step();
             tap(t, "CloseOptions");
         },
         [](KeySceneLayout& t) { return !t.km->optionsObj->activeSelf() && t.km->genSlider->value() == 0; }},
        {"tour toggle",
         [&](KeySceneLayout& t) {
             t.km->setOptions();
             t.host.step();
             tap(t, "TourToggle");
         },
         [](KeySceneLayout& t) {
             return VarsINI::setanimate == 1 && t.host.preferences().getInt("setAnimate", -1) == 1;
         }},
        {"load button", [&](KeySceneLayout& t) { tap(t, "LoadButton"); },
         [](KeySceneLayout& t) { return t.host.scene()->name() == "filemanager" && !VarsINI::setSave; }},
        {"save button", [&](KeySceneLayout& t) { tap(t, "SaveButton"); },
         [](KeySceneLayout& t) { return t.host.scene()->name() == "filemanager" && VarsINI::setSave; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = 0;
        load();
        c.work(*this);
        EXPECT_TRUE(c.worked(*this));
    }
}

// A switch flips wherever it is tapped, its knob included; a drag of the knob takes it to the end
// the finger is nearer. Positions are along the pill: -1 its lower end, +1 its upper end.
TEST_F(KeySceneLayout, ASwitchFlipsWhereverItIsTapped) {
    struct Case {
        const char* what;
        float from;            // the switch's value before
        float press, release;  // where the finger goes down and comes up
        float after;
    };
    // The knob's centre stands at the ends of the slider's own rectangle, inside the pill.
    load();
    const float knobOn = km->swapSlider->object().size.y / km->swapSlider->object().parent()->size.y, knobOff = -knobOn;
    const Case cases[] = {
        {"the knob while off", 0, knobOff, knobOff, 1},
        {"the knob while on", 1, knobOn, knobOn, 0},
        {"the lit half while on", 1, 0.3f, 0.3f, 0},
        {"the dark half while off", 0, -0.3f, -0.3f, 1},
        {"the pill's end beyond the knob", 0, -0.95f, -0.95f, 1},
        {"a wobble on the knob", 0, knobOff, knobOff + 0.05f, 1},
        {"a drag of the knob up", 0, knobOff, knobOn, 1},
        {"a drag of the knob down", 1, knobOn, knobOff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = 0;
        load();
        engine::Slider& sw = *km->swapSlider;
        sw.setValue(c.from);
        host.step();
        const SceneObject& pill = *sw.object().parent();
        const auto at = [&](float along) {
            return host.worldToScreen(pill.localToWorld().apply({0, along * pill.size.y / 2}));
        };
        host.pointerDown(at(c.press));
        host.step();
        host.pointerMove(at(c.release));
        host.step();
        host.pointerUp(at(c.release));
        host.step(2);
        EXPECT_EQ(sw.value(), c.after);
        EXPECT_EQ(VarsINI::isSwap, c.after == 1);
    }
}

// Under the zoom a range slider moves with the finger, counted from the press: the handle stays
// under it, and a press that does not move changes nothing.
TEST_F(KeySceneLayout, AZoomedRangeSliderMovesWithTheFinger) {
    struct Case {
        const char* what;
        const char* slider;
        float steps;   // the finger moves by this many of the slider's steps, as seen zoomed
        float pixels;  // and then by this many screen pixels more
        float change;  // the value's change
    };
    const Case cases[] = {
        {"a press that does not move", "bandSlider", 0, 0, 0},
        {"two pixels", "bandSlider", 0, 2, 0},
        {"three steps up", "bandSlider", 3, 0, 3},
        {"two steps down", "bandSlider", -2, 0, -2},
        {"the range start, five steps up", "bandSliderStart", 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = 0;
        load();
        km->bandSlider->setValue(30);
        km->bandSliderStart->setValue(10);
        host.step();
        engine::Slider& s = widget<engine::Slider>(c.slider);
        const float before = s.value();
        const Vec2 press = host.worldToScreen(handleAt(s, before));
        host.pointerDown(press);
        host.step();
        ASSERT_LT(host.scene()->camera().orthographicSize, 7) << "zoomed";
        const Vec2 perStep = host.worldToScreen(handleAt(s, before + 1)) - host.worldToScreen(handleAt(s, before));
        const Vec2 to{press.x + perStep.x * c.steps, press.y + perStep.y * c.steps - c.pixels};
        host.pointerMove(to);
        host.step();
        EXPECT_EQ(s.value(), before + c.change);
        host.pointerUp(to);
        host.step(2);
        EXPECT_EQ(s.value(), before + c.change);
    }
}

// The user's text is taken when the edit ends, not at each keystroke.
TEST_F(KeySceneLayout, TheTypedTextIsTakenWhenTheEditEnds) {
    VarsINI::idLesson = 0;
    load();
    host.click(host.screenPointOf(object("TextButton")));
    host.step(2);
    host.click(host.screenPointOf(km->inputField->object()));
    host.step(2);
    ASSERT_TRUE(km->inputField->isFocused());
    host.typeText("cq de");
    host.step(2);
    EXPECT_EQ(km->inputField->text(), "cq de");
    EXPECT_FALSE(km->isUserText);
    EXPECT_EQ(km->genSlider->value(), 0);

    km->inputField->deactivate();
    host.step();
    EXPECT_EQ(km->inputField->text(), "CQ DE");
    EXPECT_TRUE(km->isUserText);
    EXPECT_EQ(km->genSlider->value(), 1) << "auto-start sends it";
    EXPECT_EQ(km->tempUserText->text(), "CQ DE");
}

// Return (the phone keyboard's Done) ends the edit and hands the text over; Shift+Return is a new
// line inside the text and hands nothing over.
TEST_F(KeySceneLayout, ReturnHandsTheTextOverAndShiftReturnStartsALine) {
    VarsINI::idLesson = 0;
    load();
    host.click(host.screenPointOf(object("TextButton")));
    host.step(2);
    host.click(host.screenPointOf(km->inputField->object()));
    host.step(2);
    ASSERT_TRUE(km->inputField->isFocused());
    host.typeText("cq");
    host.keyDown(engine::Key::Return, engine::ModShift);
    host.keyUp(engine::Key::Return);
    host.typeText("de");
    host.step(2);
    EXPECT_EQ(km->inputField->text(), "cq\nde");
    EXPECT_FALSE(km->isUserText);
    EXPECT_EQ(km->genSlider->value(), 0);

    host.keyDown(engine::Key::Return);
    host.keyUp(engine::Key::Return);
    host.step();
    EXPECT_FALSE(km->inputField->isFocused());
    EXPECT_EQ(km->inputField->text(), "CQ\nDE");
    EXPECT_TRUE(km->isUserText);
    EXPECT_EQ(km->genSlider->value(), 1) << "auto-start sends it";
}

// Touching the empty field while random symbols are sent, and leaving it unchanged, takes no text:
// the generator goes on with its random symbols.
TEST_F(KeySceneLayout, AnEditThatChangesNothingIsNotTaken) {
    VarsINI::idLesson = 0;
    load();
    host.click(host.screenPointOf(object("TextButton")));
    host.step(2);
    km->genSlider->setValue(1);
    host.advance(2);
    host.click(host.screenPointOf(km->inputField->object()));
    host.step(2);
    ASSERT_TRUE(km->inputField->isFocused());
    km->inputField->deactivate();
    host.advance(3);
    EXPECT_FALSE(km->isUserText);
    EXPECT_EQ(km->genSlider->value(), 1);
}

// A text set by code while nobody edits the field (the file hand-over at start-up) is taken at
// once, and in free mode auto-start sends it, with the tour switched off as well.
TEST_F(KeySceneLayout, AHandedOverTextIsSentAtOnceInFreeMode) {
    VarsINI::idLesson = 0;
    VarsINI::isFileLoaded = true;
    VarsINI::file = "ab";
    load();
    EXPECT_EQ(km->inputField->text(), "AB");
    EXPECT_EQ(km->genSlider->value(), 1);
    EXPECT_TRUE(host.runUntil([&] { return km->TextWindow->text() == "AB"; }, 10));
    EXPECT_TRUE(host.runUntil([&] { return km->genSlider->value() == 0; }, 2)) << "the end of the text stops it";
}

// Everything a press can act on, with the area it takes (a slider's handle reaching past its ends).
struct Pressable {
    const SceneObject* object;
    Bounds bounds;
};
std::vector<Pressable> pressables(const engine::Scene& scene) {
    std::vector<Pressable> out;
    for (engine::Component* c : scene.components()) {
        const SceneObject& o = c->object();
        if (!dynamic_cast<engine::Selectable*>(c) && o.onPointerDown.empty()) continue;
        Bounds b = worldBounds(o);
        if (auto* s = dynamic_cast<engine::Slider*>(c)) {
            const float r = s->style().handleRadius;
            b = worldBounds(o, r, std::max(0.0f, r - o.size.x / 2), true);
        }
        out.push_back({&o, b});
    }
    return out;
}

TEST_F(KeySceneLayout, OnlyThePaddleLivesInTheBand) {
    load();
    // Hidden panels hold controls too: check them as they are when shown.
    km->optionsObj->setActive(true);
    object("InField").setActive(true);
    for (const Pressable& p : pressables(*host.scene())) {
        SCOPED_TRACE(p.object->name());
        EXPECT_GT(p.bounds.minY, kBandHigh);
    }
    for (const SceneObject* o = &km->object(); o; o = o->parent())
        if (o->getComponent<engine::Selectable>()) ADD_FAILURE() << "the paddle sits under a widget";

    const Vec2 pivot = km->object().worldPosition().xy();
    EXPECT_GT(pivot.y, kBandHigh) << "the pivot stands above the band";
    const Bounds dash = worldBounds(object("DashHalf")), dot = worldBounds(object("DotHalf"));
    for (const Bounds& b : {dash, dot}) {
        EXPECT_GT(b.minY, kBandLow);
        EXPECT_LT(b.maxY, kBandHigh);
    }
    EXPECT_LT(dash.maxX, pivot.x);
    EXPECT_GT(dot.minX, pivot.x);
}

// No two controls of the screen share any area (the options panel lies over the screen as a whole).
TEST_F(KeySceneLayout, NoTwoControlsOverlap) {
    load();
    object("InField").setActive(true);
    std::vector<Pressable> screen;
    for (const Pressable& p : pressables(*host.scene()))
        if (!inside(*p.object, *km->optionsObj)) screen.push_back(p);
    for (std::size_t i = 0; i < screen.size(); ++i)
        for (std::size_t j = i + 1; j < screen.size(); ++j) {
            const Pressable &a = screen[i], &b = screen[j];
            if (inside(*a.object, *b.object) || inside(*b.object, *a.object)) continue;  // a switch and its pill
            const bool overlap = a.bounds.minX < b.bounds.maxX && b.bounds.minX < a.bounds.maxX &&
                                 a.bounds.minY < b.bounds.maxY && b.bounds.minY < a.bounds.maxY;
            EXPECT_FALSE(overlap) << a.object->name() << " and " << b.object->name();
        }
}

// A touch on each half of the paddle keys that half's element; with the swap switch on, the
// elements and the halves' labels change sides together.
TEST_F(KeySceneLayout, ATouchOnEachHalfKeysTheElementItsLabelShows) {
    struct Case {
        const char* half;
        bool swap;
        const char* element;
        const char* label;
    };
    const Case cases[] = {
        {"DashHalf", false, "-", "DASH"},
        {"DotHalf", false, ".", "DOT"},
        {"DashHalf", true, ".", "DOT"},
        {"DotHalf", true, "-", "DASH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.half) + (c.swap ? " swapped" : ""));
        VarsINI::resetToDefaults();
        VarsINI::setanimate = 0;
        VarsINI::idLesson = 0;
        load();
        if (c.swap) km->swapSlider->setValue(1);
        host.step();
        const SceneObject& half = object(c.half);
        const SceneObject& shown = *half.findChild(c.swap ? "Swapped" : "Normal");
        EXPECT_TRUE(shown.activeSelf());
        EXPECT_EQ(shown.findChild("Label")->getComponent<engine::Text>()->text(), c.label);

        host.pointerDown(host.screenPointOf(half));
        EXPECT_TRUE(host.runUntil([&] { return !km->morzeText->text().empty(); }, 1.0));
        host.pointerUp(host.screenPointOf(half));
        EXPECT_EQ(km->morzeText->text().substr(0, 1), c.element);
    }
}

// The tour's pointer, placed and turned as the tour does it, has its tip on the control each step
// introduces (with the control in the state the tour has put it in by then).
struct PointerStop {
    const char* step;
    float turn;  // degrees, added up from the tour's start
    Vec2 position;
    const char* control;
    std::function<void(KeyMover&)> setUp;
    float handleValue;  // for sliders and switches: the handle the tip must touch; NAN: the body
};

std::vector<PointerStop> tourStops() {
    const auto speed = [](float level) { return [level](KeyMover& km) { km.tempSlider->setValue(level); }; };
    const auto none = [](KeyMover&) {};
    return {
        {"speed at the start", -90, {-407, 120}, "tempSlider", none, 5},
        {"speed 7", -90, {-407, 220}, "tempSlider", speed(7), 7},
        {"speed 3", -90, {-407, 0}, "tempSlider", speed(3), 3},
        {"speed 6", -90, {-407, 150}, "tempSlider", speed(6), 6},
        {"tone at 1", 90, {-265, 70}, "pitchSlider", speed(6), 1},
        {"tone raised by 0.3",
         90,
         {-265, 250},
         "pitchSlider",
         [](KeyMover& km) {
             km.tempSlider->setValue(6);
             km.pitchSlider->setValue(1.3f);
         },
         1.3f},
        {"range start", 90, {383, -232}, "bandSliderStart", none, 1},
        {"range start at 3",
         90,
         {383, -232},
         "bandSliderStart",
         [](KeyMover& km) { km.bandSliderStart->setValue(3); },
         3},
        {"range end", 90, {487, -232}, "bandSlider", none, 1},
        {"range end at 20", 90, {487, -50}, "bandSlider", [](KeyMover& km) { km.bandSlider->setValue(20); }, 20},
        {"swap switch", 90, {427, -680}, "swapSlider", none, 0},
        {"generator off", 90, {-320, -789}, "genSlider", none, 0},
        {"generator on", 90, {-320, -700}, "genSlider", [](KeyMover& km) { km.genSlider->setValue(1); }, 1},
        {"auto-start switch", 90, {-412, -789}, "autoSliderPill", none, NAN},
        {"text button", 180, {-548, -646}, "TextButton", none, NAN},
        {"light button", 0, {-336, -486}, "fonarik", none, NAN},
        {"key, left half", 180, {-82, -1282}, "DashHalf", none, NAN},
        {"key, right half", 0, {386, -1282}, "DotHalf", none, NAN},
        {"load button", -90, {-543, 342}, "LoadButton", none, NAN},
        {"save button", -90, {-280, 362}, "SaveButton", none, NAN},
    };
}

TEST_F(KeySceneLayout, TheTourPointerLandsOnEachControlItIntroduces) {
    VarsINI::idLesson = 0;
    load();
    SceneObject& pointer = *km->AnimationRoot;
    const float start = pointer.localEulerAngles.z;
    const SceneObject& tip = *pointer.findChild("PointerTip");
    const auto& arrow = *pointer.getComponent<quorix::kit::PolygonGraphic>();
    const float ring = tip.findChild("Touch")->size.x / 2 * tip.localToWorld().scaleX();
    for (const PointerStop& stop : tourStops()) {
        SCOPED_TRACE(stop.step);
        stop.setUp(*km);
        pointer.localPosition = {stop.position.x, stop.position.y, 0};
        pointer.localEulerAngles.z = start + stop.turn;
        const Vec2 at = tip.worldPosition().xy();
        const SceneObject& control = object(stop.control);
        // The whole arrow is on the screen.
        const engine::Rect shape = arrow.bounds();
        const engine::Affine2 toWorld = pointer.localToWorld();
        for (const Vec2 corner : {Vec2{shape.x, shape.y}, Vec2{shape.x + shape.w, shape.y},
                                  Vec2{shape.x, shape.y + shape.h}, Vec2{shape.x + shape.w, shape.y + shape.h}}) {
            const Vec2 p = toWorld.apply(corner);
            EXPECT_TRUE(std::abs(p.x) <= 6 && std::abs(p.y) <= 13) << "arrow reaches " << p.x << ", " << p.y;
        }
        if (std::isnan(stop.handleValue)) {
            EXPECT_TRUE(control.hitTest(at)) << "tip at " << at.x << ", " << at.y;
            if (std::string(stop.control).find("Half") == std::string::npos) continue;
            // On the key the touch ring lies wholly on its half, clearly apart from the seam.
            const float clear = ring + 0.2f;
            for (const Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
                const Vec2 edge{at.x + d.x * clear, at.y + d.y * clear};
                EXPECT_TRUE(control.hitTest(edge)) << "ring reaches " << edge.x << ", " << edge.y;
            }
            continue;
        }
        const auto& slider = *control.getComponent<engine::Slider>();
        EXPECT_TRUE(control.hitTest(at)) << "tip at " << at.x << ", " << at.y;
        EXPECT_LE(distance(at, handleAt(slider, stop.handleValue)), handleRadiusWorld(slider))
            << "tip at " << at.x << ", " << at.y;
    }
    // The key's halves are told apart by the side of the pivot a touch falls on.
    const Vec2 pivot = km->object().worldPosition().xy();
    pointer.localPosition = {-82, -1282, 0};
    pointer.localEulerAngles.z = start + 180;
    EXPECT_LT(tip.worldPosition().x, pivot.x);
    pointer.localPosition = {386, -1282, 0};
    pointer.localEulerAngles.z = start;
    EXPECT_GT(tip.worldPosition().x, pivot.x);
}

// While the tour shows its tips, the decoded character and the code being keyed stay in view.
TEST_F(KeySceneLayout, TheTipCardLeavesTheDecodedCharacterInView) {
    VarsINI::setanimate = 1;
    load();
    const Bounds card = worldBounds(object("TipCard"));
    for (const char* name : {"symbolText", "morzeText", "Readout"}) {
        SCOPED_TRACE(name);
        const Bounds b = worldBounds(object(name));
        EXPECT_TRUE(b.maxX <= card.minX || b.minX >= card.maxX || b.maxY <= card.minY || b.minY >= card.maxY);
    }
}

TEST_F(KeySceneLayout, Screenshots) {
    if (!std::getenv("QUORIX_SCREENSHOT_DIR")) GTEST_SKIP() << "QUORIX_SCREENSHOT_DIR is not set";

    VarsINI::idLesson = 0;
    load();
    shoot("key_free_start");
    km->genSlider->setValue(1);
    host.advance(14);
    shoot("key_free_sending");

    // Light mode while the generator sends: caught during a tone, with the lamp lit.
    km->fonarik->click();
    ASSERT_TRUE(host.runUntil([&] { return km->flasher->activeSelf(); }, 10));
    shoot("key_light_on");
    km->fonarik->click();
    km->genSlider->setValue(0);
    host.advance(1);

    // Text entry, first empty (the placeholder), then with a text on its way.
    widget<engine::Button>("TextButton").click();
    host.step();
    shoot("key_input_empty");
    km->inputField->setText("cq cq de quorix test");
    km->genSlider->setValue(1);
    host.advance(3);
    shoot("key_input_open");

    widget<engine::Button>("OptionsButton").click();
    host.step();
    shoot("key_options");
    widget<engine::Button>("CloseOptions").click();
    host.step();

    // A full window: all 55 symbols at the top speed for a minute, dots and dashes swapped.
    km->inputField->setText("");
    widget<engine::Button>("TextButton").click();
    km->bandSliderStart->setValue(1);
    km->bandSlider->setValue(55);
    km->tempSlider->setValue(7);
    km->swapSlider->setValue(1);
    km->genSlider->setValue(1);
    host.advance(60);
    shoot("key_full_window_swapped");
    km->genSlider->setValue(0);
    km->swapSlider->setValue(0);

    VarsINI::resetToDefaults();
    VarsINI::setanimate = 0;
    VarsINI::idLesson = 12;
    VarsINI::Koch = false;
    load();
    km->genSlider->setValue(1);
    host.advance(10);
    shoot("key_lesson");

    // The tour's pointer at each of its stops, with a tip as long as the longest one.
    SceneObject& pointer = *km->AnimationRoot;
    const float start = pointer.localEulerAngles.z;
    VarsINI::setanimate = 1;  // so that the keying cycle leaves the tip panel open
    km->TipObj->setActive(true);
    km->TipText->setText(
        "A tip about as long as the longest of them, to see that it fits in its card "
        "without running over the edge, even on four or five lines.");
    for (const PointerStop& stop : tourStops()) {
        stop.setUp(*km);
        host.step();
        pointer.localPosition = {stop.position.x, stop.position.y, 0};
        pointer.localEulerAngles.z = start + stop.turn;
        std::string name = std::string("pointer_") + stop.step;
        for (char& ch : name)
            if (ch == ' ' || ch == ',' || ch == '.') ch = '_';
        shoot(name);
    }
    VarsINI::setanimate = 0;

    // The practice limit: the next request shows the break notice.
    km->genSlider->setValue(0);
    km->countSymbols = 100;
    host.keyDown(engine::Key::Right);
    host.step(2);
    host.keyUp(engine::Key::Right);
    host.step();
    shoot("key_break");
}

}  // namespace
