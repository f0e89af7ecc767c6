// SPDX-License-Identifier: GPL-3.0-or-later
// Per-em advances learned from a backend's metrics.
#include "engine/render/AdvanceCache.h"

#include <algorithm>
#include <string>

#include "engine/core/Utf8.h"

namespace engine {

float AdvanceCache::advance(char32_t cp) {
    if (cp < low_.size()) {
        if (low_[cp] >= 0) return low_[cp];
    } else if (auto it = high_.find(cp); it != high_.end()) {
        return it->second;
    }
    pending_.insert(cp);
    return -1;
}

float AdvanceCache::width(std::string_view utf8, float pxSize) {
    // Unknown code points are counted apart so that, before anything is learned, widths come out
    // exactly as FixedTextMetrics computes them.
    float em = 0;
    std::size_t unknown = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const float a = advance(utf8::decode(utf8, i));
        if (a < 0) ++unknown;
        else em += a;
    }
    return (em + static_cast<float>(unknown) * kUnknown) * pxSize;
}

bool AdvanceCache::learn(TextMetrics& source, float pxSize) {
    if (!(pxSize > 0)) return false;
    bool changed = false;
    if (&source != source_ || pxSize != px_) {
        // Hinting makes advances depend on the size: start again. Everything measured so far ran
        // on fallbacks or on the old size.
        std::fill(low_.begin(), low_.end(), -1.0f);
        high_.clear();
        source_ = &source;
        px_ = pxSize;
        ascent_ = source.ascent(pxSize) / pxSize;
        descent_ = source.descent(pxSize) / pxSize;
        lineHeight_ = source.lineHeight(pxSize) / pxSize;
        changed = true;
    }
    std::string one;
    for (char32_t cp : pending_) {
        one.clear();
        utf8::append(one, cp);
        const float em = source.width(one, pxSize) / pxSize;
        if (em != kUnknown) changed = true;
        if (cp < low_.size()) low_[cp] = em;
        else high_[cp] = em;
    }
    pending_.clear();
    return changed;
}

}  // namespace engine
