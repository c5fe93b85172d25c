/*
 * Drives small per-frame motions and a few visibility switches. The turning types scale by frame
 * time, so their speed does not depend on the frame rate, while Parallax works out its position
 * afresh each frame.
 */
#include "decor/motion.h"

#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void Rotator::update() { target->rotate(dir * speed * float(time().deltaTime)); }

void GroundRotate::update() {
    tb::Transform& t = *localTransform;
    // Multiplying the new turn on the left applies it about the fixed up axis, so a tilted object
    // does not turn about its own tilted axis.
    t.setRotation(tb::Quat::angleAxis(5.0f * float(time().deltaTime), tb::Vec3::up()) * t.rotation());
}

// Only x is recomputed; y keeps its configured value. With start_ 0 and speed 0.5, a game time of
// 4 seconds gives x = 2.
void Parallax::update() {
    // From absolute game time, not accumulated: the scroll depends only on time since start.
    offset.x = start_ + float(time().time) * speed;
    auto* image = getComponent<tb::Image>();
    if (image && image->material) image->material->textureOffset = offset;
}

void TFShiftHand::rightHand(int active) {
    // Values 0, 1 and 2 show exactly one set; any other value hides all three.
    rightHandObjects->setActive(active == 0);
    leftHandObjects->setActive(active == 1);
    leftHandObjectsJapan->setActive(active == 2);
}

void MenuCamera::start() {
    if (engine().activeSceneName().find("Garage") != std::string::npos) gameObject().setActive(false);
}

void registerRotator(tb::Registry& r) {
    r.add<Rotator>()
        .field("target", &Rotator::target)
        .field("dir", &Rotator::dir)
        .field("speed", &Rotator::speed);
}

void registerGroundRotate(tb::Registry& r) {
    r.add<GroundRotate>().field("localTransform", &GroundRotate::localTransform);
}

void registerParallax(tb::Registry& r) {
    r.add<Parallax>()
        .field("speed", &Parallax::speed)
        .field("start", &Parallax::start_)
        .field("offset", &Parallax::offset);
}

void registerTFShiftHand(tb::Registry& r) {
    r.add<TFShiftHand>()
        .field("rightHandObjects", &TFShiftHand::rightHandObjects)
        .field("leftHandObjects", &TFShiftHand::leftHandObjects)
        .field("leftHandObjectsJapan", &TFShiftHand::leftHandObjectsJapan)
        .op("rightHand", &TFShiftHand::rightHand);
}

void registerMenuCamera(tb::Registry& r) { r.add<MenuCamera>(); }

}  // namespace game
