#pragma once
// A rewarded full-screen ad that AdsSdk::loadRewardedInterstitialAd hands over loaded. It can
// be shown once; watched to the end, it runs the earned-reward action given to show. Shown a
// second time or while another ad is on screen, it shows nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_base.h"

namespace tb::ads {

class RewardedInterstitialAd : public detail::AdBase {
public:
    RewardedInterstitialAd(std::weak_ptr<detail::SimCore> core, std::string adUnitId)
        : AdBase(std::move(core), AdFormat::RewardedInterstitial, std::move(adUnitId)) {}

    bool isLoaded() const { return !used_ && !isDestroyed(); }
    void show(std::function<void(const Reward&)> userEarnedReward);
    void destroy() { destroyBase(); }

private:
    bool used_ = false;
};

// Exactly one of ad and error is set.
using RewardedInterstitialLoadCallback =
    std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error)>;

}  // namespace tb::ads
