/*
 * Keeps one ad manager alive across scene loads, has it request its ads at start, and shows or
 * hides them on demand. awake decides which copy is the live one and start runs the loaders for
 * that copy alone. The static calls reach it through `instance` and do nothing while that is
 * empty. An interstitial that is not ready is awaited by a sequence that polls once a frame; the
 * other formats have no such wait. The registration at the end gives scenes their names for the
 * fields and operations.
 */
#include "ads/AdManager.h"

#include "ads/sdk_handler.h"
#include "platform/ads/engine_ads.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

tb::Ref<AdManager> AdManager::instance;

tb::ads::AdsSdk& AdManager::sdk() { return engine().service<tb::EngineAds>().sdk(); }

void AdManager::awake() {
    if (!instance) {
        instance = this;
        // The whole game object is kept, so other components placed on it outlive the scene as
        // well.
        engine().keepAcrossLoads(gameObject());
    } else if (instance.get() != this) {
        // A scene that holds a manager is loaded again: the one from the first load stays.
        engine().destroy(gameObject());
    }
}

void AdManager::start() {
    // A surplus copy that gets this far must not load a second set of ads.
    if (instance.get() != this) return;
    BannerReklamYukle();
    InterstitialReklamYukle();
    RewardedReklamYukle();
    AppOpenReklamYukle();
    rewardedInterstitialAdYukle();
}

// Every return from the background tries the app-open ad, whatever sent the game there.
void AdManager::onApplicationPause(bool paused) {
    if (!paused) ShowAppOpenAd();
}

void AdManager::BannerGoster() {
    AdManager* m = instance.get();
    if (!m) return;
    // The loader leaves a new banner hidden, so show() is still needed after it. The pointer is
    // tested again because an empty ad-unit id leaves it null.
    if (!m->bannerReklam) m->BannerReklamYukle();
    if (m->bannerReklam) m->bannerReklam->show();
}

void AdManager::BannerGizle() {
    AdManager* m = instance.get();
    if (m && m->bannerReklam) m->bannerReklam->hide();
}

bool AdManager::InterstitialHazirMi() {
    AdManager* m = instance.get();
    return m && m->interstitialReklam && m->interstitialReklam->isLoaded();
}

bool AdManager::RewardedReklamHazirMi() {
    AdManager* m = instance.get();
    return m && m->rewardedAd && m->rewardedAd->isLoaded();
}

void AdManager::InterstitialReklamAl() {
    AdManager* m = instance.get();
    if (!m) return;
    // A loaded ad is kept. Anything else, a request still on its way included, is replaced by a
    // new request with a new deadline.
    if (!m->interstitialReklam || !m->interstitialReklam->isLoaded()) m->InterstitialReklamYukle();
}

// Shows a loaded interstitial at once, otherwise waits briefly for one. With a request made at
// real time 100, its deadline is 110: a call at 105 waits for that same request until 107.5, while
// a call at 111 sends a new one first.
void AdManager::InsterstitialGoster() {
    AdManager* m = instance.get();
    if (!m) return;
    if (!m->interstitialReklam) {
        m->InterstitialReklamYukle();
        if (!m->interstitialReklam) return;
    }
    // The earlier wait is stopped before anything is shown. Left running, it could find the same
    // ad loaded and show it a second time.
    if (m->interstitialGosterCoroutine) {
        m->stopSequence(m->interstitialGosterCoroutine);
        m->interstitialGosterCoroutine = {};
    }
    if (m->interstitialReklam->isLoaded()) {
        m->interstitialReklam->show();
        return;
    }
    // A request older than its deadline is taken as lost: the SDK never reports a failed
    // interstitial load to us.
    if (m->time().realtime >= m->interstitialIstekTimeoutZamani) m->InterstitialReklamYukle();
    m->interstitialGosterCoroutine = m->startSequence(m->InsterstitialGosterCoroutine());
}

// Reads the member afresh on every pass, because a reload during the wait puts another ad in its
// place. Readiness is tested before the time limit, so an ad that arrives on the last pass is
// still shown.
tb::Sequence AdManager::InsterstitialGosterCoroutine() {
    const double istekTimeoutAni = time().realtime + kInterstitialShowWait;
    for (;;) {
        if (interstitialReklam && interstitialReklam->isLoaded()) {
            interstitialReklam->show();
            co_return;
        }
        // Not ready in time: the show is dropped; the load goes on for a later request.
        if (time().realtime > istekTimeoutAni) co_return;
        co_await tb::NextFrame();
    }
}

// Works on `instance` although it is called on an object, so a call on a surplus copy still
// reaches the live manager's ad.
void AdManager::RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu) {
    AdManager* m = instance.get();
    if (!m) return;
    // Stored before show(), since the reward handler pays through whatever is stored when the
    // reward arrives. A later request replaces it.
    m->odulDelegate = std::move(odulFonksiyonu);
    // No readiness check: an ad that has not loaded is the SDK's to refuse.
    if (m->rewardedAd) m->rewardedAd->show();
}

// The reward callback travels with the show call, and earning the reward is what requests the next
// ad.
void AdManager::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    rewardedInterstitialAd->show(
        sdkHandler(*this, "userEarnedRewardCallback",
                   [](AdManager& m, const tb::ads::Reward& reward) { m.userEarnedRewardCallback(reward); }));
}

// The strings are the names scenes use, so renaming one breaks the scenes that hold it. Static
// calls are bound through their Op members under the plain name. RewardedReklamGoster is not
// listed: it needs a callback from code.
void registerAdManager(tb::Registry& r) {
    r.add<AdManager>()
        .field("bannerID", &AdManager::bannerID)
        .field("interstitialID", &AdManager::interstitialID)
        .field("rewardedVideoID", &AdManager::rewardedVideoID)
        .field("rewardedInterstitialID", &AdManager::rewardedInterstitialID)
        .field("appOpenID", &AdManager::appOpenID)
        .field("bannerPozisyonu", &AdManager::bannerPozisyonu)
        .field("orientation", &AdManager::orientation)
        .field("interstitialIstekTimeoutZamani", &AdManager::interstitialIstekTimeoutZamani)
        .field("isShowingAppOpenAd", &AdManager::isShowingAppOpenAd)
        .op("BannerGoster", &AdManager::bannerGosterOp)
        .op("BannerGizle", &AdManager::bannerGizleOp)
        .op("InterstitialHazirMi", &AdManager::interstitialHazirMiOp)
        .op("RewardedReklamHazirMi", &AdManager::rewardedReklamHazirMiOp)
        .op("InterstitialReklamAl", &AdManager::interstitialReklamAlOp)
        .op("InsterstitialGoster", &AdManager::insterstitialGosterOp)
        .op("ShowRewardedInterstitialAd", &AdManager::ShowRewardedInterstitialAd)
        .op("ShowAppOpenAd", &AdManager::ShowAppOpenAd);
}

}  // namespace game
