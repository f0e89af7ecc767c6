// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll list: stacking, wheel and drag scrolling with clamping, clipping of hits, entries out of
// view left out of layout and drawing, kept places that follow every change, and entries at rest
// that cost no update per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/FrameSchedule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A list 200 x 300 at the origin (top edge y 150) with five 100-high entries 10 apart, each with
// its name in a child text: the content is 540 high and scrolls by up to 240.
struct ScrollListTest : UiFixture {
    ScrollList* list = nullptr;
    std::vector<SceneObject*> entries;
    std::vector<int> clicks;

    void SetUp() override {
        UiFixture::SetUp();
        SceneObject& o = object("list", {0, 0}, {200, 300});
        list = &o.addComponent<ScrollList>();
        list->setSpacing(10);
        for (int i = 0; i < 5; ++i) {
            SceneObject& e = object("entry", {0, 0}, {180, 100}, &list->content());
            e.addComponent<Image>();
            e.addComponent<Button>().onClick.connect([this, i] { clicks.push_back(i); });
            object("label", {0, 0}, {160, 40}, &e).addComponent<Text>().setText(name(i));
            entries.push_back(&e);
        }
        host.step();
    }
    static std::string name(int i) { return "entry" + std::to_string(i); }
    float centreY(int i) const { return entries[i]->worldPosition().y; }
    void wheel(float steps) { send(InputEvent::Type::Wheel, {}, {0, steps}); }
};

TEST_F(ScrollListTest, StacksShownEntriesTopDown) {
    EXPECT_FLOAT_EQ(list->contentHeight(), 540);
    EXPECT_FLOAT_EQ(centreY(0), 100);
    EXPECT_FLOAT_EQ(centreY(1), -10);
    EXPECT_FLOAT_EQ(centreY(4), -340);
    entries[1]->setActive(false);
    host.step();
    EXPECT_FLOAT_EQ(list->contentHeight(), 430);
    EXPECT_FLOAT_EQ(centreY(2), -10);
}

TEST_F(ScrollListTest, WheelScrollsAndClamps) {
    move({0, 0});
    wheel(-1);  // towards the end
    EXPECT_FLOAT_EQ(list->scrollOffset(), 60);
    EXPECT_FLOAT_EQ(centreY(0), 160);
    wheel(-10);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 240);
    wheel(2);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 120);
    list->scrollToTop();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    move({400, 0});  // off the list: the wheel goes nowhere
    wheel(-1);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollListTest, EntriesAreHitOnlyInsideTheList) {
    // Entry 3 lies at y -230, below the list's bottom edge at -150.
    click({0, centreY(3)});
    EXPECT_TRUE(clicks.empty());
    list->setScrollOffset(240);
    host.step();
    click({0, centreY(3)});
    EXPECT_EQ(clicks, (std::vector<int>{3}));
}

TEST_F(ScrollListTest, DraggingScrollsInsteadOfClicking) {
    press({0, 100});
    move({0, 104});  // within the drag threshold: still a press
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    move({0, 150});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 50);
    move({0, 1000});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 240);
    release({0, 1000});
    EXPECT_TRUE(clicks.empty());
    click({0, 100 + 240 - 110 * 2});  // entry 2 after scrolling by 240
    EXPECT_EQ(clicks, (std::vector<int>{2}));
}

// Remembers every run it measures: a text that was laid out has had its words measured.
class RecordingMetrics : public FixedTextMetrics {
public:
    std::set<std::string> measured;
    float width(std::string_view utf8, float pxSize) override {
        measured.emplace(utf8);
        return FixedTextMetrics::width(utf8, pxSize);
    }
};

TEST_F(ScrollListTest, EntriesOutOfViewAreNeitherLaidOutNorDrawn) {
    // Entry i spans 110 * i - offset + [50, 150] below the list's top; the view is 300 high, so
    // the entry just past either edge is drawn, clipped, and the rest not at all.
    struct Case {
        float offset;
        std::vector<int> shown;
    };
    const Case cases[] = {{0, {0, 1, 2}}, {130, {1, 2, 3}}, {240, {2, 3, 4}}};
    RecordingMetrics metrics[std::size(cases)];  // each its own, so no layout is reused
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.offset);
        list->setScrollOffset(c.offset);
        host.step();
        const DrawList drawn = buildDrawList(*scene, host.runtime().viewport(), metrics[k]);
        std::vector<std::string> texts;
        std::size_t shapes = 0;
        for (const DrawCommand& command : drawn.commands) {
            if (const auto* t = std::get_if<DrawText>(&command)) texts.push_back(t->utf8);
            if (std::holds_alternative<DrawTriangles>(command)) ++shapes;
        }
        std::vector<std::string> expected;
        for (int i : c.shown) expected.push_back(name(i));
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(shapes, c.shown.size());  // each entry's image, apart from the next by its text
        for (int i = 0; i < 5; ++i) {
            if (std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end()) continue;
            EXPECT_EQ(metrics[k].measured.count(name(i)), 0u) << name(i);
        }
    }
}

