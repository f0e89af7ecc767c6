// SPDX-License-Identifier: GPL-3.0-or-later
// The iambic keyer: turns the two paddles' timestamped edges into dits and dahs on one timeline.
// Both modes alternate while the paddles are squeezed and remember the opposite paddle when it
// closes during an element; mode B also sends one alternate element when a squeeze is let go
// during an element. An element's window runs from its start to the end of the space after it;
// the next element is chosen at the end of that window from what the paddles did within it.
#pragma once
#include <deque>
#include <limits>
#include <vector>

namespace quorix {

struct KeyerTiming {
    double dot = 0.05, dash = 0.15, space = 0.05;  // seconds
};

struct KeyerElement {
    char mark;      // '.' or '-'
    double start;   // seconds, on the caller's clock
    double length;  // seconds of tone
};

class IambicKeyer {
public:
    enum class Mode { A, B };

    void setMode(Mode m) { mode_ = m; }
    Mode mode() const { return mode_; }
    // Takes effect from the next element.
    void setTiming(const KeyerTiming& t) { timing_ = t; }
    const KeyerTiming& timing() const { return timing_; }

    // Both paddles' state from time t on. Edges must come in time order; an edge earlier than
    // the last is taken as happening at the last one's time.
    void paddles(double t, bool dit, bool dah);
    // The elements that start by time t, each returned once, chosen from the edges up to t.
    // None starts before `earliest`: one due earlier (after a stall) starts there instead.
    std::vector<KeyerElement> advance(double t, double earliest = -kNever);
    // When advance() next has something to decide: the end of the current window, or +infinity
    // when the keyer is idle (a paddle edge wakes it).
    double nextDecision() const { return busy_ ? decideAt_ : kNever; }
    bool busy() const { return busy_; }
    bool ditHeld() const { return dit_; }
    bool dahHeld() const { return dah_; }
    // Forget everything (the generator took the key, or the screen left).
    void reset();

    static constexpr double kNever = std::numeric_limits<double>::infinity();

private:
    struct Edge {
        double t;
        bool dit, dah;
    };
    void apply(const Edge& e);
    void begin(char mark, double at, std::vector<KeyerElement>& out);

    Mode mode_ = Mode::A;
    KeyerTiming timing_;
    std::deque<Edge> edges_;
    double lastEdge_ = -kNever;
    bool dit_ = false, dah_ = false;  // paddles as of the edges applied
    bool busy_ = false;
    char mark_ = 0;          // the current element
    double decideAt_ = 0;    // end of its window
    bool latched_ = false;   // the opposite paddle closed within the window
    bool squeezed_ = false;  // both paddles were closed at some instant of the window
};

}  // namespace quorix
