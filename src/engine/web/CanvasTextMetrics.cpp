// SPDX-License-Identifier: GPL-3.0-or-later
// Canvas measurements through the page's measuring context (Module.qx.measure*, see web/app.js).
#include "engine/web/CanvasTextMetrics.h"

#include <emscripten.h>

#include <cstring>

namespace engine {
namespace {

EM_JS(double, qxMeasureWidth, (const char* text, int length, double px),
      { return Module.qx.measureWidth(UTF8ToString(text, length), px); });

EM_JS(double, qxMeasureVertical, (int which), { return Module.qx.measureVertical(which); });

}  // namespace

float CanvasTextMetrics::width(std::string_view utf8, float pxSize) {
    if (utf8.empty()) return 0;
    std::string key = std::to_string(pxSize);
    key.push_back('\0');
    key.append(utf8);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    // Cached runs are the screens' captions and the user's lines: bounded by what they show.
    if (widths_.size() > 20000) widths_.clear();
    const auto w = static_cast<float>(qxMeasureWidth(utf8.data(), static_cast<int>(utf8.size()), pxSize));
    widths_.emplace(std::move(key), w);
    return w;
}

const CanvasTextMetrics::Vertical& CanvasTextMetrics::vertical() {
    if (!measuredVertical_) {
        measuredVertical_ = true;
        vertical_.ascent = static_cast<float>(qxMeasureVertical(0));
        vertical_.descent = static_cast<float>(qxMeasureVertical(1));
        vertical_.line = vertical_.ascent + vertical_.descent + static_cast<float>(qxMeasureVertical(2));
    }
    return vertical_;
}

}  // namespace engine
