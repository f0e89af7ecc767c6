// SPDX-License-Identifier: GPL-3.0-or-later
// The advertising operations the menu calls. The shipped implementation is an offline house-ads
// layer; NullAdvertising does nothing and is never ready.
#pragma once
#include <string>

namespace engine {

class Advertising {
public:
    virtual ~Advertising() = default;
    // Whether the integration is usable at all (for example that an app key is configured).
    virtual void validateIntegration() = 0;
    virtual void initialize(const std::string& appKey) = 0;
    virtual void loadBanner() = 0;
    virtual void destroyBanner() = 0;
    virtual bool bannerVisible() const = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual bool interstitialShowing() const = 0;
    virtual void closeInterstitial() = 0;
    // The application went to the background (true) or came back (false).
    virtual void onPause(bool paused) = 0;
};

class NullAdvertising : public Advertising {
public:
    void validateIntegration() override {}
    void initialize(const std::string&) override {}
    void loadBanner() override {}
    void destroyBanner() override {}
    bool bannerVisible() const override { return false; }
    void loadInterstitial() override {}
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override {}
    bool interstitialShowing() const override { return false; }
    void closeInterstitial() override {}
    void onPause(bool) override {}
};

}  // namespace engine
