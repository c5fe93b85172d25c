#pragma once
// The draggable steering wheel of the on-screen controls. Dragging round the wheel's centre
// turns it (right positive) up to maximumSteeringAngle either way, and while dragged it holds the
// engine's Steer axis at its value; let go, it springs back to straight at wheelReleasedSpeed.
// When another device steers (keys, a controller, the arrows), the driving controls make the
// drawn wheel show that steering instead (follow), and it springs back from nothing.
// Positions are reference-canvas pixels, origin top-left.
#include "platform/builtin/widgets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class SteeringWheel : public tb::Component {
public:
    tb::Ref<tb::Widget> UI_Element;
    tb::Ref<tb::Widget> rectT;
    tb::Vec2 centerPoint{};
    float maximumSteeringAngle = 200;
    float wheelReleasedSpeed = 200;
    float wheelAngle = 0;
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;

    void start() override;
    void update() override;
    // Turns the graphic: after the driving controls' tick, so the picture is this frame's.
    void lateUpdate() override;
    void onDisable() override;
    void onPointerDown(tb::Vec2 position) override;
    void onDrag(tb::Vec2 position) override;
    void onPointerUp(tb::Vec2 position) override;

    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
    float GetAngle() const { return wheelAngle; }
    void UpdateRect();

    void PressEvent(tb::Vec2 position);
    void DragEvent(tb::Vec2 position);
    void ReleaseEvent(tb::Vec2 position);

    // Shows steering another device gives (-1..1): the wheel turns to it and stays there until
    // stopFollowing. A finger on the wheel wins.
    void follow(float steering);
    void stopFollowing() { following_ = false; }
    bool following() const { return following_; }

    // Angle in degrees (0 to 180) between screen-up and the way from the centre to `position`.
    static float angleFromUp(tb::Vec2 center, tb::Vec2 position);

private:
    // The graphic's pointer events reach this component directly when both share an object.
    bool graphicIsHere() const;
    void feedSteer();

    bool following_ = false;
};

// Carries the pointer events of a wheel graphic that sits on another object to its wheel.
class SteeringWheelHook : public tb::Component {
public:
    tb::Ref<SteeringWheel> wheel;
    void onPointerDown(tb::Vec2 p) override { wheel->PressEvent(p); }
    void onDrag(tb::Vec2 p) override { wheel->DragEvent(p); }
    void onPointerUp(tb::Vec2 p) override { wheel->ReleaseEvent(p); }
};

void registerSteeringWheel(tb::Registry& registry);

}  // namespace game
