/*
 * Docks a banner and tracks whether it is wanted on screen: shown_ starts true and only show and
 * hide change it, apart from loading, so a banner hidden before its ad arrives stays hidden.
 */
#include "platform/ads/banner_view.h"

namespace tb::ads {

namespace {

// A code in range passes through unchanged; -1 or 7 becomes Top.
AdPosition checkedPosition(AdPosition position) {
    const auto code = static_cast<std::int32_t>(position);
    return code >= 0 && code <= static_cast<std::int32_t>(AdPosition::Center) ? position : AdPosition::Top;
}

}  // namespace

BannerView::BannerView(std::weak_ptr<detail::SimCore> core, std::string adUnitId, AdSize size,
                       AdPosition position)
    : AdBase(std::move(core), AdFormat::Banner, std::move(adUnitId)),
      size_(size),
      position_(checkedPosition(position)) {
    if (position_ != position) {
        trace("ads: banner position code " + std::to_string(static_cast<std::int32_t>(position)) +
              " is not one of 0..6, docking at the top");
    }
}

void BannerView::loadAd(const AdRequest& request) {
    // loaded_ is not cleared first, as the interstitial does, because a failed reload must keep
    // the current ad.
    requestLoad(request, loaded_, onBannerAdLoaded, onBannerAdLoadFailed);
}

void BannerView::show() {
    if (alive()) shown_ = true;
}

void BannerView::hide() {
    if (alive()) shown_ = false;
}

void BannerView::destroy() { destroyBase(); }

}  // namespace tb::ads
