// One fixed step of a level: the truck prefab towing the trailer prefab round a yard, 40 loose
// bodies and 10 trigger volumes on the road. Heap allocations per step are counted — those of
// operator new and the blocks Bullet takes from the heap — and reported as a counter.
// Also a step of a world whose bodies all sleep, beside the same world in bare Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/builtin/register.h"
#include "platform/builtin/ui_system.h"
#include "platform/core/engine.h"
#include "platform/physics/heap_allocations.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"
#include "platform/vehicle/register.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

std::string yard() {
    std::string s = R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"prefab": "vehicle_truck", "name": "Truck"},
        {"prefab": "vehicle_trailer", "name": "Trailer", "position": [0, 0, -2.2]})";
    // Crates and cones beside the truck's circle.
    for (int i = 0; i < 40; ++i) {
        float x = 40.0f + 3.0f * float(i % 8), z = -12.0f + 4.0f * float(i / 8);
        s += R"(, {"name": "Prop)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
             ", 0.6, " + std::to_string(z) +
             R"(], "components": [{"type": "Rigidbody", "mass": 40}, {"type": ")" +
             (i % 2 ? std::string(R"(SphereCollider", "radius": 0.5)") : std::string(R"(BoxCollider")")) +
             "}]}";
    }
    // Park sensors: thin slabs on the road, on the truck's path.
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * 0.628f;
        s += R"(, {"name": "Sensor)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(14 * std::sin(a)) + ", 0.05, " + std::to_string(14 - 14 * std::cos(a)) +
             R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 0.1, 4]}]})";
    }
    return s + "]}";
}

struct Level {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::SceneFiles files{registry, TB_CONTENT_DIR};
    std::string text = yard();
    Level() {
        files.addContentDir(TB_TEST_CONTENT_DIR);
        tb::registerBuiltins(registry);
        tb::registerPhysics(registry);
        tb::registerVehicle(registry);
        files.install(engine);
        engine.setSceneLoader([this](const std::string& name, tb::Scene& into, std::string& error) {
            try {
                files.loadSceneText(text, name, into);
                return true;
            } catch (const std::exception& e) {
                error = e.what();
                return false;
            }
        });
        engine.loadSceneNow("Yard");
        engine.find("/Trailer")->sendMessage("AttachTrailer");
    }
    tb::VehicleController& truck() { return *engine.find("/Truck")->getComponent<tb::VehicleController>(); }
};

// range(0) = 1: the props are kept awake; 0: they sleep where they stand, as obstacles do.
void BM_FixedStepOfALevel(benchmark::State& state) {
    Level level;
    bool awake = state.range(0) != 0;
    std::vector<tb::Rigidbody*> props;
    for (int i = 0; i < 40; ++i)
        props.push_back(level.engine.find("/Prop" + std::to_string(i))->getComponent<tb::Rigidbody>());
    auto step = [&] {
        level.truck().SetInputs(0.6f, 0.5f, 0);
        if (awake)
            for (tb::Rigidbody* p : props) p->wakeUp();
        level.engine.frame(0.02);  // exactly one fixed step
    };
    for (int i = 0; i < 150; ++i) step();  // settled, moving, pairs and manifolds in place
    long long before = tb::test::heapAllocationsWithBullet();
    for (auto _ : state) step();
    state.counters["allocs_per_step"] = benchmark::Counter(
        double(tb::test::heapAllocationsWithBullet() - before) / double(state.iterations()));
    state.counters["speed_m_s"] = level.truck().speed();
    state.SetLabel(awake ? "props awake" : "props asleep");
}
BENCHMARK(BM_FixedStepOfALevel)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

namespace {

// 1,000 crates resting on a static ground, all asleep: what one fixed step costs the game when
// nothing moves, against the same world in bare Bullet — the ratio of the two is the figure.
constexpr int kRestingProps = 1000;
constexpr float kPropSpacing = 2.5f;

tb::Vec3 restingPropPlace(int i) {
    return {kPropSpacing * float(i % 40), 0.5f, kPropSpacing * float(i / 40)};
}

std::string restingProps() {
    std::string s = R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]})";
    for (int i = 0; i < kRestingProps; ++i) {
        tb::Vec3 p = restingPropPlace(i);
        s += R"(, {"name": "Crate)" + std::to_string(i) + R"(", "position": [)" + std::to_string(p.x) + ", " +
             std::to_string(p.y) + ", " + std::to_string(p.z) +
             R"(], "components": [{"type": "Rigidbody", "mass": 40}, {"type": "BoxCollider"}]})";
    }
    return s + "]}";
}

