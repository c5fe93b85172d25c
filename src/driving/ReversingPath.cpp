/*
 * Draws the predicted path of the reversing truck, and of a coupled trailer, as rows of small
 * boxes on the ground. Each lateUpdate finds the truck if needed, decides whether it is reversing,
 * measures wheels and hitch in the truck's own space and gives them to driving::reversingPath. The
 * returned points become dashes taken from the dashes_ pool, which grows on demand and is reused
 * from index 0 every frame. The measuring relies on Wheel_Colliders holding the front pair at 0
 * and 1 and the rear pair at 2 and 3.
 */
#include "driving/ReversingPath.h"

#include <cmath>

#include "driving/InputSystem.h"
#include "driving/VehicleController2017.h"
#include "platform/builtin/render_components.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scenes/registry.h"
#include "platform/vehicle/trailer.h"
#include "state/keys.h"

namespace game {

namespace {
constexpr float kBackingSpeed = 0.3f;  // m/s backwards that counts as reversing without the gear
constexpr float kDashHeight = 0.04f;   // above the ground, clear of the bay's paint
}  // namespace

void ReversingPath::start() {
    // The preference records that the path is off, hence the negation; it replaces whatever
    // showPath the scene gave.
    showPath = !state::isOn(state::get(prefs(), state::kReversingPathOff));
    truckGlow_ = std::make_shared<tb::Material>();
    truckGlow_->color = {0.2f, 0.9f, 1.0f, 1};
    truckGlow_->emission = {0.15f, 0.75f, 0.9f, 1};
    trailerGlow_ = std::make_shared<tb::Material>();
    trailerGlow_->color = {1.0f, 0.55f, 0.15f, 1};
    trailerGlow_->emission = {0.9f, 0.45f, 0.1f, 1};
}

void ReversingPath::TogglePath() {
    showPath = !showPath;
    state::set(prefs(), state::kReversingPathOff, showPath ? 0 : state::kFlagOn);
}

// Creates boxes until the index exists, then returns that box switched on. References to earlier
// boxes are kept in dashes_, so a longer path adds only the difference.
tb::GameObject& ReversingPath::dash(size_t index, const std::shared_ptr<tb::Material>& material) {
    while (dashes_.size() <= index) {
        tb::GameObject& o = engine().createObject("Dash", &gameObject());
        auto& mesh = o.addComponent<tb::MeshRenderer>();
        mesh.shape = tb::MeshShape::Box;
        mesh.castShadows = false;
        dashes_.push_back(&o);
    }
    tb::GameObject& o = *dashes_[index];
    // Set on every use, because a slot may serve the truck's row in one frame and the trailer's in
    // another.
    o.getComponent<tb::MeshRenderer>()->material = material;
    o.setActive(true);
    return o;
}

void ReversingPath::hideFrom(size_t index) {
    for (size_t i = index; i < dashes_.size(); ++i)
        if (dashes_[i]) dashes_[i]->setActive(false);
}

void ReversingPath::lateUpdate() {
    if (!truck_) {
        if (tb::GameObject* player = engine().findWithTag("Player"))
            truck_ = player->getComponentInChildren<VehicleController2017>();
        input_ = engine().findObjectOfType<InputSystem>();
    }
    VehicleController2017* truck = truck_.get();
    // Either the reverse gear, even at a standstill, or real backward motion counts: -0.5 m/s
    // does, -0.2 does not. The size test covers the wheel indices 0 to 3 used below, and the truck
    // test makes the later dereferences valid, since shown_ needs reversing.
    bool reversing = truck && truck->drivable() && truck->Wheel_Colliders.size() >= 4 &&
                     ((input_ && input_->reversing) || truck->localVel.z < -kBackingSpeed);
    shown_ = showPath && reversing;
    auto* trailer = engine().findObjectOfType<tb::Trailer>();
    bool coupled = trailer && trailer->attached();
    // Updated before the early return below, so the button stays available while reversing with
    // the path off and can turn it on again.
    if (toggleButton) {
        toggleButton->gameObject().setActive(reversing);
        toggleButton->label = showPath ? "Path: on" : "Path: off";
    }
    if (trailerViewButton) trailerViewButton->setActive(reversing && coupled);
    if (!shown_) {
        hideFrom(0);
        return;
    }
    const tb::Transform& body = truck->transform();
    auto local = [&](size_t i) {
        return body.inverseTransformPoint(truck->Wheel_Colliders[i]->transform().position());
    };
    tb::Vec3 front = (local(0) + local(1)) * 0.5f, rear = (local(2) + local(3)) * 0.5f;
    driving::RigGeometry rig;
    rig.wheelbase = std::fabs(front.z - rear.z);
    rig.trailerLength = trailerLength;
    float articulation = 0;
    if (coupled) {
        tb::Vec3 hitch = body.inverseTransformPoint(trailer->hitch ? trailer->hitch->position()
                                                                   : trailer->transform().position());
        // Positive when the hitch lies behind the rear axle: an axle at z -1.5 and a hitch at -2.5
        // give 1.
        rig.hitchBehind = rear.z - hitch.z;
        tb::Vec3 f = body.inverseTransformDirection(trailer->transform().forward());
        // The trailer's heading as seen from the truck, in degrees: 0 when in line, 90 when its
        // forward points along the truck's +x.
        articulation = std::atan2(f.x, f.z) * tb::kRad2Deg;
    }
    path_ = driving::reversingPath(rig, truck->Wheel_Colliders[0]->steerAngle, length, spacing, coupled,
                                   articulation);

    // Each dash lies along the path between two points, at the ground under the truck.
    const float ground = rear.y - truck->Wheel_Colliders[2]->radius + kDashHeight;
    size_t used = 0;
    // Lays one dash per pair of neighbouring points, shifted sideways by offset. Points are
    // relative to the rear axle's middle, with x across the truck and y along its length.
    auto row = [&](const std::vector<tb::Vec2>& points, float offset,
                   const std::shared_ptr<tb::Material>& m) {
        for (size_t i = 1; i < points.size(); ++i) {
            tb::Vec2 a = points[i - 1], b = points[i];
            tb::Vec2 d = b - a;
            float len = d.length();
            // Coinciding points have no direction and would divide by zero below. Skipping them
            // takes no pool slot, so the used boxes stay contiguous for hideFrom.
            if (len < 1e-4f) continue;
            // Unit vector at right angles to the segment: a step straight back, (0, -1), gives
            // (-1, 0), so the offset moves the dash purely sideways.
            tb::Vec2 n{d.y / len, -d.x / len};
            tb::Vec2 mid = (a + b) * 0.5f + n * offset;
            tb::Vec3 at = body.transformPoint({rear.x + mid.x, ground, rear.z + mid.y});
            float yaw = std::atan2(d.x, d.y) * tb::kRad2Deg;
            tb::GameObject& o = dash(used++, m);
            o.transform().setPosition(at);
            o.transform().setRotation(body.rotation() * tb::Quat::euler(0, yaw, 0));
            // Length follows the segment, so points 1 m apart give a z scale of 0.55.
            o.transform().setLocalScale({0.14f, 0.03f, len * 0.55f});
        }
    };
    // The same axle path drawn twice, half a track width to either side, gives the two wheel
    // tracks; the trailer gets a single centre line.
    row(path_.rearAxle, trackWidth * 0.5f, truckGlow_);
    row(path_.rearAxle, -trackWidth * 0.5f, truckGlow_);
    if (coupled) row(path_.trailerAxle, 0, trailerGlow_);
    // Switches off boxes left from a frame that needed more, such as before the trailer was
    // uncoupled.
    hideFrom(used);
}

void registerReversingPath(tb::Registry& r) {
    r.add<ReversingPath>()
        .field("length", &ReversingPath::length)
        .field("spacing", &ReversingPath::spacing)
        .field("trackWidth", &ReversingPath::trackWidth)
        .field("trailerLength", &ReversingPath::trailerLength)
        .field("showPath", &ReversingPath::showPath)
        .field("toggleButton", &ReversingPath::toggleButton)
        .field("trailerViewButton", &ReversingPath::trailerViewButton)
        .op("TogglePath", &ReversingPath::TogglePath);
}

}  // namespace game
