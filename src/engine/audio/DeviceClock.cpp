// SPDX-License-Identifier: GPL-3.0-or-later
// The mapping from engine time to the audio device's sample counter.
//
// Live mode, how and why. The published mapping is one straight line, bent only when it must be.
// - Callbacks give points (engine time it ran, first sample asked for). Two estimates are made
//   from them. Where the device is now: a least-squares line through a short sliding window (at
//   least 4 ms apart, up to 256 points: one to five seconds), points further from it than four
//   robust deviations (at least 0.5 ms) dropped and the line refitted, so a late wake-up does not
//   move it; the callback's own first sample when that is further on (a burst of early
//   callbacks). How fast it runs in the long run: a least-squares line through every point since
//   the device started, older points fading with a 60 s time constant. Its slope is the slope of
//   the published line.
// - Why not follow the short window: the disk and dummy drivers sleep whole milliseconds plus a
//   varying overhead, so their rate wanders by tenths of a per cent over seconds and their
//   position strays milliseconds either side of any straight line. A mapping that follows that
//   stretches and squeezes the time between starts; a straight one keeps every spacing at one
//   rate, and the wander only changes the latency, which the band below absorbs. The long fit
//   can only learn the rate as fast as the device shows it: its slope still moves in the first
//   seconds, and an excursion slower than that bends the line by about a fifth of its size. A
//   sound card keeps its rate to parts per million, and the line simply stays put.
// - The band is asymmetric because its edges cost differently. If the device got ahead of the
//   mapping, a start asked for now could fall into a buffer already rendered; if the mapping runs
//   ahead, sound only comes a little later. So the line starts 8 ms ahead of the device (the disk
//   driver often speeds up over its first seconds), the device may get at most 1 ms ahead of it,
//   and the mapping may lead by up to 15 ms, about the latency margin again. Inside, nothing is
//   corrected. When the mapping leads by less than 2 ms it is steered forward smoothly, at most
//   0.1% faster than the long-term rate (a 300 ms gap changes by 0.3 ms at worst); if the device
//   still gets more than 1 ms ahead, the line moves forward onto it at once, so a start asked for
//   now keeps the latency margin less a millisecond. Beyond 15 ms of lead the line is steered
//   back, at most 0.1% slower (1% beyond 30 ms, after a stall): never backwards, and never
//   reordering sound.
// - The latency margin (the buffer length plus a margin, set by the backend) is added to every
//   query, so a start requested now lands in a buffer not yet rendered.
// - The counter must run on from callback to callback; a jump in it (device reopened) starts the
//   estimates afresh. A device closed at rest and opened again starts them afresh too, but keeps
//   the long-term rate it had (it is the same device) until the new long fit spans 2 s: a
//   character keyed right after the reopen is spaced at that one rate. A step in the device's
//   timing (five points in a row more than 5 ms off the short fit on the same side: a stall)
//   restarts the short window and moves the long fit's history by the step, so the long-term rate
//   survives it. Points more than 5 ms off the short fit never enter the long fit: they are late
//   wake-ups or part of such a step.
// - Successive queries at non-decreasing times never get decreasing samples (a floor on the
//   last answer absorbs the sub-sample wobble of re-anchoring).
// - The band's lead is the price of keeping spacings exact, and only spacings between nearby
//   starts need it. When the mixer has had nothing to sound for a while it settles the clock: the
//   line moves back to 3 ms ahead of the device (never forward), so a key pressed after a pause
//   sounds within the latency margin plus those 3 ms, not plus up to 15 ms or more of lead.
// Before the first callback the line runs at the nominal rate from the first query (and from the
// counter's start: a reopened device goes on from the mixer's count), so tones asked for before
// the device starts keep their spacing and play from its first buffers. The first callback then
// places the line afresh; a host that reopens the device waits for it (anchored()) before it
// schedules anything, so no character has elements on both lines.
#include "engine/audio/DeviceClock.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kMinPointSpacing = 0.004;  // seconds between window points
constexpr double kMinFitSpan = 0.1;         // below this the slope is taken as nominal
constexpr double kLongTau = 60.0;           // seconds: fading of the long fit's old points
constexpr double kHeadroom = 0.008;         // seconds the mapping starts ahead of the device
constexpr double kDeviceAhead = 0.001;      // seconds the device may lead the mapping, at most
constexpr double kSteerWithin = 0.002;      // steered forward when it leads by less than this
constexpr double kMappingAhead = 0.015;     // seconds the mapping may lead the device
constexpr double kFarAhead = 0.030;         // beyond this the mapping is steered back faster
constexpr double kSteerSeconds = 2.0;       // time constant of the steering
constexpr double kSlew = 0.001;             // largest steering, relative to the rate
constexpr double kFastSlew = 0.01;
constexpr double kMaxRateError = 0.25;   // fitted rates kept within nominal +-25%
constexpr double kRejectFloor = 0.0005;  // seconds: residuals below this are never outliers
constexpr double kStepSeconds = 0.005;   // a run of points this far off the fit is a step
constexpr int kStepPoints = 5;
constexpr double kSettleLead = 0.003;  // seconds ahead of the device after a settle
// A device opened again keeps the rate measured before it closed until its new fit spans this
// long: a character keyed at once is spaced at one rate, not at one still being learnt.
constexpr double kPriorSpan = 2.0;
constexpr double kPriorFrom = 1.0;  // seconds of fit a rate needs to be kept across a close
}  // namespace

