#pragma once
// SDK events and completions arrive inside the SDK's update, outside the engine's guarded hooks,
// and may outlive the component that asked for them. A handler made here does nothing once its
// component is gone, and a scene fault inside it (an empty reference) is logged in one line under
// the handler's name instead of escaping into the frame.
#include <utility>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace game {

template <class C, class F>
auto sdkHandler(C& owner, const char* where, F f) {
    return [self = tb::Ref<C>(&owner), where, f = std::move(f)](const auto&... args) {
        C* c = self.get();
        if (!c) return;
        c->engine().guard(*c, where, [&] { f(*c, args...); });
    };
}

}  // namespace game
