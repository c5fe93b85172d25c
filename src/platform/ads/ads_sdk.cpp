/*
 * Fronts the simulated ads SDK: it owns the core and hands out ads and services linked to it.
 * Banner, interstitial and rewarded handles exist before anything is loaded, while
 * rewarded-interstitial and app-open ads are created only when their load succeeds. Load results
 * wait in the core's schedule, so the host must keep calling update() for callbacks to arrive.
 */
#include "platform/ads/ads_sdk.h"

#include <algorithm>

#include "platform/ads/sim_core.h"

namespace tb::ads {

AdsSdk::AdsSdk(SimConfig config) : core_(std::make_shared<detail::SimCore>()) {
    core_->config = std::move(config);
}

// Shut down explicitly, because a running update may still hold the core after this object is
// gone, and ad handles check for the shutdown.
AdsSdk::~AdsSdk() { core_->shutDown(); }

void AdsSdk::update(double realTime) {
    // A handler may destroy this sdk mid-update; the core lives on until the update returns.
    std::shared_ptr<detail::SimCore> core = core_;
    core->update(realTime);
}

double AdsSdk::realTime() const { return core_->now(); }

SimConfig& AdsSdk::config() { return core_->config; }
const SimConfig& AdsSdk::config() const { return core_->config; }

void AdsSdk::failNext(FailPoint point) { core_->overrides.failNextOf(point) = true; }
// This and watchNextToEnd write the same override, so the later call wins.
void AdsSdk::closeNextEarly() { core_->overrides.nextCloseEarly = true; }
void AdsSdk::watchNextToEnd() { core_->overrides.nextCloseEarly = false; }

CommandResult AdsSdk::applyCommand(std::string_view command) {
    CommandResult result = applySimCommand(command, core_->config, core_->overrides);
    // A rejected command puts its error text in the trace instead of the command.
    core_->trace(result ? "ads: command '" + std::string(command) + "'" : result.error);
    return result;
}

std::shared_ptr<BannerView> AdsSdk::createBannerView(std::string adUnitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<BannerView>(core_, std::move(adUnitId), size, position);
    // Banners are the only ads registered with the core here; visibleBanners() takes its answer
    // from the core.
    core_->trackBanner(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> AdsSdk::createInterstitialAd(std::string adUnitId) {
    return std::make_shared<InterstitialAd>(core_, std::move(adUnitId));
}

std::shared_ptr<RewardedAd> AdsSdk::createRewardedAd(std::string adUnitId) {
    return std::make_shared<RewardedAd>(core_, std::move(adUnitId));
}

namespace {

// The load of a format whose ad object exists only once it has loaded.
template <class Ad, class Callback>
void loadByCallback(const std::shared_ptr<detail::SimCore>& core, AdFormat format, std::string adUnitId,
                    const AdRequest& request, std::optional<ScreenOrientation> orientation,
                    Callback onLoaded) {
    // The result is fixed at the request, so changing the configuration during the delay does not
    // alter it. This call must also come before adUnitId is moved into the task.
    std::optional<AdError> error = core->decideLoad(format, adUnitId, request, orientation);
    // The task sits in the core's own queue, where a strong reference would make the core keep
    // itself alive.
    std::weak_ptr<detail::SimCore> weak = core;
    core->schedule(
        core->now() + core->config.loadDelay,
        [weak, id = std::move(adUnitId), error = std::move(error), onLoaded = std::move(onLoaded)] {
            // With an empty callback the load ends silently and no ad is created.
            if (!onLoaded) return;
            if (error) {
                // The callback gets either a null ad with an error or an ad with no error, never
                // both.
                onLoaded(nullptr, error);
            } else {
                onLoaded(std::make_shared<Ad>(weak, id), std::nullopt);
            }
        });
}

}  // namespace

void AdsSdk::loadRewardedInterstitialAd(std::string adUnitId, const AdRequest& request,
                                        RewardedInterstitialLoadCallback onLoaded) {
    loadByCallback<RewardedInterstitialAd>(core_, AdFormat::RewardedInterstitial, std::move(adUnitId),
                                           request, std::nullopt, std::move(onLoaded));
}

void AdsSdk::loadAppOpenAd(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                           AppOpenLoadCallback onLoaded) {
    loadByCallback<AppOpenAd>(core_, AdFormat::AppOpen, std::move(adUnitId), request, orientation,
                              std::move(onLoaded));
}

ConsentInformation AdsSdk::consentInformation() const { return ConsentInformation(core_); }
MainThreadExecutor AdsSdk::mainThreadExecutor() const { return MainThreadExecutor(core_); }

std::optional<FullScreenAdInfo> AdsSdk::fullScreenAd() const { return core_->fullScreenAd(); }
bool AdsSdk::closeShownAd() { return core_->closeShownAd(); }
std::vector<BannerState> AdsSdk::visibleBanners() const { return core_->visibleBanners(); }

// The list belongs to the core, so callers should copy what they need beyond the life of this
// object.
const std::vector<LoadRecord>& AdsSdk::loadHistory() const { return core_->loads(); }

// Counts requests, whether or not they brought an ad.
int AdsSdk::loadCount(AdFormat format) const {
    const auto& loads = core_->loads();
    return static_cast<int>(std::count_if(loads.begin(), loads.end(),
                                          [format](const LoadRecord& r) { return r.format == format; }));
}

void AdsSdk::setTrace(std::function<void(std::string_view)> trace) { core_->traceSink = std::move(trace); }

void MainThreadExecutor::executeInUpdate(std::function<void()> action) const {
    // An executor can outlive its sdk; once the core is gone, the action is dropped without
    // running.
    std::shared_ptr<detail::SimCore> core = core_.lock();
    if (core) core->executeInUpdate(std::move(action));
}

}  // namespace tb::ads
