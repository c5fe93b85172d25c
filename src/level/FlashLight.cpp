#include "level/FlashLight.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void FlashLight::start() { startSequence(takeLights()); }

tb::Sequence FlashLight::takeLights() {
    co_await tb::EndOfFrame();
    tLeft = &tb::at(flashLights, 0, "flashLights")->transform();
    tRight = &tb::at(flashLights, 1, "flashLights")->transform();
}

void FlashLight::update() {
    // Until the lights are taken at the end of the first frame there is nothing to measure from.
    if (!tTarget || !isActive || !tLeft || !tRight) return;
    tb::Vec3 target = tTarget->position();
    distanceLeft = tb::distance(tLeft->position(), target);
    distanceRight = tb::distance(tRight->position(), target);
    if (distanceLeft < distanceRight && !fLeft) startBlinking(true);
    if (distanceRight < distanceLeft && !fRight) startBlinking(false);
    if (distanceLeft == distanceRight) {
        stopSequence(leftBlink_);
        stopSequence(rightBlink_);
        log().info("Cancel");
    }
}

void FlashLight::startBlinking(bool left) {
    if (left)
        leftBlink_ = startSequence(blink(true));
    else
        rightBlink_ = startSequence(blink(false));
}

tb::Sequence FlashLight::blink(bool left) {
    stopSequence(left ? rightBlink_ : leftBlink_);
    fLeft = left;
    fRight = !left;
    // Looked up on every change, not held: a light removed mid-blink is then a logged scene
    // fault instead of a write through a dangling reference.
    auto light = [this](int i) -> tb::Light& { return *tb::at(flashLights, i, "flashLights"); };
    const int own = left ? 0 : 1;
    light(1 - own).intensity = 0;
    for (;;) {
        light(own).intensity = 0;
        co_await tb::WaitSeconds(flashTime);
        light(own).intensity = 1;
        co_await tb::WaitSeconds(flashTime);
    }
}

void registerFlashLight(tb::Registry& r) {
    r.add<FlashLight>()
        .field("flashLights", &FlashLight::flashLights)
        .field("distanceRight", &FlashLight::distanceRight)
        .field("distanceLeft", &FlashLight::distanceLeft)
        .field("tLeft", &FlashLight::tLeft)
        .field("tRight", &FlashLight::tRight)
        .field("tTarget", &FlashLight::tTarget)
        .field("flashTime", &FlashLight::flashTime)
        .field("isActive", &FlashLight::isActive)
        .field("fRight", &FlashLight::fRight)
        .field("fLeft", &FlashLight::fLeft)
        .op("SetTarget", &FlashLight::SetTarget);
}

}  // namespace game
