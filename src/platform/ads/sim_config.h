#pragma once
// How the simulated ad network and the simulated player behave: a SimConfig for the whole run,
// SimOverrides for the next load or the next ad only, and the text commands that set both.
//
// Command vocabulary (one command per call; words separated by spaces; <format> is one of
// banner, interstitial, rewarded, rewarded-interstitial, app-open; <target> is a <format> or one
// of consent-update, consent-form, consent-show; "all" stands for every target):
//
//   load-delay <seconds>             loads, consent updates and form loads complete this long after
//   play-length <seconds>            a shown ad plays this long, then counts as watched to the end
//   early-close-after <seconds>      a player who closes early does so this far into the ad
//   fail <target>|all                every later request of the target fails
//   succeed <target>|all             the target succeeds again (clears fail and fail-next)
//   fail-next <target>|all           only the next request of the target fails
//   close-early on|off               the player closes every ad early (no reward)
//   close-next-early                 the player closes the next ad early
//   watch-next                       the player watches the next ad to the end, whatever close-early says
//   reward <type> <amount>           the reward record a watched rewarded ad pays
//   consent required|not-required    what the next consent-information update finds
//   consent-form available|unavailable  whether that update reports a consent form
//   device-id <id>                   the hashed id of this device, matched against the debug test devices
//   reset                            everything back to the defaults below
//
// Seconds are real-time seconds and must be finite and not negative.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_types.h"

namespace tb::ads {

struct SimConfig {
    double loadDelay = 0.5;
    double playLength = 5.0;
    double earlyCloseAfter = 1.0;
    std::array<bool, kFailPointCount> fails{};
    bool closeEarly = false;
    Reward reward{"Reward", 10.0};
    AdValue paidValue{1, 1000, "USD"};
    bool consentRequired = false;
    bool consentFormAvailable = true;
    std::string deviceHashedId;

    bool& fail(FailPoint point) { return fails[static_cast<int>(point)]; }
    bool fail(FailPoint point) const { return fails[static_cast<int>(point)]; }
};

struct SimOverrides {
    std::array<bool, kFailPointCount> failNext{};
    std::optional<bool> nextCloseEarly;  // empty: the config decides

    bool& failNextOf(FailPoint point) { return failNext[static_cast<int>(point)]; }
};

struct CommandResult {
    bool ok = true;
    std::string error;  // one line naming the command and what was wrong, when !ok
    explicit operator bool() const { return ok; }
};

// Applies one command to config and overrides. A bad command changes nothing.
CommandResult applySimCommand(std::string_view command, SimConfig& config, SimOverrides& overrides);

}  // namespace tb::ads
