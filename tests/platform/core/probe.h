#pragma once
// A component that writes each callback it receives into a shared journal as "label:hook", so
// that a test compares everything that happened, in order, with one expected list. Tests give
// it extra behaviour per hook (destroy something, add a component, throw) and start its
// member-function sequences.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace tb::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    Probe(std::string label, Journal& journal) : label_(std::move(label)), journal_(&journal) {}

    // Runs `action` right after `hook` is noted; once, unless `everyTime`.
    void on(std::string hook, std::function<void(Probe&)> action, bool everyTime = false) {
        actions_.push_back({std::move(hook), std::move(action), everyTime});
    }
    std::string throwIn;               // the hook that throws "boom"
    bool throwForeign = false;         // throw an int rather than a std::exception
    std::vector<long long> resumedAt;  // frame counts at which noteAfter() sequences went on

    void note(const std::string& what) { journal_->push_back(label_ + ":" + what); }

    void awake() override { hit("awake"); }
    void onEnable() override { hit("onEnable"); }
    void onDisable() override { hit("onDisable"); }
    void start() override { hit("start"); }
    void fixedUpdate() override { hit("fixedUpdate"); }
    void update() override { hit("update"); }
    void lateUpdate() override { hit("lateUpdate"); }
    void onDestroy() override { hit("onDestroy"); }
    void onApplicationPause(bool paused) override { hit(paused ? "paused" : "resumed"); }

    // Notes `what` once `wait` is over. The frame holds a copy of `token` until it is freed, so
    // a test sees whether the frame is gone from the token's use count.
    template <class Wait>
    Sequence noteAfter(Wait wait, std::string what, [[maybe_unused]] std::shared_ptr<int> token = nullptr) {
        co_await wait;
        resumedAt.push_back(time().frameCount);
        note(what);
    }
    // Notes `what` at every wait, forever.
    template <class Wait>
    Sequence noteEvery(Wait wait, std::string what) {
        for (;;) {
            co_await wait;
            note(what);
        }
    }
    // Throws "boom" before its first wait or after one frame.
    Sequence failing(bool afterAWait) {
        if (afterAWait) co_await NextFrame{};
        throw std::runtime_error("boom");
    }

private:
    struct Action {
        std::string hook;
        std::function<void(Probe&)> run;
        bool everyTime;
    };
    void hit(const char* hook) {
        note(hook);
        if (throwIn == hook) {
            if (throwForeign) throw 42;
            throw std::runtime_error("boom");
        }
        for (size_t i = 0; i < actions_.size(); ++i) {
            if (actions_[i].hook != hook) continue;
            auto run = actions_[i].run;  // the action may add actions
            if (!actions_[i].everyTime) actions_.erase(actions_.begin() + long(i--));
            run(*this);
        }
    }
    std::string label_;
    Journal* journal_;
    std::vector<Action> actions_;
};

}  // namespace tb::test
