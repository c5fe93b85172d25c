/*
 * Turns a level to night in two steps: awake swaps the sky and resets the lights already in the
 * scene, and start hangs the headlights on the truck, once it can be found by its tag.
 */
#include "level/NightLook.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/scenes/registry.h"

namespace game {

void NightLook::awake() {
    if (sky) scene().skybox = sky;
    if (sun) {
        sun->intensity = sunIntensity;
        sun->color = tb::Color{0.55f, 0.62f, 0.85f, 1};
    }
    for (auto& lamp : lamps)
        if (lamp) lamp->intensity = lampIntensity;
}

// The truck is placed when the layout wakes; by the first frame it stands in the level.
void NightLook::start() {
    tb::GameObject* truck = engine().findWithTag("Player");
    // A headlight intensity of zero or less means no beams at all, and so does a level without a
    // Player object.
    if (!truck || headlightIntensity <= 0) return;
    // Both beams are the truck's children, 1.8 units apart, so they travel and turn with it.
    for (float side : {-0.9f, 0.9f}) {
        tb::GameObject& beam = engine().createObject(side < 0 ? "NightBeamL" : "NightBeamR", truck);
        beam.transform().setLocalPosition({side, 1.0f, 6.0f});
        auto& light = beam.addComponent<tb::Light>();
        light.intensity = headlightIntensity;
        light.range = 16;
        light.color = tb::Color{1.0f, 0.95f, 0.82f, 1};
    }
}

void registerNightLook(tb::Registry& r) {
    r.add<NightLook>()
        .field("sky", &NightLook::sky)
        .field("sun", &NightLook::sun)
        .field("sunIntensity", &NightLook::sunIntensity)
        .field("lamps", &NightLook::lamps)
        .field("lampIntensity", &NightLook::lampIntensity)
        .field("headlightIntensity", &NightLook::headlightIntensity);
}

}  // namespace game
