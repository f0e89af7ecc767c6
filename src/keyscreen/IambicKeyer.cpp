// SPDX-License-Identifier: GPL-3.0-or-later
// The iambic keyer's timeline (see IambicKeyer.h).
#include "keyscreen/IambicKeyer.h"

#include <algorithm>

namespace quorix {

void IambicKeyer::paddles(double t, bool dit, bool dah) {
    t = std::max(t, lastEdge_);
    lastEdge_ = t;
    edges_.push_back({t, dit, dah});
}

void IambicKeyer::reset() {
    edges_.clear();
    lastEdge_ = -kNever;
    dit_ = dah_ = busy_ = latched_ = squeezed_ = false;
    mark_ = 0;
}

void IambicKeyer::apply(const Edge& e) {
    if (busy_) {
        const bool oppositeWas = mark_ == '.' ? dah_ : dit_;
        const bool oppositeIs = mark_ == '.' ? e.dah : e.dit;
        if (oppositeIs && !oppositeWas) latched_ = true;
        if (e.dit && e.dah) squeezed_ = true;
    }
    dit_ = e.dit;
    dah_ = e.dah;
}

void IambicKeyer::begin(char mark, double at, std::vector<KeyerElement>& out) {
    const double length = mark == '.' ? timing_.dot : timing_.dash;
    out.push_back({mark, at, length});
    busy_ = true;
    mark_ = mark;
    decideAt_ = at + length + timing_.space;
    latched_ = false;
    squeezed_ = dit_ && dah_;
}

std::vector<KeyerElement> IambicKeyer::advance(double t, double earliest) {
    std::vector<KeyerElement> out;
    for (;;) {
        if (!busy_) {
            if (edges_.empty() || edges_.front().t > t) break;
            const Edge e = edges_.front();
            edges_.pop_front();
            apply(e);
            // Both closing at once from rest: the dit first.
            if (dit_) begin('.', std::max(e.t, earliest), out);
            else if (dah_) begin('-', std::max(e.t, earliest), out);
            continue;
        }
        // An edge at the very end of the window still counts for the choice made there.
        while (!edges_.empty() && edges_.front().t <= std::min(decideAt_, t)) {
            apply(edges_.front());
            edges_.pop_front();
        }
        if (decideAt_ > t) break;
        const char opposite = mark_ == '.' ? '-' : '.';
        const bool oppositeHeld = mark_ == '.' ? dah_ : dit_;
        const bool sameHeld = mark_ == '.' ? dit_ : dah_;
        char next = 0;
        // The order is the keyer's priority: the other paddle, then this one, then mode B's memory.
        if (oppositeHeld || latched_) next = opposite;  // NOLINT(bugprone-branch-clone)
        else if (sameHeld) next = mark_;
        else if (mode_ == Mode::B && squeezed_) next = opposite;
        const double at = std::max(decideAt_, earliest);
        if (next) {
            begin(next, at, out);
        } else {
            busy_ = false;
        }
    }
    return out;
}

}  // namespace quorix
