// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's voice: espeak-ng found in PATH or not, its voices per language, what it says read
// from its WAV, a text that could break a command line passed whole, and the clip played on the
// mixer from the requested instant.
#include "engine/desktop/EspeakSpeech.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::EspeakSpeech;
using engine::Speech;

// PATH set for one test and put back after it.
class PathScope {
public:
    explicit PathScope(const std::string& path) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathScope() { ::setenv("PATH", old_.c_str(), 1); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    std::string old_;
};

struct EspeakSpeechTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorix-espeak-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A stand-in espeak-ng: a shell script in dir that lists the given voices' languages, and
    // writes its standard input to dir/said.txt and its arguments to dir/args.txt.
    void fakeProgram(const std::string& languages) {
        const fs::path p = dir / "espeak-ng";
        std::ofstream f(p);
        f << "#!/bin/sh\n"
             "if [ \"$1\" = --voices ]; then\n"
             "  echo 'Pty Language       Age/Gender VoiceName          File                 Other Languages'\n"
             "  for l in "
          << languages
          << "; do echo \" 5  $l             --/M      x                  x/$l\"; done\n"
             "  exit 0\n"
             "fi\n"
             "printf '%s\\n' \"$@\" > '"
          << (dir / "args.txt").string() << "'\ncat > '" << (dir / "said.txt").string()
          << "'\n"
             "printf 'RIFF\\044\\0\\0\\0WAVEfmt \\020\\0\\0\\0\\001\\0\\001\\0\\042\\126\\0\\0\\104\\254\\0\\0\\002\\0\\020\\0"
             "data\\377\\377\\377\\177'\n"
             "head -c 4410 /dev/zero | tr '\\0' '\\100'\n";
        f.close();
        fs::permissions(p, fs::perms::owner_all);
    }
    static std::string read(const fs::path& p) {
        std::ifstream f(p);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
};

TEST_F(EspeakSpeechTest, WithoutTheProgramNothingIsSaidAndTheStateSaysWhy) {
    const PathScope path(dir.string());
    engine::Mixer mixer;
    EspeakSpeech speech(mixer);
    EXPECT_EQ(speech.state("en"), Speech::State::NoProgram);
    EXPECT_FALSE(speech.speak("A", "en", 0));
    EXPECT_FALSE(speech.speaking(0));
}

TEST_F(EspeakSpeechTest, ALanguageIsReadyOnlyWhereItsVoiceIsListed) {
    fakeProgram("en-gb en-us ru cmn");
    const PathScope path(dir.string() + ":/usr/bin:/bin");
    engine::Mixer mixer;
    EspeakSpeech speech(mixer);
    struct Case {
        const char* language;
        Speech::State state;
    } cases[] = {
        {"en", Speech::State::Ready},    {"ru", Speech::State::Ready},   {"zh-CN", Speech::State::Ready},
        {"zh-TW", Speech::State::Ready}, {"ja", Speech::State::NoVoice}, {"de", Speech::State::NoVoice},
        {"xx", Speech::State::NoVoice},  {"e", Speech::State::NoVoice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(speech.state(c.language), c.state);
    }
    EXPECT_FALSE(speech.speak("ア", "ja", 0));
}

TEST_F(EspeakSpeechTest, TheTextGoesInWholeOnStandardInputAndTheClipPlaysFromTheInstantAsked) {
    fakeProgram("ru");
    // The stand-in needs the system's tools; it comes first.
    const PathScope path(dir.string() + ":/usr/bin:/bin");
    engine::Mixer mixer;
    EspeakSpeech speech(mixer);
    // Quotes, a semicolon, a command substitution and a leading dash: none may reach a shell or
    // be read as an option.
    const std::string text = "-x \"Я\"; $(touch " + (dir / "ran").string() + ") `id` 'q'";
    ASSERT_TRUE(speech.speak(text, "ru", 2.0));
    EXPECT_EQ(read(dir / "said.txt"), text);
    EXPECT_FALSE(fs::exists(dir / "ran"));
    EXPECT_EQ(read(dir / "args.txt"), "-v\nru\n-b\n1\n--punct\n--stdout\n--stdin\n");
    // 2205 samples at 22050 Hz (the size espeak-ng leaves open on a pipe reads to the end).
    EXPECT_NEAR(speech.endsAt(), 2.1, 1e-9);
    EXPECT_TRUE(speech.speaking(2.05));
    EXPECT_FALSE(speech.speaking(2.11));
    // Said again: the clip kept is played, the program is not run again.
    fs::remove(dir / "said.txt");
    ASSERT_TRUE(speech.speak(text, "ru", 3.0));
    EXPECT_FALSE(fs::exists(dir / "said.txt"));
    EXPECT_NEAR(speech.endsAt(), 3.1, 1e-9);
    // Rendered at the mixer's rate: silence before 2 s, the clip's level (0x4040 / 32768 times the
    // voice's volume) after.
    std::vector<float> out(static_cast<std::size_t>(mixer.sampleRate()) * 4);
    mixer.render(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out[static_cast<std::size_t>(1.9 * mixer.sampleRate())], 0.0f);
    EXPECT_GT(out[static_cast<std::size_t>(2.05 * mixer.sampleRate())], 0.3f);
    EXPECT_EQ(out[static_cast<std::size_t>(2.5 * mixer.sampleRate())], 0.0f);
}

TEST(EspeakWav, AFileThatIsNoMonoSixteenBitPcmIsRefused) {
    const std::vector<unsigned char> notRiff = {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    EXPECT_EQ(EspeakSpeech::parseWav(notRiff), nullptr);
    EXPECT_EQ(EspeakSpeech::parseWav({}), nullptr);
    // A fmt chunk of 8-bit samples.
    std::vector<unsigned char> eightBit = {
        'R', 'I',  'F',  'F', 0, 0,    0,    0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0, 0, 0, 1, 0, 1,
        0,   0x22, 0x56, 0,   0, 0x22, 0x56, 0, 0,   1,   0,   8,   0,   'd', 'a', 't', 'a', 2, 0, 0, 0, 1, 2};
    EXPECT_EQ(EspeakSpeech::parseWav(eightBit), nullptr);
    // The same as 16-bit: one sample, read in the first channel.
    eightBit[34] = 16;
    const engine::ClipRef clip = EspeakSpeech::parseWav(eightBit);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 22050);
    ASSERT_EQ(clip->samples.size(), 1u);
    EXPECT_FLOAT_EQ(clip->samples[0], static_cast<float>(0x0201) / 32768.0f);
}

// The real program, which the setup script installs: every language the trainer shows has a voice.
TEST(EspeakReal, EveryScreenLanguageHasAVoiceAndSaysSomething) {
    engine::Mixer mixer;
    EspeakSpeech speech(mixer);
    if (speech.state("en") == Speech::State::NoProgram) GTEST_SKIP() << "espeak-ng is not installed";
    for (const char* language : {"en", "ru", "uk", "de", "it", "es", "fr", "pl", "be", "bg", "ja", "zh-CN"}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(speech.state(language), Speech::State::Ready);
        const engine::ClipRef clip = speech.synthesize("?", std::string(EspeakSpeech::voiceFor(language)));
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->lengthSeconds(), 0.1);
    }
}

}  // namespace
