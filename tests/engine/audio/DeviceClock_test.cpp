// SPDX-License-Identifier: GPL-3.0-or-later
// The time-to-sample mapping: exact when simulated; on the live path it must follow a device
// whose real rate is off nominal (or wanders) through jittery callbacks, never run backwards,
// keep a start asked for "now" in the device's future, and stay a straight line, so that the
// spacing of starts is exact in the device's own samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/DeviceClock.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 480;
constexpr double kLatency = 0.020;

TEST(DeviceClock, SimulatedMappingIsExact) {
    DeviceClock clock(kRate);
    ASSERT_TRUE(clock.simulated());
    clock.setLatency(0.05);
    clock.onCallback(0, kFrames, 3.0);  // callbacks do not move a simulated clock
    for (double t : {0.0, 0.001, 0.1, 1.0 / 3.0, 12.345678, 3600.0005}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(clock.sampleAt(t), std::llround(t * kRate));
        EXPECT_DOUBLE_EQ(clock.timeOfSample(clock.sampleAt(t)), double(std::llround(t * kRate)) / kRate);
    }
    EXPECT_EQ(clock.measuredRate(), kRate);
}

// Changes of a device's rate, relative to its mean: a steady sinusoidal wander, and a passing
// excursion (a raised-cosine bump over `duration` seconds from `start`).
struct Wave {
    double amplitude, period, phase;
};
struct Bump {
    double amplitude, start, duration;
};

// A device that consumes samples at `rate` per second of engine time (optionally wandering
// around it), its callbacks running late by a random amount and now and then by a lot.
struct SimulatedDevice {
    double rate;
    std::vector<Wave> waves;
    std::vector<Bump> bumps;
    double jitter = 0.0015;     // uniform lateness, seconds
    double spikeChance = 0.03;  // a late wake-up
    double spike = 0.008;
    std::mt19937 random{12345};
    std::int64_t next = 0;  // first sample of the next callback
    double due = 0.25;      // engine time that callback is due, before lateness

    double rateAt(double t) const {
        constexpr double kTwoPi = 2 * std::numbers::pi;
        double change = 0;
        for (const Wave& w : waves) change += w.amplitude * std::sin(kTwoPi * t / w.period + w.phase);
        for (const Bump& b : bumps)
            if (t > b.start && t < b.start + b.duration)
                change += b.amplitude * (1 - std::cos(kTwoPi * (t - b.start) / b.duration)) / 2;
        return rate * (1 + change);
    }
    // The device sample that sounds at engine time t (t near `due`).
    double sampleAt(double t) const { return double(next) + (t - due) * rateAt(due); }
    double lateness() {
        std::uniform_real_distribution<double> u(0, 1);
        double late = u(random) * jitter;
        if (u(random) < spikeChance) late += spike;
        return late;
    }
    void advance() {
        due += kFrames / rateAt(due);
        next += kFrames;
    }
};

struct LiveClock : DeviceClock {
    LiveClock() : DeviceClock(kRate) {
        setSimulated(false);
        setLatency(kLatency);
    }
};

// Drives the clock through callbacks up to `until`, calling probe(now, firstSample) after each.
template <class Probe>
void drive(DeviceClock& clock, SimulatedDevice& dev, double until, Probe&& probe) {
    double last = -1;
    for (;;) {
        const double now = std::max(dev.due + dev.lateness(), last);
        if (now > until) break;
        last = now;
        clock.onCallback(dev.next, kFrames, now);
        probe(now, dev.next);
        dev.advance();
    }
}

// Watches what every caller relies on: queries at non-decreasing times never get a smaller
// sample, and a start asked for at a callback's time comes at least the latency less a
// millisecond after the first sample that callback asked for: after the buffer it is rendering,
// with room to spare for a frame whose audio time lags the clock.
constexpr double kPromisedAhead = kLatency - 0.0011;

struct Watch {
    double queryTime = 0;
    std::int64_t lastSample = std::numeric_limits<std::int64_t>::min();
    double leastAhead = std::numeric_limits<double>::infinity();  // seconds at the mean rate

    void check(DeviceClock& clock, const SimulatedDevice& dev, double now, std::int64_t first) {
        for (; queryTime <= now + 0.003; queryTime += 0.0007) {
            const std::int64_t s = clock.sampleAt(queryTime);
            ASSERT_GE(s, lastSample) << "at " << queryTime;
            lastSample = s;
        }
        leastAhead = std::min(leastAhead, double(clock.sampleAt(now) - first) / dev.rate);
    }
};

