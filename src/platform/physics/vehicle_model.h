#pragma once
// Bullet's raycast vehicle with two changes the game needs:
//  - the tyre forces combine motor and brake on one wheel (Bullet's own friction ignores the
//    brake while a wheel has engine force), and lateral grip shares one friction limit with them;
//  - the wheels' rays skip the chassis, bodies coupled to it, and trigger volumes (a thin park
//    sensor lying on the road would otherwise hide the road from the wheels).
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace tb::physics {

class FilteringRaycaster : public btVehicleRaycaster {
public:
    explicit FilteringRaycaster(btDynamicsWorld& world) : world_(&world) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    // The chassis whose wheels are being cast, and what it is coupled to.
    const btCollisionObject* chassis = nullptr;
    const std::vector<const btCollisionObject*>* ignored = nullptr;

private:
    btDynamicsWorld* world_;
};

// The per-wheel drive of one step, in newtons along the wheel's heading.
struct WheelDrive {
    float motorForce = 0;  // motor torque / radius
    float brakeForce = 0;  // brake torque / radius, ≥ 0
    // Results.
    float forwardSlip = 0, sidewaysSlip = 0;
};

class TruckVehicle : public btRaycastVehicle {
public:
    TruckVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, FilteringRaycaster* raycaster);
    void updateVehicle(btScalar step) override;
    void updateFriction(btScalar step) override;

    std::vector<WheelDrive> drive;  // one per wheel
    std::vector<const btCollisionObject*> ignored;

private:
    struct Impulse {
        bool active = false;
        btVector3 forward, forwardAt, side, sideAt;
    };
    FilteringRaycaster* raycaster_;
    std::vector<Impulse> impulses_;
};

}  // namespace tb::physics
