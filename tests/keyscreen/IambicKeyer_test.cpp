// SPDX-License-Identifier: GPL-3.0-or-later
// The iambic keyer against scripted paddle timelines: what modes A and B must send, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "keyscreen/IambicKeyer.h"

using namespace quorix;

namespace {

struct Edge {
    double t;
    bool dit, dah;
};

struct Sent {
    std::string marks;
    std::vector<double> starts;
};

// Runs the keyer as the screen does: a call at every edge and at every instant it asks for.
Sent run(IambicKeyer::Mode mode, const KeyerTiming& timing, const std::vector<Edge>& edges) {
    IambicKeyer keyer;
    keyer.setMode(mode);
    keyer.setTiming(timing);
    Sent sent;
    std::size_t next = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        const double edgeAt = next < edges.size() ? edges[next].t : IambicKeyer::kNever;
        const double t = std::min(edgeAt, keyer.nextDecision());
        if (t == IambicKeyer::kNever) break;
        while (next < edges.size() && edges[next].t <= t) {
            keyer.paddles(edges[next].t, edges[next].dit, edges[next].dah);
            ++next;
        }
        for (const KeyerElement& e : keyer.advance(t)) {
            sent.marks += e.mark;
            sent.starts.push_back(e.start);
        }
    }
    return sent;
}

// One unit dot, three units dash, one unit space: a dit's window is 2 units, a dah's 4.
const KeyerTiming kUnits{1, 3, 1};

TEST(IambicKeyer, ScriptedTimelines) {
    struct Case {
        const char* name;
        std::vector<Edge> edges;
        const char* modeA;
        const char* modeB;
    };
    const Case cases[] = {
        {"dit held repeats", {{0, true, false}, {4.5, false, false}}, "...", "..."},
        {"dah tapped", {{0, false, true}, {0.5, false, false}}, "-", "-"},
        {"squeeze alternates", {{0, true, true}, {6.5, false, false}}, ".-.", ".-.-"},
        {"squeeze let go during a dah", {{0, true, true}, {5.5, false, false}}, ".-", ".-."},
        {"squeeze let go in a dit's space", {{0, true, true}, {1.5, false, false}}, ".", ".-"},
        {"late dah close during a dit is latched",
         {{0, true, false}, {0.5, true, true}, {0.8, true, false}, {1.5, false, false}},
         ".-",
         ".-"},
        {"late dit close during a dah, dah let go first",
         {{0, false, true}, {1, true, true}, {3.5, true, false}, {4.5, false, false}},
         "-.",
         "-."},
        {"a close at the window's very end counts",
         {{0, true, false}, {0.5, false, false}, {2, false, true}, {2.5, false, false}},
         ".-",
         ".-"},
        {"a dit tapped inside the second dah comes after it",
         {{0, false, true}, {4.2, true, true}, {4.4, false, true}, {9, false, false}},
         "--.",
         "--."},
        {"both closed at once start with a dit", {{0, true, true}, {0.5, false, false}}, ".", ".-"},
        {"a fresh press after rest starts at once",
         {{0, true, false}, {0.5, false, false}, {7.25, false, true}, {7.5, false, false}},
         ".-",
         ".-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(IambicKeyer::Mode::A, kUnits, c.edges).marks, c.modeA);
        EXPECT_EQ(run(IambicKeyer::Mode::B, kUnits, c.edges).marks, c.modeB);
    }
}

TEST(IambicKeyer, ElementsFollowEachOtherByOneSpaceOnTheEdgesClock) {
    const Sent s = run(IambicKeyer::Mode::B, kUnits, {{0.25, true, true}, {6.5, false, false}});
    ASSERT_EQ(s.marks, ".-.-");
    const std::vector<double> starts{0.25, 2.25, 6.25, 8.25};
    EXPECT_EQ(s.starts, starts);
    const Sent rest = run(IambicKeyer::Mode::A, kUnits,
                          {{0, true, false}, {0.5, false, false}, {7.25, false, true}, {7.5, false, false}});
    EXPECT_EQ(rest.starts, (std::vector<double>{0, 7.25}));
}

TEST(IambicKeyer, LateCallStartsNoElementInThePast) {
    IambicKeyer keyer;
    keyer.setTiming(kUnits);
    keyer.paddles(0, true, false);
    ASSERT_EQ(keyer.advance(0).size(), 1u);
    // The call due at 2 comes at 5 (a stalled machine): the next dit starts at 5, not at 2.
    const auto late = keyer.advance(5, 5);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].start, 5);
    EXPECT_EQ(keyer.nextDecision(), 7);
}

// Squeezes of many lengths at level 7 with the tone slider at its maximum (33 ms and 100 ms clips
// over 2.339599): every squeeze sends exactly the alternating elements whose windows it reached,
// mode B one more, and nothing between squeezes.
TEST(IambicKeyer, FiveHundredSqueezesAtTopSpeedLoseAndAddNothing) {
    const double pitch = 2.339599f;
    const KeyerTiming top{0.033 / pitch, 0.100 / pitch, 0.033 / pitch};
    for (IambicKeyer::Mode mode : {IambicKeyer::Mode::A, IambicKeyer::Mode::B}) {
        std::vector<Edge> edges;
        std::string expected;
        double t = 0;
        for (int i = 0; i < 500; ++i) {
            // Hold times from a fraction of a dit to several elements, off every boundary.
            const double hold = 0.003 + 0.0137 * (i % 23) + 0.00071 * (i % 7);
            edges.push_back({t, true, true});
            edges.push_back({t + hold, false, false});
            // Alternate from a dit until the first window that ends after the release.
            double windowEnd = t;
            char mark = '.';
            for (;;) {
                expected += mark;
                windowEnd += (mark == '.' ? top.dot : top.dash) + top.space;
                mark = mark == '.' ? '-' : '.';
                if (windowEnd > t + hold) break;
            }
            if (mode == IambicKeyer::Mode::B) {
                expected += mark;
                windowEnd += (mark == '.' ? top.dot : top.dash) + top.space;
            }
            t = windowEnd + 0.25;
        }
        SCOPED_TRACE(mode == IambicKeyer::Mode::A ? "mode A" : "mode B");
        EXPECT_EQ(run(mode, top, edges).marks, expected);
    }
}

}  // namespace
