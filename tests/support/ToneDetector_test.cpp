// SPDX-License-Identifier: GPL-3.0-or-later
// The measuring tool must itself be exact, or every timing figure built on it is worthless.
#include <gtest/gtest.h>

#include "engine/audio/ToneBank.h"
#include "support/ToneDetector.h"

using quorix::testing::detectTones;

namespace {

// Places clips at given sample offsets, optionally resampled by a pitch factor.
std::vector<float> place(const std::vector<std::pair<double, engine::ClipRef>>& at, double pitch, std::size_t total) {
    std::vector<float> out(total, 0.0f);
    for (const auto& [start, clip] : at) {
        const auto n = static_cast<std::size_t>(clip->samples.size() / pitch);
        for (std::size_t i = 0; i < n; ++i) {
            const double src = i * pitch;
            const auto k = static_cast<std::size_t>(src);
            const double f = src - k;
            const float a = clip->samples[k];
            const float b = k + 1 < clip->samples.size() ? clip->samples[k + 1] : 0.0f;
            out[static_cast<std::size_t>(start * 48000) + i] += static_cast<float>(a * (1 - f) + b * f);
        }
    }
    return out;
}

}  // namespace

TEST(ToneDetectorTest, EdgesOfSynthesisedTonesWithinASample) {
    const engine::ToneBank bank;
    const struct {
        const char* name;
        double pitch;
    } cases[] = {{"pitch 1", 1.0}, {"pitch 1.5", 1.5}, {"pitch 2.34", 2.339599}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dot = bank.get("t33d");
        const auto dash = bank.get("t100");
        const auto samples = place({{0.010, dot}, {0.080, dash}, {0.300, dot}}, c.pitch, 48000);
        const auto tones = detectTones(samples, 48000);
        ASSERT_EQ(tones.size(), 3u);
        const double edge = engine::kEdgeSeconds / 2 / c.pitch;  // half-amplitude point of each fade
        const double starts[] = {0.010, 0.080, 0.300};
        const double lengths[] = {0.033, 0.100, 0.033};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(tones[i].start, starts[i] + edge, 1e-5);
            // Within one sample: the resampled clip ends on a whole sample.
            EXPECT_NEAR(tones[i].length() + 2 * edge, lengths[i] / c.pitch, 1.0 / 48000 + 1e-7);
            EXPECT_NEAR(tones[i].frequency, engine::kSidetoneHz * c.pitch, 2.0);
        }
    }
}

TEST(ToneDetectorTest, SilenceHasNoTones) {
    EXPECT_TRUE(detectTones(std::vector<float>(4800, 0.0f), 48000).empty());
    EXPECT_TRUE(detectTones({}, 48000).empty());
}
