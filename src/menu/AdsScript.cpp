// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's advertising start routine and pause handler.
#include "menu/AdsScript.h"

#include "engine/platform/Advertising.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "menu/AdAppKey.h"
#include "state/VarsINI.h"

namespace quorix {

AdsScript::~AdsScript() {
    // The platform outlives the scene: leave no handler pointing at a destroyed component.
    if (hooked_) runtime().platform().onPause = nullptr;
}

void AdsScript::start() {
    engine::Advertising& ads = runtime().advertising();
    ads.validateIntegration();
    ads.initialize(quorix::readAdAppKey(runtime().platform().configFolder()));
    ads.loadBanner();

    runtime().platform().onPause = [this](bool paused) { OnApplicationPause(paused); };
    hooked_ = true;

    if (!VarsINI::showInterstitial) return;
    VarsINI::showInterstitial = false;
    ads.loadInterstitial();
    // The advertising layer loads on its own threads meanwhile.
    runtime().blockMainThread(kInterstitialWaitMs);
    if (ads.isInterstitialReady()) ads.showInterstitial();
}

void AdsScript::OnApplicationPause(bool paused) { runtime().advertising().onPause(paused); }

}  // namespace quorix
