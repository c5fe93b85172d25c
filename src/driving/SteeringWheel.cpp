/*
 * Turns pointer drags round a centre point into a wheel angle and feeds that angle, scaled to
 * -1..1, to the Steer axis. Events arrive either directly or through a hook placed on the
 * graphic's object, and both ways end in the same press, drag and release methods. The held and
 * following flags decide who owns the angle: a finger first, then another device, and with
 * neither, update brings it back to zero. lateUpdate only draws the result.
 */
#include "driving/SteeringWheel.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {
// Round the very centre the angle flips wildly with each pixel, so those drags are ignored.
constexpr float kCentreDeadZone = 20.0f;
}  // namespace

float SteeringWheel::angleFromUp(tb::Vec2 center, tb::Vec2 position) {
    tb::Vec2 d = position - center;
    float len = d.length();
    // With the pointer exactly on the centre there is no direction, and the division below would
    // fail.
    if (len <= 0) return 0;
    // Canvas y grows downwards, so screen-up is (0, -1).
    float c = std::clamp(-d.y / len, -1.0f, 1.0f);
    // A pointer level with the centre gives 90 on either side, and one straight below gives 180.
    return std::acos(c) * tb::kRad2Deg;
}

bool SteeringWheel::graphicIsHere() const { return UI_Element && &UI_Element->gameObject() == &gameObject(); }

void SteeringWheel::start() {
    rectT = UI_Element;
    if (!graphicIsHere()) {
        tb::GameObject& graphic = UI_Element->gameObject();
        // An existing hook is reused, so the graphic does not deliver each event twice.
        SteeringWheelHook* hook = graphic.getComponent<SteeringWheelHook>();
        if (!hook) hook = &graphic.addComponent<SteeringWheelHook>();
        hook->wheel = this;
    }
    UpdateRect();
}

// The centre is a copy, so this must be called again if the graphic moves, or angles are measured
// from the old place.
void SteeringWheel::UpdateRect() { centerPoint = rectT->position; }

void SteeringWheel::onPointerDown(tb::Vec2 p) {
    if (graphicIsHere()) PressEvent(p);
}
void SteeringWheel::onDrag(tb::Vec2 p) {
    if (graphicIsHere()) DragEvent(p);
}
void SteeringWheel::onPointerUp(tb::Vec2 p) {
    if (graphicIsHere()) ReleaseEvent(p);
}

void SteeringWheel::feedSteer() { input().holdAxis(tb::Axis::Steer, GetClampedValue()); }

void SteeringWheel::PressEvent(tb::Vec2 position) {
    wheelBeingHeld = true;
    following_ = false;
    // Only the starting angle is noted and wheelAngle is kept, so grabbing the wheel anywhere does
    // not make it jump.
    wheelPrevAngle = angleFromUp(centerPoint, position);
    feedSteer();
}

void SteeringWheel::DragEvent(tb::Vec2 position) {
    float angle = angleFromUp(centerPoint, position);
    // The angle from up only grows towards the bottom on either side; which side the finger is
    // on says whether that growth is clockwise.
    if ((position - centerPoint).length() > kCentreDeadZone) {
        // Moving clockwise from 80 to 90 on the right adds 10; moving clockwise from 90 to 80 on
        // the left subtracts -10, which also adds 10.
        if (position.x > centerPoint.x)
            wheelAngle += angle - wheelPrevAngle;
        else
            wheelAngle -= angle - wheelPrevAngle;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    // Updated inside the dead zone too, so a finger leaving it does not add the whole angle swept
    // there in one step.
    wheelPrevAngle = angle;
    if (wheelBeingHeld) feedSteer();
}

void SteeringWheel::ReleaseEvent(tb::Vec2 position) {
    // The last movement is applied while the wheel still counts as held; that feeds the axis, so
    // the release has to come after it.
    DragEvent(position);
    wheelBeingHeld = false;
    input().releaseAxis(tb::Axis::Steer);
}

void SteeringWheel::follow(float steering) {
    if (wheelBeingHeld) return;
    following_ = true;
    wheelAngle = std::clamp(steering, -1.0f, 1.0f) * maximumSteeringAngle;
}

void SteeringWheel::update() {
    if (!wheelBeingHeld && !following_ && !tb::approximately(0.0f, wheelAngle)) {
        float step = wheelReleasedSpeed * float(time().deltaTime);
        // A step larger than what is left ends at zero instead of swinging past it: at 200 degrees
        // a second, a 0.02 s frame moves 4 degrees, so 3 goes straight to 0.
        if (std::fabs(step) > std::fabs(wheelAngle))
            wheelAngle = 0;
        else
            wheelAngle += wheelAngle > 0 ? -step : step;
    }
}

void SteeringWheel::lateUpdate() {
    if (rectT) rectT->transform().setLocalRotation(tb::Quat::angleAxis(-wheelAngle, tb::Vec3::forward()));
}

void SteeringWheel::onDisable() {
    // Hidden under the finger: the axis must not stay held.
    if (!wheelBeingHeld) return;
    wheelBeingHeld = false;
    input().releaseAxis(tb::Axis::Steer);
}

void registerSteeringWheel(tb::Registry& r) {
    using W = SteeringWheel;
    r.add<W>()
        .field("UI_Element", &W::UI_Element)
        .field("rectT", &W::rectT)
        .field("centerPoint", &W::centerPoint)
        .field("maximumSteeringAngle", &W::maximumSteeringAngle)
        .field("wheelReleasedSpeed", &W::wheelReleasedSpeed)
        .field("wheelAngle", &W::wheelAngle)
        .field("wheelPrevAngle", &W::wheelPrevAngle)
        .field("wheelBeingHeld", &W::wheelBeingHeld)
        .op("UpdateRect", &W::UpdateRect);
    r.add<SteeringWheelHook>().field("wheel", &SteeringWheelHook::wheel);
}

}  // namespace game
