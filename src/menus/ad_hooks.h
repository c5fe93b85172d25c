#pragma once
// Scene pieces that tie a scene to the ad manager: placing one in a scene is its whole setup.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

// Shows an interstitial when its scene starts (now, or if one loads within the manager's wait).
class ReklamInterstitial : public tb::Component {
public:
    void start() override;
};

// Hides the banner when its scene starts.
class removebanner : public tb::Component {
public:
    void start() override;
};

void registerReklamInterstitial(tb::Registry& registry);
void registerRemovebanner(tb::Registry& registry);

}  // namespace game
