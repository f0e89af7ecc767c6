// SPDX-License-Identifier: GPL-3.0-or-later
// The offline house-ads layer: state of the banner and the interstitial, and its simulated load.
#include "menu/HouseAds.h"

#include <array>
#include <utility>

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

HouseAds::HouseAds(Options options) : options_(std::move(options)) {}

HouseAds::~HouseAds() = default;

double HouseAds::now() const {
    if (options_.now) return options_.now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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
    if (loadStarted_) return;  // under way, or loaded and waiting to be shown
    loadStarted_ = true;
    loadEndsAt_ = now() + std::chrono::duration<double>(options_.loadTime).count();
    loadedIndex_ = nextInterstitial_;
    nextInterstitial_ = (nextInterstitial_ + 1) % static_cast<int>(kInterstitials.size());
}

bool HouseAds::loaded() const { return loadStarted_ && now() >= loadEndsAt_; }

bool HouseAds::isInterstitialReady() const { return loaded(); }

bool HouseAds::loading() const { return loadStarted_ && now() < loadEndsAt_; }

void HouseAds::showInterstitial() {
    if (!loaded()) return;
    shownIndex_ = loadedIndex_;
    loadStarted_ = false;
    showing_ = true;
    ++interstitialsShown_;
}

}  // namespace quorix
