// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV writer's samples: each float rounds to the nearest 16-bit value (halves away from zero,
// clamped, NaN silent) wherever it falls in a write, and a file written in many blocks reads back
// whole with the right sizes.
#include "app/WavWriter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace quorix;

namespace {

struct WavWriterTest : ::testing::Test {
    std::string dir;

    void SetUp() override {
        char pattern[] = "/tmp/quorix-wav-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes the samples in writes of `piece` and reads the file back.
    std::vector<std::uint8_t> roundTrip(const std::vector<float>& samples, std::size_t piece) const {
        WavWriter wav;
        std::string err;
        EXPECT_TRUE(wav.open(dir + "/out.wav", 48000, err)) << err;
        for (std::size_t at = 0; at < samples.size(); at += piece)
            wav.write(samples.data() + at, static_cast<int>(std::min(piece, samples.size() - at)));
        EXPECT_TRUE(wav.close(err)) << err;
        std::ifstream in(dir + "/out.wav", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::int16_t sampleAt(const std::vector<std::uint8_t>& file, std::size_t i) {
        return static_cast<std::int16_t>(file[44 + 2 * i] | (file[45 + 2 * i] << 8));
    }
    static std::uint32_t word(const std::vector<std::uint8_t>& file, std::size_t at) {
        return file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (std::uint32_t{file[at + 3]} << 24);
    }
};

TEST_F(WavWriterTest, EachSampleRoundsToTheNearestValueWhereverItFallsInAWrite) {
    const float half = 0.5f / 32767.0f;
    const std::vector<float> edges = {0.0f,
                                      -0.0f,
                                      half,
                                      -half,
                                      std::nextafter(half, 0.0f),
                                      1.5f / 32767.0f,
                                      -2.5f / 32767.0f,
                                      0.25f,
                                      -0.7071f,
                                      std::nextafter(1.0f, 0.0f),
                                      1.0f,
                                      -1.0f,
                                      1.0001f,
                                      -3.0f,
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::denorm_min()};
    const auto expected = [](float x) -> std::int16_t {
        if (std::isnan(x)) return 0;
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    };
    // Every edge at every place of an 8-sample group, so each goes through the bulk of a write
    // and through its tail; writes of 1, 3 and 480 samples.
    std::vector<float> samples;
    for (int shift = 0; shift < 8; ++shift) {
        samples.insert(samples.end(), static_cast<std::size_t>(shift), 0.125f);
        samples.insert(samples.end(), edges.begin(), edges.end());
    }
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{480}}) {
        SCOPED_TRACE("writes of " + std::to_string(piece));
        const std::vector<std::uint8_t> file = roundTrip(samples, piece);
        ASSERT_EQ(file.size(), 44 + 2 * samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(sampleAt(file, i), expected(samples[i])) << "sample " << i << " = " << samples[i];
    }
}

TEST_F(WavWriterTest, AFileOfManyBlocksReadsBackWholeWithItsSizes) {
    // Past the writer's flushes and the file's hand-overs to the device (megabytes apart).
    std::vector<float> samples(5'000'003);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 65535) / 32767.0f - 1.0f;
    const std::vector<std::uint8_t> file = roundTrip(samples, 4801);
    ASSERT_EQ(file.size(), 44 + 2 * samples.size());
    EXPECT_EQ(word(file, 4), 36 + 2 * samples.size());
    EXPECT_EQ(word(file, 40), 2 * samples.size());
    for (std::size_t i = 0; i < samples.size(); i += 997)
        ASSERT_EQ(sampleAt(file, i), static_cast<int>(i % 65535) - 32767) << "sample " << i;
    EXPECT_EQ(sampleAt(file, samples.size() - 1), static_cast<int>((samples.size() - 1) % 65535) - 32767);
}

}  // namespace
