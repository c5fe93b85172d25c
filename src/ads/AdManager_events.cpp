// What the manager does when the SDK reports: the rewarded video's events and the reward, the
// interstitial's close, the rewarded interstitial's load and reward, and the app-open ad's life.
#include <algorithm>
#include <string>

#include "ads/AdManager.h"

namespace game {

using tb::ads::AdError;
using tb::ads::Reward;
using tb::ads::RewardedAd;

void AdManager::InterstitialDelegate(tb::ads::InterstitialAd* /*sender*/) { InterstitialReklamYukle(); }

void AdManager::RewardedVideoOdullendir(RewardedAd* /*sender*/, const Reward& odul) {
    // The next video is requested before paying, so a grant that asks for another video at
    // once finds a fresh ad on the way.
    RewardedReklamYukle();
    if (!odulDelegate) return;
    // A copy: the grant may ask for another video, which replaces odulDelegate while it runs.
    RewardedVideoOdul pay = odulDelegate;
    pay(odul);
}

void AdManager::HandleRewardedAdLoaded(RewardedAd* sender) {
    log().info("HandleRewardedAdLoaded event received");
    if (!isCurrentRewarded(sender)) return;
    rewardedLoading_ = false;
    rewardedRetryDelay_ = kRewardedRetryFirst;
}

void AdManager::HandleRewardedAdFailedToLoad(RewardedAd* sender, const AdError& /*args*/) {
    log().info("HandleRewardedAdFailedToLoad event received");
    if (!isCurrentRewarded(sender)) return;
    rewardedLoading_ = false;
    // Without a retry one failed load would leave every rewarded offer dead for the run.
    const double delay = rewardedRetryDelay_;
    rewardedRetryDelay_ = std::min(rewardedRetryDelay_ * 2, kRewardedRetryMax);
    startSequence(rewardedRetry(delay, rewardedGeneration_));
}

tb::Sequence AdManager::rewardedRetry(double delay, unsigned generation) {
    co_await tb::WaitRealtime(delay);
    // Something else (a failed show, a new load) has replaced the ad meanwhile.
    if (generation != rewardedGeneration_) co_return;
    log().info("rewarded video: retrying the failed load after " + std::to_string(static_cast<int>(delay)) +
               " s");
    RewardedReklamYukle();
}

void AdManager::HandleRewardedAdOpening(RewardedAd* /*sender*/) {
    log().info("HandleRewardedAdOpening event received");
}

void AdManager::HandleRewardedAdFailedToShow(RewardedAd* sender, const AdError& /*args*/) {
    log().info("HandleRewardedAdFailedToShow event received");
    // One load pays for one show attempt; a fresh ad keeps the offer alive. An ad still on its
    // way is left to arrive: a reload would restart its wait, and a player tapping faster than
    // the load would never get a video.
    if (isCurrentRewarded(sender) && !rewardedLoading_) RewardedReklamYukle();
}

void AdManager::HandleRewardedAdClosed(RewardedAd* sender) {
    log().info("HandleRewardedAdClosed event received");
    // Still the current ad: closed without the reward (an earned reward has already replaced it).
    if (isCurrentRewarded(sender)) RewardedReklamYukle();
}

void AdManager::OnAdLoaded(RewardedAd* /*sender*/) { log().info("HandleRewardedAdLoaded event received"); }

// The loaded text, not a failure text: scripts that count load lines count both.
void AdManager::OnAdFailedToLoad(RewardedAd* /*sender*/, const AdError& /*args*/) {
    log().info("HandleRewardedAdLoaded event received");
}

void AdManager::adLoadCallback(std::shared_ptr<tb::ads::RewardedInterstitialAd> ad,
                               std::optional<AdError> error) {
    // A failed reload keeps the ad stored earlier.
    if (!error) rewardedInterstitialAd = std::move(ad);
}

void AdManager::userEarnedRewardCallback(const Reward& /*reward*/) { rewardedInterstitialAdYukle(); }

void AdManager::ShowAppOpenAd() {
    if (isShowingAppOpenAd || !appOpenAd) return;
    tb::ads::AppOpenAd& ad = *appOpenAd;
    ad.onAdDidDismissFullScreenContent += sdkHandler(*this, "AppOpenAd dismissed", [](AdManager& m) {
        m.isShowingAppOpenAd = false;
        m.onMainThread("AppOpenAd dismissed", [](AdManager& q) {
            q.log().info("AppOpenAd dismissed.");
            if (q.appOpenAd) q.appOpenAd->destroy();
            q.appOpenAd.reset();
        });
    });
    ad.onAdFailedToPresentFullScreenContent +=
        sdkHandler(*this, "AppOpenAd failed to present", [](AdManager& m, const AdError& /*error*/) {
            m.isShowingAppOpenAd = false;
            m.onMainThread("AppOpenAd failed to present", [](AdManager& q) {
                if (q.appOpenAd) q.appOpenAd->destroy();
                q.appOpenAd.reset();
            });
        });
    ad.onAdDidPresentFullScreenContent += sdkHandler(*this, "AppOpenAd presented", [](AdManager& m) {
        m.isShowingAppOpenAd = true;
        m.onMainThread("AppOpenAd presented", [](AdManager& q) { q.log().info("AppOpenAd presented."); });
    });
    ad.onAdDidRecordImpression += sdkHandler(*this, "AppOpenAd impression", [](AdManager& m) {
        m.onMainThread("AppOpenAd impression",
                       [](AdManager& q) { q.log().info("AppOpenAd recorded an impression."); });
    });
    ad.onPaidEvent += sdkHandler(*this, "AppOpenAd paid", [](AdManager& m, const tb::ads::AdValue& value) {
        // Captured now: the value belongs to the event, the log line to the next frame.
        std::string line = std::string("AppOpenAd received a paid event.") +
                           " (currency: " + value.currencyCode + ", value: " + std::to_string(value.value);
        m.onMainThread("AppOpenAd paid", [line = std::move(line)](AdManager& q) { q.log().info(line); });
    });
    ad.show();
}

}  // namespace game
