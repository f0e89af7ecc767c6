// SPDX-License-Identifier: GPL-3.0-or-later
// quorix export-wav in text mode, measured from the file it writes: the words of a text stand apart
// by the word gap, and a text longer than the practice limit comes through whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ExportWav.h"
#include "state/VarsINI.h"
#include "support/ToneDetector.h"

using namespace quorix;

namespace {

namespace fs = std::filesystem;
using quorix::ExportOptions;

// The samples of a 16-bit mono WAV as floats.
std::vector<float> readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> samples;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.data() + at, 4);
        std::uint32_t size = 0;
        for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<unsigned char>(bytes[at + 4 + i]);
        at += 8;
        if (id == "data") {
            for (std::size_t i = at; i + 1 < at + size && i + 1 < bytes.size(); i += 2) {
                const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                         static_cast<unsigned char>(bytes[i + 1]) << 8);
                samples.push_back(static_cast<float>(v) / 32768.0f);
            }
            break;
        }
        at += size + (size & 1);
    }
    return samples;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ExportTextMode : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        VarsINI::resetToDefaults();
        // A folder of its own: test runs side by side on one machine must not share it.
        std::string pattern = (fs::temp_directory_path() / "quorix_export_text_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        VarsINI::resetToDefaults();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A character's tones are apart by the start delay; characters by the character pause and more.
constexpr double kCharacterBoundary = 0.15;

TEST_F(ExportTextMode, WritesEachTextWithItsWordGapsAndWhole) {
    struct Case {
        const char* what;
        std::string text;
        bool koch;
        int speed;
        std::vector<int> elements;  // tones per character, in order
        std::vector<int> wordEnds;  // characters after which a space comes
        double wordMinusCharacter;  // s: the group pause and one more character pause
    };
    std::string overLimit;
    for (int i = 0; i < 22; ++i) overLimit += "PARIS ";
    overLimit.pop_back();  // 110 characters, the count limit is 100 without the Koch method
    const Case cases[] = {
        // Level 5: character pause 134 ms, group pause 120 ms. The fifth character (D) is followed
        // by an ordinary character gap: the user's text is not grouped in fives.
        {"a text with spaces", "CQ DE DL1ABC K", true, 5, {4, 4, 3, 1, 3, 4, 5, 2, 4, 4, 3}, {1, 3, 9}, 0.134 + 0.120},
        {"a text crossing the practice limit", overLimit, false, 7, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VarsINI::resetToDefaults();
        ExportOptions o;
        o.out = (dir / "out.wav").string();
        o.received = (dir / "received.txt").string();
        o.text = c.text;
        o.koch = c.koch;
        o.speed = c.speed;
        std::string err;
        ASSERT_EQ(quorix::runExportWav(o, err), 0) << err;

        // Every character arrives, in order, with the text's own spaces (an emptied window may
        // show as a line break).
        std::string received = readText(dir / "received.txt");
        std::erase(received, '\n');
        EXPECT_EQ(received, c.text);
        if (c.elements.empty()) continue;

        const auto tones = quorix::testing::detectTones(readWav(dir / "out.wav"), 48000);
        std::vector<int> elements{0};
        std::vector<double> gaps;  // between characters
        for (std::size_t i = 0; i < tones.size(); ++i) {
            if (i > 0 && tones[i].start - tones[i - 1].end > kCharacterBoundary) {
                elements.push_back(0);
                gaps.push_back(tones[i].start - tones[i - 1].end);
            }
            ++elements.back();
        }
        ASSERT_EQ(elements, c.elements);
        std::vector<double> wordGaps, characterGaps;
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            const bool word = std::find(c.wordEnds.begin(), c.wordEnds.end(), static_cast<int>(i)) != c.wordEnds.end();
            (word ? wordGaps : characterGaps).push_back(gaps[i]);
        }
        for (double g : characterGaps) EXPECT_NEAR(g, characterGaps.front(), 0.003);
        for (double g : wordGaps) EXPECT_NEAR(g, characterGaps.front() + c.wordMinusCharacter, 0.003);
        std::printf("[ figures  ] %s: character gap %.1f ms, word gap %.1f ms\n", c.what, characterGaps.front() * 1000,
                    wordGaps.front() * 1000);
    }
}

}  // namespace
