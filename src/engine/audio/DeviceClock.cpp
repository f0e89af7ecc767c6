// The mapping from engine time to the audio device's sample counter.
//
// Live mode, how and why:
// - Every callback gives a point (engine time it ran, first sample it was asked for). A sliding
//   window of these points (at least 4 ms apart, up to 256 of them: one to five seconds) gets a
//   least-squares line; points further from it than four robust deviations (at least 0.5 ms) are
//   dropped and the line refitted, so a late wake-up does not bend it. Its slope is the device's
//   real consumption rate (the disk driver's whole-millisecond sleeps put it a few per cent off
//   nominal) and its height says where the device is now.
// - The published mapping is a separate line that the fit steers rather than replaces. At each
//   callback it is re-anchored where it stands at that instant, so it never jumps, and it takes
//   the fitted rate as its slope. Its offset from the fit is left alone inside a dead band (the
//   mapping up to 1 ms behind the device or 4 ms ahead of it): the offset only shifts every start
//   alike, while correcting it would bend the spacing of starts. So between starts a few hundred
//   milliseconds apart the mapping runs at the device's measured rate, and their spacing in the
//   device's own samples is exact to a small fraction of a millisecond.
// - Outside the band: when the device is more than 1 ms ahead (a start "now" could come late),
//   the mapping moves forward onto the fit at once. When the mapping is more than 4 ms ahead (the
//   device stalled, or the rate was not yet known), it is steered back at most 0.25% faster than
//   the device runs (1% beyond 20 ms): never backwards, and never reordering sound.
// - The latency margin (the buffer length plus a margin, set by the backend) is added to every
//   query, so a start requested now lands in a buffer not yet rendered.
// - The counter must run on from callback to callback; a jump in it (device reopened) starts the
//   estimate afresh, and so does a step in the device's timing (five points in a row more than
//   5 ms off the fit on the same side: a stall; the rate found so far is kept), since the old
//   points would only bend the line.
// - Successive queries at non-decreasing times never get decreasing samples (a floor on the
//   last answer absorbs the sub-sample wobble of re-anchoring).
// Before the first callback the line runs at the nominal rate from the first query, so tones
// asked for before the device starts keep their spacing and play from its first buffers.
#include "engine/audio/DeviceClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
constexpr double kMinPointSpacing = 0.004;  // seconds between window points
constexpr double kMinFitSpan = 0.1;         // below this the slope is taken as nominal
constexpr double kDeviceAhead = 0.001;      // seconds the device may lead the mapping
constexpr double kMappingAhead = 0.004;     // seconds the mapping may lead the device
constexpr double kFarAhead = 0.020;         // beyond this the mapping is steered back faster
constexpr double kSteerSeconds = 0.5;       // time constant of the steering back
constexpr double kSlew = 0.0025;            // largest steering, relative to the rate
constexpr double kFastSlew = 0.01;
constexpr double kMaxRateError = 0.25;      // fitted rate kept within nominal +-25%
constexpr double kRejectFloor = 0.0005;     // seconds: residuals below this are never outliers
constexpr double kStepSeconds = 0.005;      // a run of points this far off the fit is a step
constexpr int kStepPoints = 5;
}  // namespace

void DeviceClock::setSimulated(bool simulated) {
    std::lock_guard lock(mutex_);
    if (simulated == simulated_) return;
    simulated_ = simulated;
    resetLive();
}

bool DeviceClock::simulated() const {
    std::lock_guard lock(mutex_);
    return simulated_;
}

