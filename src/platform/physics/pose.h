#pragma once
// A rigid pose: where a body is and how it is turned, in world axes.
#include "platform/core/math.h"

namespace tb {

struct Pose {
    Vec3 position{};
    Quat rotation = Quat::identity();
    friend bool operator==(const Pose&, const Pose&) = default;

    // Between two poses: position linear, rotation along the shorter arc.
    static Pose lerp(const Pose& a, const Pose& b, float t) {
        return {tb::lerp(a.position, b.position, t), Quat::slerp(a.rotation, b.rotation, clamp01(t))};
    }
};

}  // namespace tb
