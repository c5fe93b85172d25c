#include "decor/motion.h"

#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"

namespace game {

void Rotator::update() { target->rotate(dir * speed * float(time().deltaTime)); }

void GroundRotate::update() {
    tb::Transform& t = *localTransform;
    t.setRotation(tb::Quat::angleAxis(5.0f * float(time().deltaTime), tb::Vec3::up()) * t.rotation());
}

void Parallax::update() {
    // From absolute game time, not accumulated: the scroll depends only on time since start.
    offset.x = start_ + float(time().time) * speed;
    auto* image = getComponent<tb::Image>();
    if (image && image->material) image->material->textureOffset = offset;
}

void TFShiftHand::rightHand(int active) {
    rightHandObjects->setActive(active == 0);
    leftHandObjects->setActive(active == 1);
    leftHandObjectsJapan->setActive(active == 2);
}

void MenuCamera::start() {
    if (engine().activeSceneName().find("Garage") != std::string::npos) gameObject().setActive(false);
}

}  // namespace game