void DeviceClock::setLatency(double seconds) {
    std::lock_guard lock(mutex_);
    latency_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

void DeviceClock::resetLive() {
    count_ = head_ = 0;
    stepRun_ = stepSide_ = 0;
    anchored_ = provisional_ = false;
    anchorTime_ = 0;
    anchorSample_ = 0;
    rateEstimate_ = rate_;
    fit_ = Fit{0, 0, double(rate_)};
    knownSlope_ = rate_;
    lastQueryTime_ = -std::numeric_limits<double>::infinity();
    lastQuerySample_ = std::numeric_limits<std::int64_t>::min();
}

void DeviceClock::pushPoint(double time, double sample) {
    window_[head_] = {time, sample};
    head_ = (head_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
}

DeviceClock::Fit DeviceClock::fitWindow() {
    const int n = count_;
    const double nominal = rate_;
    auto meanOver = [&](auto&& keep, Fit& f) {
        double st = 0, ss = 0, lo = 1e300, hi = -1e300;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            if (!keep(i)) continue;
            st += window_[i].time;
            ss += window_[i].sample;
            lo = std::min(lo, window_[i].time);
            hi = std::max(hi, window_[i].time);
            ++m;
        }
        f.meanTime = st / m;
        f.meanSample = ss / m;
        return hi - lo;
    };
    auto slopeOver = [&](auto&& keep, const Fit& f) {
        double sxx = 0, sxy = 0;
        for (int i = 0; i < n; ++i) {
            if (!keep(i)) continue;
            const double dt = window_[i].time - f.meanTime;
            sxx += dt * dt;
            sxy += dt * (window_[i].sample - f.meanSample);
        }
        return sxx > 0 ? sxy / sxx : nominal;
    };
    auto all = [](int) { return true; };

    // Until the window spans enough time its slope is noise: keep the last good one.
    Fit f;
    f.slope = knownSlope_;
    const double span = meanOver(all, f);
    if (n < 3 || span < kMinFitSpan) return f;
    f.slope = slopeOver(all, f);

    for (int i = 0; i < n; ++i) scratch_[i] = std::abs(window_[i].sample - f.at(window_[i].time));
    std::array<double, kWindow> sorted = scratch_;
    std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.begin() + n);
    const double limit = std::max(4.0 * 1.4826 * sorted[n / 2], kRejectFloor * nominal);
    auto inlier = [&](int i) { return scratch_[i] <= limit; };
    int kept = 0;
    for (int i = 0; i < n; ++i) kept += inlier(i);
    if (kept >= 3 && kept >= n / 2) {
        Fit g;
        if (meanOver(inlier, g) >= kMinFitSpan / 2) {
            g.slope = slopeOver(inlier, g);
            f = g;
        }
    }
    f.slope = std::clamp(f.slope, nominal * (1 - kMaxRateError), nominal * (1 + kMaxRateError));
    knownSlope_ = f.slope;
    return f;
}

void DeviceClock::onCallback(std::int64_t firstSample, int frames, double now) {
    std::lock_guard lock(mutex_);
    if (simulated_ || frames <= 0 || !std::isfinite(now)) return;
    { static FILE* dbg = std::getenv("QCLOCK_DUMP") ? std::fopen(std::getenv("QCLOCK_DUMP"), "w") : nullptr;
      if (dbg) { std::fprintf(dbg, "%.9f %lld\n", now, (long long)firstSample); std::fflush(dbg);} }
    if (anchored_ && firstSample != expectedNext_) resetLive();
    expectedNext_ = firstSample + frames;

    const double newest = count_ > 0 ? window_[(head_ + kWindow - 1) % kWindow].time : 0.0;
    if (count_ == 0 || now - newest >= kMinPointSpacing) {
        const double residual = double(firstSample) - fit_.at(now);
        const int side = residual > kStepSeconds * rate_ ? 1 : residual < -kStepSeconds * rate_ ? -1 : 0;
        stepRun_ = side != 0 && side == stepSide_ ? stepRun_ + 1 : (side != 0 ? 1 : 0);
        stepSide_ = side;
        if (count_ > 0 && stepRun_ >= kStepPoints) {
            count_ = head_ = 0;
            stepRun_ = 0;
        }
        pushPoint(now, double(firstSample));
        fit_ = fitWindow();
    }
    const double target = fit_.at(now);
    if (!anchored_) {
        anchorTime_ = now;
        anchorSample_ = target;
        rateEstimate_ = fit_.slope;
        anchored_ = true;
        provisional_ = false;
        lastQueryTime_ = -std::numeric_limits<double>::infinity();
        lastQuerySample_ = std::numeric_limits<std::int64_t>::min();
        return;
    }
    const double current = published(now);
    const double deviceAhead = target - current;
    anchorTime_ = now;
    if (deviceAhead > kDeviceAhead * rate_) {
        anchorSample_ = target;
        rateEstimate_ = fit_.slope;
        return;
    }
    anchorSample_ = current;
    const double excess = deviceAhead + kMappingAhead * rate_;  // < 0: the mapping leads too far
    double steer = 0;
    if (excess < 0) {
        const double slew = deviceAhead < -kFarAhead * rate_ ? kFastSlew : kSlew;
        steer = std::max(excess / kSteerSeconds, -slew * fit_.slope);
    }
    rateEstimate_ = fit_.slope + steer;
}

std::int64_t DeviceClock::sampleAt(double time) const {
    std::lock_guard lock(mutex_);
    if (!std::isfinite(time)) return 0;
    if (simulated_) return std::llround(time * rate_);
    if (!anchored_ && !provisional_) {
        anchorTime_ = time;
        provisional_ = true;
    }
    std::int64_t s = std::llround(published(time + latency_));
    if (time >= lastQueryTime_) {
        s = std::max(s, lastQuerySample_);
        lastQueryTime_ = time;
        lastQuerySample_ = s;
    }
    return s;
}

double DeviceClock::timeOfSample(std::int64_t sample) const {
    std::lock_guard lock(mutex_);
    if (simulated_) return double(sample) / rate_;
    return anchorTime_ + (double(sample) - anchorSample_) / rateEstimate_ - latency_;
}

double DeviceClock::measuredRate() const {
    std::lock_guard lock(mutex_);
    return simulated_ || !anchored_ ? double(rate_) : fit_.slope;
}

}  // namespace engine