// Largest distance, in seconds, of the points (time, sample) from their least-squares line.
double worstOffLine(const std::vector<double>& t, const std::vector<double>& s) {
    const double n = double(t.size());
    double mt = 0, ms = 0;
    for (std::size_t i = 0; i < t.size(); ++i) mt += t[i] / n, ms += s[i] / n;
    double stt = 0, sts = 0;
    for (std::size_t i = 0; i < t.size(); ++i) stt += (t[i] - mt) * (t[i] - mt), sts += (t[i] - mt) * (s[i] - ms);
    const double slope = sts / stt;
    double worst = 0;
    for (std::size_t i = 0; i < t.size(); ++i) worst = std::max(worst, std::abs(s[i] - (ms + slope * (t[i] - mt))));
    return worst / slope;
}

struct LiveCase {
    const char* name;
    double factor;  // real rate / nominal
};

class DeviceClockLive : public ::testing::TestWithParam<LiveCase> {};

std::string caseName(const ::testing::TestParamInfo<LiveCase>& p) { return p.param.name; }

TEST_P(DeviceClockLive, FollowsTheDevicesRateInAStraightLineAndNeverLate) {
    const double trueRate = kRate * GetParam().factor;
    LiveClock clock;
    SimulatedDevice dev{trueRate};
    Watch watch;
    double leastLead = 1, mostLead = -1;
    std::vector<double> times, samples;
    drive(clock, dev, 8.0, [&](double now, std::int64_t first) {
        watch.check(clock, dev, now, first);
        if (now < 1.0) return;
        // How far the mapping (latency aside) is ahead of where the device really is.
        const double lead = (double(clock.sampleAt(now)) - dev.sampleAt(now + kLatency)) / trueRate;
        leastLead = std::min(leastLead, lead);
        mostLead = std::max(mostLead, lead);
        times.push_back(now);
        samples.push_back(double(clock.sampleAt(now)));
    });
    EXPECT_GE(watch.leastAhead, kPromisedAhead);
    // Within the band: the device never more than a little ahead, the mapping never far ahead.
    EXPECT_GT(leastLead, -0.002);
    EXPECT_LT(mostLead, 0.016);
    // Late wake-ups do not bend the line.
    EXPECT_LT(worstOffLine(times, samples), 0.00025);
    EXPECT_NEAR(clock.measuredRate(), trueRate, trueRate * 0.0005);
}

TEST_P(DeviceClockLive, SpacingOfNearbyStartsIsExactInTheDevicesSamples) {
    const double trueRate = kRate * GetParam().factor;
    LiveClock clock;
    SimulatedDevice dev{trueRate};
    std::mt19937 pick(7);

    // Tone A is scheduled at one callback, tone B at a later one (10 to 300 ms on), at a gap from
    // A that the device must reproduce at its own rate.
    struct Pending {
        double startA;
        std::int64_t sampleA;
        double requestB;
        double gap;
    };
    std::vector<Pending> pending;
    double worst = 0;
    int pairs = 0;
    drive(clock, dev, 12.0, [&](double now, std::int64_t) {
        for (auto it = pending.begin(); it != pending.end();) {
            if (now < it->requestB) {
                ++it;
                continue;
            }
            const std::int64_t sampleB = clock.sampleAt(it->startA + it->gap);
            worst = std::max(worst, std::abs(double(sampleB - it->sampleA) - it->gap * trueRate));
            ++pairs;
            it = pending.erase(it);
        }
        if (now > 1.0 && pending.size() < 8) {
            std::uniform_real_distribution<double> later(0.010, 0.300), delay(0.0, 0.2);
            const double startA = now + delay(pick);
            const double requestB = now + later(pick);
            pending.push_back({startA, clock.sampleAt(startA), requestB, requestB - now + delay(pick)});
        }
    });
    ASSERT_GT(pairs, 500);
    EXPECT_LT(worst, 0.00025 * kRate) << "worst spacing error in samples";
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceClockLive,
                         ::testing::Values(LiveCase{"ThreePercentFast", 1.03}, LiveCase{"ThreePercentSlow", 0.97},
                                           LiveCase{"SoundCard", 1.00002}, LiveCase{"FivePercentFast", 1.05}),
                         caseName);

