#pragma once
// A full-screen ad between two moments of play. One load pays for one show: after being shown
// it is no longer loaded. Showing it before it has loaded shows nothing and raises nothing.
#include <memory>
#include <string>

#include "platform/ads/ad_base.h"
#include "platform/ads/event.h"

namespace tb::ads {

class InterstitialAd : public detail::AdBase {
public:
    // Made by AdsSdk::createInterstitialAd.
    InterstitialAd(std::weak_ptr<detail::SimCore> core, std::string adUnitId)
        : AdBase(std::move(core), AdFormat::Interstitial, std::move(adUnitId)) {}

    Event<> onAdLoaded;
    Event<const AdError&> onAdFailedToLoad;
    // When the ad leaves the screen, watched to the end or closed early.
    Event<> onAdClosed;

    // A load while one is outstanding replaces it; a failed load leaves the ad not loaded.
    void loadAd(const AdRequest& request);
    bool isLoaded() const { return loaded_ && !isDestroyed(); }
    void show();
    void destroy() { destroyBase(); }

private:
    bool loaded_ = false;
};

}  // namespace tb::ads
