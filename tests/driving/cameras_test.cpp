// The follow cameras and trailer-camera volumes in driving scenes: the reload-once counter,
// the stored resolution, the chase camera's swing and modes, and the locked camera button.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "driving/LookAheadCamera.h"
#include "driving/ReversingPath.h"
#include "driving/SmoothFollow.h"
#include "driving/SmoothFollow2.h"
#include "driving/TrailerCamera.h"
#include "platform/physics/collider.h"

namespace drivingtest {
namespace {

// The default aspect of 1.5 is deliberately not 16:9, so the resolution test can tell an aspect
// that was written from one left alone.
json chaseCamera(float aspect = 1.5f) {
    return {{"name", "ChaseCam"},
            {"position", {0, 4, -12}},
            {"components", {{{"type", "Camera"}, {"aspect", aspect}}, {{"type", "SmoothFollow"}}}}};
}

// Counts how often its scene was built.
struct LoadProbe : tb::Component {
    // Static, because a reload destroys the component along with its scene and a count kept in the
    // object would be lost.
    static inline int loads = 0;
    // A scene holds one Probe and awake runs once for it, so this counts built scenes.
    void awake() override { ++loads; }
};

// Kept apart from ::testing::Test so that a test can also create one as a plain local object, as
// the resolution test does for its rows. LoadProbe has to be registered before a scene that names
// it is loaded.
class ChaseScene : public Driving {
public:
    ChaseScene() {
        registry.add<LoadProbe>();
        // The count is shared by the whole process, so what an earlier test left in it has to go.
        LoadProbe::loads = 0;
    }
    json drivingScene() {
        return {
            ground(), truck(), chaseCamera(), {{"name", "Probe"}, {"components", {{{"type", "LoadProbe"}}}}}};
    }
    game::SmoothFollow& cam() { return *component<game::SmoothFollow>("/ChaseCam"); }
    int loaded() { return state::get(store, state::kLoaded); }
};

class Chase : public ::testing::Test, public ChaseScene {};

// The second entry starts with the 7 that the first one left in the store, and must still reload
// once. So the final value of the counter must not be taken as a sign that the scene is already
// settled.
TEST_F(Chase, EveryEntryReloadsTheSceneExactlyOnce) {
    defineScene("Menu", scene({{{"name", "Menu"}}}));
    defineScene("Level", scene(drivingScene()));
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        LoadProbe::loads = 0;
        load("Menu");
        load("Level");
        // Ten frames leave room for the reload to run and for an unwanted second one to show up in
        // the count.
        frames(10);
        EXPECT_EQ(LoadProbe::loads, 2) << "loaded, then reloaded once";
        EXPECT_EQ(engine.activeSceneName(), "Level");
        EXPECT_EQ(loaded(), 7) << "a fresh store ends at 7 too";
    }
}

TEST_F(Chase, SettledCounterDoesNotReload) {
    // A stored 3 lets the counter run on to 7 without a reload. The tests below start from it too:
    // a reload would replace the scene they are working on and leave their references to its
    // objects dangling.
    state::set(store, state::kLoaded, 3);
    loadText("Level", scene(drivingScene()));
    frames(10);
    EXPECT_EQ(LoadProbe::loads, 1);
    EXPECT_EQ(loaded(), 7);
}

// The width follows from the stored height at 16:9 and is rounded: 506 x 16 / 9 is 899.6, so 900.
// The camera's aspect is the exact 16:9 and not 900 / 506, which would be 1.7787. For 720 the size
// equals the untouched one, so only full screen and aspect show that it was applied.
TEST_F(Chase, StoredResolutionIsAppliedOnlyWhenItIsAHeight) {
    struct Case {
        int stored;
        int width, height;
        bool fullScreen;
        float aspect;
    };
    const Case cases[] = {
        {720, 1280, 720, true, 1.7777778f},
        {506, 900, 506, true, 1.7777778f},
        {1080, 1920, 1080, true, 1.7777778f},
        // What the settings panel stores: a list index, which changes nothing.
        {1, 1280, 720, false, 1.5f},
        {0, 1280, 720, false, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new ChaseScene for each row, so a size or full screen set by the row before can't pass
        // for this row's result.
        ChaseScene t;
        state::set(t.store, state::kResolution, c.stored);
        // With the counter settled, the scene isn't reloaded during the two frames below.
        state::set(t.store, state::kLoaded, 3);
        t.loadText("Level", scene(t.drivingScene()));
        t.frames(2);
        auto r = t.engine.app().resolution();
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.fullScreen, c.fullScreen);
        EXPECT_FLOAT_EQ(t.component<tb::Camera>("/ChaseCam")->aspect, c.aspect);
    }
}

TEST_F(Chase, TakesItsModeAndTruckAtTheEndOfTheFirstFrame) {
    state::set(store, state::kLoaded, 3);
    loadText("Level", scene(drivingScene()));
    // Straight after loading, the height is still the one the component came with. The mode's
    // height and distance, and the truck as target, come with the first frame, so code that runs
    // before it must not rely on them.
    EXPECT_EQ(cam().height, 5.0f);
    frames(1);
    EXPECT_EQ(cam().height, 3.2f);
    EXPECT_EQ(cam().distance, 10.76f);
    EXPECT_EQ(cam().target.get(), &find("/Truck")->transform());
    EXPECT_TRUE(cam().CarRigidBody);
    tb::Component* c = &cam();
    const tb::OpInfo* op = registry.find("SmoothFollow")->findOp("UpdateCameraMode");
    // Called through the registry with the mode as text, the way scene data would do it, so the
    // conversion from "WithTrailer" to the enum value is covered too.
    op->call(*c, tb::FieldValue::fromString("WithTrailer"));
    EXPECT_EQ(cam().cameraMode, game::CameraMode::WithTrailer);
    EXPECT_EQ(cam().height, 7.25f);
    EXPECT_EQ(cam().distance, 25.71f);
}

// In degrees round the up axis. Two headings are compared through deltaAngle, because plain
// subtraction would put 359 and 1 at 358 apart instead of 2.
float heading(const tb::Transform& t) { return t.eulerAngles().y; }

TEST_F(Chase, StandingTruckTurnedOnTheSpotLeavesTheViewStill) {
    state::set(store, state::kLoaded, 3);
    loadText("Level", scene(drivingScene()));
    // A second to settle, so the heading stored next is a resting one and not part of the opening
    // swing.
    frames(60);
    tb::Transform& camera = find("/ChaseCam")->transform();
    float before = heading(camera);
    auto& truck = *model();
    // The truck turns a quarter round without gaining speed. The swing rate follows the speed, so
    // at a standstill rotationDamping is close to 0 and the camera keeps its old heading.
    truck.rigid->teleport(truck.transform().position(), tb::Quat::euler(0, 90, 0));
    frames(120);
    EXPECT_NEAR(tb::deltaAngle(heading(camera), before), 0, 0.5);
    EXPECT_NEAR(cam().rotationDamping, 0, 0.01);

    // Driving off, the view swings round behind the truck.
    drive(12, 1);
    // The damping grows from 0 at rest to 3 when driving; after twelve seconds of throttle it has
    // reached the top of that range.
    EXPECT_NEAR(cam().rotationDamping, 3, 1e-4) << "fast enough for the full swing";
    EXPECT_NEAR(tb::deltaAngle(heading(camera), heading(truck.transform())), 0, 3);
    tb::Vec3 look = truck.transform().position();
    tb::Vec3 flat = camera.position() - look;
    // Only the distance along the ground is fixed at 10.76. The height is checked by itself and
    // with a wider tolerance, so mixing it in would blur the tighter check.
    flat.y = 0;
    EXPECT_NEAR(flat.length(), 10.76f, 0.01) << "always `distance` behind the look point";
    EXPECT_NEAR(camera.position().y, look.y + 3.2f, 0.3);
    tb::Vec3 toLook = (look - camera.position()).normalized();
    // A dot product of 0.9999 between unit vectors allows about 0.8 degrees between the line of
    // sight and the truck.
    EXPECT_GT(tb::dot(camera.forward(), toLook), 0.9999f) << "looking at the truck";
}

TEST_F(Chase, PlainFollowCameraSitsBehindAndAbove) {
    json follow = {{"name", "Follow"},
                   {"position", {5, 5, 5}},
                   {"components", {{{"type", "Camera"}}, {{"type", "SmoothFollow2"}}}}};
    loadText("Level", scene({ground(), truck(), follow}));
    frames(180);
    tb::Transform& t = find("/Truck")->transform();
    tb::Transform& c = find("/Follow")->transform();
    // The resting place is a point in the truck's own space, 3 up and 3 back, so it turns with the
    // truck. Three seconds of frames give the camera time to ease into it.
    EXPECT_NEAR(tb::distance(c.position(), t.transformPoint({0, 3, -3})), 0, 0.01);
    EXPECT_GT(tb::dot(c.forward(), (t.position() - c.position()).normalized()), 0.999f);
}

// A trailer-camera volume across the road ahead of the controls scene's truck.
class TrailerCams : public Controls {
public:
    // Adds the volume to the usual controls scene. It is 6 long and centred on z 30, so it reaches
    // from 27 to 33 and a truck at z 0 is well outside. It shows camera 2, which is neither the
    // starting camera nor the one a single press of the button selects, so the tests can tell the
    // three apart.
    void open() {
        json objects = controlsScene();
        objects.push_back({{"name", "TrailerView"},
                           {"position", {0, 1, 30}},
                           {"components",
                            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {10, 4, 6}}},
                             {{"type", "TrailerCamera"},
                              {"cameraIndex", 2},
                              {"helpArrow", "/HelpArrow"},
                              {"checkPoints", "/CheckPoint"}}}}});
        objects.push_back({{"name", "HelpArrow"}});
        objects.push_back({{"name", "CheckPoint"}});
        loadText("Controls", scene(objects));
        frames(2);
    }
    game::CameraManager& switcher() { return *component<game::CameraManager>("/Controls"); }
    // Looks at one camera and says nothing about the other two.
    bool shows(int i) { return component<tb::Camera>("/Cam" + std::to_string(i))->enabled(); }
    void moveTruckTo(float z) {
        auto& truck = *model();
        // Height and rotation are kept so the truck stays on its wheels. The frames afterwards let
        // physics notice that it has entered or left the volume, which a teleport alone does not
        // report.
        truck.rigid->teleport({0, truck.transform().position().y, z}, truck.transform().rotation());
        frames(3);
    }
};

