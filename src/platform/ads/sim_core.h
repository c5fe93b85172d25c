#pragma once
// The state behind AdsSdk: the real-time clock, the queue of pending SDK work, the full-screen
// slot and the consent state. Ads and consent handles reach it through a weak pointer, so an
// ad that outlives its sdk becomes inert instead of dangling.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/consent.h"
#include "platform/ads/sim_config.h"

namespace tb::ads {
class BannerView;
}

namespace tb::ads::detail {

struct Presentation {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::shared_ptr<const void> owner;  // the ad stays alive while it is on screen
    std::function<void()> onPresented;
    std::function<void(bool watchedToEnd)> onFinished;
};

struct ConsentState {
    bool updated = false;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    std::optional<ConsentRequestParameters> lastRequest;
};

class SimCore {
public:
    SimConfig config;
    SimOverrides overrides;
    ConsentState consent;
    std::function<void(std::string_view)> traceSink;

    double now() const { return now_; }
    bool isShutDown() const { return shutDown_; }
    // Drops all pending work; later calls through handles do nothing.
    void shutDown();

    void update(double realTime);

    // Runs action in an update after the current one (or after the latest, between updates)
    // once the real-time clock has reached `at`. Equal times run in scheduling order.
    std::uint64_t schedule(double at, std::function<void()> action);
    void cancel(std::uint64_t id);
    // Runs action in the next update, before the scheduled work.
    void executeInUpdate(std::function<void()> action);

    // Whether the next request at this point fails; uses up a one-shot failure.
    bool consumeFailure(FailPoint point);
    // Records the request and returns the error it will complete with, if any.
    std::optional<AdError> decideLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                                      std::optional<ScreenOrientation> orientation);
    const std::vector<LoadRecord>& loads() const { return loads_; }

    // Puts an ad on screen in the next update. False when another ad is on screen or about to be.
    bool present(Presentation presentation);
    // Takes the owner's ad off screen without any event (the ad was destroyed).
    void dropPresentation(const void* owner);
    std::optional<FullScreenAdInfo> fullScreenAd() const;
    bool closeShownAd();

    void trackBanner(const std::shared_ptr<BannerView>& banner);
    std::vector<BannerState> visibleBanners() const;

    void trace(const std::string& line) const {
        if (traceSink) traceSink(line);
    }

private:
    struct Task {
        std::uint64_t id;
        double at;
        long long frame;
        std::function<void()> action;
    };
    struct QueuedAction {
        long long frame;
        std::function<void()> action;
    };
    struct Screen {
        Presentation presentation;
        bool onScreen = false;
        bool closing = false;
        bool closeEarly = false;
        double startedAt = 0;
        double length = 0;
        std::uint64_t task = 0;
    };

    bool consumeCloseEarly();
    void showNow();
    void finishNow(bool watchedToEnd);

    double now_ = 0;
    long long frame_ = 0;
    bool shutDown_ = false;
    std::uint64_t nextTaskId_ = 1;
    std::vector<Task> tasks_;
    std::deque<QueuedAction> queued_;
    std::optional<Screen> screen_;
    std::vector<LoadRecord> loads_;
    std::vector<std::weak_ptr<BannerView>> banners_;
};

// Formats seconds for trace lines.
std::string seconds(double s);

}  // namespace tb::ads::detail
