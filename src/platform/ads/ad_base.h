#pragma once
// What every ad handle shares: its ad-unit id, its link to the running sdk and its liveness.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/ads/event.h"

namespace tb::ads::detail {

class SimCore;

class AdBase : public std::enable_shared_from_this<AdBase> {
public:
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    const std::string& adUnitId() const { return adUnitId_; }
    bool isDestroyed() const { return destroyed_; }

protected:
    AdBase(std::weak_ptr<SimCore> core, AdFormat format, std::string adUnitId)
        : core_(std::move(core)), format_(format), adUnitId_(std::move(adUnitId)) {}
    ~AdBase() = default;

    // The running simulation; empty once this ad is destroyed or its sdk is gone.
    std::shared_ptr<SimCore> live() const;
    // The check between two handlers of one event: a handler may destroy the ad or the sdk.
    bool alive() const { return live() != nullptr; }
    auto aliveCheck() const {
        return [this] { return alive(); };
    }

    // Marks the ad destroyed, takes it off screen and forgets pending completions.
    void destroyBase();

    // Asks the simulated network for an ad. complete(error) runs in a later update, unless the
    // ad was destroyed or loaded again meanwhile (the newer request wins).
    void requestLoad(const AdRequest& request, std::function<void(const std::optional<AdError>&)> complete);
    // The same for a format that is either loaded or not: a load that arrives sets `loaded` and
    // raises onLoaded; a failed one raises onFailed and leaves `loaded` as it was.
    void requestLoad(const AdRequest& request, bool& loaded, Event<>& onLoaded,
                     Event<const AdError&>& onFailed);

    // Runs action in the next update while the ad is still alive.
    void later(std::function<void()> action);

    // Puts this ad on screen in the next update; false when another ad holds the screen.
    bool present(std::function<void()> onPresented, std::function<void(bool watchedToEnd)> onFinished);

    void trace(const std::string& line) const;

private:
    std::weak_ptr<SimCore> core_;
    AdFormat format_;
    std::string adUnitId_;
    bool destroyed_ = false;
    unsigned loadSerial_ = 0;
};

}  // namespace tb::ads::detail
