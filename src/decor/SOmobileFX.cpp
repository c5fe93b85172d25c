/*
 * Moves or turns an object a little each frame, or plays an animation and then removes its owner.
 * The moving types rely on the transform cached in awake(), so a subclass that overrides awake()
 * must still call this one.
 */
#include "decor/SOmobileFX.h"

#include "platform/builtin/animation.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void SOmobileFX_Abstract::awake() {
    _singleTransform = &transform();
    _singleRenderer = getComponent<tb::MeshRenderer>();
}

void SOmobileFX_MoveBy::update() {
    tb::Transform& t = singleTransform();
    // moveby is a rate per second: a component of 2 over a frame of 0.5 seconds gives a step of 1.
    t.translate(t.transformDirection(moveby * float(time().deltaTime)));
}

void SOmobileFX_Rotate::update() { singleTransform().rotate(rotation * float(time().deltaTime)); }

void SOMobileFXFlyOutGUI::FlyOutEnded() {
    tb::GameObject& animated = *animatedObject;
    if (auto* animation = animated.getComponent<tb::Animation>()) animation->Play();
    startSequence(destroyLater());
}

tb::Sequence SOMobileFXFlyOutGUI::destroyLater() {
    co_await tb::WaitSeconds(2.0);
    // Removes the object this component sits on, not animatedObject, and does so even when no
    // animation was found to play.
    engine().destroy(gameObject());
}

void registerSOmobileFX_MoveBy(tb::Registry& r) {
    r.add<SOmobileFX_MoveBy>().field("moveby", &SOmobileFX_MoveBy::moveby);
}

void registerSOmobileFX_Rotate(tb::Registry& r) {
    r.add<SOmobileFX_Rotate>().field("rotation", &SOmobileFX_Rotate::rotation);
}

void registerSOMobileFXFlyOutGUI(tb::Registry& r) {
    r.add<SOMobileFXFlyOutGUI>()
        .field("animatedObject", &SOMobileFXFlyOutGUI::animatedObject)
        .op("FlyOutEnded", &SOMobileFXFlyOutGUI::FlyOutEnded);
}

}  // namespace game
