// SPDX-License-Identifier: GPL-3.0-or-later
// The offscreen rasteriser for the node-run tests: fixed text metrics and no pixels, since
// the desktop's software renderer and fonts are not part of the web build.
#include "engine/offscreen/OffscreenRenderer.h"

namespace engine {

struct OffscreenRenderer::Impl {
    FixedTextMetrics metrics;
    std::string error = "no rasteriser in the web build";
};

OffscreenRenderer::OffscreenRenderer() : impl_(std::make_unique<Impl>()) {}
OffscreenRenderer::~OffscreenRenderer() = default;
bool OffscreenRenderer::ok() const { return false; }
const std::string& OffscreenRenderer::error() const { return impl_->error; }
TextMetrics& OffscreenRenderer::metrics() { return impl_->metrics; }

std::vector<std::uint8_t> OffscreenRenderer::render(const DrawList& list) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(list.width) * static_cast<std::size_t>(list.height) * 4);
}

bool OffscreenRenderer::savePng(const DrawList&, const std::string&, std::string& error) {
    error = impl_->error;
    return false;
}

}  // namespace engine
