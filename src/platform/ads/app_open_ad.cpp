/*
 * Shows a full-screen ad once and turns the outcome into events: present gets one callback for
 * opening and one for closing, while a refusal goes through failToPresent, whose event is deferred
 * so that no handler runs inside show.
 */
#include "platform/ads/app_open_ad.h"

#include "platform/ads/sim_core.h"

namespace tb::ads {

void AppOpenAd::show() {
    if (!alive()) return;
    if (used_) {
        failToPresent(kErrorNotReady, "The ad has already been shown.");
        return;
    }
    if (!present([this] { presented(); },
                 [this](bool) { onAdDidDismissFullScreenContent.raiseWhile(aliveCheck()); })) {
        failToPresent(kErrorAdAlreadyShowing, "Another ad is already on screen.");
        return;
    }
    // Set only once present accepts, so an ad refused because another was on screen can still be
    // shown later.
    used_ = true;
}

void AppOpenAd::presented() {
    onAdDidPresentFullScreenContent.raiseWhile(aliveCheck());
    onAdDidRecordImpression.raiseWhile(aliveCheck());
    // A handler above may have destroyed the ad, so the core is fetched again before its config is
    // read.
    std::shared_ptr<detail::SimCore> core = live();
    if (!core) return;
    const AdValue value = core->config.paidValue;
    onPaidEvent.raiseWhile(aliveCheck(), value);
}

void AppOpenAd::failToPresent(int code, std::string message) {
    trace("ads: app-open '" + adUnitId() + "' failed to present: " + message);
    later([this, error = AdError{code, std::move(message)}] {
        onAdFailedToPresentFullScreenContent.raiseWhile(aliveCheck(), error);
    });
}

}  // namespace tb::ads