void DeviceClock::LongFit::add(double time, double sample, double tau) {
    const double fade = weight > 0 ? std::exp(-(time - lastTime) / tau) : 0.0;
    if (weight <= 0) firstTime = time;
    lastTime = time;
    weight = fade * weight + 1;
    const double dt = time - meanTime;
    meanTime += dt / weight;
    meanSample += (sample - meanSample) / weight;
    varTime = fade * varTime + dt * (time - meanTime);
    covar = fade * covar + dt * (sample - meanSample);
}

void DeviceClock::setSimulated(bool simulated, std::int64_t nextSample) {
    std::lock_guard lock(mutex_);
    if (simulated == simulated_) return;
    if (simulated && anchored_ && long_.span() >= kPriorFrom) priorRate_ = longRate_;
    simulated_ = simulated;
    liveStart_ = double(nextSample);
    resetLive();
}

void DeviceClock::forgetRate() {
    std::lock_guard lock(mutex_);
    priorRate_ = 0;
}

bool DeviceClock::simulated() const {
    std::lock_guard lock(mutex_);
    return simulated_;
}

bool DeviceClock::anchored() const {
    std::lock_guard lock(mutex_);
    return !simulated_ && anchored_;
}

void DeviceClock::setLatency(double seconds) {
    std::lock_guard lock(mutex_);
    latency_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

void DeviceClock::resetLive() {
    count_ = head_ = 0;
    stepRun_ = stepSide_ = 0;
    stepSum_ = 0;
    anchored_ = provisional_ = false;
    anchorTime_ = 0;
    anchorSample_ = liveStart_;
    rateEstimate_ = rate_;
    const double start = priorRate_ > 0 ? priorRate_ : double(rate_);
    fit_ = Fit{0, 0, start};
    knownSlope_ = start;
    long_ = LongFit{};
    longRate_ = start;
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
    if (anchored_ && firstSample != expectedNext_) resetLive();
    expectedNext_ = firstSample + frames;

    const double nominal = rate_;
    const double sample = double(firstSample);
    lastCallbackTime_ = now;
    lastCallbackSample_ = sample;
    const double newest = count_ > 0 ? window_[(head_ + kWindow - 1) % kWindow].time : 0.0;
    if (count_ == 0 || now - newest >= kMinPointSpacing) {
        // The first point has no fit to be measured against.
        const double residual = count_ > 0 ? sample - fit_.at(now) : 0.0;
        const double far = kStepSeconds * nominal;
        const int side = residual > far ? 1 : residual < -far ? -1 : 0;
        if (side != 0 && side == stepSide_) {
            ++stepRun_;
            stepSum_ += residual;
        } else {
            stepRun_ = side != 0 ? 1 : 0;
            stepSum_ = side != 0 ? residual : 0.0;
        }
        stepSide_ = side;
        bool restarted = false;
        if (stepRun_ >= kStepPoints) {
            // The points of the run lie on the new line: moving the history by their mean offset
            // puts it there too, and the long fit keeps its rate.
            long_.meanSample += stepSum_ / stepRun_;
            count_ = head_ = 0;
            stepRun_ = 0;
            stepSum_ = 0;
            restarted = true;
        }
        pushPoint(now, sample);
        fit_ = fitWindow();
        if (restarted || side == 0) long_.add(now, sample, kLongTau);
        if (long_.span() >= (priorRate_ > 0 ? kPriorSpan : kMinFitSpan))
            longRate_ = std::clamp(long_.slope(), nominal * (1 - kMaxRateError), nominal * (1 + kMaxRateError));
    }

    // The fit says where the device is; the callback itself proves that it has got at least this
    // far (a late callback only understates it, a burst of early ones shows it truly ahead).
    const double device = std::max(fit_.at(now), sample);
    if (!anchored_) {
        anchorTime_ = now;
        anchorSample_ = device + kHeadroom * nominal;
        rateEstimate_ = longRate_;
        anchored_ = true;
        provisional_ = false;
        lastQueryTime_ = -std::numeric_limits<double>::infinity();
        lastQuerySample_ = std::numeric_limits<std::int64_t>::min();
        return;
    }
    double current = published(now);
    if (device - current > kDeviceAhead * nominal) current = device - kDeviceAhead * nominal;
    anchorTime_ = now;
    anchorSample_ = current;

    const double lead = (current - device) / nominal;  // seconds the mapping is ahead of the device
    double steer = 0;                                  // relative to the long-term rate
    if (lead < kSteerWithin) {
        steer = std::min((kSteerWithin - lead) / kSteerSeconds, kSlew);
    } else if (lead > kMappingAhead) {
        const double slew = lead > kFarAhead ? kFastSlew : kSlew;
        steer = -std::min((lead - kMappingAhead) / kSteerSeconds, slew);
    }
    rateEstimate_ = longRate_ * (1 + steer);
}

void DeviceClock::settle(double now) {
    std::lock_guard lock(mutex_);
    if (simulated_ || !anchored_ || !std::isfinite(now)) return;
    // As in onCallback: the fit, or the newest callback run on at the long-term rate when that
    // shows the device further on.
    const double device =
        std::max(fit_.at(now), lastCallbackSample_ + std::max(0.0, now - lastCallbackTime_) * longRate_);
    const double target = device + kSettleLead * rate_;
    if (target >= published(now)) return;
    anchorTime_ = now;
    anchorSample_ = target;
    rateEstimate_ = longRate_;
    lastQueryTime_ = -std::numeric_limits<double>::infinity();
    lastQuerySample_ = std::numeric_limits<std::int64_t>::min();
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
    return simulated_ || !anchored_ ? double(rate_) : longRate_;
}

}  // namespace engine
