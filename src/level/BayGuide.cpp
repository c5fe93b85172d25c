#include "level/BayGuide.h"

#include <algorithm>
#include <cmath>

#include "level/ParkingManager.h"
#include "level/ParkingTrigger.h"
#include "level/TriggerFrontBack.h"
#include "level/kargo.h"
#include "platform/builtin/render_components.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scenes/registry.h"
#include "platform/vehicle/trailer.h"

namespace game {

namespace {

constexpr float kLine = 0.22f;     // width of the outline's strips, metres
constexpr float kPadding = 0.45f;  // the outline stands this far outside the sensors' volumes
constexpr float kRingGap = 0.45f;  // the countdown ring, outside the outline
constexpr float kOwnTrailerWithin = 50.0f;
constexpr float kBeaconFullSizeWithin = 30.0f;  // metres from the camera
constexpr tb::Color kSeek{1.0f, 0.72f, 0.08f, 1};
constexpr tb::Color kInside{0.1f, 1.0f, 0.25f, 1};
// Where on the canvas the edge arrow may stand: inside the HUD's bars and the driving controls.
constexpr float kArrowLeft = 90, kArrowRight = 1190, kArrowTop = 160, kArrowBottom = 470;

tb::Color scaled(tb::Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// A collider's volume in `frame`'s axes, added to the running bounds (x, z) and floor (y).
void addVolume(const tb::Transform& frame, const tb::BoxCollider& box, tb::Vec2& lo, tb::Vec2& hi,
               float& floor) {
    const tb::Transform& t = box.transform();
    tb::Vec3 half = box.dimensions();
    for (int i = 0; i < 8; ++i) {
        tb::Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        tb::Vec3 p = frame.inverseTransformPoint(t.transformPoint(box.center + corner));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.z)};
        floor = std::min(floor, p.y);
    }
}

}  // namespace

void BayGuide::start() {
    glow_ = std::make_shared<tb::Material>();
    ringGlow_ = std::make_shared<tb::Material>();
    if (edgeArrow) edgeArrow->gameObject().setActive(false);
    if (distanceText) distanceText->gameObject().setActive(false);
    startSequence(findTarget());
}

tb::Sequence BayGuide::findTarget() {
    // The level loader shows the level, and the level creates its truck, in their own starts.
    co_await tb::EndOfFrame();
    manager_ = engine().findObjectOfType<ParkingManager>();
    // The scene keeps its trailer beside every layout; it is this level's when the truck starts
    // near it.
    tb::GameObject* truck = engine().findWithTag("Player");
    if (auto* trailer = engine().findObjectOfType<tb::Trailer>();
        trailer && !trailer->attached() && truck &&
        tb::distance(trailer->transform().position(), truck->transform().position()) < kOwnTrailerWithin)
        trailer_ = &trailer->gameObject();
    ready_ = true;
    chooseTarget();
}

void BayGuide::chooseTarget() {
    TargetKind kind = TargetKind::None;
    tb::GameObject* anchor = nullptr;
    tb::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    float floor = 1e9f;
    auto* trailer = trailer_ ? trailer_->getComponent<tb::Trailer>() : nullptr;
    if (trailer && !trailer->attached()) {
        kind = TargetKind::Trailer;
        anchor = trailer_.get();
    } else if (auto sensors = engine().findObjectsOfType<ParkingTrigger>(); !sensors.empty()) {
        // The bay is the object the sensors stand in; every sensor of it counts for its size.
        anchor = sensors.front()->gameObject().parent();
        if (anchor) {
            kind = TargetKind::Bay;
            std::vector<tb::BoxCollider*> boxes;
            anchor->getComponentsInChildren<tb::BoxCollider>(boxes);
            for (auto* box : boxes)
                if (box->isTrigger &&
                    (box->getComponent<ParkingTrigger>() || box->getComponent<TriggerFrontBack>()))
                    addVolume(anchor->transform(), *box, lo, hi, floor);
        }
    } else if (auto* dock = engine().findObjectOfType<kargo>()) {
        anchor = &dock->gameObject();
        kind = TargetKind::Dock;
        if (auto* box = dock->getComponent<tb::BoxCollider>())
            addVolume(anchor->transform(), *box, lo, hi, floor);
    }
    if (chosen_ && anchor == anchor_.get() && kind == kind_) return;
    chosen_ = true;
    if (visuals_) engine().destroy(*visuals_);
    visuals_ = nullptr;
    anchor_ = anchor;
    kind_ = kind;
    if (lo.x > hi.x) {
        // Sensors without volumes (a level still being laid out): a truck bay's usual size.
        lo = {-1.7f, -4.25f}, hi = {1.7f, 4.25f}, floor = 0;
    }
    if (kind == TargetKind::Bay || kind == TargetKind::Dock) {
        // A bay's sensors stand on its ground, which the anchor's own origin is.
        ground_ = kind == TargetKind::Bay ? 0.0f : floor;
        min_ = {lo.x - kPadding, lo.y - kPadding};
        max_ = {hi.x + kPadding, hi.y + kPadding};
    } else {
        ground_ = 0, min_ = max_ = {};
    }
    static constexpr const char* kNames[] = {"nothing", "the bay", "the dock", "the trailer"};
    log().info(std::string("BayGuide: guiding to ") + kNames[int(kind)] +
               (anchor ? " at " + anchor->path() : ""));
    if (anchor) build();
}

