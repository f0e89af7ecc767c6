// SPDX-License-Identifier: GPL-3.0-or-later
// AdsScript: the menu's advertising hooks. Each time the menu starts it initialises the
// advertising layer with the configured app key and loads the bottom banner; when the key screen
// was just left with Escape (showInterstitial) it also requests one interstitial, blocks the menu
// for 2000 ms while that loads, and shows it if it is ready by then. It forwards the
// application's pause and resume to the advertising layer while the menu is up.
#pragma once
#include "engine/scene/Component.h"

namespace quorix {

class AdsScript : public engine::Component {
public:
    static constexpr int kInterstitialWaitMs = 2000;

    ~AdsScript() override;
    void start() override;
    void OnApplicationPause(bool paused);

private:
    bool hooked_ = false;
};

}  // namespace quorix
