/*
 * Turns collider components into Bullet shapes at their object's scale and works out the inertia
 * of a compound of such shapes. makeShape drops the signs of scale and size, so a mirrored object
 * gets the same shape as a plain one. compoundInertia measures the finished children through
 * shapeVolume, so mass is shared by the sizes actually built, clamps included. Nothing is kept
 * between calls, and the caller owns the shape it gets.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace tb::physics {

namespace {
// Floor for half extents and radii, so that a zero size or scale still gives a shape with some
// volume.
constexpr float kMinSize = 0.001f;
constexpr float kDefaultMargin = 0.04f;

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 lossyScale) {
    Vec3 s = absScale(lossyScale);
    Vec3 d = c.dimensions();
    switch (c.shape()) {
        case Collider::Shape::Box: {
            // The dimensions are half extents: 0.5 at scale 2 gives a half extent of 1, a box 2 m
            // wide.
            btVector3 half(std::max(kMinSize, std::fabs(d.x) * s.x), std::max(kMinSize, std::fabs(d.y) * s.y),
                           std::max(kMinSize, std::fabs(d.z) * s.z));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin sits inside a box; a thin slab (a park sensor on the road) needs a thinner one.
            float smallest = float(std::min({half.x(), half.y(), half.z()}));
            // A half extent of 0.02 gives a margin of 0.01 instead of 0.04. setMargin keeps the
            // outer size, so the volume does not change.
            box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
            return box;
        }
        case Collider::Shape::Sphere: {
            // A sphere cannot stretch, so the largest axis scale sets its radius.
            float r = std::max(kMinSize, std::fabs(d.x) * std::max({s.x, s.y, s.z}));
            return std::make_unique<btSphereShape>(r);
        }
        case Collider::Shape::Capsule: {
            // d.z holds the capsule's axis as a number: 0 is x, 1 is y, 2 is z, and values outside
            // are clamped.
            int axis = std::clamp(int(d.z), 0, 2);
            float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
            float across = axis == 0   ? std::max(s.y, s.z)
                           : axis == 1 ? std::max(s.x, s.z)
                                       : std::max(s.x, s.y);
            float r = std::max(kMinSize, std::fabs(d.x) * across);
            // The straight part is what remains of the scaled length once both caps are taken.
            float full = (std::fabs(d.y) + std::fabs(d.x)) * 2.0f * along;
            // With radius 0.5, half length 1 and scale 1, full is 3 and straight is 2. Scaled by 4
            // across only, r is 2 and the caps need more than the full 3, so straight stops at 0
            // and a ball remains.
            float straight = std::max(0.0f, full - 2.0f * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
            return std::make_unique<btCapsuleShape>(r, straight);
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

float shapeVolume(const btCollisionShape& s) {
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            return float(8 * h.x() * h.y() * h.z());
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = float(static_cast<const btSphereShape&>(s).getRadius());
            return 4.18879f * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            float r = float(c.getRadius()), h = float(c.getHalfHeight()) * 2;
            // A cylinder plus two caps that together make one sphere; 4.18879 is 4/3 of pi.
            return 3.14159265f * r * r * h + 4.18879f * r * r * r;
        }
        default:
            return 1.0f;
    }
}

namespace {
// Principal inertia of a solid shape of mass m about its own centre.
btVector3 ownInertia(const btCollisionShape& s, float m) {
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin() * 2;
            return btVector3(h.y() * h.y() + h.z() * h.z(), h.x() * h.x() + h.z() * h.z(),
                             h.x() * h.x() + h.y() * h.y()) *
                   (m / 12.0f);
        }
        default: {
            btVector3 inertia;
            s.calculateLocalInertia(m, inertia);
            return inertia;
        }
    }
}
}  // namespace

btVector3 compoundInertia(const btCompoundShape& compound, float mass) {
    int n = compound.getNumChildShapes();
    float totalVolume = 0;
    for (int i = 0; i < n; ++i) totalVolume += shapeVolume(*compound.getChildShape(i));
    if (n == 0 || totalVolume <= 0) return btVector3(1, 1, 1) * (0.1f * mass);
    btVector3 sum(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        // Volumes of 1 and 3 split 1000 kg into 250 and 750.
        float m = mass * shapeVolume(child) / totalVolume;
        const btTransform& t = compound.getChildTransform(i);
        btVector3 own = ownInertia(child, m);
        // Rotate the principal tensor into the compound's axes; keep the diagonal.
        const btMatrix3x3& r = t.getBasis();
        btVector3 diag(0, 0, 0);
        for (int k = 0; k < 3; ++k)
            diag[k] = r[k][0] * r[k][0] * own.x() + r[k][1] * r[k][1] * own.y() + r[k][2] * r[k][2] * own.z();
        const btVector3& p = t.getOrigin();
        btVector3 parallel(p.y() * p.y() + p.z() * p.z(), p.x() * p.x() + p.z() * p.z(),
                           p.x() * p.x() + p.y() * p.y());
        // Parallel axis theorem: 100 kg sitting 2 m along z adds 400 about x and about y, and
        // nothing about z.
        sum += diag + parallel * m;
    }
    return sum;
}

}  // namespace tb::physics