void BayGuide::build() {
    tb::GameObject& root = engine().createObject("Guide", anchor_.get());
    visuals_ = &root;
    root.transform().setLocalPosition({});
    root.transform().setLocalRotation(tb::Quat::identity());
    auto piece = [&](const char* name, tb::MeshShape shape, std::shared_ptr<tb::Material> material,
                     tb::Vec3 at, tb::Vec3 size) -> tb::GameObject& {
        tb::GameObject& o = engine().createObject(name, &root);
        o.transform().setLocalPosition(at);
        o.transform().setLocalScale(size);
        auto& mesh = o.addComponent<tb::MeshRenderer>();
        mesh.shape = shape;
        mesh.material = std::move(material);
        mesh.castShadows = false;
        return o;
    };
    tb::Vec2 c{(min_.x + max_.x) * 0.5f, (min_.y + max_.y) * 0.5f};
    float w = max_.x - min_.x, l = max_.y - min_.y, y = ground_ + 0.05f;
    if (kind_ != TargetKind::Trailer) {
        piece("Left", tb::MeshShape::Box, glow_, {min_.x, y, c.y}, {kLine, 0.06f, l + kLine});
        piece("Right", tb::MeshShape::Box, glow_, {max_.x, y, c.y}, {kLine, 0.06f, l + kLine});
        piece("Near", tb::MeshShape::Box, glow_, {c.x, y, min_.y}, {w + kLine, 0.06f, kLine});
        piece("Far", tb::MeshShape::Box, glow_, {c.x, y, max_.y}, {w + kLine, 0.06f, kLine});
        float g = kRingGap;
        ring_[0] = &piece("RingLeft", tb::MeshShape::Box, ringGlow_, {min_.x - g, y, c.y},
                          {kLine, 0.06f, l + 2 * g});
        ring_[1] = &piece("RingRight", tb::MeshShape::Box, ringGlow_, {max_.x + g, y, c.y},
                          {kLine, 0.06f, l + 2 * g});
        ring_[2] = &piece("RingNear", tb::MeshShape::Box, ringGlow_, {c.x, y, min_.y - g},
                          {w + 2 * g, 0.06f, kLine});
        ring_[3] =
            &piece("RingFar", tb::MeshShape::Box, ringGlow_, {c.x, y, max_.y + g}, {w + 2 * g, 0.06f, kLine});
        for (auto& r : ring_) r->setActive(false);
    }
    // A thin mast over the target and a turning diamond on top: seen over roofs from the start.
    float base = kind_ == TargetKind::Trailer ? 4.0f : ground_;
    mast_ = &piece("Beacon", tb::MeshShape::Cylinder, glow_, {c.x, base + beaconHeight * 0.5f, c.y},
                   {0.22f, beaconHeight * 0.5f, 0.22f});
    diamond_ = &piece("Diamond", tb::MeshShape::Box, glow_, {c.x, base + beaconHeight + 0.8f, c.y},
                      {1.1f, 1.1f, 1.1f});
}

bool BayGuide::allFlags() const {
    const ParkingManager* m = manager_.get();
    return m && m->t0 && m->t1 && m->t2 && m->t3 && m->tFront && m->tBack;
}

tb::Vec3 BayGuide::targetPoint() const {
    if (!anchor_) return {};
    tb::Vec2 c{(min_.x + max_.x) * 0.5f, (min_.y + max_.y) * 0.5f};
    return anchor_->transform().transformPoint({c.x, ground_, c.y});
}

