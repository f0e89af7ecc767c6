// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the house banner and interstitial objects in step with the advertising layer.
#include "menu/HouseAdsView.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "menu/HouseAds.h"

namespace quorix {

namespace {

void setText(engine::Text* t, std::string_view s) {
    if (t) t->setText(std::string(s));
}

void show(engine::SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

HouseAdsView::~HouseAdsView() {
    // The interstitial is drawn by this scene only: it cannot outlive it.
    if (ads_ && ads_->interstitialShowing()) ads_->closeInterstitial();
}

void HouseAdsView::awake() { ads_ = dynamic_cast<quorix::HouseAds*>(&runtime().advertising()); }

double HouseAdsView::nextDue() const { return thanksUntil_ > runtime().time().realtime() ? thanksUntil_ : kDueNever; }

void HouseAdsView::update() {
    if (!ads_) {
        show(banner, false);
        show(interstitial, false);
        return;
    }
    const bool showing = ads_->interstitialShowing();
    if (showing) {
        // While it is open the interstitial takes Escape, so that the screen under it does not act
        // on it as well (the menu quits on Escape from its options page), in this frame or later
        // ones while the key is still down. Only a fresh press closes it: Escape still held from
        // the key screen must not close it unseen.
        engine::Input& input = runtime().input();
        const bool fresh = input.pressedThisFrame(engine::Key::Escape);
        input.claim(engine::Key::Escape);
        if (fresh) {
            OnCloseInterstitial();
            return;
        }
    }
    show(banner, ads_->bannerVisible());
    if (ads_->bannerVisible()) {
        const quorix::HouseCreative& c = ads_->bannerCreative();
        setText(bannerHeadline, c.headline);
        setText(bannerMorse, c.morse);
        const bool thanking = runtime().time().realtime() < thanksUntil_;
        setText(bannerCaption, thanking ? "TNX 73!" : c.caption);
    }
    show(interstitial, showing);
    if (showing) {
        const quorix::HouseCreative& c = ads_->interstitialCreative();
        setText(interstitialHeadline, c.headline);
        setText(interstitialMorse, c.morse);
        setText(interstitialCaption, c.caption);
    }
}

void HouseAdsView::OnBannerClick() {
    if (!ads_) return;
    ads_->bannerClicked();
    thanksUntil_ = runtime().time().realtime() + kThanksSeconds;
}

void HouseAdsView::OnCloseInterstitial() {
    if (ads_) ads_->closeInterstitial();
    show(interstitial, false);
}

}  // namespace quorix
