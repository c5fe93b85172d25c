#include "ads/register.h"

#include "ads/AdManager.h"
#include "ads/ConsentManager.h"
#include "ads/odullufinish.h"
#include "ads/odullupara.h"
#include "ads/odullured.h"
#include "ads/odullusari.h"
#include "ads/odulsure.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {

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

void registerGrants(tb::Registry& r) {
    r.add<odullupara>()
        .field("parasistem", &odullupara::parasistem)
        .field("videoPanel", &odullupara::videoPanel)
        .op("Ac", &odullupara::Ac);
    r.add<odullufinish>().field("totalMoneyKey", &odullufinish::totalMoneyKey).op("Ac", &odullufinish::Ac);
    r.add<odullured>()
        .field("teker", &odullured::teker)
        .op("ac", &odullured::ac)
        .op("reds", &odullured::reds)
        .op("yellov", &odullured::yellov);
    r.add<odullusari>()
        .field("teker", &odullusari::teker)
        .op("ac", &odullusari::ac)
        .op("reds", &odullusari::reds)
        .op("yellov", &odullusari::yellov);
    r.add<odulsure>()
        .field("failkapat", &odulsure::failkapat)
        .op("ac", &odulsure::ac)
        .op("debugss", &odulsure::debugss);
}

}  // namespace

void registerAds(tb::Registry& r) {
    registerAdManager(r);
    registerGrants(r);
    r.add<ConsentManager>()
        .field("testDeviceHashedId", &ConsentManager::testDeviceHashedId)
        .field("debugGeography", &ConsentManager::debugGeography);
}

}  // namespace game
