#pragma once
// Where a truck, and a trailer behind it, go when backed up with the steering held: a kinematic
// bicycle model (the rear axle follows an arc of radius wheelbase / tan(steer)) and the trailer
// pulled round its hitch. Positions are on the ground in the truck's own axes at the start
// (x right, z forward), the truck's rear axle at the origin.
#include <vector>

#include "platform/core/math.h"

namespace game::driving {

using tb::Vec2;

struct RigGeometry {
    float wheelbase = 4.8f;      // front axle to rear axle, metres
    float hitchBehind = 0.0f;    // hitch behind the rear axle (negative: ahead of it)
    float trailerLength = 8.0f;  // hitch to the trailer's axle
};

struct RigPath {
    std::vector<Vec2> rearAxle;     // the truck's rear axle, every `step` metres of travel
    std::vector<Vec2> trailerAxle;  // the trailer's axle at the same moments (empty without one)
};

// `steerDeg` positive to the right; `articulationDeg` the trailer's heading against the truck's
// (positive: it points to the right of the truck's heading, its tail swung out to the left). `length` metres
// of travel backwards.
RigPath reversingPath(const RigGeometry& rig, float steerDeg, float length, float step, bool withTrailer,
                      float articulationDeg = 0);

}  // namespace game::driving
