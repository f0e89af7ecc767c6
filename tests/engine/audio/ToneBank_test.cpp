// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesised sidetone clips: exact lengths, the sidetone's pitch and level, and edges that
// do not click.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/ToneBank.h"

using namespace engine;

namespace {

struct Shape {
    float first, last;  // the end samples
    float maxStep;      // largest sample-to-sample change
    float peak;
    float edgePeak;  // largest |sample| in the first and last millisecond
    double frequency;
};

Shape measure(const AudioClip& c) {
    Shape s{c.samples.front(), c.samples.back(), 0, 0, 0, 0};
    const std::size_t ms = std::size_t(c.sampleRate / 1000);
    double firstCross = -1, lastCross = -1;
    int crossings = 0;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        const float x = c.samples[i];
        s.peak = std::max(s.peak, std::abs(x));
        if (i < ms || i + ms >= c.samples.size()) s.edgePeak = std::max(s.edgePeak, std::abs(x));
        if (i == 0) continue;
        const float p = c.samples[i - 1];
        s.maxStep = std::max(s.maxStep, std::abs(x - p));
        if (p < 0 && x >= 0) {
            const double at = double(i - 1) + p / (p - x);
            if (firstCross < 0) firstCross = at;
            lastCross = at;
            ++crossings;
        }
    }
    s.frequency = crossings > 1 ? (crossings - 1) * c.sampleRate / (lastCross - firstCross) : 0;
    return s;
}

TEST(ToneBank, EveryClipIsAsLongAsItsNameAndNeverClicks) {
    struct Case {
        const char* name;
        double ms;
        double hz;
    } cases[] = {{"t1596", 1596, 700}, {"t800", 800, 700},   {"t400", 400, 700}, {"t532", 532, 700},
                 {"t266", 266, 700},   {"t200", 200, 700},   {"t147", 147, 700}, {"t133d", 133, 700},
                 {"t100", 100, 700},   {"t84d", 84, 700},    {"t66d", 66, 700},  {"t49", 49, 700},
                 {"t33d", 33, 700},    {"preview", 150, 880}};
    for (int rate : {48000, 44100}) {
        const ToneBank bank(rate);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << rate);
            const AudioClip& clip = *bank.get(c.name);
            EXPECT_EQ(clip.name, c.name);
            EXPECT_EQ(clip.sampleRate, rate);
            EXPECT_EQ(clip.samples.size(), std::size_t(std::lround(c.ms / 1000 * rate)));
            const Shape s = measure(clip);
            EXPECT_EQ(s.first, 0.0f);
            EXPECT_EQ(s.last, 0.0f);
            EXPECT_NEAR(s.peak, 0.8f, 0.01f);
            EXPECT_NEAR(s.frequency, c.hz, c.hz * 0.005);
            // A full-scale sine's own largest step, and a soft first and last millisecond.
            EXPECT_LE(s.maxStep, 0.8 * 2 * 3.14159265 * c.hz / rate * 1.01);
            EXPECT_LT(s.edgePeak, 0.8f * 0.15f);
        }
    }
    EXPECT_EQ(ToneBank::toneNames().size(), std::size(cases));
}

TEST(ToneBank, EdgesAreInsideTheLengthEvenForShortClips) {
    for (double seconds : {0.004, 0.010, 0.0333}) {
        SCOPED_TRACE(seconds);
        const ClipRef c = synthesizeTone("x", seconds, 48000);
        ASSERT_EQ(c->samples.size(), std::size_t(std::lround(seconds * 48000)));
        EXPECT_EQ(c->samples.front(), 0.0f);
        EXPECT_EQ(c->samples.back(), 0.0f);
        EXPECT_LE(measure(*c).maxStep, 0.08f);
    }
    EXPECT_TRUE(synthesizeTone("empty", 0, 48000)->samples.empty());
}

TEST(ToneBank, UnknownNameThrows) {
    const ToneBank bank(48000);
    EXPECT_THROW(bank.get("t101"), std::out_of_range);
}

}  // namespace
