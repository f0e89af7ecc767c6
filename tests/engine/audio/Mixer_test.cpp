// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer on its simulated clock: scheduling to the sample, is-playing and position from the
// schedule, pitch, mute, stop, volume and mixing, read back from the rendered samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

ClipRef makeClip(std::vector<float> samples, int rate = kRate) {
    auto c = std::make_shared<AudioClip>();
    c->name = "test";
    c->sampleRate = rate;
    c->samples = std::move(samples);
    return c;
}

ClipRef constantClip(int n, float value = 0.5f) { return makeClip(std::vector<float>(std::size_t(n), value)); }

// samples[i] = i / n: linear interpolation reproduces it exactly, so resampling can be checked.
ClipRef rampClip(int n) {
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) s[std::size_t(i)] = float(i) / float(n);
    return makeClip(std::move(s));
}

ClipRef sineClip(double seconds, double hz) {
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(0.5 * std::sin(2 * kPi * hz * double(i) / kRate));
    return makeClip(std::move(s));
}

struct MixerTest : ::testing::Test {
    Mixer mixer{kRate};
    Mixer::VoiceId v = mixer.acquireVoice();
    std::vector<float> out;  // every sample rendered so far

    void renderTo(double seconds) { renderSamples(std::llround(seconds * kRate)); }
    void renderSamples(std::int64_t total) {
        while (std::int64_t(out.size()) < total) {
            float buf[480];
            const int n = int(std::min<std::int64_t>(480, total - std::int64_t(out.size())));
            mixer.render(buf, n);
            out.insert(out.end(), buf, buf + n);
        }
    }
    // First and one-past-last non-zero samples.
    std::pair<std::int64_t, std::int64_t> soundingRange() const {
        std::int64_t first = -1, last = -1;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] != 0.0f) {
                if (first < 0) first = std::int64_t(i);
                last = std::int64_t(i);
            }
        return {first, last + 1};
    }
};

TEST_F(MixerTest, DelayedStartSoundsFromItsSampleForTheWholeClip) {
    struct Case {
        double request, delay;
    } cases[] = {{0.0, 0.0}, {0.0123, 0.05}, {0.5, 0.2497}, {0.25, 1.0 / 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " delay " << c.delay);
        Mixer m{kRate};
        const auto voice = m.acquireVoice();
        m.setClip(voice, rampClip(480));
        m.play(voice, c.request, c.request + c.delay);
        const std::int64_t start = std::llround((c.request + c.delay) * kRate);
        std::vector<float> all(std::size_t(start + 1000));
        for (std::size_t i = 0; i < all.size(); i += 480)
            m.render(all.data() + i, int(std::min<std::size_t>(480, all.size() - i)));
        for (std::int64_t k = start > 0 ? -2 : 0; k < 482; ++k) {
            const float expected = k >= 0 && k < 480 ? float(k) / 480.0f : 0.0f;
            ASSERT_EQ(all[std::size_t(start + k)], expected) << "at clip sample " << k;
        }
        ASSERT_EQ(m.log().size(), 1u);
        EXPECT_EQ(m.log()[0].startSample, start);
    }
}

// The live program turns the call log off: the sound must not depend on it, and nothing is kept.
TEST(MixerLog, OffKeepsNothingAndSoundsTheSame) {
    std::vector<float> sounded[2];
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        Mixer m{kRate};
        m.keepLog(keep);
        const auto voice = m.acquireVoice();
        m.setClip(voice, sineClip(0.05, 700));
        for (int i = 0; i < 200; ++i) {
            m.play(voice, i * 0.1, i * 0.1 + 0.01);
            m.stop(voice, i * 0.1 + 0.04);
        }
        std::vector<float>& all = sounded[keep ? 0 : 1];
        all.resize(std::size_t(21 * kRate));
        for (std::size_t i = 0; i < all.size(); i += 480)
            m.render(all.data() + i, int(std::min<std::size_t>(480, all.size() - i)));
        EXPECT_EQ(m.log().size(), keep ? 400u : 0u);
    }
    EXPECT_EQ(sounded[0], sounded[1]);
}

