#pragma once
// The callback that pays one earned rewarded-video reward, and the way a component hands its own
// grant over as one.
#include <functional>

#include "platform/ads/ad_types.h"
#include "platform/core/component.h"
#include "platform/core/log.h"

namespace game {

using RewardedVideoOdul = std::function<void(const tb::ads::Reward& odul)>;

// The ad manager outlives scenes, so a recorded callback may fire after the scene of the
// component that asked for the video has gone (a load during the video). The callback holds the
// component weakly: a reward for a component that no longer exists is said in the log, not paid
// into freed memory.
template <class C>
RewardedVideoOdul rewardCallback(C& owner, void (C::*grant)(const tb::ads::Reward&)) {
    return [self = tb::Ref<C>(&owner), grant, log = &owner.log(),
            who = owner.typeName()](const tb::ads::Reward& odul) {
        C* c = self.get();
        if (!c) {
            log->info(who + ": the reward arrived after the component was gone; nothing granted");
            return;
        }
        (c->*grant)(odul);
    };
}

}  // namespace game
