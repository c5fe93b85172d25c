#pragma once
// Shows the player where to go, from the level's own data: the bay is the object holding the
// level's active park sensors (their volumes give its size), a cargo level's target is its
// dock, and while a trailer waits to be hooked the trailer is the target. Around a bay or dock
// it lays a glowing outline that turns green while all six park flags hold (with a ring that
// runs down with the parked countdown), over it a tall beacon seen from the start, and on the
// HUD an arrow at the edge of the screen while the target is out of the picture and the
// distance to it.
#include <memory>
#include <string>

#include "platform/builtin/widgets.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ParkingManager;

class BayGuide : public tb::Component {
public:
    tb::Ref<tb::Image> edgeArrow;    // an arrow picture pointing up, turned towards the target
    tb::Ref<tb::Text> distanceText;  // "Bay 24 m"
    float parkSeconds = 4.0f;        // the parked countdown the ring runs down with
    float beaconHeight = 6.0f;

    void start() override;
    void lateUpdate() override;

    enum class TargetKind { None, Bay, Dock, Trailer };
    TargetKind targetKind() const { return kind_; }
    // The target's centre on the ground, in the world.
    tb::Vec3 targetPoint() const;
    bool parked() const { return parked_; }
    // Whether the edge arrow is up (the target is out of the picture).
    bool arrowShown() const { return edgeArrow && edgeArrow->gameObject().activeSelf(); }

private:
    tb::Sequence findTarget();
    void chooseTarget();
    void build();
    void placeEdgeArrow(tb::Vec3 world);
    bool allFlags() const;

    tb::Ref<ParkingManager> manager_;
    tb::Ref<tb::GameObject> anchor_;   // the bay, dock or trailer the guide hangs on
    tb::Ref<tb::GameObject> trailer_;  // a trailer not yet hooked, when the level has one
    tb::Ref<tb::GameObject> visuals_;  // outline, ring and beacon, below the anchor
    tb::Ref<tb::GameObject> ring_[4];
    tb::Ref<tb::GameObject> mast_, diamond_;
    std::shared_ptr<tb::Material> glow_, ringGlow_;
    TargetKind kind_ = TargetKind::None;
    tb::Vec2 min_{}, max_{};  // the outline in the anchor's own axes (x, z)
    float ground_ = 0;        // the ground's height in the anchor's own axes
    float parkedFor_ = 0, clock_ = 0;
    bool parked_ = false, ready_ = false, chosen_ = false;
};

void registerBayGuide(tb::Registry& registry);

}  // namespace game