void BM_FixedStepOf1000SleepingProps(benchmark::State& state) {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::registerBuiltins(registry);
    tb::registerPhysics(registry);
    tb::SceneFiles files{registry, TB_CONTENT_DIR};
    files.install(engine);
    std::string text = restingProps();
    engine.setSceneLoader([&](const std::string& name, tb::Scene& into, std::string&) {
        files.loadSceneText(text, name, into);
        return true;
    });
    engine.loadSceneNow("Props");
    for (int i = 0; i < 300; ++i) engine.frame(0.02);  // settled and asleep
    auto bodies = engine.findObjectsOfType<tb::Rigidbody>();
    for (auto _ : state) engine.frame(0.02);  // exactly one fixed step
    int awake = 0;
    for (tb::Rigidbody* b : bodies) awake += b->isSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_FixedStepOf1000SleepingProps)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same world in Bullet alone: the ground a static body, each crate a box of the same size,
// mass, friction and angular damping, the same solver, the same step.
void BM_FixedStepOf1000SleepingPropsBareBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape groundShape(btVector3(200, 0.5f, 200)), crateShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](btCollisionShape& shape, float mass, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), &shape, inertia);
        info.m_friction = 0.6f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // The game's default angular drag of 0.05, as the world gives it to Bullet at 50 Hz.
        if (mass > 0) bodies.back()->setDamping(0, btScalar(1 - std::pow(1 - 0.05 * 0.02, 1 / 0.02)));
        world.addRigidBody(bodies.back().get());
    };
    add(groundShape, 0, btVector3(0, -0.5f, 0));
    for (int i = 0; i < kRestingProps; ++i) {
        tb::Vec3 p = restingPropPlace(i);
        add(crateShape, 40, btVector3(p.x, p.y, p.z));
    }
    for (int i = 0; i < 300; ++i) world.stepSimulation(0.02f, 0, 0.02f);
    for (auto _ : state) world.stepSimulation(0.02f, 0, 0.02f);
    int awake = 0;
    for (auto& b : bodies) awake += b->getMass() > 0 && b->isActive() ? 1 : 0;
    state.counters["awake"] = awake;
    for (auto& b : bodies) world.removeRigidBody(b.get());
}
BENCHMARK(BM_FixedStepOf1000SleepingPropsBareBullet)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

namespace {

// A scene of N loose props (a body and a box each) resting on N static boxes: its load, the
// first step (which builds every Bullet object and finds every prop touching its box) and, on
// the next load, its unload. The cost of each body must not grow with the count of the others.
std::string propsOnPlinths(int n) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        std::string x = std::to_string(3 * (i % 100)), z = std::to_string(3 * (i / 100));
        if (i) s += ",";
        s += R"({"name": "Plinth)" + std::to_string(i) + R"(", "position": [)" + x + ", 0, " + z +
             R"(], "components": [{"type": "BoxCollider"}]},
            {"name": "Prop)" + std::to_string(i) + R"(", "position": [)" + x + ", 1, " + z +
             R"(], "components": [{"type": "Rigidbody", "mass": 20}, {"type": "BoxCollider"}]})";
    }
    return s + "]}";
}

void BM_LoadAndUnloadBodies(benchmark::State& state) {
    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::registerBuiltins(registry);
    tb::registerPhysics(registry);
    tb::SceneFiles files{registry, TB_CONTENT_DIR};
    files.install(engine);
    const int bodies = int(state.range(0));
    std::string text = propsOnPlinths(bodies);
    engine.setSceneLoader([&](const std::string& name, tb::Scene& into, std::string&) {
        files.loadSceneText(text, name, into);
        return true;
    });
    auto& world = engine.service<tb::PhysicsWorld>();
    for (auto _ : state) {
        engine.loadSceneNow("Props");
        engine.frame(0.02);  // one fixed step: every body and collider built
    }
    if (world.bodyCount() != bodies || world.colliderCount() != 2 * bodies)
        state.SkipWithError("not every body and collider was registered");
    state.counters["us_per_body"] = benchmark::Counter(
        double(bodies) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadAndUnloadBodies)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
