// The time-to-sample mapping: exact when simulated; on the live path it must follow a device
// whose real rate is off nominal through jittery callbacks, never run backwards, keep a start
// asked for "now" in the device's future, and keep the spacing of nearby starts exact in the
// device's own samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/DeviceClock.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 480;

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

// A device that consumes samples at trueRate (per second of engine time), its callbacks running
// late by a random amount and now and then by a lot.
struct SimulatedDevice {
    double trueRate;
    double startTime = 0.25;
    double jitter = 0.0015;        // uniform lateness, seconds
    double spikeChance = 0.03;     // a late wake-up
    double spike = 0.008;
    std::mt19937 random{12345};
    std::int64_t next = 0;
    double stall = 0;  // added to every later callback (a stalled device)

    double idealTime(std::int64_t sample) const { return startTime + stall + double(sample) / trueRate; }
    // Device sample that sounds at engine time t, ignoring jitter.
    double sampleOf(double t) const { return (t - startTime - stall) * trueRate; }
    double nextCallbackTime() {
        std::uniform_real_distribution<double> u(0, 1);
        double late = u(random) * jitter;
        if (u(random) < spikeChance) late += spike;
        return idealTime(next) + late;
    }
};

struct LiveRun {
    std::vector<double> times;            // callback times
    std::vector<std::int64_t> firsts;     // their first samples
};

// Drives the clock through seconds of callbacks, calling probe(now, firstSample) after each.
template <class Probe>
void drive(DeviceClock& clock, SimulatedDevice& dev, double until, Probe&& probe) {
    double last = -1;
    for (;;) {
        double now = std::max(dev.nextCallbackTime(), last);
        if (now > until) break;
        last = now;
        clock.onCallback(dev.next, kFrames, now);
        probe(now, dev.next);
        dev.next += kFrames;
    }
}

struct LiveCase {
    const char* name;
    double factor;  // real rate / nominal
};

class DeviceClockLive : public ::testing::TestWithParam<LiveCase> {};

std::string caseName(const ::testing::TestParamInfo<LiveCase>& p) { return p.param.name; }

TEST_P(DeviceClockLive, FollowsTheDevicesRealRateMonotonicallyAndAhead) {
    const double trueRate = kRate * GetParam().factor;
    DeviceClock clock(kRate);
    clock.setSimulated(false);
    clock.setLatency(0.020);
    SimulatedDevice dev{trueRate};

    double queryTime = 0;
    std::int64_t lastSample = std::numeric_limits<std::int64_t>::min();
    double worstLate = 0, worstOffset = 0;
    drive(clock, dev, 8.0, [&](double now, std::int64_t first) {
        // Non-decreasing queries straddling every update never get a smaller sample.
        for (; queryTime <= now + 0.003; queryTime += 0.0007) {
            const std::int64_t s = clock.sampleAt(queryTime);
            ASSERT_GE(s, lastSample) << "at " << queryTime;
            lastSample = s;
        }
        // A start requested now lands after the buffer just handed out.
        const double ahead = double(clock.sampleAt(now) - (first + kFrames));
        worstLate = std::min(worstLate, ahead);
        if (now > 2.0) {
            // The mapping sits at the device's position plus the latency, give or take the jitter.
            const double offset = double(clock.sampleAt(now)) - dev.sampleOf(now + 0.020);
            worstOffset = std::max(worstOffset, std::abs(offset));
        }
    });
    EXPECT_GE(worstLate, 0.0);
    EXPECT_LT(worstOffset, 0.006 * kRate);
    EXPECT_NEAR(clock.measuredRate(), trueRate, trueRate * 0.0005);
}

TEST_P(DeviceClockLive, SpacingOfNearbyStartsIsExactInTheDevicesSamples) {
    const double trueRate = kRate * GetParam().factor;
    DeviceClock clock(kRate);
    clock.setSimulated(false);
    clock.setLatency(0.020);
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

TEST(DeviceClock, RecoversFromAStallWithoutRunningBackwards) {
    DeviceClock clock(kRate);
    clock.setSimulated(false);
    clock.setLatency(0.020);
    SimulatedDevice dev{kRate * 1.02};
    double queryTime = 0;
    std::int64_t lastSample = std::numeric_limits<std::int64_t>::min();
    double worstLate = 0;
    bool stalled = false;
    drive(clock, dev, 10.0, [&](double now, std::int64_t first) {
        if (!stalled && now > 3.0) {
            dev.stall = 0.120;  // the device stops for 120 ms and carries on where it was
            stalled = true;
        }
        for (; queryTime <= now; queryTime += 0.0007) {
            const std::int64_t s = clock.sampleAt(queryTime);
            ASSERT_GE(s, lastSample) << "at " << queryTime;
            lastSample = s;
        }
        worstLate = std::min(worstLate, double(clock.sampleAt(now) - (first + kFrames)));
    });
    EXPECT_GE(worstLate, 0.0);
    EXPECT_NEAR(clock.measuredRate(), kRate * 1.02, kRate * 1.02 * 0.0005);
}

TEST(DeviceClock, StartsAskedForBeforeTheFirstCallbackKeepTheirSpacing) {
    DeviceClock clock(kRate);
    clock.setSimulated(false);
    clock.setLatency(0.020);
    const std::int64_t a = clock.sampleAt(5.0);
    const std::int64_t b = clock.sampleAt(5.1);
    EXPECT_EQ(b - a, 4800);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, kRate);  // sounds within the device's first second, not five seconds in
}

}  // namespace
