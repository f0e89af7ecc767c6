// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering one screen headless into a PNG.
#include "app/Screenshot.h"

#include "app/AppScenes.h"
#include "practice/HistoryTransfer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/offscreen/OffscreenRenderer.h"
#include "engine/platform/LocaleMap.h"
#include "engine/platform/RegularFile.h"
#include "menu/HouseAds.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "state/AppState.h"

namespace quorix {
namespace {

constexpr std::size_t kHistoryLimit = std::size_t{512} * 1024 * 1024;

// Merges the export at path into the history in folder; an error message, or "" when done.
std::string loadHistory(const std::string& path, const std::string& folder) {
    const engine::FileBytes file = engine::readRegularFile(path, kHistoryLimit);
    if (file.error) return "cannot read " + path + ": " + file.error.message();
    practice::History history(folder);
    const ImportOutcome o = importHistory(history, file.bytes);
    if (o.kind != ImportOutcome::Kind::Done) return path + " was not shown: " + o.message;
    return "";
}

}  // namespace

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
    if (o.history) {
        if (std::string bad = loadHistory(*o.history, host.dataFolder()); !bad.empty()) {
            err = std::move(bad);
            return 2;
        }
    }
    host.loadScene(o.scene);
    host.advance(o.at);
    // A page that asked the history for its runs draws them in the frame after the answer; the
    // answer comes from the store's own thread, in real time, not the simulated.
    auto& store = host.runtime().appService<practice::HistoryStore>(host.runtime());
    store.settle(10);
    host.step(2);
    return host.screenshot(o.out, err) ? 0 : 1;
}

}  // namespace quorix
