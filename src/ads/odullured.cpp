/*
 * Ties a rewarded video to a red repaint of the `teker` material, while two further operations
 * call the same paint helper at once with no video. The reward's contents are ignored: the colour
 * is fixed here.
 */
#include "ads/odullured.h"

#include "ads/AdManager.h"
#include "garage/paint.h"
#include "platform/scenes/registry.h"

namespace game {

void odullured::ac() { showRewardedFor(*this, &odullured::OyuncuyuOdullendir); }

void odullured::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) { paint(*this, teker, tb::Color::red()); }
void odullured::reds() { paint(*this, teker, tb::Color::red()); }
void odullured::yellov() { paint(*this, teker, tb::Color::yellow()); }

void registerOdullured(tb::Registry& r) {
    r.add<odullured>()
        .field("teker", &odullured::teker)
        .op("ac", &odullured::ac)
        .op("reds", &odullured::reds)
        .op("yellov", &odullured::yellov);
}

}  // namespace game
