/*
 * Carries a rewarded video from load to close, spending the load only when present accepts the ad.
 * The callbacks given to present raise opening and later call finished, which puts the reward
 * before closed. Refusals go through failToShow, which defers its event.
 */
#include "platform/ads/rewarded_ad.h"

#include "platform/ads/sim_core.h"

namespace tb::ads {

void RewardedAd::loadAd(const AdRequest& request) {
    if (!alive()) return;
    loaded_ = false;
    requestLoad(request, loaded_, onAdLoaded, onAdFailedToLoad);
}

void RewardedAd::show() {
    if (!alive()) return;
    if (!loaded_) {
        failToShow(kErrorNotReady, "The ad is not ready to be shown.");
        return;
    }
    if (!present([this] { onAdOpening.raiseWhile(aliveCheck()); },
                 [this](bool watched) { finished(watched); })) {
        failToShow(kErrorAdAlreadyShowing, "Another ad is already on screen.");
        return;
    }
    loaded_ = false;
}

void RewardedAd::failToShow(int code, std::string message) {
    trace("ads: rewarded '" + adUnitId() + "' failed to show: " + message);
    later([this, error = AdError{code, std::move(message)}] {
        onAdFailedToShow.raiseWhile(aliveCheck(), error);
    });
}

void RewardedAd::finished(bool watchedToEnd) {
    if (watchedToEnd) {
        std::shared_ptr<detail::SimCore> core = live();
        if (!core) return;
        // Copied, so a handler that changes the config does not alter the reward that later
        // handlers receive.
        const Reward reward = core->config.reward;
        onUserEarnedReward.raiseWhile(aliveCheck(), reward);
    }
    // If a reward handler destroyed the ad, the check stops closed from being raised.
    onAdClosed.raiseWhile(aliveCheck());
}

}  // namespace tb::ads
