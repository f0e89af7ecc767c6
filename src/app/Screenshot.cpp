// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering one screen headless into a PNG.
#include "app/Screenshot.h"

#include "app/AppScenes.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/offscreen/OffscreenRenderer.h"
#include "engine/platform/LocaleMap.h"
#include "menu/HouseAds.h"
#include "state/AppState.h"

namespace quorix {

int runScreenshot(const ScreenshotOptions& o, std::string& err) {
    engine::HeadlessOptions ho;
    ho.keepAudio = false;
    if (o.lang) ho.language = engine::languageNumberForLocale(*o.lang);
    ho.advertising = std::make_unique<HouseAds>();
    ho.rasteriser = std::make_unique<engine::OffscreenRenderer>();
    AppState state;  // outlives the host's screens
    engine::HeadlessHost host(std::move(ho));
    registerAppScenes(host.runtime(), state);
    if (const std::string bad = unknownSceneMessage(o.scene); !bad.empty()) {
        err = bad;
        return 2;
    }
    host.loadScene(o.scene);
    host.advance(o.at);
    return host.screenshot(o.out, err) ? 0 : 1;
}

}  // namespace quorix
