// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-width metrics: layout that needs no fonts, the same on every machine.
#include "engine/render/TextMetrics.h"

#include "engine/core/Utf8.h"

namespace engine {

float FixedTextMetrics::width(std::string_view utf8, float pxSize) {
    return static_cast<float>(utf8::count(utf8)) * 0.55f * pxSize;
}

}  // namespace engine
