// SPDX-License-Identifier: GPL-3.0-or-later
// Several fingers: which one is the pointer, and what the components see of the others in a frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TouchFingers.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::TouchFingers;
using engine::Vec2;
using Edge = TouchFingers::Edge;
using Type = InputEvent::Type;

struct Touch {
    Edge edge;
    int finger;
};

TEST(TouchFingers, TheFirstDownIsThePointerUntilLiftedOthersStayTheirOwn) {
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        std::vector<Type> events;
    };
    const Case cases[] = {
        {"one finger",
         {{Edge::Down, 1}, {Edge::Move, 1}, {Edge::Up, 1}},
         {Type::PointerDown, Type::PointerMove, Type::PointerUp}},
        {"a second finger",
         {{Edge::Down, 1}, {Edge::Down, 2}, {Edge::Move, 2}, {Edge::Up, 2}, {Edge::Up, 1}},
         {Type::PointerDown, Type::FingerDown, Type::FingerMove, Type::FingerUp, Type::PointerUp}},
        // The pointer's finger lifts first: the other stays a finger, the next one down is the pointer.
        {"pointer lifted first",
         {{Edge::Down, 1}, {Edge::Down, 2}, {Edge::Up, 1}, {Edge::Down, 3}, {Edge::Up, 2}},
         {Type::PointerDown, Type::FingerDown, Type::PointerUp, Type::PointerDown, Type::FingerUp}},
        {"unknown or doubled fingers",
         {{Edge::Move, 4}, {Edge::Up, 4}, {Edge::Down, 5}, {Edge::Down, 5}},
         {Type::PointerDown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchFingers fingers;
        std::vector<InputEvent> out;
        for (const Touch& t : c.touches) fingers.touch(t.edge, t.finger, {1, 2}, out);
        ASSERT_EQ(out.size(), c.events.size());
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].type, c.events[i]) << i;
    }
}

TEST(TouchFingers, InputHoldsTheOtherFingersAndATapWithinOneFrame) {
    TouchFingers fingers;
    Input input;
    std::vector<InputEvent> batch;
    fingers.touch(Edge::Down, 1, {10, 10}, batch);
    fingers.touch(Edge::Down, 2, {20, 20}, batch);
    fingers.touch(Edge::Down, 3, {30, 30}, batch);
    fingers.touch(Edge::Up, 3, {31, 31}, batch);  // a tap inside the batch
    input.beginFrame(batch);
    EXPECT_TRUE(input.primaryHeld());
    EXPECT_EQ(input.pointer(), (Vec2{10, 10}));
    ASSERT_EQ(input.fingers().size(), 2u);
    EXPECT_EQ(input.fingers()[0].pos, (Vec2{20, 20}));
    EXPECT_EQ(input.fingers()[1].pos, (Vec2{31, 31}));

    batch.clear();
    fingers.touch(Edge::Move, 2, {25, 25}, batch);
    fingers.touch(Edge::Up, 1, {10, 10}, batch);
    input.beginFrame(batch);
    EXPECT_FALSE(input.primaryHeld());
    ASSERT_EQ(input.fingers().size(), 1u);
    EXPECT_EQ(input.fingers()[0].pos, (Vec2{25, 25}));
    EXPECT_TRUE(input.anyHeld()) << "a finger down keeps the frames coming";

    batch.clear();
    fingers.touch(Edge::Up, 2, {25, 25}, batch);
    input.beginFrame(batch);
    EXPECT_TRUE(input.fingers().empty());
    EXPECT_FALSE(input.anyHeld());
}

}  // namespace
