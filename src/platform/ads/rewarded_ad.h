#pragma once
// A video the player watches for a reward. Watched to the end it raises user earned reward and
// then closed; closed early it raises closed alone. One load pays for one show. Showing it
// before it has loaded, or while another ad is on screen, raises failed to show.
#include <memory>
#include <string>

#include "platform/ads/ad_base.h"
#include "platform/ads/event.h"

namespace tb::ads {

class RewardedAd : public detail::AdBase {
public:
    // Made by AdsSdk::createRewardedAd.
    RewardedAd(std::weak_ptr<detail::SimCore> core, std::string adUnitId)
        : AdBase(std::move(core), AdFormat::Rewarded, std::move(adUnitId)) {}

    Event<> onAdLoaded;
    Event<const AdError&> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<const AdError&> onAdFailedToShow;
    Event<> onAdClosed;
    Event<const Reward&> onUserEarnedReward;

    // A load while one is outstanding replaces it.
    void loadAd(const AdRequest& request);
    bool isLoaded() const { return loaded_ && !isDestroyed(); }
    void show();
    void destroy() { destroyBase(); }

private:
    void failToShow(int code, std::string message);
    void finished(bool watchedToEnd);

    bool loaded_ = false;
};

}  // namespace tb::ads
