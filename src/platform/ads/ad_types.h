#pragma once
// Plain values shared by every ad format of the simulated ads SDK.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kAdFormatCount = 5;

// "banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open": the names the
// simulation commands and the trace use.
std::string_view formatName(AdFormat format);

// The steps of the simulation that can be told to fail. The five ad formats come first and share
// their index with AdFormat, so a format converts with failPointOf.
enum class FailPoint {
    BannerLoad,
    InterstitialLoad,
    RewardedLoad,
    RewardedInterstitialLoad,
    AppOpenLoad,
    ConsentUpdate,    // "consent-update": the consent-information update
    ConsentFormLoad,  // "consent-form": loading the consent form
    ConsentFormShow,  // "consent-show": showing the consent form
};
inline constexpr int kFailPointCount = 8;
inline constexpr FailPoint failPointOf(AdFormat format) { return static_cast<FailPoint>(format); }
std::string_view failPointName(FailPoint point);

struct AdRequest {
    std::vector<std::string> keywords;

    static AdRequest plain() { return {}; }
    static AdRequest withKeyword(std::string keyword) { return AdRequest{}.addKeyword(std::move(keyword)); }
    AdRequest& addKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
};

struct AdSize {
    int width = 320;
    int height = 50;
    // The standard 320×50 banner.
    static constexpr AdSize banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

// Where a banner docks. The values are the codes a scene stores.
enum class AdPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

// Orientation passed with an app-open load. The values are the codes a scene stores.
enum class ScreenOrientation : std::int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct Reward {
    std::string type;
    double amount = 0;
    bool operator==(const Reward&) const = default;
};

// Error codes of AdError, the simulation's own.
inline constexpr int kErrorInvalidRequest = 1;    // empty ad-unit id
inline constexpr int kErrorNoFill = 3;            // the simulated network had no ad (a configured failure)
inline constexpr int kErrorNotReady = 4;          // shown before it loaded, or shown a second time
inline constexpr int kErrorAdAlreadyShowing = 5;  // another full-screen ad is on screen

struct AdError {
    int code = 0;
    std::string message;
};

// Revenue of one impression, as the paid event reports it. Precision codes: 0 unknown,
// 1 estimated, 2 publisher provided, 3 precise. The value is in micros of the currency.
struct AdValue {
    int precision = 1;
    std::int64_t value = 0;
    std::string currencyCode;
};

// Error codes of FormError.
inline constexpr int kFormErrorInternal = 1;     // a configured failure
inline constexpr int kFormErrorUnavailable = 2;  // no form to load (no update yet, or none available)
inline constexpr int kFormErrorAlreadyUsed = 3;  // a form is shown once; load a fresh one

struct FormError {
    int errorCode = 0;
    std::string message;
};

// What is on screen while a full-screen ad plays, for the overlay the windowed game draws.
struct FullScreenAdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double length = 0;       // seconds the ad plays when watched to the end
    double secondsLeft = 0;  // until it counts as watched; 0 once it does
    bool closing = false;    // the player has closed it; it leaves the screen in the next update
};

// One load request as the SDK received it, for tests and the headless runner.
struct LoadRecord {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdRequest request;
    std::optional<ScreenOrientation> orientation;  // app-open loads only
    double requestedAt = 0;                        // real time of the latest update
};

// A banner the renderer draws.
struct BannerState {
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
};

}  // namespace tb::ads
