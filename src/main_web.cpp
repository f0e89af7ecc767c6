// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's entry point in the web build: the web host, the screens, the house ads judged by
// the host's clock, the sound hint in the device's language. The page calls main once its data
// folder is loaded, then drives the host.
#include <emscripten.h>

#include <memory>

#include "app/AppScenes.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/web/WebHost.h"
#include "menu/HouseAds.h"
#include "texts/ScreenTexts.h"

EM_JS(void, qxSoundHint, (const char* text), { Module.qx.soundHint(UTF8ToString(text)); });
EM_JS(void, qxUprightHint, (const char* text), { Module.qx.uprightHint(UTF8ToString(text)); });

int main() {
    engine::WebOptions options;
    options.makeAdvertising = [](engine::Clock& clock) -> std::unique_ptr<engine::Advertising> {
        quorix::HouseAds::Options o;
        o.now = [&clock] { return clock.now(); };
        return std::make_unique<quorix::HouseAds>(o);
    };
    // Lives as long as the page: the page's calls reach it through WebHost::current().
    auto* host = new engine::WebHost(std::move(options));
    quorix::registerAppScenes(host->runtime());
    qxSoundHint(quorix::ScreenTexts::text(quorix::ScreenTexts::SoundHint, host->runtime().platform()).c_str());
    qxUprightHint(quorix::ScreenTexts::text(quorix::ScreenTexts::TurnUpright, host->runtime().platform()).c_str());
    return host->start(quorix::firstSceneName()) ? 0 : 2;
}
