// SPDX-License-Identifier: GPL-3.0-or-later
// Hosts that draw as users see: the desktop's fonts measure the text and screenshots can be saved.
// A binary that uses this links quorix_offscreen.
#pragma once
#include <memory>

#include "engine/headless/HeadlessHost.h"
#include "engine/offscreen/OffscreenRenderer.h"

namespace testsupport {

inline engine::HeadlessOptions withPictures(engine::HeadlessOptions options = {}) {
    options.rasteriser = std::make_unique<engine::OffscreenRenderer>();
    return options;
}

}  // namespace testsupport
