/*
 * Moves the canvas group's alpha a little each update towards fadedAlpha or 1, whichever fadedOut
 * asks for; without a group, start logs an error and update does nothing.
 */
#include "driving/ControlsFade.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void ControlsFade::start() {
    if (!group) group = getComponent<tb::CanvasGroup>();
    if (!group) log().error("ControlsFade on " + gameObject().path() + ": no canvas group to fade");
}

bool ControlsFade::fadedOut() const {
    if (state::isOn(state::get(prefs(), state::kAlwaysShowControls))) return false;
    tb::InputDevice d = input().lastDevice();
    return d == tb::InputDevice::Keyboard || d == tb::InputDevice::Controller;
}

void ControlsFade::update() {
    tb::CanvasGroup* g = group.get();
    if (!g) return;
    float target = fadedOut() ? fadedAlpha : 1.0f;
    // The step covers the whole range in fadeTime: with 0.15 and 0.5 s alpha moves 1.7 a second,
    // so 0.017 in 10 ms. A fadeTime of zero or less jumps in one frame.
    float step = fadeTime > 0 ? float(time().unscaledDeltaTime) * (1 - fadedAlpha) / fadeTime : 1.0f;
    g->alpha = g->alpha < target ? std::min(target, g->alpha + step) : std::max(target, g->alpha - step);
}

void registerControlsFade(tb::Registry& r) {
    r.add<ControlsFade>()
        .field("group", &ControlsFade::group)
        .field("fadedAlpha", &ControlsFade::fadedAlpha)
        .field("fadeTime", &ControlsFade::fadeTime);
}

}  // namespace game
