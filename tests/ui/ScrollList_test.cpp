// Scroll list: stacking, wheel and drag scrolling with clamping, and clipping of hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"

using namespace engine;

namespace {

// A list 200 x 300 at the origin (top edge y 150) with five 100-high entries 10 apart: the
// content is 540 high and scrolls by up to 240.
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
            entries.push_back(&e);
        }
        host.step();
    }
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

}  // namespace