TEST_F(MixerTest, IsPlayingFromTheRequestUntilTheLastSampleAndPositionIsZeroDuringTheDelay) {
    mixer.setClip(v, constantClip(480));  // 10 ms
    mixer.play(v, 0.100, 0.150);
    struct Case {
        double t;
        bool playing;
        double position;
    } cases[] = {{0.0999, false, 0},   {0.100, true, 0},       {0.1499, true, 0}, {0.150, true, 0},
                 {0.155, true, 0.005}, {0.1599, true, 0.0099}, {0.160, false, 0}, {0.2, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        EXPECT_EQ(mixer.isPlaying(v, c.t), c.playing);
        EXPECT_NEAR(mixer.position(v, c.t), c.position, 1e-9);
    }
    EXPECT_DOUBLE_EQ(mixer.nextEventAfter(0.1), 0.160);
    EXPECT_TRUE(std::isinf(mixer.nextEventAfter(0.160)));

    // The rendered tone occupies exactly the samples the schedule says.
    renderTo(0.2);
    EXPECT_EQ(soundingRange(), std::make_pair(std::int64_t(7200), std::int64_t(7680)));
}

TEST_F(MixerTest, PitchScalesDurationAndFrequency) {
    for (float pitch : {0.5f, 1.0f, 1.558244f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        const double step = double(pitch);
        // Duration and the interpolation itself, on a ramp that linear interpolation reproduces.
        {
            Mixer m{kRate};
            const auto voice = m.acquireVoice();
            m.setClip(voice, rampClip(4800));
            m.setPitch(voice, pitch);
            m.play(voice, 0, 0);
            std::vector<float> all(20000);
            m.render(all.data(), int(all.size()));
            const auto expectedLength = std::int64_t(std::ceil(4800 / step - 1e-9));
            for (std::int64_t k = 1; double(k) * step < 4799; ++k)
                ASSERT_NEAR(all[std::size_t(k)], float(double(k) * step / 4800), 1e-5) << "at " << k;
            EXPECT_NE(all[std::size_t(expectedLength - 1)], 0.0f);
            EXPECT_EQ(all[std::size_t(expectedLength)], 0.0f);
            const double end = 0.1 / pitch;
            EXPECT_TRUE(m.isPlaying(voice, end - 1e-6));
            EXPECT_FALSE(m.isPlaying(voice, end));
            EXPECT_NEAR(m.log()[0].duration, end, 1e-12);
        }
        // Frequency, from rising zero crossings of a 700 Hz clip.
        {
            Mixer m{kRate};
            const auto voice = m.acquireVoice();
            m.setClip(voice, sineClip(0.5, 700));
            m.setPitch(voice, pitch);
            m.play(voice, 0, 0);
            std::vector<float> all(std::size_t(0.5 / pitch * kRate) - 10);
            m.render(all.data(), int(all.size()));
            double first = -1, last = -1;
            int crossings = 0;
            for (std::size_t n = 1; n < all.size(); ++n)
                if (all[n - 1] < 0 && all[n] >= 0) {
                    const double at = double(n - 1) + all[n - 1] / (all[n - 1] - all[n]);
                    if (first < 0) first = at;
                    last = at;
                    ++crossings;
                }
            EXPECT_NEAR((crossings - 1) * kRate / (last - first), 700.0 * pitch, 0.5);
        }
    }
}

TEST_F(MixerTest, PitchTakesEffectAtTheNextPlay) {
    mixer.setClip(v, constantClip(480));
    mixer.play(v, 0, 0);
    mixer.setPitch(v, 2.0f);
    EXPECT_TRUE(mixer.isPlaying(v, 0.0099));
    mixer.play(v, 0.02, 0.02);
    EXPECT_FALSE(mixer.isPlaying(v, 0.025));
    EXPECT_FLOAT_EQ(mixer.log()[1].pitch, 2.0f);
}

TEST_F(MixerTest, MuteSilencesWhileTimeRunsOnOverEdgesThatDoNotClick) {
    const ClipRef clip = sineClip(0.1, 700);
    mixer.setClip(v, clip);
    mixer.play(v, 0, 0);
    renderTo(0.02);
    mixer.setMute(v, true);
    renderTo(0.05);
    EXPECT_TRUE(mixer.isPlaying(v, 0.05));
    EXPECT_NEAR(mixer.position(v, 0.05), 0.05, 1e-12);
    mixer.setMute(v, false);
    renderTo(0.12);
    // From the next sample rendered, a 5 ms raised-cosine edge (240 samples) each way, as the tone
    // clips' own edges; silence between them.
    const std::size_t edge = 240;
    for (std::size_t k = 0; k < edge; ++k) {
        const double down = 0.5 * (1 + std::cos(kPi * double(k + 1) / double(edge)));
        ASSERT_NEAR(out[960 + k], clip->samples[960 + k] * down, 1e-6) << "muting, sample " << k;
        ASSERT_NEAR(out[2400 + k], clip->samples[2400 + k] * (1 - down), 1e-6) << "unmuting, sample " << k;
    }
    for (std::size_t i = 960 + edge; i < 2400; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    // Unmuted, it carries on from where the clip has got to, not from where it was muted.
    for (std::size_t i = 2400 + edge; i < 4800; ++i) ASSERT_EQ(out[i], clip->samples[i]) << i;
    EXPECT_EQ(out[4800], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(v, 0.1));
    // No step anywhere beyond the sine's own steepest (2 pi 700 / 48000 of its 0.5 amplitude).
    const double steepest = 2 * kPi * 700 / kRate * 0.5;
    for (std::size_t i = 1; i < out.size(); ++i)
        ASSERT_LE(std::fabs(out[i] - out[i - 1]), steepest * 1.05) << "a click at sample " << i;
}

TEST_F(MixerTest, StopFadesOutBeforeItsSampleAndEndsIsPlaying) {
    mixer.setClip(v, constantClip(kRate));  // 1 s
    mixer.play(v, 0, 0);
    renderTo(0.05);
    mixer.stop(v, 0.1);
    renderTo(0.3);
    const std::int64_t stopAt = 4800, fade = 240;
    for (std::int64_t i = 2400; i < stopAt - fade; ++i) ASSERT_EQ(out[std::size_t(i)], 0.5f) << i;
    for (std::int64_t i = stopAt - fade; i < stopAt; ++i) {
        ASSERT_LE(out[std::size_t(i)], out[std::size_t(i - 1)]) << i;
        ASSERT_LT(std::abs(out[std::size_t(i)] - out[std::size_t(i - 1)]), 0.01f) << i;
    }
    EXPECT_EQ(soundingRange().second, stopAt);
    EXPECT_TRUE(mixer.isPlaying(v, 0.0999));
    EXPECT_FALSE(mixer.isPlaying(v, 0.1));
    EXPECT_EQ(mixer.position(v, 0.2), 0.0);

    // Stopping an idle voice changes nothing and is not logged.
    mixer.stop(v, 0.3);
    const auto log = mixer.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, Mixer::LogEntry::Kind::Stop);
    EXPECT_EQ(log[1].startSample, stopAt);
}

TEST_F(MixerTest, StopDuringTheDelayCancelsTheTone) {
    mixer.setClip(v, constantClip(480));
    mixer.play(v, 0, 0.05);
    mixer.stop(v, 0.02);
    EXPECT_FALSE(mixer.isPlaying(v, 0.03));
    renderTo(0.1);
    EXPECT_EQ(soundingRange().first, -1);
}

TEST_F(MixerTest, CutsThatComeTooLateStillFadeWithoutAJump) {
    // Stop and restart asked for at samples already rendered: the sound fades out from the next
    // sample instead of stopping dead.
    mixer.setClip(v, constantClip(kRate));
    mixer.play(v, 0, 0);
    renderTo(0.1);
    mixer.stop(v, 0.09);
    renderTo(0.2);
    EXPECT_GT(out[4800], 0.49f);
    for (std::size_t i = 4801; i < out.size(); ++i) ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.02f) << i;
    EXPECT_LT(soundingRange().second, 4800 + 100);

    mixer.play(v, 0.2, 0.2);
    renderTo(0.3);
    mixer.play(v, 0.28, 0.4);  // a restart with a delay ends the old tone and waits
    renderTo(0.6);
    for (std::size_t i = 14401; i < 19200; ++i) ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.02f) << i;
    EXPECT_EQ(out[14500], 0.0f);
    EXPECT_EQ(out[19199], 0.0f);
    EXPECT_EQ(out[19200], 0.5f);
}

