#pragma once
// Position, rotation and scale of a GameObject relative to its parent; world values are derived
// on demand from the chain of parents, so moving a parent moves every child with it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/math.h"

namespace tb {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    std::weak_ptr<const void> lifeToken() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); touch(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    void setLocalScale(Vec3 s) { localScale_ = s; touch(); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    void setPositionAndRotation(Vec3 p, Quat q) { setPosition(p); setRotation(q); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 delta) { setPosition(position() + delta); }
    // Rotates by euler degrees about the object's own axes.
    void rotate(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * Quat::euler(eulerDegrees)); }
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    Transform* parent() const;
    int childCount() const;
    Transform* child(int index) const;
    // The descendant at a slash-separated path of names, or null.
    Transform* find(std::string_view path) const;
    Transform& root();

    // Grows whenever this transform or a parent's moved; physics uses it to notice teleports.
    uint64_t version() const;

private:
    void touch() { ++ownVersion_; }
    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_ = Quat::identity();
    Vec3 localScale_ = Vec3::one();
    uint64_t ownVersion_ = 0;
};

}  // namespace tb
