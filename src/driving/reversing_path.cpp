#include "driving/reversing_path.h"

#include <algorithm>
#include <cmath>

namespace game::driving {

namespace {
// A heading measured from +z towards +x (to the right), as the truck's yaw is.
Vec2 along(float heading) { return {std::sin(heading), std::cos(heading)}; }
}  // namespace

RigPath reversingPath(const RigGeometry& rig, float steerDeg, float length, float step, bool withTrailer,
                      float articulationDeg) {
    RigPath out;
    if (!(step > 0) || !(length > 0)) return out;
    const float wheelbase = std::max(0.5f, rig.wheelbase);
    const float trailerLength = std::max(0.5f, rig.trailerLength);
    const float tanSteer = std::tan(std::clamp(steerDeg, -75.0f, 75.0f) * tb::kDeg2Rad);
    Vec2 axle{0, 0};
    float heading = 0, trailerHeading = articulationDeg * tb::kDeg2Rad;
    auto trailerAt = [&] {
        Vec2 hitch = axle - along(heading) * rig.hitchBehind;
        return hitch - along(trailerHeading) * trailerLength;
    };
    const int steps = int(std::ceil(length / step));
    // Integrated in slices finer than a point's spacing: the trailer's heading changes fastest.
    const int slices = 8;
    const float ds = -step / float(slices);  // backwards
    out.rearAxle.push_back(axle);
    if (withTrailer) out.trailerAxle.push_back(trailerAt());
    for (int i = 0; i < steps; ++i) {
        for (int k = 0; k < slices; ++k) {
            float turn = ds * tanSteer / wheelbase;
            // Each slice moves along the chord of its arc, at the heading halfway round it.
            float mid = heading + turn * 0.5f;
            // The hitch moves with the axle and swings with the truck's turn; the trailer turns
            // by the part of that motion across its own length.
            Vec2 hitchMove =
                along(mid) * ds + Vec2{std::cos(mid), -std::sin(mid)} * (-rig.hitchBehind * turn);
            Vec2 across{std::cos(trailerHeading), -std::sin(trailerHeading)};
            trailerHeading += (hitchMove.x * across.x + hitchMove.y * across.y) / trailerLength;
            axle = axle + along(mid) * ds;
            heading += turn;
        }
        out.rearAxle.push_back(axle);
        if (withTrailer) out.trailerAxle.push_back(trailerAt());
    }
    return out;
}

}  // namespace game::driving
