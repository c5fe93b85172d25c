/*
 * Turns ad formats and fail points into the fixed words of the commands and the trace; load fail
 * points borrow their format's word.
 */
#include "platform/ads/ad_types.h"

namespace tb::ads {

std::string_view formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded-interstitial";
        case AdFormat::AppOpen:
            return "app-open";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

std::string_view failPointName(FailPoint point) {
    switch (point) {
        case FailPoint::ConsentUpdate:
            return "consent-update";
        case FailPoint::ConsentFormLoad:
            return "consent-form";
        case FailPoint::ConsentFormShow:
            return "consent-show";
        default:
            break;
    }
    // RewardedLoad has index 2, which as an AdFormat is Rewarded, giving "rewarded". Both enums
    // must keep the same order for this.
    const int i = static_cast<int>(point);
    return i >= 0 && i < kAdFormatCount ? formatName(static_cast<AdFormat>(i)) : "unknown";
}

}  // namespace tb::ads
