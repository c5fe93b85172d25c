#pragma once
// A banner docked at one of seven screen positions. A new banner view is shown as soon as its
// ad loads, unless hidden first; the renderer draws what AdsSdk::visibleBanners reports.
#include <memory>
#include <string>

#include "platform/ads/ad_base.h"
#include "platform/ads/event.h"

namespace tb::ads {

class BannerView : public detail::AdBase {
public:
    // Made by AdsSdk::createBannerView. A position outside the seven codes docks at the top.
    BannerView(std::weak_ptr<detail::SimCore> core, std::string adUnitId, AdSize size, AdPosition position);

    Event<> onBannerAdLoaded;
    Event<const AdError&> onBannerAdLoadFailed;

    // A failed reload keeps the ad already shown.
    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    bool isLoaded() const { return loaded_ && !isDestroyed(); }
    bool isShown() const { return shown_ && !isDestroyed(); }
    // Shown and with an ad to show: what the player sees.
    bool isVisible() const { return isShown() && isLoaded(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool shown_ = true;
};

}  // namespace tb::ads