TEST_F(TrailerCams, InsideTheVolumeItsCameraShowsAndTheButtonIsLocked) {
    open();
    EXPECT_FALSE(active("/CheckPoint")) << "hidden until the truck arrives";
    // Moves the cycle to camera 1, so that there is a position in it for the volume to preserve.
    call("/Controls", "CameraManager", "NextCam");
    ASSERT_TRUE(shows(1));

    moveTruckTo(30);
    EXPECT_TRUE(shows(2));
    EXPECT_FALSE(switcher().canChangeCamera);
    EXPECT_TRUE(active("/CheckPoint"));
    EXPECT_EQ(find("/HelpArrow"), nullptr) << "the help arrow is gone";
    call("/Controls", "CameraManager", "NextCam");
    EXPECT_TRUE(shows(2)) << "the camera button does nothing inside";

    moveTruckTo(0);
    // On leaving, the view goes to camera 0, not back to camera 1 that was showing on arrival.
    EXPECT_TRUE(shows(0));
    EXPECT_TRUE(switcher().canChangeCamera);
    call("/Controls", "CameraManager", "NextCam");
    // The volume shows its cameras without touching the cycle. The button went from 0 to 1, the
    // volume showed 2 and then 0, and the next press goes from 1 to 2. Had leaving reset the
    // cycle, this press would show camera 1.
    EXPECT_TRUE(shows(2)) << "the cycle goes on from where the button left it";

    // A second visit has no help arrow left to remove, and still switches.
    moveTruckTo(30);
    EXPECT_TRUE(shows(2));
    EXPECT_FALSE(switcher().canChangeCamera);
    // HelpArrow was removed on the first visit, so the volume now refers to an object that is gone
    // and has to cope without logging an error.
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(TrailerCams, OnlyTheTruckCounts) {
    open();
    // A loose object falling through the volume is not the truck.
    tb::GameObject& box = engine.createObject("Crate");
    box.transform().setPosition({0, 2, 30});
    // The body and the collider are what make the crate take part in trigger events. Without them
    // the volume would not notice it at all, and the test would prove nothing.
    box.addComponent<tb::Rigidbody>();
    box.addComponent<tb::BoxCollider>();
    frames(30);
    EXPECT_TRUE(shows(0));
    EXPECT_TRUE(switcher().canChangeCamera);
}

}  // namespace
}  // namespace drivingtest

