// The offline house-ads layer: state of the banner and the interstitial, and the loader thread.
#include "menu/HouseAds.h"

#include <array>

#include "engine/core/Log.h"
#include "menu/AdAppKey.h"

namespace quorix {
namespace {

// Radio shorthand keeps the adverts the same in every language.
constexpr std::array<HouseCreative, 3> kBanners{{
    {"CQ DE QUORIX", "\u2014\u2022\u2014\u2022  \u2014\u2014\u2022\u2014", "QRV?"},
    {"QRQ?", "\u2014\u2014\u2022\u2014  \u2022\u2014\u2022  \u2014\u2014\u2022\u2014", "20 WPM"},
    {"73 ES GL", "\u2014\u2014\u2022\u2022\u2022  \u2022\u2022\u2022\u2014\u2014", "TU"},
}};
constexpr std::array<HouseCreative, 2> kInterstitials{{
    {"QUORIX",
     "\u2014\u2014\u2022\u2014  \u2022\u2022\u2014  \u2014\u2014\u2014  \u2022\u2014\u2022  \u2022\u2022  "
     "\u2014\u2022\u2022\u2014",
     "CQ CQ CQ"},
    {"TNX FER QSO", "\u2014  \u2014\u2022  \u2014\u2022\u2022\u2014", "73"},
}};

}  // namespace

HouseAds::HouseAds() : HouseAds(Options{}) {}

HouseAds::HouseAds(Options options) : options_(options) {}

HouseAds::~HouseAds() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    joinLoader();
}

void HouseAds::validateIntegration() {
    // Nothing can be missing offline; say once which layer serves, for whoever reads the log.
    if (validated_) return;
    validated_ = true;
    engine::logLine("advertising: offline house ads (nothing is fetched from the network)");
}

void HouseAds::initialize(const std::string& appKey) {
    // A later menu start initialises again with the same key: harmless.
    if (initialized_ && appKey == appKey_) return;
    initialized_ = true;
    appKey_ = appKey;
    engine::logLine(appKey_.empty() ? "advertising: house ads initialised without an app key"
                                    : "advertising: house ads initialised with app key " + maskedAdAppKey(appKey_));
}

void HouseAds::loadBanner() {
    bannerIndex_ = (bannerIndex_ + 1) % static_cast<int>(kBanners.size());
    bannerVisible_ = true;
}

void HouseAds::destroyBanner() { bannerVisible_ = false; }

const HouseCreative& HouseAds::bannerCreative() const {
    return kBanners[static_cast<std::size_t>(bannerIndex_ < 0 ? 0 : bannerIndex_)];
}

const HouseCreative& HouseAds::interstitialCreative() const {
    return kInterstitials[static_cast<std::size_t>(shownIndex_)];
}

void HouseAds::bannerClicked() {
    ++bannerClicks_;
    engine::logLine("advertising: house banner tapped (" + std::to_string(bannerClicks_) + ")");
}

void HouseAds::onPause(bool paused) { paused_ = paused; }

void HouseAds::loadInterstitial() {
    if (ready_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(mutex_);
        if (loading_ || stopping_) return;
        loading_ = true;
    }
    // The previous loader has finished (loading_ was false); reclaim its thread before reusing it.
    joinLoader();
    const int index = nextInterstitial_;
    nextInterstitial_ = (nextInterstitial_ + 1) % static_cast<int>(kInterstitials.size());
    loader_ = std::thread([this, index] {
        std::unique_lock lock(mutex_);
        const bool stopped = wake_.wait_for(lock, options_.loadTime, [this] { return stopping_; });
        loading_ = false;
        if (!stopped) {
            loadedIndex_ = index;
            ready_.store(true, std::memory_order_release);
        }
        lock.unlock();
        wake_.notify_all();
    });
}

void HouseAds::showInterstitial() {
    if (!ready_.load(std::memory_order_acquire)) return;
    shownIndex_ = loadedIndex_;
    ready_.store(false, std::memory_order_relaxed);
    showing_ = true;
    ++interstitialsShown_;
}

bool HouseAds::waitForLoad(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, limit, [this] { return !loading_; });
}

void HouseAds::joinLoader() {
    if (loader_.joinable()) loader_.join();
}

}  // namespace quorix
