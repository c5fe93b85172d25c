/*
 * Shows a full-screen ad once per load: loaded_ is spent only when present accepts, so a refused
 * ad stays ready.
 */
#include "platform/ads/interstitial_ad.h"

namespace tb::ads {

void InterstitialAd::loadAd(const AdRequest& request) {
    if (!alive()) return;
    // Cleared before the request, so a reload gives up the ad already held.
    loaded_ = false;
    requestLoad(request, loaded_, onAdLoaded, onAdFailedToLoad);
}

void InterstitialAd::show() {
    if (!alive()) return;
    if (!loaded_) {
        trace("ads: interstitial '" + adUnitId() + "' is not loaded, nothing shown");
        return;
    }
    if (!present(nullptr, [this](bool) { onAdClosed.raiseWhile(aliveCheck()); })) {
        trace("ads: another ad is on screen, interstitial '" + adUnitId() + "' not shown");
        return;
    }
    loaded_ = false;
}

}  // namespace tb::ads
