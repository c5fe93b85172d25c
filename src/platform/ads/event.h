#pragma once
// A list of handlers for one SDK event. Handlers run in subscription order; the same handler
// may be subscribed twice and then runs twice.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tb::ads {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for unsubscribe.
    std::size_t subscribe(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    Event& operator+=(Handler handler) {
        subscribe(std::move(handler));
        return *this;
    }
    void unsubscribe(std::size_t id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }

    // Runs the handlers subscribed when the event is raised, for as long as stillLive() holds.
    // The list is copied first: a handler may subscribe, unsubscribe or clear, or destroy the ad
    // that owns this event (the SDK keeps the ad alive for the duration), without breaking the
    // loop; once the ad is destroyed, the remaining handlers are not called.
    template <class Live>
    void raiseWhile(Live&& stillLive, const Args&... args) const {
        const std::vector<Entry> copy = handlers_;
        for (const Entry& e : copy) {
            if (!stillLive()) return;
            if (e.handler) e.handler(args...);
        }
    }
    void raise(const Args&... args) const {
        raiseWhile([] { return true; }, args...);
    }

private:
    struct Entry {
        std::size_t id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    std::size_t nextId_ = 1;
};

}  // namespace tb::ads
