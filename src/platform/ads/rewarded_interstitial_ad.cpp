/*
 * Shows a rewarded ad once and pays out through the action passed to show, where the other formats
 * raise events.
 */
#include "platform/ads/rewarded_interstitial_ad.h"

#include "platform/ads/sim_core.h"

namespace tb::ads {

void RewardedInterstitialAd::show(std::function<void(const Reward&)> userEarnedReward) {
    if (!alive()) return;
    if (used_) {
        trace("ads: rewarded interstitial '" + adUnitId() + "' was already shown, nothing shown");
        return;
    }
    auto finished = [this, action = std::move(userEarnedReward)](bool watched) {
        std::shared_ptr<detail::SimCore> core = live();
        // The reward is read when the ad ends, so a reward set during play counts.
        if (watched && core && action) action(core->config.reward);
    };
    if (!present(nullptr, std::move(finished))) {
        trace("ads: another ad is on screen, rewarded interstitial '" + adUnitId() + "' not shown");
        return;
    }
    // Left false when present refuses, so the ad can be shown later with a new action.
    used_ = true;
}

}  // namespace tb::ads
