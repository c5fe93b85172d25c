#pragma once
// The game's one contact with the ad formats of the ads SDK: loads banner, interstitial, rewarded
// video, rewarded interstitial and app-open when the first scene that holds it starts, survives
// scene loads, reloads what has been used, and shows or hides ads for the rest of the game. It
// draws nothing, never changes game time and never touches the save.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/RewardedVideoOdul.h"
#include "ads/sdk_handler.h"
#include "platform/ads/ads_sdk.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class AdManager : public tb::Component {
public:
    // The one live manager; a later copy destroys itself on creation.
    static tb::Ref<AdManager> instance;

    // Ad-unit ids; an empty id switches its format off.
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedVideoID;
    std::string rewardedInterstitialID;
    std::string appOpenID;
    std::int32_t bannerPozisyonu = 0;  // tb::ads::AdPosition code: 0 top .. 6 centre
    std::int32_t orientation = 1;      // tb::ads::ScreenOrientation code: 1 portrait .. 5 auto

    std::shared_ptr<tb::ads::BannerView> bannerReklam;
    std::shared_ptr<tb::ads::InterstitialAd> interstitialReklam;
    std::shared_ptr<tb::ads::RewardedInterstitialAd> rewardedInterstitialAd;
    std::shared_ptr<tb::ads::RewardedAd> rewardedAd;
    std::shared_ptr<tb::ads::AppOpenAd> appOpenAd;
    // Real-time moment from which the outstanding interstitial request counts as lost.
    float interstitialIstekTimeoutZamani = 0.0f;
    bool isShowingAppOpenAd = false;
    tb::SequenceHandle interstitialGosterCoroutine;
    RewardedVideoOdul odulDelegate;

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

    // Class-wide: each reaches the manager through `instance` and does nothing without one.
    static void BannerGoster();
    static void BannerGizle();
    static bool InterstitialHazirMi();
    static bool RewardedReklamHazirMi();
    static void InterstitialReklamAl();
    static void InsterstitialGoster();

    void RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu);
    void ShowRewardedInterstitialAd();
    void ShowAppOpenAd();

    // What scenes bind to buttons under the class-wide operations' names.
    void bannerGosterOp() { BannerGoster(); }
    void bannerGizleOp() { BannerGizle(); }
    bool interstitialHazirMiOp() { return InterstitialHazirMi(); }
    bool rewardedReklamHazirMiOp() { return RewardedReklamHazirMi(); }
    void interstitialReklamAlOp() { InterstitialReklamAl(); }
    void insterstitialGosterOp() { InsterstitialGoster(); }

    // SDK event handlers; `sender` is the ad that raised the event.
    void InterstitialDelegate(tb::ads::InterstitialAd* sender);
    void RewardedVideoOdullendir(tb::ads::RewardedAd* sender, const tb::ads::Reward& odul);
    void HandleRewardedAdLoaded(tb::ads::RewardedAd* sender);
    void HandleRewardedAdFailedToLoad(tb::ads::RewardedAd* sender, const tb::ads::AdError& args);
    void HandleRewardedAdOpening(tb::ads::RewardedAd* sender);
    void HandleRewardedAdFailedToShow(tb::ads::RewardedAd* sender, const tb::ads::AdError& args);
    void HandleRewardedAdClosed(tb::ads::RewardedAd* sender);
    void OnAdLoaded(tb::ads::RewardedAd* sender);
    void OnAdFailedToLoad(tb::ads::RewardedAd* sender, const tb::ads::AdError& args);
    void adLoadCallback(std::shared_ptr<tb::ads::RewardedInterstitialAd> ad,
                        std::optional<tb::ads::AdError> error);
    void userEarnedRewardCallback(const tb::ads::Reward& reward);

    static constexpr float kInterstitialRequestTimeout = 10.0f;
    static constexpr double kInterstitialShowWait = 2.5;
    // A failed rewarded load is retried after this much real time, doubling up to the cap.
    static constexpr double kRewardedRetryFirst = 30.0;
    static constexpr double kRewardedRetryMax = 300.0;

private:
    tb::ads::AdsSdk& sdk();

    void BannerReklamYukle();
    void InterstitialReklamYukle();
    void RewardedReklamYukle();
    void AppOpenReklamYukle();
    void rewardedInterstitialAdYukle();
    static tb::ads::AdRequest CreateAdRequest();

    tb::Sequence InsterstitialGosterCoroutine();
    tb::Sequence rewardedRetry(double delay, unsigned generation);
    bool isCurrentRewarded(const tb::ads::RewardedAd* sender) const {
        return sender && sender == rewardedAd.get();
    }
    // Work of the app-open handlers, carried to the main thread by the SDK's executor.
    template <class F>
    void onMainThread(const char* where, F work);

    // Each rewarded load gets a new number, so that a retry started for an ad that has since
    // been replaced knows it is stale.
    unsigned rewardedGeneration_ = 0;
    double rewardedRetryDelay_ = kRewardedRetryFirst;
    // The current rewarded ad's load has not reported yet.
    bool rewardedLoading_ = false;
};

// A grant's video button: asks the scene's manager for a rewarded video that pays through
// `grant` on `owner`; without a manager in the scene the button does nothing.
template <class C>
void showRewardedFor(C& owner, void (C::*grant)(const tb::ads::Reward&)) {
    AdManager* manager = owner.engine().template findObjectOfType<AdManager>();
    if (!manager) return;
    manager->RewardedReklamGoster(rewardCallback(owner, grant));
}

template <class F>
void AdManager::onMainThread(const char* where, F work) {
    sdk().mainThreadExecutor().executeInUpdate(sdkHandler(*this, where, std::move(work)));
}

void registerAdManager(tb::Registry& registry);

}  // namespace game
