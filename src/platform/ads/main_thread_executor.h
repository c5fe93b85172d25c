#pragma once
// Carries work to the main thread: an action queued now runs in the next AdsSdk::update,
// before that update's ad events, in the order queued. An action queued during an update
// waits for the update after it.
#include <functional>
#include <memory>

namespace tb::ads {

namespace detail {
class SimCore;
}

class MainThreadExecutor {
public:
    explicit MainThreadExecutor(std::weak_ptr<detail::SimCore> core = {}) : core_(std::move(core)) {}
    // Dropped silently once the sdk is gone.
    void executeInUpdate(std::function<void()> action) const;

private:
    std::weak_ptr<detail::SimCore> core_;
};

}  // namespace tb::ads
