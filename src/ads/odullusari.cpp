#include "ads/odullusari.h"

#include "ads/AdManager.h"
#include "garage/paint.h"

namespace game {

void odullusari::ac() { showRewardedFor(*this, &odullusari::OyuncuyuOdullendir); }

void odullusari::OyuncuyuOdullendir(const tb::ads::Reward& /*odul*/) {
    paint(*this, teker, tb::Color::yellow());
}
void odullusari::reds() { paint(*this, teker, tb::Color::red()); }
void odullusari::yellov() { paint(*this, teker, tb::Color::yellow()); }

}  // namespace game
