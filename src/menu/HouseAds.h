// HouseAds: the shipped advertising layer, offline. It serves the trainer's own "house" adverts: a
// banner at the bottom of the menu and a full-screen interstitial with a close control, both drawn
// by HouseAdsView in the menu scene. An interstitial becomes ready after a short simulated load
// that runs on a thread of its own, so that the menu's blocking wait does not hold it up; the
// thread is joined when the object goes. Every other call is main-thread only.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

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
    bool isInterstitialReady() const override { return ready_.load(std::memory_order_acquire); }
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
    // Waits up to limit for a load under way to finish; true when none is under way afterwards.
    bool waitForLoad(std::chrono::milliseconds limit);

private:
    void joinLoader();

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

    // Shared with the loader thread.
    std::thread loader_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;         // guarded by mutex_
    bool loading_ = false;          // guarded by mutex_
    int loadedIndex_ = 0;           // written by the loader before ready_ is set
    std::atomic<bool> ready_{false};
};

}  // namespace quorix
