/*
 * Keeps held_ as the one record of a press, so that each onRelease run answers an earlier
 * onPointerDown, whether the finger lifts or the control is disabled.
 */
#include "driving/HoldButton.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void HoldButton::run(const std::vector<tb::Binding>& bindings, const char* event) {
    for (const tb::Binding& b : bindings) engine().guard(*this, event, [&] { b.invoke(log()); });
}

void HoldButton::onPointerDown(tb::Vec2) {
    held_ = true;
    run(onPress, "onPress");
}

void HoldButton::onPointerUp(tb::Vec2) {
    if (!held_) return;
    // Cleared before the bindings run: if one of them disables this control, onDisable comes back
    // here and must not release twice.
    held_ = false;
    run(onRelease, "onRelease");
}

void HoldButton::update() {
    if (held_) run(whileHeld, "whileHeld");
}

void HoldButton::onDisable() { onPointerUp({}); }

void registerHoldButton(tb::Registry& r) {
    r.add<HoldButton>()
        .field("onPress", &HoldButton::onPress)
        .field("whileHeld", &HoldButton::whileHeld)
        .field("onRelease", &HoldButton::onRelease);
}

}  // namespace game
