/*
 * Finds the chase camera at start and writes deger into its distance on every update. setvolume
 * only stores the value, so a new distance reaches the camera with the next update.
 */
#include "level/kameraacisi.h"

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void kameraacisi::start() { kamera = engine().findObjectOfType<tb::ChaseCamera>(); }

void kameraacisi::update() { kamera->distance = deger; }

void kameraacisi::setvolume(float vol) { deger = vol; }

void registerKameraacisi(tb::Registry& r) {
    r.add<kameraacisi>()
        .field("kamera", &kameraacisi::kamera)
        .field("deger", &kameraacisi::deger)
        .op("setvolume", &kameraacisi::setvolume);
}

}  // namespace game
