// SPDX-License-Identifier: GPL-3.0-or-later
// The export's spoken answers (--speak): each character's voice lies in the silence after it, the
// Morse around it still reads back from the file, and the export says why where nothing speaks.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ExportWav.h"
#include "engine/audio/Mixer.h"
#include "engine/desktop/EspeakSpeech.h"
#include "engine/headless/HeadlessHost.h"
#include "state/VarsINI.h"
#include "support/MorseReader.h"
#include "support/ToneDetector.h"

using namespace quorix;

namespace {

namespace fs = std::filesystem;

std::vector<float> readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<float>(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                                       static_cast<unsigned char>(bytes[i + 1]) << 8)) /
                          32768.0f);
    return samples;
}

struct Span {
    double start, end;  // seconds into the file
};

struct ExportSpeechTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char pattern[] = "/tmp/quorix-speak-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        VarsINI::resetToDefaults();
    }
    void TearDown() override {
        fs::remove_all(dir);
        VarsINI::resetToDefaults();
    }
    static bool haveEspeak() {
        engine::Mixer mixer;
        return engine::EspeakSpeech(mixer).state("en") != engine::Speech::State::NoProgram;
    }
};

TEST_F(ExportSpeechTest, EachCharacterIsSaidInTheSilenceAfterItAndTheMorseStillReadsBack) {
    if (!haveEspeak()) GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
    ExportOptions o;
    o.out = (dir / "spoken.wav").string();
    o.text = "CQ DE K?";
    o.seed = 7;
    o.speak = true;
    o.makeSpeech = [](engine::Mixer& m) { return std::make_unique<engine::EspeakSpeech>(m); };
    // Where the mixer placed the voice, in the file's samples (the file starts at the host's first
    // rendered sample), followed through the mixer's commands as the export makes them.
    std::vector<Span> voice;
    std::int64_t firstSample = 0;
    bool seen = false;
    std::string err;
    std::map<int, engine::ClipRef> clips;
    o.withHost = [&](engine::HeadlessHost& host) {
        seen = true;
        firstSample = host.mixer().renderedSamples();
        host.mixer().setCommandSink([&](const engine::Mixer::Command& c) {
            if (c.kind == engine::Mixer::Command::Kind::SetClip) clips[c.voice] = c.clip;
            if (c.kind != engine::Mixer::Command::Kind::Play || !clips[c.voice] || clips[c.voice]->name != "speech")
                return;
            const double start = static_cast<double>(c.sample - firstSample) / kExportSampleRate;
            voice.push_back({start, start + clips[c.voice]->lengthSeconds()});
        });
    };
    ASSERT_EQ(runExportWav(o, err), 0) << err;
    ASSERT_TRUE(seen);
    const std::vector<float> samples = readWav(o.out);
    ASSERT_FALSE(samples.empty());
    constexpr double kRate = kExportSampleRate;
    // One answer for each character sent: C, Q, D, E, K and the question mark.
    ASSERT_EQ(voice.size(), 6u);

    // The voice is in the file: each span carries sound.
    for (const Span& s : voice) {
        double sum = 0;
        const auto from = static_cast<std::size_t>(s.start * kRate), to = static_cast<std::size_t>(s.end * kRate);
        ASSERT_LE(to, samples.size());
        for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
        EXPECT_GT(std::sqrt(sum / double(to - from)), 0.02) << "silent voice at " << s.start;
    }
    // With the voice taken out, the tones read back as the text; every voice lies between two tones.
    std::vector<float> morse = samples;
    for (const Span& s : voice)
        for (auto i = static_cast<std::size_t>(s.start * kRate); i < static_cast<std::size_t>(s.end * kRate); ++i)
            morse[i] = 0;
    const auto tones = quorix::testing::detectTones(morse, kExportSampleRate);
    EXPECT_EQ(quorix::testing::readMorse(tones, false), "CQDEK?");
    for (const Span& s : voice) {
        SCOPED_TRACE(s.start);
        for (const auto& t : tones) EXPECT_TRUE(t.end <= s.start + 1e-3 || t.start >= s.end - 1e-3);
    }
    // Each voice follows the last element of its character: the tones before it spell the text so
    // far, character by character.
    const std::string sent = "CQDEK?";
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::vector<quorix::testing::DetectedTone> before;
        for (const auto& t : tones)
            if (t.end <= voice[i].start) before.push_back(t);
        EXPECT_EQ(quorix::testing::readMorse(before, false), sent.substr(0, i + 1)) << "voice " << i;
    }
}

TEST_F(ExportSpeechTest, WithoutTheProgramOrAVoiceTheExportSaysWhyAndWritesNothing) {
    // A stand-in espeak-ng that knows only Russian.
    const fs::path fake = dir / "espeak-ng";
    {
        std::ofstream f(fake);
        f << "#!/bin/sh\necho head\necho ' 5  ru  --/M  Russian  ru'\n";
    }
    fs::permissions(fake, fs::perms::owner_all);
    struct Case {
        const char* program;
        const char* alphabet;
        const char* says;
    } cases[] = {
        {"/nonexistent/espeak-ng", "en", "--speak needs the espeak-ng program"},
        {"", "en", "no voice for the International alphabet's language (en)"},
        {"", "de", "no voice for the German alphabet's language (de)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alphabet);
        ExportOptions o;
        o.out = (dir / "never.wav").string();
        o.text = "TEST";
        o.alphabet = c.alphabet;
        o.speak = true;
        const std::string program = *c.program ? c.program : fake.string();
        o.makeSpeech = [program](engine::Mixer& m) { return std::make_unique<engine::EspeakSpeech>(m, program); };
        std::string err;
        EXPECT_EQ(runExportWav(o, err), 1);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(o.out));
    }
}

}  // namespace
