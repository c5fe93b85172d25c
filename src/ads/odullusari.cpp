/*
 * The video's grant and the two direct operations all end in the same paint call on `teker`, so
 * whichever ran last decides the colour. The video path differs only in waiting for the reward
 * callback.
 */
#include "ads/odullusari.h"

#include "ads/AdManager.h"
#include "garage/paint.h"
#include "platform/scenes/registry.h"

namespace game {

void odullusari::ac() { showRewardedFor(*this, &odullusari::OyuncuyuOdullendir); }

void odullusari::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) {
    paint(*this, teker, tb::Color::yellow());
}
void odullusari::reds() { paint(*this, teker, tb::Color::red()); }
void odullusari::yellov() { paint(*this, teker, tb::Color::yellow()); }

void registerOdullusari(tb::Registry& r) {
    r.add<odullusari>()
        .field("teker", &odullusari::teker)
        .op("ac", &odullusari::ac)
        .op("reds", &odullusari::reds)
        .op("yellov", &odullusari::yellov);
}

}  // namespace game
