/*
 * Runs a countdown that decides how long the hint panel stays up, and fills its text meanwhile.
 * start sets left_ from the stored level id, and update counts it down, hides the panel when it
 * runs out and otherwise picks the line for the last device used. A left_ of zero or less means
 * finished, and update then returns at once.
 */
#include "driving/ControlsHint.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {

std::string keysLine(const tb::InputBindings& b) {
    auto k = [&](tb::Action a) { return b.keysText(a); };
    return k(tb::Action::Throttle) + " drive   " + k(tb::Action::BrakeReverse) + " brake, back up   " +
           k(tb::Action::SteerLeft) + " / " + k(tb::Action::SteerRight) + " steer   " +
           k(tb::Action::Reverse) + " reverse gear   " + k(tb::Action::Camera) + " camera";
}

std::string padLine(const tb::InputBindings& b) {
    auto p = [&](tb::Action a) { return b.padText(a); };
    return p(tb::Action::Throttle) + " drive   " + p(tb::Action::BrakeReverse) + " brake   " +
           p(tb::Action::SteerLeft) + " / " + p(tb::Action::SteerRight) + " steer   " +
           p(tb::Action::Reverse) + " reverse gear   " + p(tb::Action::Camera) + " camera";
}

}  // namespace

void ControlsHint::start() {
    int level = state::get(prefs(), state::kTruckLevelId);
    // With firstLevels at 2, ids 0 and 1 get the full time; a negative id or 2 and up gets none,
    // which hides the panel here.
    left_ = level >= 0 && level < firstLevels ? seconds : 0;
    if (panel) panel->setActive(left_ > 0);
}

void ControlsHint::update() {
    if (left_ <= 0) return;
    left_ -= float(time().deltaTime);
    if (left_ <= 0) {
        if (panel) panel->setActive(false);
        return;
    }
    // Checked after the countdown, so a panel without a text still closes on time.
    if (!hint) return;
    const tb::Input& in = input();
    switch (in.lastDevice()) {
        case tb::InputDevice::Keyboard:
            // Rebuilt each frame from the current bindings, so a changed key or device shows
            // without a restart.
            hint->text = keysLine(in.bindings());
            break;
        case tb::InputDevice::Controller:
            hint->text = padLine(in.bindings());
            break;
        case tb::InputDevice::Screen:
        case tb::InputDevice::None:
            hint->text =
                "Drag the wheel to steer   right pedal to drive   R for reverse   camera button to look";
            break;
    }
}

void registerControlsHint(tb::Registry& r) {
    r.add<ControlsHint>()
        .field("panel", &ControlsHint::panel)
        .field("hint", &ControlsHint::hint)
        .field("firstLevels", &ControlsHint::firstLevels)
        .field("seconds", &ControlsHint::seconds);
}

}  // namespace game
