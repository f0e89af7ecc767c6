// SPDX-License-Identifier: GPL-3.0-or-later
// HouseAdsView: draws the house adverts of HouseAds in a scene. Each frame it shows the banner
// while the advertising layer has one up and the interstitial while one is showing, filled with
// the current creatives; a tap on the banner thanks the user for a few seconds; the close control
// and a fresh press of Escape close the interstitial, which takes Escape from everything else while
// it is open. The scene builds the objects and wires them
// here. With any other advertising layer it keeps both hidden (such a layer draws its own).
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace quorix {

class HouseAds;

class HouseAdsView : public engine::Component {
public:
    static constexpr double kThanksSeconds = 3.0;

    ~HouseAdsView() override;
    void awake() override;
    void update() override;
    // The banner's thanks end at their own instant.
    double nextDue() const override;

    // Widget handlers.
    void OnBannerClick();
    void OnCloseInterstitial();

    engine::SceneObject* banner = nullptr;
    engine::Text* bannerHeadline = nullptr;
    engine::Text* bannerMorse = nullptr;
    engine::Text* bannerCaption = nullptr;
    engine::SceneObject* interstitial = nullptr;
    engine::Text* interstitialHeadline = nullptr;
    engine::Text* interstitialMorse = nullptr;
    engine::Text* interstitialCaption = nullptr;

private:
    quorix::HouseAds* ads_ = nullptr;
    double thanksUntil_ = -1;
};

}  // namespace quorix
