// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts the export's sound into chunks that encoders can take on threads of their own: each cut
// is at a frame boundary (counted from the start) inside a stretch of exact silence, which the
// mixer's silence is, with enough of it before the cut that an encoder starting there has seen
// the same as one that ran all along. Each chunk is handed over with a few frames past its cut,
// so its encoder finishes the frames it keeps.
#pragma once
#include <cstddef>
#include <vector>

namespace quorix {

class ChunkCutter {
public:
    struct Rule {
        std::size_t frame;        // samples a frame
        std::size_t least;        // samples a chunk holds at least
        std::size_t quietBefore;  // zeros before a cut
        std::size_t quietAfter;   // zeros after it
        std::size_t past;         // samples handed over past the cut
    };
    explicit ChunkCutter(Rule rule) : rule_(rule) {}

    void push(const float* samples, int count);
    // The next chunk when one can be cut: its samples (the cut's plus `past` more) and how many
    // whole frames of it belong to it.
    bool next(std::vector<float>& input, std::size_t& frames);
    // Whatever is left, at the end: the last chunk, all of whose frames belong to it.
    std::vector<float> rest();

private:
    Rule rule_;
    std::vector<float> pending_;  // starts at a cut (or the start), so at a frame boundary
    std::size_t scanned_ = 0;     // searched up to here
    std::size_t run_ = 0;         // zeros ending at scanned_
};

}  // namespace quorix
