/*
 * Gives ad handles guarded access to a simulation core they hold only weakly. Loading, delayed
 * actions and presenting start from live() and quit when the ad is destroyed or the core has shut
 * down. Queued work holds a weak pointer to the ad, so it neither keeps the ad alive nor acts
 * after its end.
 */
#include "platform/ads/ad_base.h"

#include "platform/ads/sim_core.h"

namespace tb::ads::detail {

std::shared_ptr<SimCore> AdBase::live() const {
    if (destroyed_) return nullptr;
    std::shared_ptr<SimCore> core = core_.lock();
    // The lock can succeed after a shutdown, for example while an update still holds the core, so
    // both are checked.
    return core && !core->isShutDown() ? core : nullptr;
}

void AdBase::destroyBase() {
    if (destroyed_) return;
    // Taken before destroyed_ is set, because live() returns null from then on.
    std::shared_ptr<SimCore> core = live();
    destroyed_ = true;
    ++loadSerial_;
    if (core) {
        core->dropPresentation(static_cast<const void*>(this));
        core->trace("ads: destroy " + std::string(formatName(format_)) + " '" + adUnitId_ + "'");
    }
}

void AdBase::requestLoad(const AdRequest& request,
                         std::function<void(const std::optional<AdError>&)> complete) {
    std::shared_ptr<SimCore> core = live();
    if (!core) return;
    const unsigned serial = ++loadSerial_;
    // The outcome is settled now and only delivered after loadDelay. If load 2 starts while load 1
    // is pending, load 1 wakes with serial 1 against 2 and is dropped.
    std::optional<AdError> error = core->decideLoad(format_, adUnitId_, request, std::nullopt);
    std::weak_ptr<AdBase> weak = weak_from_this();
    core->schedule(core->now() + core->config.loadDelay,
                   [weak, serial, error = std::move(error), complete = std::move(complete)] {
                       // The strong reference keeps the ad alive while its handlers run.
                       std::shared_ptr<AdBase> self = weak.lock();
                       if (!self || !self->alive() || self->loadSerial_ != serial) return;
                       complete(error);
                   });
}

void AdBase::requestLoad(const AdRequest& request, bool& loaded, Event<>& onLoaded,
                         Event<const AdError&>& onFailed) {
    // Capturing this and the references is sound only if they belong to this ad: the queued task
    // holds the ad while the completion runs.
    requestLoad(request, [this, &loaded, &onLoaded, &onFailed](const std::optional<AdError>& error) {
        if (error) {
            onFailed.raiseWhile(aliveCheck(), *error);
            return;
        }
        // Set before the event, so a handler already finds the ad loaded.
        loaded = true;
        onLoaded.raiseWhile(aliveCheck());
    });
}

void AdBase::later(std::function<void()> action) {
    std::shared_ptr<SimCore> core = live();
    if (!core) return;
    std::weak_ptr<AdBase> weak = weak_from_this();
    core->schedule(core->now(), [weak, action = std::move(action)] {
        std::shared_ptr<AdBase> self = weak.lock();
        if (self && self->alive()) action();
    });
}

bool AdBase::present(std::function<void()> onPresented, std::function<void(bool)> onFinished) {
    std::shared_ptr<SimCore> core = live();
    if (!core) return false;
    // The owner pointer is the AdBase subobject, the same address destroyBase hands to
    // dropPresentation.
    std::shared_ptr<const void> owner(shared_from_this(), static_cast<const void*>(this));
    return core->present(
        {format_, adUnitId_, std::move(owner), std::move(onPresented), std::move(onFinished)});
}

// Uses core_ directly instead of live(), so a destroyed ad can still write to the trace.
void AdBase::trace(const std::string& line) const {
    if (std::shared_ptr<SimCore> core = core_.lock()) core->trace(line);
}

}  // namespace tb::ads::detail
