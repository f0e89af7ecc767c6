// SPDX-License-Identifier: GPL-3.0-or-later
// Maps engine time (seconds) to the audio device's sample counter. Headless: exactly
// time * rate. Live: a nearly straight line at the device's long-term consumption rate (the disk
// driver runs a few per cent off real time; a sound card drifts by parts per million), placed
// with enough latency that a start scheduled now is still in the device's future.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <mutex>

namespace engine {

// Contract: sampleAt() is increasing in time, and successive queries at non-decreasing times get
// non-decreasing samples however the callbacks move the mapping. Live, a start asked for at the
// current time lands after the last buffer handed to the device, and starts up to a few hundred
// milliseconds apart keep their spacing at the device's long-term rate (see DeviceClock.cpp for
// how). Safe to call from any thread.
class DeviceClock {
public:
    explicit DeviceClock(int sampleRate) : rate_(sampleRate) { resetLive(); }

    // Exact mapping time*rate, with no device (headless and the silent fallback). Going live, the
    // device's counter goes on from nextSample (a device opened again continues the mixer's
    // count); the line before the first callback starts there.
    void setSimulated(bool simulated, std::int64_t nextSample = 0);
    bool simulated() const;
    // The device opens again with another buffer length, at which its long-term rate differs
    // (the disk and dummy drivers sleep whole milliseconds per buffer): the rate measured before
    // it closed is not kept for the new line.
    void forgetRate();
    // Live and placed by a callback: from here on every answer is on the line the following
    // callbacks steer, so starts asked for now keep their spacing to later ones.
    bool anchored() const;

    // Audio thread: a callback for frames starting at firstSample ran at engine time now. Each
    // callback's firstSample follows on from the last one's; a jump starts the estimate afresh.
    void onCallback(std::int64_t firstSample, int frames, double now);
    // Device latency to add on the live path, seconds: at least one buffer plus a few ms, so that
    // a start asked for now misses no buffer.
    void setLatency(double seconds);
    double latency() const { return latency_; }

    // Main thread, with nothing scheduled to sound (the last tone ended long enough ago that no
    // spacing to it matters): the line moves back onto the device plus a small margin, so a lone
    // start after a pause does not wait out whatever lead the line had built up. Only ever
    // shortens the lead; answers after it may be below answers before it.
    void settle(double now);

    std::int64_t sampleAt(double time) const;
    double timeOfSample(std::int64_t sample) const;
    // Device samples per second of engine time, as measured (the nominal rate until measured).
    double measuredRate() const;

private:
    struct Point {
        double time;
        double sample;
    };
    struct Fit {
        double meanTime = 0, meanSample = 0, slope = 0;
        double at(double t) const { return meanSample + slope * (t - meanTime); }
    };
    // Least-squares line through every accepted callback, older points weighing less (by
    // exp(-age / tau)); kept as running weighted means and co-moments, so adding a point is O(1).
    struct LongFit {
        double weight = 0, meanTime = 0, meanSample = 0, varTime = 0, covar = 0;
        double firstTime = 0, lastTime = 0;
        void add(double time, double sample, double tau);
        double span() const { return weight > 0 ? lastTime - firstTime : 0.0; }
        double slope() const { return covar / varTime; }
    };
    static constexpr int kWindow = 256;

    void resetLive();
    Fit fitWindow();
    void pushPoint(double time, double sample);
    double published(double time) const { return anchorSample_ + (time - anchorTime_) * rateEstimate_; }

    int rate_;
    bool simulated_ = true;
    mutable std::mutex mutex_;
    double latency_ = 0;
    // Live mapping: sample = anchorSample + (time + latency - anchorTime) * rateEstimate.
    mutable double anchorTime_ = 0;
    double anchorSample_ = 0;
    double rateEstimate_ = 0;
    bool anchored_ = false;
    double liveStart_ = 0;  // where the device's counter starts
    // Before the first callback the line is anchored lazily at the first query.
    mutable bool provisional_ = false;
    // Keeps successive answers ordered across updates of the line.
    mutable double lastQueryTime_ = -std::numeric_limits<double>::infinity();
    mutable std::int64_t lastQuerySample_ = std::numeric_limits<std::int64_t>::min();

    // Where the device is now: a robust line through a short sliding window of (callback time,
    // first sample), a ring written only by onCallback.
    std::array<Point, kWindow> window_{};
    std::array<double, kWindow> scratch_{};
    int count_ = 0, head_ = 0;
    int stepRun_ = 0, stepSide_ = 0;  // consecutive points far off the fit, and on which side
    double stepSum_ = 0;              // their summed offsets from the fit, in samples
    std::int64_t expectedNext_ = 0;
    double lastCallbackTime_ = 0;  // the newest callback, whatever the window's spacing kept
    double lastCallbackSample_ = 0;
    Fit fit_;
    double knownSlope_ = 0;  // the last slope fitted over a long enough window
    // The device's long-term rate: the slope of the published line between corrections.
    LongFit long_;
    double longRate_ = 0;
    double priorRate_ = 0;  // the long-term rate before the device last closed (0: none)
};

}  // namespace engine
