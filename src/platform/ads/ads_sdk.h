#pragma once
// The simulated ads SDK. There is no ad network: loads complete after a configured delay or
// fail, and a shown ad plays for a configured time on the real-time clock before the simulated
// player has watched it to the end, unless they close it early. The game's AdManager and
// ConsentManager use it as they would a mobile ads SDK; scripts and tests steer it through
// config(), the one-shot overrides and applyCommand (vocabulary in sim_config.h).
//
// Single-threaded. The engine calls update(realTime) once per frame. Every event and every
// completion is delivered from inside update, never from inside the call that asked for it:
// a load requested in one frame completes at the earliest in the next update. Within one
// update, actions queued on the main-thread executor run first, then the due ad work in the
// order it fell due. Handlers may load, show or destroy ads, or destroy the sdk itself; an
// event for a destroyed ad is never delivered.
//
// Nothing is written to the game's log; setTrace receives a line per SDK step if wanted.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/app_open_ad.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/consent.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/main_thread_executor.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/rewarded_interstitial_ad.h"
#include "platform/ads/sim_config.h"

namespace tb::ads {

namespace detail {
class SimCore;
}

class AdsSdk {
public:
    explicit AdsSdk(SimConfig config = {});
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // realTime: unscaled seconds since start. A value below the last one (or not finite) is
    // taken as no time having passed.
    void update(double realTime);
    double realTime() const;

    // Behaviour for the rest of the run; changes apply to requests made after them.
    SimConfig& config();
    const SimConfig& config() const;
    // One-shot overrides, used up by the next request or the next ad shown.
    void failNext(FailPoint point);
    void closeNextEarly();
    void watchNextToEnd();
    CommandResult applyCommand(std::string_view command);

    std::shared_ptr<BannerView> createBannerView(std::string adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitialAd(std::string adUnitId);
    std::shared_ptr<RewardedAd> createRewardedAd(std::string adUnitId);
    void loadRewardedInterstitialAd(std::string adUnitId, const AdRequest& request,
                                    RewardedInterstitialLoadCallback onLoaded);
    void loadAppOpenAd(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenLoadCallback onLoaded);

    ConsentInformation consentInformation() const;
    MainThreadExecutor mainThreadExecutor() const;

    // The full-screen ad on screen, if any, for the overlay.
    std::optional<FullScreenAdInfo> fullScreenAd() const;
    // The player closes the ad on screen: closed early if its time is not up, watched to the
    // end otherwise; its events follow in the next update. False when no ad is on screen.
    bool closeShownAd();
    std::vector<BannerState> visibleBanners() const;

    const std::vector<LoadRecord>& loadHistory() const;
    int loadCount(AdFormat format) const;

    void setTrace(std::function<void(std::string_view)> trace);

private:
    std::shared_ptr<detail::SimCore> core_;
};

}  // namespace tb::ads