// The disk driver's rate wanders by tenths of a per cent over seconds, so its position strays
// milliseconds either side of a straight line. The mapping must not follow that (it would stretch
// and squeeze the gaps between starts) but absorb it in its latency, without ever letting the
// device get ahead of it. Following the device's recent rate bends the line by about half of
// each excursion; the long-term rate by about a fifth. The first two seconds, while the rate is
// learnt, are not judged.
TEST(DeviceClock, AWanderingDeviceGetsAStraightLineAndNoStartIsLate) {
    struct Case {
        std::vector<Wave> waves;
        std::vector<Bump> bumps;
    };
    const Case cases[] = {
        {{}, {{0.003, 12.0, 2.0}}},                   // 3 ms ahead, for good
        {{{0.002, 2.3, 1.0}}, {{-0.003, 9.0, 2.0}}},  // and 3 ms behind
        {{{0.002, 1.3, 2.0}}, {{0.002, 6.0, 3.0}, {-0.002, 15.0, 3.0}}},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        LiveClock clock;
        SimulatedDevice dev{kRate * 0.99, cases[k].waves, cases[k].bumps};
        Watch watch;
        std::vector<double> times, samples;
        drive(clock, dev, 25.0, [&](double now, std::int64_t first) {
            watch.check(clock, dev, now, first);
            if (now < 2.0) return;
            times.push_back(now);
            samples.push_back(double(clock.sampleAt(now)));
        });
        EXPECT_GE(watch.leastAhead, kPromisedAhead);
        EXPECT_LT(worstOffLine(times, samples), 0.001);
    }
}

TEST(DeviceClock, RecoversFromAStallWithoutRunningBackwards) {
    LiveClock clock;
    SimulatedDevice dev{kRate * 1.02};
    Watch watch;
    bool stalled = false;
    double lead = 0;
    drive(clock, dev, 20.0, [&](double now, std::int64_t first) {
        if (!stalled && now > 3.0) {
            dev.due += 0.120;  // the device stops for 120 ms and carries on where it was
            stalled = true;
        }
        watch.check(clock, dev, now, first);
        lead = (double(clock.sampleAt(now)) - dev.sampleAt(now + kLatency)) / dev.rate;
    });
    EXPECT_GE(watch.leastAhead, kPromisedAhead);
    // The added latency is worked off; the rate measured before the stall is kept.
    EXPECT_LT(lead, 0.030);
    EXPECT_NEAR(clock.measuredRate(), kRate * 1.02, kRate * 1.02 * 0.0005);
}

// Faster than any steering may follow: the device gains 20 ms on the line in two seconds. The
// mapping jumps forward rather than let the device get more than a millisecond ahead of it.
TEST(DeviceClock, ADeviceRacingAheadNeverGetsAheadOfTheMapping) {
    LiveClock clock;
    SimulatedDevice dev{kRate * 0.99, {}, {{0.02, 4.0, 2.0}}};
    Watch watch;
    drive(clock, dev, 10.0, [&](double now, std::int64_t first) { watch.check(clock, dev, now, first); });
    EXPECT_GE(watch.leastAhead, kPromisedAhead);
}

// After a pause the mixer settles the clock: whatever lead the line had built up (a stall, a
// wandering or racing device), a start asked for then comes 3 ms after the device plus the
// latency, and still never in a buffer already handed over.
TEST(DeviceClock, SettlingDropsTheLeadAndNoStartIsLate) {
    struct Case {
        const char* name;
        SimulatedDevice dev;
        bool stall;
    };
    Case cases[] = {
        {"stalled", SimulatedDevice{kRate * 1.02}, true},
        {"wandering", SimulatedDevice{kRate * 0.99, {{0.002, 1.3, 2.0}}, {}}, false},
        {"racing", SimulatedDevice{kRate * 0.99, {}, {{0.02, 4.0, 2.0}}}, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveClock clock;
        SimulatedDevice& dev = c.dev;
        Watch watch;
        double nextSettle = 3.5, mostBefore = 0;
        int settles = 0;
        auto lead = [&](double now) { return (double(clock.sampleAt(now)) - dev.sampleAt(now + kLatency)) / dev.rate; };
        drive(clock, dev, 12.0, [&](double now, std::int64_t first) {
            if (c.stall && now > 3.0 && now < 3.02) dev.due += 0.120;
            watch.check(clock, dev, now, first);
            if (now < nextSettle) return;
            nextSettle += 1.5;
            const double before = lead(now);
            clock.settle(now);
            // Answers may step back at a settle: nothing is scheduled that they could reorder.
            watch.lastSample = std::numeric_limits<std::int64_t>::min();
            const double after = lead(now);
            mostBefore = std::max(mostBefore, before);
            EXPECT_LE(after, std::max(before, 0.0045)) << "at " << now;
            EXPECT_GE(after, -0.002) << "at " << now;
            ++settles;
        });
        EXPECT_EQ(settles, 6);
        EXPECT_GE(watch.leastAhead, kPromisedAhead);
        if (c.stall) {
            EXPECT_GT(mostBefore, 0.010);  // there was a lead to drop
        }
    }
}

TEST(DeviceClock, StartsAskedForBeforeTheFirstCallbackKeepTheirSpacing) {
    LiveClock clock;
    const std::int64_t a = clock.sampleAt(5.0);
    const std::int64_t b = clock.sampleAt(5.1);
    EXPECT_EQ(b - a, 4800);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, kRate);  // sounds within the device's first second, not five seconds in
}

}  // namespace

