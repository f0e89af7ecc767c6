// SPDX-License-Identifier: GPL-3.0-or-later
// export-wav as a user meets it: what it refuses before writing anything, the repeatable random
// characters, where a length-limited export ends, and the received text.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExportWav.h"
#include "state/VarsINI.h"

using namespace quorix;

namespace {

struct ExportTest : ::testing::Test {
    std::string dir;

    void SetUp() override {
        char pattern[] = "/tmp/quorix-export-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        VarsINI::resetToDefaults();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        VarsINI::resetToDefaults();
    }
    std::string at(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(at(name), std::ios::binary) << bytes;
    }
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The WAV's samples (the data after the 44-byte header).
    static std::vector<std::int16_t> samples(const std::string& path) {
        const std::string bytes = slurp(path);
        std::vector<std::int16_t> out;
        for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
            out.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                    (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        return out;
    }
    int run(ExportOptions o, std::string& err) {
        VarsINI::resetToDefaults();
        return runExportWav(o, err);
    }
};

ExportOptions randomExport(const std::string& out, double seconds, std::uint32_t seed) {
    ExportOptions o;
    o.out = out;
    o.seconds = seconds;
    o.seed = seed;
    return o;
}

}  // namespace

TEST_F(ExportTest, NothingToSendOrUnusableFilesAreRefusedBeforeAnythingIsWritten) {
    write("empty.txt", "");
    write("bom.txt", "\xEF\xBB\xBF");
    write("brackets.txt", "{[ ]}\r\n");
    write("taken.wav", "old");
    std::filesystem::create_directory(at("folder"));
    struct Case {
        const char* what;
        std::optional<std::string> text, textFile, received;
        std::optional<float> tone;
        std::optional<int> speed;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"an empty text", "", {}, {}, {}, {}, kExitNothingOrWriteFailed, "nothing to send"},
        {"only characters the key skips",
         "___ {}[]|\\ \t",
         {},
         {},
         {},
         {},
         kExitNothingOrWriteFailed,
         "nothing to send"},
        {"only characters without a code",
         "\xD0\x9F\xD0\xA0\xD0\x98 \xE4\xBD\xA0#%^",
         {},
         {},
         {},
         {},
         kExitNothingOrWriteFailed,
         "no character the key can send"},
        {"an empty file", {}, at("empty.txt"), {}, {}, {}, kExitNothingOrWriteFailed, "nothing to send"},
        {"a file with only a byte order mark", {}, at("bom.txt"), {}, {}, {}, kExitNothingOrWriteFailed, "empty"},
        {"a file of brackets and line breaks",
         {},
         at("brackets.txt"),
         {},
         {},
         {},
         kExitNothingOrWriteFailed,
         "nothing to send"},
        {"a missing file", {}, at("missing.txt"), {}, {}, {}, kExitUsage, "cannot read"},
        {"a folder as the text", {}, at("folder"), {}, {}, {}, kExitUsage, "not a regular file"},
        {"the WAV as --received", "K", {}, at("out.wav"), {}, {}, kExitUsage, "the same file"},
        {"the WAV as --received by another path",
         "K",
         {},
         at("folder/../out.wav"),
         {},
         {},
         kExitUsage,
         "the same file"},
        {"--received in a missing folder",
         "K",
         {},
         at("nowhere/r.txt"),
         {},
         {},
         kExitNothingOrWriteFailed,
         "cannot write"},
        {"--received onto a folder", "K", {}, at("folder"), {}, {}, kExitNothingOrWriteFailed, "is a folder"},
        {"a tone below the range", "K", {}, {}, 0.5f, {}, kExitUsage, "must be from 0.6 to 1.558"},
        {"a tone above level 5's range", "K", {}, {}, 1.9f, 5, kExitUsage, "at speed level 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExportOptions o;
        o.out = at("out.wav");
        o.text = c.text;
        o.textFile = c.textFile;
        o.received = c.received;
        o.tone = c.tone;
        o.speed = c.speed;
        std::string err;
        EXPECT_EQ(run(o, err), c.code);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(at("out.wav"))) << "no file written";
    }
    // Refused onto an existing file, it stays as it was.
    ExportOptions o;
    o.out = at("taken.wav");
    o.received = at("taken.wav");
    std::string err;
    EXPECT_EQ(run(o, err), kExitUsage);
    EXPECT_EQ(slurp(at("taken.wav")), "old");
}

