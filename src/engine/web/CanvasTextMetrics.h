// SPDX-License-Identifier: GPL-3.0-or-later
// Text measured by the page's canvas with the browser's fonts (which cover all twelve languages
// through the system's fallback), cached per run and size, since a measurement crosses into
// JavaScript.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/TextMetrics.h"

namespace engine {

class CanvasTextMetrics : public TextMetrics {
public:
    float width(std::string_view utf8, float pxSize) override;
    float ascent(float pxSize) override { return pxSize * vertical().ascent; }
    float descent(float pxSize) override { return pxSize * vertical().descent; }
    float lineHeight(float pxSize) override { return pxSize * vertical().line; }

private:
    // Per em: measured once at a large size, scaled after.
    struct Vertical {
        float ascent = 0.8f, descent = 0.2f, line = 1.2f;
    };
    const Vertical& vertical();
    bool measuredVertical_ = false;
    Vertical vertical_;
    std::unordered_map<std::string, float> widths_;  // key: size, NUL, text
};

}  // namespace engine