TEST_F(MixerTest, RestartFadesTheOldToneOutAtTheRequestedSample) {
    mixer.setClip(v, constantClip(kRate));
    mixer.play(v, 0, 0);
    renderTo(0.05);
    mixer.play(v, 0.1, 0.2);
    renderTo(0.3);
    EXPECT_EQ(out[4800 - 241], 0.5f);
    EXPECT_EQ(out[4800], 0.0f);
    EXPECT_GT(out[4799], 0.0f);
    EXPECT_EQ(out[9599], 0.0f);
    EXPECT_EQ(out[9600], 0.5f);
    EXPECT_TRUE(mixer.isPlaying(v, 0.15));
    EXPECT_EQ(mixer.position(v, 0.15), 0.0);
}

TEST_F(MixerTest, LateRequestStartsAtTheFirstRenderedSampleWithTheWholeClip) {
    mixer.setClip(v, rampClip(480));
    renderTo(0.1);
    mixer.play(v, 0.05, 0.05);
    renderTo(0.2);
    for (int k = 0; k < 480; ++k) ASSERT_EQ(out[std::size_t(4800 + k)], float(k) / 480.0f) << k;
    EXPECT_EQ(out[4800 + 480], 0.0f);
    EXPECT_EQ(mixer.log()[0].startSample, 2400);  // the schedule stays as asked
}

