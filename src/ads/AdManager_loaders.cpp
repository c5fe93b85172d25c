// The five loaders. Each one is switched off by an empty ad-unit id.
#include "ads/AdManager.h"
#include "ads/sdk_handler.h"

namespace game {

using tb::ads::AdRequest;

// Used by the app-open loader alone; the other four send a plain request.
tb::ads::AdRequest AdManager::CreateAdRequest() { return AdRequest::withKeyword("game"); }

void AdManager::BannerReklamYukle() {
    if (bannerID.empty()) return;
    // The position comes from the scene and the cast checks no range, so it must be a valid
    // AdPosition code.
    bannerReklam = sdk().createBannerView(bannerID, tb::ads::AdSize::banner(),
                                          static_cast<tb::ads::AdPosition>(bannerPozisyonu));
    bannerReklam->loadAd(AdRequest::plain());
    // Loaded hidden: scenes decide when a banner may cover the screen.
    bannerReklam->hide();
}

void AdManager::InterstitialReklamYukle() {
    if (interstitialID.empty()) return;
    // Also reached from the close event of the ad being replaced, so each interstitial that closes
    // is followed by a new request.
    if (interstitialReklam) interstitialReklam->destroy();
    interstitialReklam = sdk().createInterstitialAd(interstitialID);
    tb::ads::InterstitialAd* sender = interstitialReklam.get();
    interstitialReklam->onAdClosed +=
        sdkHandler(*this, "InterstitialDelegate", [sender](AdManager& m) { m.InterstitialDelegate(sender); });
    interstitialReklam->loadAd(AdRequest::plain());
    // A request made at real time 50 counts as lost from 60 on; InsterstitialGoster compares
    // against this before it starts to wait.
    interstitialIstekTimeoutZamani = static_cast<float>(time().realtime) + kInterstitialRequestTimeout;
}

void AdManager::RewardedReklamYukle() {
    if (rewardedVideoID.empty()) return;
    // Makes a waiting retry stale. If load 3 fails, its retry sleeps holding 3; should a failed
    // show start load 4 meanwhile, the retry wakes, sees 3 is not 4 and ends without loading.
    ++rewardedGeneration_;
    // From here on the previous ad is no longer the current one, so its late load, close and
    // show-failure events change nothing: those handlers compare their sender with this pointer.
    rewardedAd = sdk().createRewardedAd(rewardedVideoID);
    // The handlers name their ad by a plain pointer: the ad owns them, so holding it strongly
    // here would keep every used ad alive for good.
    tb::ads::RewardedAd* ad = rewardedAd.get();
    using tb::ads::AdError;
    using tb::ads::Reward;
    ad->onUserEarnedReward +=
        sdkHandler(*this, "RewardedVideoOdullendir",
                   [ad](AdManager& m, const Reward& r) { m.RewardedVideoOdullendir(ad, r); });
    ad->onAdLoaded +=
        sdkHandler(*this, "HandleRewardedAdLoaded", [ad](AdManager& m) { m.HandleRewardedAdLoaded(ad); });
    ad->onAdFailedToLoad +=
        sdkHandler(*this, "HandleRewardedAdFailedToLoad",
                   [ad](AdManager& m, const AdError& e) { m.HandleRewardedAdFailedToLoad(ad, e); });
    ad->onAdOpening +=
        sdkHandler(*this, "HandleRewardedAdOpening", [ad](AdManager& m) { m.HandleRewardedAdOpening(ad); });
    ad->onAdFailedToShow +=
        sdkHandler(*this, "HandleRewardedAdFailedToShow",
                   [ad](AdManager& m, const AdError& e) { m.HandleRewardedAdFailedToShow(ad, e); });
    ad->onAdClosed +=
        sdkHandler(*this, "HandleRewardedAdClosed", [ad](AdManager& m) { m.HandleRewardedAdClosed(ad); });
    // A second pair of handlers on the two load events. They only log, while the first pair keeps
    // the loading flag and the retry delay, so each load result writes two log lines.
    ad->onAdLoaded += sdkHandler(*this, "OnAdLoaded", [ad](AdManager& m) { m.OnAdLoaded(ad); });
    ad->onAdFailedToLoad += sdkHandler(*this, "OnAdFailedToLoad",
                                       [ad](AdManager& m, const AdError& e) { m.OnAdFailedToLoad(ad, e); });
    // Set before the request goes out: a result reported from within loadAd() would otherwise have
    // its cleared flag overwritten with true.
    rewardedLoading_ = true;
    ad->loadAd(AdRequest::plain());
}

void AdManager::AppOpenReklamYukle() {
    if (appOpenID.empty()) return;
    using AppOpenPtr = std::shared_ptr<tb::ads::AppOpenAd>;
    // Nothing is returned here; the ad arrives through the callback and then waits in appOpenAd
    // until ShowAppOpenAd, which each return from the background calls.
    sdk().loadAppOpenAd(
        appOpenID, static_cast<tb::ads::ScreenOrientation>(orientation), CreateAdRequest(),
        sdkHandler(*this, "AppOpenReklamYukle",
                   [](AdManager& m, const AppOpenPtr& ad, const std::optional<tb::ads::AdError>& error) {
                       // No second load follows a failure: at most one app-open ad per run.
                       if (error) {
                           m.onMainThread("AppOpenReklamYukle",
                                          [](AdManager& q) { q.log().info("appopen not loading"); });
                           return;
                       }
                       // Only the log line is carried to the main thread; the ad is stored
                       // directly in the callback.
                       m.onMainThread("AppOpenReklamYukle", [](AdManager& q) {
                           q.log().info("AppOpenAd loaded.Please background the app and return.");
                       });
                       m.appOpenAd = ad;
                   }));
}

// Runs at start and after each earned reward. The ad stored earlier keeps its place until a new
// one has loaded without error.
void AdManager::rewardedInterstitialAdYukle() {
    if (rewardedInterstitialID.empty()) return;
    using Ptr = std::shared_ptr<tb::ads::RewardedInterstitialAd>;
    sdk().loadRewardedInterstitialAd(
        rewardedInterstitialID, AdRequest::plain(),
        sdkHandler(*this, "adLoadCallback",
                   [](AdManager& m, const Ptr& ad, const std::optional<tb::ads::AdError>& error) {
                       m.adLoadCallback(ad, error);
                   }));
}

}  // namespace game
