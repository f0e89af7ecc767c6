// SPDX-License-Identifier: GPL-3.0-or-later
// Rasterises DrawLists with SDL's software renderer into a surface, without a window or video
// subsystem: headless screenshots and pixel comparisons. Deterministic output.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Rasteriser.h"
#include "engine/render/TextMetrics.h"

namespace engine {

class OffscreenRenderer : public Rasteriser {
public:
    OffscreenRenderer();
    ~OffscreenRenderer() override;

    // False (with a message) when the fonts could not be loaded; metrics() then falls back to
    // FixedTextMetrics and text is not drawn. The fonts are loaded on the first call that needs
    // them, so a host handed this renderer pays for them only once it measures or draws.
    bool ok() const override;
    const std::string& error() const override;
    TextMetrics& metrics() override;

    // RGBA8 pixels, row-major, width*height*4 bytes.
    std::vector<std::uint8_t> render(const DrawList& list);
    bool savePng(const DrawList& list, const std::string& path, std::string& error) override;
    // Brings the kept picture up to the list as the desktop does, redrawing only what changed
    // since the last redraw(); returns the pixels redrawn (for benchmarks).
    long long redraw(const DrawList& list);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
