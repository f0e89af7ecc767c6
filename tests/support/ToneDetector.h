// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the tones in a recording of the trainer's output: each tone's onset and end at its
// half-amplitude edges, to a fraction of a sample. Used by the end-to-end tests and the timing
// benchmarks, which measure from the samples rather than trusting the mixer's own log.
#pragma once
#include <vector>

namespace quorix::testing {

struct DetectedTone {
    double start = 0;  // seconds from the first sample, at the rising half-amplitude edge
    double end = 0;    // at the falling half-amplitude edge
    double peak = 0;   // envelope maximum
    double frequency = 0;
    double length() const { return end - start; }
};

// threshold: the fraction of the recording's largest envelope taken as "half amplitude" edges.
// Gaps shorter than minGap seconds are not a tone boundary (they are inside one tone).
std::vector<DetectedTone> detectTones(const std::vector<float>& samples, int sampleRate, double threshold = 0.5,
                                      double minGap = 0.0015);

// Reads a file of raw 32-bit float mono samples (SDL's disk audio driver writes these).
std::vector<float> readRawFloatFile(const char* path);

}  // namespace quorix::testing