TEST_F(MixerTest, VolumesAndVoicesMixAndTheSumIsClamped) {
    const auto w = mixer.acquireVoice();
    const auto x = mixer.acquireVoice();
    mixer.setClip(v, constantClip(480, 0.25f));
    mixer.setClip(w, constantClip(480, 0.5f));
    mixer.setClip(x, constantClip(480, -0.9f));
    mixer.setVolume(w, 0.5f);
    mixer.setMasterVolume(0.8f);
    mixer.play(v, 0, 0);
    mixer.play(w, 0, 0.005);
    mixer.play(x, 0, 0.02);
    renderTo(0.01);
    EXPECT_FLOAT_EQ(out[100], 0.25f * 0.8f);
    EXPECT_FLOAT_EQ(out[300], (0.25f + 0.25f) * 0.8f);
    mixer.setVolume(x, 1.0f);
    mixer.setMasterVolume(1.0f);
    renderTo(0.03);
    EXPECT_FLOAT_EQ(out[960 + 100], -0.9f);

    mixer.setClip(w, constantClip(480, 0.9f));
    mixer.setClip(v, constantClip(480, 0.9f));
    mixer.setClip(x, constantClip(480, -0.9f));
    mixer.play(v, 0.03, 0.04);
    mixer.play(w, 0.03, 0.04);
    renderTo(0.05);
    EXPECT_FLOAT_EQ(out[1920 + 10], 1.0f);
    mixer.play(x, 0.05, 0.06);
    mixer.setClip(w, constantClip(480, -0.9f));
    mixer.play(w, 0.05, 0.06);
    renderTo(0.07);
    EXPECT_FLOAT_EQ(out[2880 + 10], -1.0f);
}

