#pragma once
// A full-screen ad shown when the player returns to the game, handed over loaded by
// AdsSdk::loadAppOpenAd. On screen it raises presented, impression recorded and paid, in that
// order; when it leaves the screen, dismissed. It can be shown once: shown again, or while
// another ad is on screen, it raises failed to present.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_base.h"
#include "platform/ads/event.h"

namespace tb::ads {

class AppOpenAd : public detail::AdBase {
public:
    AppOpenAd(std::weak_ptr<detail::SimCore> core, std::string adUnitId)
        : AdBase(std::move(core), AdFormat::AppOpen, std::move(adUnitId)) {}

    Event<> onAdDidDismissFullScreenContent;
    Event<const AdError&> onAdFailedToPresentFullScreenContent;
    Event<> onAdDidPresentFullScreenContent;
    Event<> onAdDidRecordImpression;
    Event<const AdValue&> onPaidEvent;

    bool isLoaded() const { return !used_ && !isDestroyed(); }
    void show();
    void destroy() { destroyBase(); }

private:
    void failToPresent(int code, std::string message);
    void presented();

    bool used_ = false;
};

// Exactly one of ad and error is set.
using AppOpenLoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

}  // namespace tb::ads
