#include "level/kameraacisi.h"

#include "platform/core/engine.h"

namespace game {

void kameraacisi::start() { kamera = engine().findObjectOfType<tb::ChaseCamera>(); }

void kameraacisi::update() { kamera->distance = deger; }

void kameraacisi::setvolume(float vol) { deger = vol; }

}  // namespace game