TEST_F(MixerTest, VoicesAreAcquiredAndReleased) {
    std::vector<Mixer::VoiceId> taken{v};
    for (int i = 1; i < Mixer::kMaxVoices; ++i) taken.push_back(mixer.acquireVoice());
    EXPECT_EQ(std::count(taken.begin(), taken.end(), -1), 0);
    EXPECT_EQ(mixer.acquireVoice(), -1);

    mixer.setClip(v, constantClip(480));
    mixer.play(v, 0, 0);
    mixer.releaseVoice(v);
    EXPECT_FALSE(mixer.isPlaying(v, 0.001));
    mixer.play(v, 0, 0);  // a released voice ignores calls
    EXPECT_EQ(mixer.log().size(), 1u);
    const auto again = mixer.acquireVoice();
    EXPECT_EQ(again, v);
    EXPECT_FALSE(mixer.isPlaying(again, 0.001));

    // Changing the clip stops the voice; playing with no clip does nothing.
    mixer.setClip(again, constantClip(480));
    mixer.play(again, 0, 0);
    mixer.setClip(again, constantClip(960));
    EXPECT_FALSE(mixer.isPlaying(again, 0.001));
    mixer.setClip(again, nullptr);
    mixer.play(again, 0, 0);
    EXPECT_FALSE(mixer.isPlaying(again, 0.001));
}

}  // namespace

// The device renders behind the engine's clock. A new clip set after a tone has ended by that
// clock must leave the tone whole, however little of it the device has rendered; one set while
// the tone still plays stops it there.
TEST_F(MixerTest, ChangingTheClipCutsOnlyATonePlayingAtThatTime) {
    const struct {
        const char* name;
        double changeAt;
        std::int64_t soundingUntil;  // one past the last non-zero sample
    } cases[] = {
        {"after the tone's end", 0.020, 480},
        {"while it plays", 0.005, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m{kRate};
        const auto voice = m.acquireVoice();
        m.setClip(voice, constantClip(480));  // 10 ms
        m.play(voice, 0.0, 0.0);
        m.setClip(voice, constantClip(960), c.changeAt);  // nothing rendered yet
        std::vector<float> rendered(1440);
        m.render(rendered.data(), 1440);
        std::int64_t last = -1;
        for (std::size_t i = 0; i < rendered.size(); ++i)
            if (rendered[i] != 0.0f) last = std::int64_t(i);
        EXPECT_EQ(last + 1, c.soundingUntil);
        EXPECT_FALSE(m.isPlaying(voice, c.changeAt));
    }
}

namespace {

// On the live path the mixer settles its device clock for a start after a quiet second, and only
// then: a start nearer the last tone keeps its spacing to it. A twin clock fed the same callbacks
// gives the samples either choice would give. The device slows by 2% after the first tone, so the
// line's lead grows again after that settle.
TEST(MixerLive, SettlesTheClockOnlyAfterAQuietSecond) {
    constexpr double kLatency = 0.015;
    struct Case {
        const char* name;
        double pause;  // from the first tone's end to the second tone's request
        bool settles;
    };
    const Case cases[] = {
        {"inside a character", 0.3, false}, {"just under a second", 0.95, false}, {"after a quiet second", 1.2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer{kRate};
        DeviceClock twin{kRate};
        for (DeviceClock* dc : {&mixer.deviceClock(), &twin}) {
            dc->setLatency(kLatency);
            dc->setSimulated(false);
        }
        const Mixer::VoiceId v = mixer.acquireVoice();
        mixer.setClip(v, constantClip(2400));  // 50 ms
        std::int64_t next = 0;
        double t = 0;
        std::vector<float> buf(480);
        double rate = kRate;
        auto runTo = [&](double until) {
            for (; t < until; t += 480 / rate, next += 480) {
                mixer.deviceClock().onCallback(next, 480, t);
                twin.onCallback(next, 480, t);
                mixer.render(buf.data(), 480);
            }
        };
        runTo(2.0);
        // The first tone has nothing before it: a settle.
        twin.settle(t);
        const std::int64_t expectedA = twin.sampleAt(t + 0.05);
        mixer.play(v, t, t + 0.05);
        EXPECT_EQ(mixer.log().back().startSample, expectedA);
        const double endA = t + 0.1;
        rate = kRate * 0.98;
        runTo(endA + c.pause);
        const double lead = double(twin.sampleAt(t) - next) / kRate - kLatency;
        if (c.settles) twin.settle(t);
        const std::int64_t expectedB = twin.sampleAt(t + 0.05);
        mixer.play(v, t, t + 0.05);
        EXPECT_EQ(mixer.log().back().startSample, expectedB);
        EXPECT_GT(lead, 0.004);  // a settle would have moved the start
    }
}

}  // namespace
