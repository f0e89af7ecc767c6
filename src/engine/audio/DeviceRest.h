// SPDX-License-Identifier: GPL-3.0-or-later
// When a live host may close its audio device for want of anything to play, and when it must open
// it again. An open device costs its thread a wake-up every buffer even when it only plays
// silence; a closed one costs nothing. This type only decides, on the instants the host passes
// in; the host applies the decisions.
//
// Rest begins at the first pass of the loop that finds it quiet: no tone sounding or scheduled,
// no band noise, nothing held or changing from frame to frame. The device closes once rest has
// lasted the idle period, unless something is due within the following idle period (it may be
// about to sound). Any input, and any request to sound, ends rest; a closed device then opens at
// once. A device that fails to open again stays closed for the rest of the run, as one missing at
// start-up does: no retries, so a machine without sound never pays for them.
#pragma once
#include <limits>

namespace engine {

class DeviceRest {
public:
    // Ten seconds: a learner pausing between sends or reading a result well within it keeps the
    // device (the straight key would pay the reopen on the next press); a longer pause is a break.
    // Far longer than the device's latency, so a tone's last buffers have played long before.
    static constexpr double kIdleSeconds = 10.0;
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    enum class State { Open, Closed, Failed };

    // open: whether the device is open at the start (not: missing, and never opened).
    explicit DeviceRest(bool open, double idleSeconds = kIdleSeconds);

    // Each pass of the loop: whether it is quiet (see above) and the earliest instant anything
    // is due (kNever when nothing is).
    void observe(double now, bool quiet, double due);
    // The instant the device is to close (kNever while it is not at rest, or not open).
    double closeAt() const;
    bool closeDue(double now) const { return closeAt() <= now; }
    void closed() {
        if (state_ == State::Open) state_ = State::Closed;
    }

    // Input of any kind, or a request to sound: ends rest. True when the device is to be opened
    // now (rest closed it); the host then reports opened() or openFailed().
    bool wake();
    void opened() { state_ = State::Open; }
    void openFailed() { state_ = State::Failed; }

    State state() const { return state_; }
    double idleSeconds() const { return idle_; }

private:
    State state_;
    double idle_;
    double restSince_ = kNever;  // kNever: not at rest
    double due_ = kNever;
};

}  // namespace engine