// The host closes the device at rest and opens it again on a key press; the device's counter goes
// on from the mixer's count. Once the first callback has placed the line (anchored()), a character
// keyed at once keeps the spacing of its elements in the device's samples, and no start falls into
// a buffer already handed over. Before that callback the line already starts at the count, not at
// the counter's zero.
TEST(DeviceClock, ACharacterKeyedRightAfterAReopenKeepsItsSpacing) {
    struct Case {
        const char* name;
        double factor;    // the device's real rate / nominal
        double firstLag;  // seconds from the open to the first callback
    };
    const Case cases[] = {{"disk driver, slow", 0.99, 0.010}, {"sound card", 1.00002, 0.002}, {"fast", 1.03, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveClock clock;
        SimulatedDevice before{kRate * c.factor};
        drive(clock, before, 3.0, [](double, std::int64_t) {});
        const std::int64_t count = before.next;  // what the mixer has rendered
        ASSERT_TRUE(clock.anchored());

        clock.setSimulated(true);  // closed at rest
        EXPECT_FALSE(clock.anchored());
        const double openedAt = 40.0;
        clock.setSimulated(false, count);
        EXPECT_FALSE(clock.anchored());
        SimulatedDevice dev{kRate * c.factor};
        dev.next = count;
        dev.due = openedAt + c.firstLag;
        EXPECT_GE(clock.timeOfSample(count), -1.0);  // no answer before the first query is promised
        // The host waits here for the first callback.
        const double first = dev.due + dev.lateness();
        clock.onCallback(dev.next, kFrames, first);
        ASSERT_TRUE(clock.anchored());
        const std::int64_t handedOver = dev.next + kFrames;
        dev.advance();

        // The press frame just after; the keyer's start delay, then dot, gap, dot, gap... (a 60 ms
        // element and a 60 ms gap), each element scheduled at the frame where the one before ends.
        const double press = first + 0.001, delay = 0.049, element = 0.060;
        std::vector<double> starts{press + delay};
        std::vector<std::int64_t> samples{clock.sampleAt(starts[0])};
        double last = first;
        while (starts.size() < 6) {
            const double now = std::max(dev.due + dev.lateness(), last);
            const double request = starts.back() + element;
            if (request < now) {
                starts.push_back(request + element);
                samples.push_back(clock.sampleAt(starts.back()));
                continue;
            }
            last = now;
            clock.onCallback(dev.next, kFrames, now);
            dev.advance();
        }
        EXPECT_GE(samples[0], handedOver);
        double worst = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const double want = (starts[i] - starts[0]) * dev.rate;
            worst = std::max(worst, std::abs(double(samples[i] - samples[0]) - want));
        }
        EXPECT_LT(worst, 0.00025 * kRate) << "worst spacing error in samples";
    }
}

TEST(DeviceClock, TheLineBeforeTheFirstCallbackStartsAtTheCount) {
    LiveClock clock;
    clock.setSimulated(true);
    clock.setSimulated(false, 3'000'000);
    const std::int64_t a = clock.sampleAt(70.0);
    EXPECT_GE(a, 3'000'000);
    EXPECT_LT(a, 3'000'000 + kRate);
    EXPECT_EQ(clock.sampleAt(70.1) - a, 4800);
}