namespace drivingtest {
namespace {

// The level's default camera and the top view, beside the truck on flat ground.
class Views : public ::testing::Test, public Driving {
public:
    // The setting goes into the store before the scene is loaded, so the top view finds it when it
    // starts. The cameras then get half a second to settle.
    void start(int topViewTurns = 0) {
        state::set(store, state::kTopViewTurns, topViewTurns);
        json ahead = {{"name", "Ahead"},
                      {"components", {{{"type", "Camera"}}, {{"type", "LookAheadCamera"}}}}};
        json top = {{"name", "Top"}, {"components", {{{"type", "Camera"}}, {{"type", "TopDownCamera"}}}}};
        loadText("Level", scene({ground(), truck(), ahead, top}));
        frames(30);
    }
    game::LookAheadCamera& ahead() { return *component<game::LookAheadCamera>("/Ahead"); }
    tb::Transform& truckAt() { return find("/Truck")->transform(); }
    // How far in front of the truck (along its heading) the camera's line of sight meets the ground.
    float lookedAhead() {
        tb::Transform& c = find("/Ahead")->transform();
        tb::Vec3 f = c.forward();
        // Solves c.y + f.y * t = truck.y for the distance t along the line of sight. With the
        // camera 6 above the truck and f.y at -0.5, t is 12. The camera has to look downwards: a
        // level view would divide by zero.
        float t = (truckAt().position().y - c.position().y) / f.y;
        // Projected on the truck's heading, so a point behind the truck comes out negative.
        return tb::dot(c.position() + f * t - truckAt().position(), truckAt().forward());
    }
};

// lean() runs from near 1 when driving forwards to near -1 when reversing, and the look point and
// height follow it. The reversing values are compared with those measured while driving, so the
// test does not depend on the exact framing.
TEST_F(Views, TheDefaultCameraLooksAheadDrivingAndBehindTheTailReversing) {
    start();
    drive(3, 1);
    EXPECT_GT(ahead().lean(), 0.95f);
    float aheadDriving = lookedAhead();
    EXPECT_GT(aheadDriving, 3.0f);
    float heightDriving = find("/Ahead")->transform().position().y - truckAt().position().y;
    // The truck is brought to rest first; otherwise part of the reverse throttle that follows
    // would be spent on slowing it down.
    drive(3, 0, 0, true);
    drive(4, -1);
    ASSERT_LT(forwardSpeed(), -0.5f);
    EXPECT_LT(ahead().lean(), -0.9f);
    EXPECT_LT(lookedAhead(), aheadDriving - 3);
    EXPECT_GT(find("/Ahead")->transform().position().y - truckAt().position().y, heightDriving + 1)
        << "higher, to see down behind the tail";
    // Still behind the truck, the body between it and the way ahead.
    tb::Vec3 fromTruck = find("/Ahead")->transform().position() - truckAt().position();
    // Looking back does not bring the camera round to the front: it stays more than 5 behind the
    // truck, measured along its heading.
    EXPECT_LT(tb::dot(fromTruck, truckAt().forward()), -5);
}

// The angle is still above 30 half a second after letting go, and back at zero two seconds later.
// A swing that began at once could fail the middle check.
TEST_F(Views, LookingRoundOrbitsAndTheViewComesBackWhenLetGo) {
    start();
    engine.input().setAxis(tb::Axis::LookX, 1);
    frames(30);
    EXPECT_GT(ahead().orbitYaw(), 30);
    engine.input().setAxis(tb::Axis::LookX, 0);
    frames(30);
    EXPECT_GT(ahead().orbitYaw(), 30) << "it waits a moment before it swings back";
    frames(120);
    EXPECT_NEAR(ahead().orbitYaw(), 0, 0.01);
}

// screenUp is the world direction at the top of the picture. The truck is turned to face +x, so
// the view that turns with it has +x at the top, while the fixed one keeps +z there.
TEST_F(Views, TheTopViewFollowsTheTruckNorthUpOrTurningWithIt) {
    struct Row {
        int turns;
        tb::Vec3 screenUp;
    };
    for (Row r : {Row{0, {0, 0, 1}}, Row{state::kFlagOn, {1, 0, 0}}}) {
        start(r.turns);
        model()->rigid->teleport({30, 0.6f, 10}, tb::Quat::euler(0, 90, 0));
        // Three seconds for the camera to catch up with the teleport, which moves the truck much
        // further than driving would in a frame.
        frames(180);
        tb::Transform& c = find("/Top")->transform();
        EXPECT_NEAR(c.position().x, 30, 0.1) << r.turns;
        EXPECT_NEAR(c.position().z, 10, 0.1) << r.turns;
        EXPECT_GT(tb::dot(c.forward(), {0, -1, 0}), 0.999f) << "straight down";
        // Looking straight down, the camera's own up axis lies flat on the ground and is the top
        // of the picture.
        EXPECT_GT(tb::dot(c.rotation() * tb::Vec3::up(), r.screenUp), 0.99f) << r.turns;
        // The wheel zooms it.
        float before = c.position().y;
        engine.input().addMouseWheel(2);
        frames(60);
        EXPECT_LT(c.position().y, before - 5) << r.turns;
    }
}

TEST_F(Views, ThePathIsDrawnWhileReversingUntilTheSwitchTurnsItOffForGood) {
    // Loads the scene afresh with the same store, as a player coming back to the level would. The
    // pointer from an earlier run belongs to the replaced scene, so the result has to be taken
    // again.
    auto run = [&] {
        json path = {{"name", "Path"}, {"components", {{{"type", "ReversingPath"}}}}};
        loadText("Level", scene({ground(), truck(), path}));
        frames(10);
        return component<game::ReversingPath>("/Path");
    };
    game::ReversingPath* path = run();
    drive(2, 1);
    EXPECT_FALSE(path->shown()) << "driving forwards";
    drive(3, 0, 0, true);
    drive(2, -1, 0.5f);
    ASSERT_LT(forwardSpeed(), -0.3f);
    EXPECT_TRUE(path->shown());
    // Stops the test if there is no path, because back() on an empty vector is undefined.
    ASSERT_GE(path->path().rearAxle.size(), 2u);
    EXPECT_GT(path->path().rearAxle.back().x, 0.3f) << "wheels to the right: the tail goes right";
    path->TogglePath();
    // The toggle takes effect on the drawing with the next frame, while the truck is still
    // reversing.
    frames(1);
    EXPECT_FALSE(path->shown());
    EXPECT_EQ(state::get(store, state::kReversingPathOff), state::kFlagOn);
    path = run();
    drive(2, -1);
    EXPECT_FALSE(path->shown()) << "the choice is kept";
}

}  // namespace
}  // namespace drivingtest
