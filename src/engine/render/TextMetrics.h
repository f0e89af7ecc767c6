// SPDX-License-Identifier: GPL-3.0-or-later
// Font measurements that text layout needs, supplied by a backend (the SDL backend measures with
// its fonts, per code point in the first font that has it). Sizes are pixels.
#pragma once
#include <string_view>

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Advance width of a UTF-8 run on one line.
    virtual float width(std::string_view utf8, float pxSize) = 0;
    virtual float ascent(float pxSize) = 0;   // above the baseline, positive
    virtual float descent(float pxSize) = 0;  // below the baseline, positive
    virtual float lineHeight(float pxSize) = 0;
};

// Deterministic metrics without fonts: every code point is 0.55 em wide. For tests and for
// layout when no font could be loaded.
class FixedTextMetrics : public TextMetrics {
public:
    float width(std::string_view utf8, float pxSize) override;
    float ascent(float pxSize) override { return pxSize * 0.8f; }
    float descent(float pxSize) override { return pxSize * 0.2f; }
    float lineHeight(float pxSize) override { return pxSize * 1.2f; }
};

}  // namespace engine
