// SPDX-License-Identifier: GPL-3.0-or-later
// HouseAds: the shipped advertising layer, offline. It serves the trainer's own "house" adverts: a
// banner at the bottom of the menu and a full-screen interstitial with a close control, both drawn
// by HouseAdsView in the menu scene. An interstitial becomes ready after a short simulated load,
// judged by a clock rather than a thread, so that it also finishes during the menu's blocking wait
// on hosts without threads (the web build) or with simulated time (tests). Main-thread only.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Advertising.h"

namespace quorix {

// One house advert: a call sign style headline and its Morse code, language-neutral on purpose.
struct HouseCreative {
    std::string_view headline;
    std::string_view morse;
    std::string_view caption;
};

class HouseAds : public engine::Advertising {
public:
    struct Options {
        // How long the simulated interstitial load takes.
        std::chrono::milliseconds loadTime{700};
        // Seconds on the clock that the load is judged by; empty: the steady clock. A host passes
        // the clock its blocking waits advance.
        std::function<double()> now;
    };

    HouseAds();
    explicit HouseAds(Options options);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void validateIntegration() override;
    void initialize(const std::string& appKey) override;
    // Shows the next banner creative (each load rotates them) until destroyBanner().
    void loadBanner() override;
    void destroyBanner() override;
    bool bannerVisible() const override { return bannerVisible_; }
    // Starts one simulated load unless one is under way or an interstitial is already waiting.
    void loadInterstitial() override;
    bool isInterstitialReady() const override;
    // Shows the loaded interstitial; does nothing when none is ready.
    void showInterstitial() override;
    bool interstitialShowing() const override { return showing_; }
    void closeInterstitial() override { showing_ = false; }
    void onPause(bool paused) override;

    const std::string& appKey() const { return appKey_; }
    bool paused() const { return paused_; }
    const HouseCreative& bannerCreative() const;
    const HouseCreative& interstitialCreative() const;
    // A tap on the banner: counted, and the banner shows its thanks.
    void bannerClicked();
    int bannerClicks() const { return bannerClicks_; }
    int interstitialsShown() const { return interstitialsShown_; }
    // Whether a load has been started and has not finished by the clock.
    bool loading() const;

private:
    double now() const;
    bool loaded() const;

    Options options_;
    bool validated_ = false;
    bool initialized_ = false;
    std::string appKey_;
    bool bannerVisible_ = false;
    int bannerIndex_ = -1;
    bool showing_ = false;
    bool paused_ = false;
    int bannerClicks_ = 0;
    int interstitialsShown_ = 0;
    int shownIndex_ = 0;
    int nextInterstitial_ = 0;

    bool loadStarted_ = false;
    double loadEndsAt_ = 0;  // seconds on the load clock
    int loadedIndex_ = 0;
};

}  // namespace quorix