// What a fresh placement of every entry gives: the shown entries' centres and those in view.
struct Placement {
    std::vector<float> centres;
    std::vector<SceneObject*> inView;
    float height;
    bool operator==(const Placement&) const = default;
};

Placement placementOf(ScrollList& list) {
    Placement p{{}, list.entriesInView(), list.contentHeight()};
    for (SceneObject* e : list.content().children())
        if (e->activeSelf()) p.centres.push_back(e->worldPosition().y);
    return p;
}

TEST_F(ScrollListTest, KeptPlacesFollowEveryChange) {
    struct Case {
        const char* change;
        std::function<void(ScrollListTest&)> apply;
    };
    const Case cases[] = {
        {"hide an entry in view", [](ScrollListTest& t) { t.entries[1]->setActive(false); }},
        {"hide an entry out of view", [](ScrollListTest& t) { t.entries[4]->setActive(false); }},
        {"show it again",
         [](ScrollListTest& t) {
             t.entries[4]->setActive(false);
             t.host.step();
             t.entries[4]->setActive(true);
         }},
        {"add an entry",
         [](ScrollListTest& t) {
             t.object("late", {0, 0}, {180, 70}, &t.list->content());
         }},
        {"move an entry to another parent", [](ScrollListTest& t) { t.entries[0]->setParent(nullptr); }},
        {"change the spacing", [](ScrollListTest& t) { t.list->setSpacing(40); }},
        {"grow an entry in view", [](ScrollListTest& t) { t.entries[0]->size.y = 160; }},
        {"scroll", [](ScrollListTest& t) { t.list->setScrollOffset(200); }},
        {"shrink the list", [](ScrollListTest& t) { t.list->object().size.y = 120; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        entries.clear();
        SetUp();
        list->setScrollOffset(100);
        host.step();
        c.apply(*this);
        host.step();
        const Placement kept = placementOf(*list);
        list->relayout();
        list->layout();
        EXPECT_EQ(kept, placementOf(*list));
    }
}

// A button that counts its updates.
class CountingButton : public Button {
public:
    int updates = 0;
    void update() override {
        ++updates;
        Button::update();
    }
};

TEST(ScrollListRest, EntriesAtRestAreNotUpdatedUntilTheyChange) {
    // 200 entries, three in view; a routine keeps frames running as something animating would.
    HeadlessHost host;
    std::vector<CountingButton*> buttons;
    std::vector<Image*> backs;
    host.registerScene("list", [&](Scene& s) {
        s.camera().orthographicSize = 585;
        SceneObject& o = s.createObject("list");
        o.size = {200, 300};
        ScrollList& list = o.addComponent<ScrollList>();
        for (int i = 0; i < 200; ++i) {
            SceneObject& e = s.createObject("entry", &list.content());
            e.size = {180, 100};
            backs.push_back(&e.addComponent<Image>());
            buttons.push_back(&e.addComponent<CountingButton>());
        }
    });
    ASSERT_TRUE(host.loadScene("list"));
    host.step(3);
    ASSERT_EQ(host.runtime().nextDue(), FrameSchedule::kNever);
    const auto total = [&] {
        int n = 0;
        for (const CountingButton* b : buttons) n += b->updates;
        return n;
    };
    const int settled = total();
    host.step(100);
    EXPECT_EQ(total(), settled) << "entries at rest were updated";

    // The pointer over the first entry: only it is updated, and it fades to its highlight.
    host.pointerMove(host.worldToScreen(buttons[0]->object().worldPosition().xy()));
    host.step(200);
    EXPECT_GT(buttons[0]->updates, 1);
    EXPECT_EQ(total() - buttons[0]->updates, settled - 1);
    EXPECT_EQ(backs[0]->tint(), buttons[0]->colors().highlighted);

    // An entry far out of view changed by code is woken, makes the loop due, and shows the change.
    host.step(3);
    ASSERT_EQ(host.runtime().nextDue(), FrameSchedule::kNever);
    buttons[150]->setInteractable(false);
    EXPECT_EQ(host.runtime().nextDue(), FrameSchedule::kBusy);
    host.step(200);
    EXPECT_EQ(backs[150]->tint(), buttons[150]->stateColor(Selectable::State::Disabled));
    EXPECT_EQ(host.runtime().nextDue(), FrameSchedule::kNever);
}

}  // namespace
