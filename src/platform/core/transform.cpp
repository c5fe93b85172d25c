/*
 * Only local values are stored, so each world getter climbs through parent() to the root and
 * combines one level at a time. World setters do the reverse: they convert the value into the
 * parent's space and hand it to the local setter, which also raises the version counter. The
 * hierarchy itself belongs to the GameObjects; parents and children are looked up through owner_
 * on every call and nothing is cached.
 */
#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace tb {

// Borrows the owner's token, so a Ref to a transform empties when its GameObject is freed.
std::weak_ptr<const void> Transform::lifeToken() const { return owner_->lifeToken(); }

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

// Level by level, each scale along its own axes before its own rotation, as a chain of matrices
// does. One folded "lossy" scale would misplace points under a stretched parent of a turned child.
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 inParent = localPosition_ + localRotation_ * scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

// Undoes the outermost ancestor first, then this level's position, rotation and scale. With
// position x 1, scale 2 and no rotation or parent, world x 5 gives (5 - 1) / 2 = 2. An axis scaled
// to 0 yields 0 instead of dividing by zero.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    const Vec3 s = localScale_;
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

void Transform::setPosition(Vec3 p) {
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    const Transform* par = parent();
    setLocalRotation(par ? par->rotation().inverse() * q : q);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target at this very position gives no direction, so the rotation stays as it was.
    if (dir.length() < 1e-6f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

int Transform::childCount() const { return int(owner_->children().size()); }

Transform* Transform::child(int index) const {
    const auto& kids = owner_->children();
    if (index < 0 || index >= int(kids.size())) return nullptr;
    return &kids[size_t(index)]->transform();
}

// An empty path returns this transform. The first child with a matching name is taken without
// backtracking: for "A/B", a second A is not tried when the first lacks B.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& kid : at->owner_->children())
            if (kid->name() == name) { next = &kid->transform(); break; }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

uint64_t Transform::version() const {
    uint64_t v = ownVersion_;
    // Summing the counters lets one write to a parent show in every descendant without visiting
    // them.
    for (const Transform* p = parent(); p; p = p->parent()) v += p->ownVersion_;
    return v;
}

}  // namespace tb
