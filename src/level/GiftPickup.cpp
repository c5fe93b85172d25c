/*
 * Swaps the pickup's look for its gift on the first touch by the player, then watches the wallet
 * until it has grown and shows the difference for three seconds.
 */
#include "level/GiftPickup.h"

#include <string>

#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void GiftPickup::onTriggerEnter(tb::Component& other) {
    if (taken_ || !other.gameObject().compareTag("Player") || !gift) return;
    taken_ = true;
    // Must be read before the gift is shown, or the payment could already be in it.
    coinsBefore_ = state::get(prefs(), state::kCoins);
    gift->setActive(true);
    // The gift and the notice may be children too, so both are spared.
    for (const auto& child : gameObject().children())
        if (child.get() != gift.get() && (!notice || child.get() != &notice->gameObject())) child->setActive(false);
}

// The gift pays when it starts, which is before the frame after the one it was shown in.
void GiftPickup::update() {
    if (!taken_ || told_) return;
    int paid = state::get(prefs(), state::kCoins) - coinsBefore_;
    // No rise yet means the gift has not paid; look again next frame.
    if (paid <= 0) return;
    told_ = true;
    if (notice) startSequence(showNotice(paid));
}

tb::Sequence GiftPickup::showNotice(int paid) {
    notice->text = "+" + std::to_string(paid) + " coins";
    notice->gameObject().setActive(true);
    co_await tb::WaitSeconds(3.0);
    notice->gameObject().setActive(false);
}

void registerGiftPickup(tb::Registry& r) {
    r.add<GiftPickup>().field("gift", &GiftPickup::gift).field("notice", &GiftPickup::notice);
}

}  // namespace game
