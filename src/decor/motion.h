/*
 * Rotator and GroundRotate fetch their own transform in start() and turn it in update(), so
 * start() has to run first. Parallax needs no such step, TFShiftHand acts only when called, and
 * MenuCamera acts once at start.
 */
#pragma once
// Props and menu pieces that turn, scroll or switch: configured only by their fields.
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class Rotator : public tb::Component {
public:
    // Overwritten by start(), so a target set in the scene does not last.
    tb::Ref<tb::Transform> target;
    tb::Vec3 dir{};
    // Multiplies dir, whose length therefore counts too: doubling either one doubles the turn.
    float speed = 100.0f;
    void start() override { target = &transform(); }
    void update() override;
};

class GroundRotate : public tb::Component {
public:
    tb::Ref<tb::Transform> localTransform;
    void start() override { localTransform = &transform(); }
    void update() override;
};

class Parallax : public tb::Component {
public:
    float speed = 0.5f;
    float start_ = 0.0f;  // registered as "start"
    tb::Vec2 offset{0.0f, 0.0f};
    void update() override;
};

class TFShiftHand : public tb::Component {
public:
    tb::Ref<tb::GameObject> rightHandObjects;
    tb::Ref<tb::GameObject> leftHandObjects;
    tb::Ref<tb::GameObject> leftHandObjectsJapan;
    void rightHand(int active);
};

class MenuCamera : public tb::Component {
public:
    void start() override;
};

void registerRotator(tb::Registry& registry);
void registerGroundRotate(tb::Registry& registry);
void registerParallax(tb::Registry& registry);
void registerTFShiftHand(tb::Registry& registry);
void registerMenuCamera(tb::Registry& registry);

}  // namespace game
