// SPDX-License-Identifier: GPL-3.0-or-later
// Halves a sample rate (48 kHz to the MP3's 24 kHz) with a linear-phase half-band filter, output
// sample m standing exactly where input sample 2m stood: LAME's own resampler took two thirds of an
// MP3 export's time.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace quorix {

class HalfRate {
public:
    HalfRate();
    // Appends to out every output sample that the input so far decides.
    void push(const float* in, int count, std::vector<float>& out);
    // The last output samples, the input after the end taken as silence.
    void flush(std::vector<float>& out);

private:
    static constexpr std::size_t kPairs = 8;  // taps at odd offsets 1, 3, ... 15 either side of the centre
    static constexpr std::size_t kReach = 2 * kPairs - 1;
    static constexpr std::size_t kWindow = 2 * kReach + 1;
    void take(float x, std::vector<float>& out);

    std::array<float, kPairs> taps_{};
    float centre_ = 0.5f;
    // The last 2 * kReach + 1 inputs, twice over so a window is always one straight run.
    std::array<float, 2 * kWindow> ring_{};
    std::size_t at_ = 0;
    long long seen_ = 0;  // inputs so far
};

}  // namespace quorix