TEST_F(ExportTest, ASeedGivesTheSameCharactersEveryTime) {
    std::string err;
    ASSERT_EQ(run(randomExport(at("a.wav"), 8, 42), err), kExitDone) << err;
    auto withReceived = randomExport(at("b.wav"), 8, 42);
    withReceived.received = at("b.txt");
    ASSERT_EQ(run(withReceived, err), kExitDone) << err;
    ASSERT_EQ(run(randomExport(at("c.wav"), 8, 43), err), kExitDone) << err;
    EXPECT_EQ(slurp(at("a.wav")), slurp(at("b.wav")));
    EXPECT_NE(slurp(at("a.wav")), slurp(at("c.wav")));
    // Drawn by our own mapping from the standard generator, so every build sends these.
    EXPECT_EQ(slurp(at("b.txt")).substr(0, 6), "_,&!L ");
}

// The promise of --seed (the same characters on every build) by value: our own mapping from the
// standard generator's words, for seeds at both ends of the range and for lessons as well as the
// whole list. A change to the mapping or to how the characters are drawn shows here.
TEST_F(ExportTest, ASeedsFirstCharactersAreTheseOnEveryBuild) {
    const struct {
        std::uint32_t seed;
        std::optional<int> lesson;
        const char* first;  // the start of the --received file
    } cases[] = {
        {0, std::nullopt, "_8?0:"},  {1, std::nullopt, "_G_0-"},
        {42, std::nullopt, "_,&!L"}, {4294967295u, std::nullopt, "_SN\"8"},
        {7, 5, "SKMEM USEUS"},       {2024, 1, "MMMMM KMKMK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        ExportOptions o = randomExport(at("seeded.wav"), 8, c.seed);
        o.lesson = c.lesson;
        o.received = at("seeded.txt");
        std::string err;
        ASSERT_EQ(run(o, err), kExitDone) << err;
        const std::string first = c.first;
        EXPECT_EQ(slurp(at("seeded.txt")).substr(0, first.size()), first);
    }
}

TEST_F(ExportTest, ALengthLimitEndsAfterTheCharacterSoundingThen) {
    std::string err;
    ASSERT_EQ(run(randomExport(at("long.wav"), 12, 7), err), kExitDone) << err;
    const auto whole = samples(at("long.wav"));
    constexpr double rate = kExportSampleRate;
    constexpr int kLoud = 300;
    for (const double limit : {3.0, 4.1, 5.25, 6.5, 7.77}) {
        SCOPED_TRACE(limit);
        const std::string name = at("cut.wav");
        ASSERT_EQ(run(randomExport(name, limit, 7), err), kExitDone) << err;
        const auto cut = samples(name);
        ASSERT_GE(cut.size(), static_cast<std::size_t>(limit * rate));
        EXPECT_LT(cut.size(), static_cast<std::size_t>((limit + 2) * rate)) << "one character at most";
        ASSERT_LE(cut.size(), whole.size());
        EXPECT_TRUE(std::equal(cut.begin(), cut.end(), whole.begin())) << "the same sound up to the end";
        // Between two tones: the file ends quiet, and the longer export goes on quiet for a while,
        // so no tone was cut.
        EXPECT_LT(std::abs(cut.back()), kLoud);
        const std::size_t end = cut.size(), after = static_cast<std::size_t>(0.01 * rate);
        for (std::size_t i = end; i < end + after && i < whole.size(); ++i)
            ASSERT_LT(std::abs(whole[i]), kLoud) << "sound at " << static_cast<double>(i) / rate << " s";
    }
}

TEST_F(ExportTest, TheReceivedTextMarksEachEmptyingOfTheWindowWithAnEmptyLine) {
    // Without the Koch method the window empties after 100 characters, at the break.
    ExportOptions o = randomExport(at("k.wav"), 75, 1);
    o.koch = false;
    o.speed = 7;
    o.received = at("k.txt");
    std::string err;
    ASSERT_EQ(run(o, err), kExitDone) << err;
    const std::string text = slurp(at("k.txt"));
    const auto mark = text.find("\n\n");
    ASSERT_NE(mark, std::string::npos) << text;
    EXPECT_EQ(text.find("\n\n", mark + 1), std::string::npos) << "one emptying, one empty line";
    std::size_t before = 0;
    for (std::size_t i = 0; i < mark; ++i) before += text[i] != ' ' && text[i] != '\n';
    EXPECT_EQ(before, 100u);
    EXPECT_GT(text.size(), mark + 3) << "characters after the break";
    EXPECT_EQ(text.back(), '\n');
}
