#pragma once
// Yellow wheels for a watched rewarded video; red or yellow at once from the two direct buttons.
// The colour lives in the shared wheel material only.
#include <memory>

#include "platform/ads/ad_types.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class odullusari : public tb::Component {
public:
    std::shared_ptr<tb::Material> teker;

    void ac();
    void OyuncuyuOdullendir(const tb::ads::Reward& odul);
    void reds();
    void yellov();
};

void registerOdullusari(tb::Registry& registry);

}  // namespace game
