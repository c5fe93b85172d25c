/*
 * Gathers the registration of the advertising components behind one call, all filling the same
 * registry; a new ads component needs its own register call added here.
 */
#include "ads/register.h"

#include "ads/AdManager.h"
#include "ads/ConsentManager.h"
#include "ads/odullufinish.h"
#include "ads/odullupara.h"
#include "ads/odullured.h"
#include "ads/odullusari.h"
#include "ads/odulsure.h"

namespace game {

void registerAds(tb::Registry& r) {
    registerAdManager(r);
    // The rewarded grants.
    registerOdullupara(r);
    registerOdullufinish(r);
    registerOdullured(r);
    registerOdullusari(r);
    registerOdulsure(r);
    registerConsentManager(r);
}

}  // namespace game