void BayGuide::lateUpdate() {
    if (!ready_) return;
    float dt = float(time().deltaTime);
    clock_ += dt;
    // Hooking the trailer hands the guide on to the bay the hook-up reveals.
    if (kind_ == TargetKind::Trailer || kind_ == TargetKind::None || !anchor_) chooseTarget();
    if (!anchor_ || !visuals_) {
        if (edgeArrow) edgeArrow->gameObject().setActive(false);
        if (distanceText) distanceText->gameObject().setActive(false);
        return;
    }

    parked_ = kind_ == TargetKind::Bay && allFlags();
    parkedFor_ = parked_ ? parkedFor_ + dt : 0;
    float pulse = 0.75f + 0.25f * std::sin(clock_ * 5.0f);
    tb::Color c = parked_ ? kInside : kSeek;
    glow_->color = c;
    // Mostly its own light, so that the guide reads the same at night as by day.
    glow_->emission = scaled(c, parked_ ? 0.9f : 0.8f + 0.2f * pulse);
    ringGlow_->color = kInside;
    ringGlow_->emission = scaled(kInside, 1.0f);
    // The ring runs down with the parked countdown: its strips shorten to nothing.
    float left = parked_ ? std::clamp(1 - parkedFor_ / std::max(0.1f, parkSeconds), 0.0f, 1.0f) : 0;
    for (int i = 0; i < 4; ++i) {
        if (!ring_[i]) continue;
        ring_[i]->setActive(left > 0);
        tb::Vec3 s = ring_[i]->transform().localScale();
        float full = i < 2 ? (max_.y - min_.y) + 2 * kRingGap : (max_.x - min_.x) + 2 * kRingGap;
        if (i < 2)
            s.z = full * left;
        else
            s.x = full * left;
        ring_[i]->transform().setLocalScale(s);
    }
    // Far off, the beacon grows so that it still reads as more than a speck.
    float far = 1;
    if (tb::Camera* cam = tb::Camera::main(engine()))
        far = std::clamp(tb::distance(cam->transform().position(), targetPoint()) / kBeaconFullSizeWithin,
                         1.0f, 4.0f);
    if (mast_) {
        tb::Vec3 s = mast_->transform().localScale();
        mast_->transform().setLocalScale({0.22f * far, s.y, 0.22f * far});
    }
    if (diamond_) {
        diamond_->transform().setLocalScale({1.1f * far, 1.1f * far, 1.1f * far});
        diamond_->transform().setLocalRotation(tb::Quat::euler(45, clock_ * 90.0f, 45));
        tb::Vec3 p = diamond_->transform().localPosition();
        float base = kind_ == TargetKind::Trailer ? 4.0f : ground_;
        p.y = base + beaconHeight + 0.8f + 0.35f * std::sin(clock_ * 2.5f);
        diamond_->transform().setLocalPosition(p);
    }

    tb::Vec3 target = targetPoint();
    if (distanceText) {
        tb::GameObject* truck = engine().findWithTag("Player");
        distanceText->gameObject().setActive(truck != nullptr);
        if (truck) {
            tb::Vec3 d = target - truck->transform().position();
            d.y = 0;
            const char* what = kind_ == TargetKind::Trailer ? "Trailer "
                               : kind_ == TargetKind::Dock  ? "Dock "
                                                            : "Bay ";
            distanceText->text = parked_ ? std::string("In the bay")
                                         : what + std::to_string(int(std::lround(d.length()))) + " m";
        }
    }
    placeEdgeArrow(target + tb::Vec3::up() * 1.0f);
}

void BayGuide::placeEdgeArrow(tb::Vec3 world) {
    if (!edgeArrow) return;
    tb::Camera* cam = tb::Camera::main(engine());
    if (!cam) {
        edgeArrow->gameObject().setActive(false);
        return;
    }
    const tb::Transform& ct = cam->transform();
    tb::Vec3 v = ct.rotation().inverse() * (world - ct.position());
    float tanV = std::tan(std::clamp(cam->fieldOfView, 1.0f, 179.0f) * tb::kDeg2Rad * 0.5f);
    float tanH = tanV * (1280.0f / 720.0f);  // the reference canvas the widgets stand on
    if (v.z > 0.1f) {
        float x = 640 + v.x / v.z / tanH * 640, y = 360 - v.y / v.z / tanV * 360;
        if (x > kArrowLeft && x < kArrowRight && y > 130 && y < 620) {
            edgeArrow->gameObject().setActive(false);
            return;
        }
    }
    // Off the picture: the arrow stands at the edge, on the way from the centre towards it.
    tb::Vec2 d{v.x, -v.y};
    if (v.z < 0 && std::fabs(d.x) < 1e-3f) d = {0, 1};
    if (v.z < 0) d.y = std::max(d.y, 0.2f * std::fabs(d.x));  // behind: low on the screen
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 1e-5f) d = {0, 1}, len = 1;
    d = {d.x / len, d.y / len};
    float tx = d.x > 0 ? (kArrowRight - 640) / d.x : d.x < 0 ? (kArrowLeft - 640) / d.x : 1e9f;
    float ty = d.y > 0 ? (kArrowBottom - 360) / d.y : d.y < 0 ? (kArrowTop - 360) / d.y : 1e9f;
    float t = std::min(tx, ty);
    edgeArrow->position = {640 + d.x * t, 360 + d.y * t};
    edgeArrow->transform().setLocalRotation(tb::Quat::euler(0, 0, -std::atan2(d.x, -d.y) * tb::kRad2Deg));
    edgeArrow->gameObject().setActive(true);
}

void registerBayGuide(tb::Registry& r) {
    r.add<BayGuide>()
        .field("edgeArrow", &BayGuide::edgeArrow)
        .field("distanceText", &BayGuide::distanceText)
        .field("parkSeconds", &BayGuide::parkSeconds)
        .field("beaconHeight", &BayGuide::beaconHeight);
}

}  // namespace game
