// SPDX-License-Identifier: GPL-3.0-or-later
// Text metrics for an editor that must measure between frames, when no backend metrics are at
// hand (key handling): the advance of each code point, learned from the backend's metrics while
// drawing and kept per em so that any size can be asked for. A run's width is the sum of its
// advances (kerning left out). Code points not learned yet measure 0.55 em, as FixedTextMetrics,
// and are remembered so that the next learn() measures them.
#pragma once
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/TextMetrics.h"

namespace engine {

class AdvanceCache : public TextMetrics {
public:
    // Measures what is pending with `source` at pxSize pixels. A different source or size forgets
    // everything first. Returns true when any width may have changed (a layout made with this
    // cache is stale).
    bool learn(TextMetrics& source, float pxSize);

    float width(std::string_view utf8, float pxSize) override;
    float ascent(float pxSize) override { return ascent_ * pxSize; }
    float descent(float pxSize) override { return descent_ * pxSize; }
    float lineHeight(float pxSize) override { return lineHeight_ * pxSize; }

private:
    float advance(char32_t cp);

    static constexpr float kUnknown = 0.55f;
    const TextMetrics* source_ = nullptr;  // compared, never used outside learn()
    float px_ = 0;
    std::vector<float> low_ = std::vector<float>(0x800, -1.0f);  // by code point below U+0800
    std::unordered_map<char32_t, float> high_;
    std::unordered_set<char32_t> pending_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.2f;
};

}  // namespace engine
