#include "platform/ads/sim_core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ads/banner_view.h"

namespace tb::ads::detail {

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

void SimCore::shutDown() {
    shutDown_ = true;
    // Moved to locals first: freeing a pending callback may free what it captured, ads among
    // them, and whatever runs on the way out must find the core already empty.
    std::vector<Task> tasks = std::move(tasks_);
    std::deque<QueuedAction> queued = std::move(queued_);
    std::optional<Screen> screen = std::move(screen_);
    tasks_.clear();
    queued_.clear();
    screen_.reset();
}

void SimCore::update(double realTime) {
    if (shutDown_) return;
    // The clock never runs backwards: a bad reading keeps the last good one.
    if (std::isfinite(realTime) && realTime > now_) now_ = realTime;
    ++frame_;

    // Work queued or scheduled during this update carries this frame's number and waits for the
    // next update, so a handler that reloads or re-queues cannot spin inside one frame.
    while (!shutDown_ && !queued_.empty() && queued_.front().frame < frame_) {
        std::function<void()> action = std::move(queued_.front().action);
        queued_.pop_front();
        if (action) action();
    }
    while (!shutDown_) {
        auto next = tasks_.end();
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
            if (it->frame >= frame_ || it->at > now_) continue;
            if (next == tasks_.end() || it->at < next->at) next = it;  // ties keep scheduling order
        }
        if (next == tasks_.end()) break;
        std::function<void()> action = std::move(next->action);
        tasks_.erase(next);
        action();
    }
}

std::uint64_t SimCore::schedule(double at, std::function<void()> action) {
    if (shutDown_) return 0;
    const std::uint64_t id = nextTaskId_++;
    tasks_.push_back({id, at, frame_, std::move(action)});
    return id;
}

void SimCore::cancel(std::uint64_t id) {
    std::erase_if(tasks_, [id](const Task& t) { return t.id == id; });
}

void SimCore::executeInUpdate(std::function<void()> action) {
    if (shutDown_) return;
    queued_.push_back({frame_, std::move(action)});
}

bool SimCore::consumeFailure(FailPoint point) {
    bool& once = overrides.failNextOf(point);
    const bool fails = config.fail(point) || once;
    once = false;
    return fails;
}

std::optional<AdError> SimCore::decideLoad(AdFormat format, const std::string& adUnitId,
                                           const AdRequest& request,
                                           std::optional<ScreenOrientation> orientation) {
    loads_.push_back({format, adUnitId, request, orientation, now_});
    std::optional<AdError> error;
    if (adUnitId.empty()) {
        error = AdError{kErrorInvalidRequest, "Invalid request: the ad unit id is empty."};
    } else if (consumeFailure(failPointOf(format))) {
        error = AdError{kErrorNoFill, "No fill."};
    }
    trace("ads: load " + std::string(formatName(format)) + " '" + adUnitId + "' completes at " +
          seconds(now_ + config.loadDelay) + (error ? " with error: " + error->message : ""));
    return error;
}

bool SimCore::consumeCloseEarly() {
    if (overrides.nextCloseEarly) {
        const bool early = *overrides.nextCloseEarly;
        overrides.nextCloseEarly.reset();
        return early;
    }
    return config.closeEarly;
}

bool SimCore::present(Presentation presentation) {
    if (shutDown_ || screen_) return false;
    // Moved in rather than built in place: clang settles std::optional<Screen> inside SimCore,
    // where Screen's member initialisers do not count yet, and finds no default constructor.
    Screen& s = screen_.emplace(Screen{});
    s.presentation = std::move(presentation);
    s.closeEarly = consumeCloseEarly();
    s.task = schedule(now_, [this] { showNow(); });
    trace("ads: show " + std::string(formatName(s.presentation.format)) + " '" + s.presentation.adUnitId +
          "'" + (s.closeEarly ? ", the player will close it early" : ""));
    return true;
}

void SimCore::showNow() {
    Screen& s = *screen_;
    s.onScreen = true;
    s.startedAt = now_;
    s.length = config.playLength;
    const bool watched = !s.closeEarly;
    const double end = s.startedAt + (watched ? s.length : std::min(config.earlyCloseAfter, s.length));
    s.task = schedule(end, [this, watched] { finishNow(watched); });
    // Copies: the handler may destroy the ad, which empties the slot.
    std::shared_ptr<const void> owner = s.presentation.owner;
    std::function<void()> onPresented = s.presentation.onPresented;
    if (onPresented) onPresented();
}

void SimCore::finishNow(bool watchedToEnd) {
    // The slot is freed before the handlers run, so a closed handler may show the next ad.
    Presentation p = std::move(screen_->presentation);
    screen_.reset();
    trace("ads: " + std::string(formatName(p.format)) + " '" + p.adUnitId + "' " +
          (watchedToEnd ? "watched to the end" : "closed early"));
    if (p.onFinished) p.onFinished(watchedToEnd);
}

void SimCore::dropPresentation(const void* owner) {
    if (!screen_ || screen_->presentation.owner.get() != owner) return;
    cancel(screen_->task);
    // Moved out first so that releasing the owner cannot re-enter a half-reset slot.
    std::optional<Screen> gone = std::move(screen_);
    screen_.reset();
}

std::optional<FullScreenAdInfo> SimCore::fullScreenAd() const {
    if (!screen_ || !screen_->onScreen) return std::nullopt;
    const Screen& s = *screen_;
    return FullScreenAdInfo{s.presentation.format, s.presentation.adUnitId, s.length,
                            std::max(0.0, s.startedAt + s.length - now_), s.closing};
}

bool SimCore::closeShownAd() {
    if (!screen_ || !screen_->onScreen || screen_->closing) return false;
    Screen& s = *screen_;
    const bool watched = now_ >= s.startedAt + s.length;
    s.closing = true;
    cancel(s.task);
    s.task = schedule(now_, [this, watched] { finishNow(watched); });
    return true;
}

void SimCore::trackBanner(const std::shared_ptr<BannerView>& banner) {
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners_.push_back(banner);
}

std::vector<BannerState> SimCore::visibleBanners() const {
    std::vector<BannerState> out;
    for (const std::weak_ptr<BannerView>& weak : banners_) {
        if (std::shared_ptr<BannerView> b = weak.lock(); b && b->isVisible()) {
            out.push_back({b->adUnitId(), b->size(), b->position()});
        }
    }
    return out;
}

}  // namespace tb::ads::detail
