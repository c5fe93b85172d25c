#pragma once
// Joints between the Rigidbody of this object (or the nearest one above) and `connectedBody`,
// or the world when that is empty. The anchor is in this object's own axes. The connected side's
// anchor is, by default, wherever the anchor stands at the moment the joint forms, so nothing
// snaps; with autoConfigureConnectedAnchor off it is `connectedAnchor` in the connected body's
// object axes (world axes for the world), and the joint pulls the two together. Bodies joined
// by a joint do not collide with each other unless `enableCollision`. Changing connectedBody at
// run time re-forms the joint before the next step.
#include <limits>

#include "platform/core/component.h"

namespace tb {

class PhysicsWorld;
class Registry;
class Rigidbody;
namespace physics {
struct JointEntry;
}

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{};
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor{};
    bool enableCollision = false;

    Rigidbody* body() const;
    // True while the joint stands in the world.
    bool connected() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Physics internals.
    enum class Kind { Fixed, Hinge, Configurable };
    virtual Kind kind() const = 0;
    physics::JointEntry* entry_ = nullptr;

private:
    PhysicsWorld* world_ = nullptr;
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
public:
    Kind kind() const override { return Kind::Fixed; }
};

// Turns about `axis` (this object's axes) through the anchor.
class HingeJoint : public Joint {
public:
    Vec3 axis{1, 0, 0};
    bool useLimits = false;
    float minAngle = 0;  // degrees
    float maxAngle = 0;
    // Current angle about the axis, degrees.
    float angle() const;
    Kind kind() const override { return Kind::Hinge; }
};

// A ball joint at the anchor with a symmetric limit per axis of this object: x pitch, y yaw,
// z roll, in degrees; 180 leaves an axis free. A trailer's fifth wheel is a ConfigurableJoint.
class ConfigurableJoint : public Joint {
public:
    float angularXLimit = 180;
    float angularYLimit = 180;
    float angularZLimit = 180;
    Kind kind() const override { return Kind::Configurable; }
};

// Fixed, hinge and configurable joints.
void registerJoints(Registry& registry);

}  // namespace tb
