#pragma once
// The hooks the engine calls on every frame or step. It walks, for each, only the components
// whose type has its own: a type found without one is left out of that walk. What a type
// overrides is read off the type where it is made (GameObject::addComponent, the registry's
// factories); a component made elsewhere is walked for every hook.
#include <cstdint>
#include <type_traits>

namespace tb {

class Component;

enum FrameHook : uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kEveryFrameHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

namespace detail {
// `&T::update` names Component's own (empty) hook exactly when no class from T up overrides it.
template <class Pointer>
constexpr bool isOwnHook(Pointer) {
    return !std::is_same_v<Pointer, void (Component::*)()>;
}
}  // namespace detail

// The frame hooks that T overrides, itself or through a base between it and Component. A hook
// that cannot be named from here (made private, or overloaded) counts as overridden.
template <class T>
constexpr uint8_t frameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (requires { &T::fixedUpdate; }) {
        if (detail::isOwnHook(&T::fixedUpdate)) hooks |= kFixedUpdateHook;
    } else {
        hooks |= kFixedUpdateHook;
    }
    if constexpr (requires { &T::update; }) {
        if (detail::isOwnHook(&T::update)) hooks |= kUpdateHook;
    } else {
        hooks |= kUpdateHook;
    }
    if constexpr (requires { &T::lateUpdate; }) {
        if (detail::isOwnHook(&T::lateUpdate)) hooks |= kLateUpdateHook;
    } else {
        hooks |= kLateUpdateHook;
    }
    return hooks;
}

}  // namespace tb
