/*
 * Turns a distance travelled into a position and heading on a closed loop of points. The start
 * check decides whether the car moves at all; after it, each physics step adds distance and asks
 * placeAt for the new pose.
 */
#include "level/TrafficPath.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scenes/registry.h"

namespace game {

void TrafficPath::start() {
    usable_ = points.size() >= 2;
    for (const auto& p : points) usable_ = usable_ && p;
    if (!usable_) {
        log().error("TrafficPath on " + gameObject().path() + ": needs two points or more; the car stands still");
        return;
    }
    Place at = placeAt(0);
    transform().setPositionAndRotation(at.position, tb::Quat::lookRotation(at.heading));
}

TrafficPath::Place TrafficPath::placeAt(double metres) const {
    double round = 0;
    for (size_t i = 0; i < points.size(); ++i)
        round += (points[(i + 1) % points.size()]->position() - points[i]->position()).length();
    // With all points in one spot no leg has a length, so the search below would never end.
    if (round <= 0) return {points[0]->position(), tb::Vec3{0, 0, 1}};
    // Legs of 30, 40 and 50 m make a round of 120: at 170 m, 50 are left, the first leg takes 30,
    // and the car stands 20 m into the second.
    double left = std::fmod(metres, round);
    for (size_t i = 0;; i = (i + 1) % points.size()) {
        tb::Vec3 a = points[i]->position(), b = points[(i + 1) % points.size()]->position();
        double leg = (b - a).length();
        if (leg > 0 && left <= leg) {
            tb::Vec3 dir = (b - a) * float(1.0 / leg);
            return {a + dir * float(left), dir};
        }
        left -= leg;
    }
}

void TrafficPath::fixedUpdate() {
    if (!usable_) return;
    travelled_ += double(speed) * time().deltaTime;
    Place at = placeAt(travelled_);
    transform().setPositionAndRotation(at.position, tb::Quat::lookRotation(at.heading));
}

void registerTrafficPath(tb::Registry& r) {
    r.add<TrafficPath>().field("points", &TrafficPath::points).field("speed", &TrafficPath::speed);
}

}  // namespace game
