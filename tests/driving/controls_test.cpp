// The on-screen driving controls through a real level scene: the steering method chosen under
// "Controll", the steering wheel's pointer maths, tilt steering, throttle and reverse, the
// axes, the fitted horn, and the camera switcher.
#include <gtest/gtest.h>

#include <functional>

#include "controls_fixture.h"
#include "platform/builtin/action_button.h"

namespace drivingtest {
namespace {

using tb::PointerPhase;

// The choice is read while the scene starts, so each row stores its value and then loads the scene
// again. A missing key gives the same result as a stored 0, the wheel.
TEST_F(Controls, ControllPicksTheSteeringMethod) {
    struct Case {
        int stored;  // -1: the key is missing
        bool wheelShown, arrowsShown, wheelSteers, tilts;
    };
    const Case cases[] = {
        {-1, true, false, true, false},
        {0, true, false, true, false},
        {1, false, true, false, false},
        {3, false, false, false, true},
        // Not a method: the panels stay as the scene left them, neither steers.
        {2, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Emptied for each row; otherwise the value of the row before would still be there. The
        // first row depends on the key being absent.
        store.deleteAll();
        if (c.stored >= 0) state::set(store, state::kControll, c.stored);
        open();
        EXPECT_EQ(active("/Canvas/Wheel"), c.wheelShown);
        EXPECT_EQ(active("/Canvas/Arrows"), c.arrowsShown);
        EXPECT_EQ(inputs().sWheelControl, c.wheelSteers);
        EXPECT_EQ(inputs().accelInput, c.tilts);
    }
}

TEST_F(Controls, FindTheTruckAtTheEndOfTheFirstFrameAndTurnMobile) {
    // Loaded directly instead of through open(), which runs two frames and would skip past the
    // state before the first one.
    loadText("Controls", scene(controlsScene()));
    EXPECT_EQ(inputs().controllType, game::InputType::Keyboard);
    frames(1);
    EXPECT_EQ(inputs().controller.get(), model());
    // The scene asks for Keyboard, but the first frame replaces it with Mobile, so the value in
    // the scene data does not last into play.
    EXPECT_EQ(inputs().controllType, game::InputType::Mobile);
}

TEST_F(Controls, WheelDragTurnsByTheAngleRoundItsCentre) {
    // Straight down counts as left of the centre, so the half turns end a pixel to one side.
    const tb::Vec2 up{200, 420}, right{300, 520}, left{100, 520}, downRight{201, 620}, downLeft{199, 620};
    const tb::Vec2 upRight{271, 449};     // 45 degrees
    const tb::Vec2 nearCentre{190, 530};  // 14 px from the centre, 135 degrees from up
    struct Case {
        const char* name;
        std::vector<tb::Vec2> path;  // press at the first point, drag through the others
        float angle;
    };
    const Case cases[] = {
        {"quarter turn clockwise", {up, right}, 90},
        {"half turn clockwise", {up, right, downRight}, 180},
        {"quarter turn anticlockwise", {up, left}, -90},
        {"half turn anticlockwise", {up, left, downLeft}, -180},
        {"past the stop", {up, right, downRight, left}, 200},
        {"past the other stop", {up, left, downLeft, right}, -200},
        {"there and part way back", {up, right, upRight}, 45},
        {"within 20 px of the centre", {up, nearCentre}, 0},
        // The skipped step still moves the reference angle on: 135 to 90 on the right is -45.
        {"through the centre", {up, nearCentre, right}, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again gives a wheel at angle 0, so no turn carries over from the row before.
        open();
        // The press turns nothing; it sets the angle that the first drag is measured from.
        pointer(PointerPhase::Press, c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i) pointer(PointerPhase::Drag, c.path[i]);
        EXPECT_TRUE(wheelGraphic().wheelBeingHeld);
        EXPECT_NEAR(wheelGraphic().GetAngle(), c.angle, 0.6);
        // Full lock is 200 degrees, so a quarter turn gives a steering input of 90 / 200 = 0.45.
        EXPECT_NEAR(model()->steerInput, wheelGraphic().GetAngle() / 200, 1e-5)
            << "handed to the driving model";
    }
}

TEST_F(Controls, WheelGraphicOnAnotherObjectStillTakesTheFinger) {
    // The image is now on a child object while the SteeringWheel component stays on the parent, so
    // a touch that lands on the child has to reach the parent's wheel.
    open(false);
    pointer(PointerPhase::Press, {200, 420});
    pointer(PointerPhase::Drag, {300, 520});
    EXPECT_NEAR(wheelGraphic().GetAngle(), 90, 0.01);
}

TEST_F(Controls, ReleasedWheelSpringsBackAt200DegreesASecond) {
    open();
    pointer(PointerPhase::Press, {200, 420});
    pointer(PointerPhase::Drag, {300, 520});
    pointer(PointerPhase::Drag, {201, 620});
    // Read before the release, because the release frame itself already turns the wheel back.
    float held = wheelGraphic().GetAngle();
    pointer(PointerPhase::Release, {201, 620});
    game::SteeringWheel& w = wheelGraphic();
    EXPECT_FALSE(w.wheelBeingHeld);
    // The release frame already turned it back by one frame's step.
    EXPECT_NEAR(w.GetAngle(), held - 200.0 / 60, 0.01);
    seconds(0.5);
    EXPECT_NEAR(w.GetAngle(), held - 100 - 200.0 / 60, 0.01);
    seconds(0.5);
    // From about 179.4, the release frame and the first half second leave about 76. The next half
    // second could take off 100, which would end near -24 without the snap, so the exact zero
    // matters.
    EXPECT_EQ(w.GetAngle(), 0) << "snaps to straight instead of overshooting";
    // The x of the rotated right vector is the cosine of the drawn angle, so 1 means that the
    // picture is straight and not just the stored number.
    float straight = (w.rectT->transform().localRotation() * tb::Vec3::right()).x;
    EXPECT_NEAR(straight, 1, 1e-5) << "the graphic is drawn straight again";
}

TEST_F(Controls, HeldWheelDoesNotSpringBack) {
    open();
    pointer(PointerPhase::Press, {200, 420});
    pointer(PointerPhase::Drag, {300, 520});
    // A finger that rests sends no events. The wheel has to count as held until a release arrives,
    // not for as long as drags keep coming.
    seconds(1);
    EXPECT_NEAR(wheelGraphic().GetAngle(), 90, 0.01);
}

TEST_F(Controls, TiltSteersSmoothedOverHalfASecond) {
    state::set(store, state::kControll, 3);
    open();
    auto tiltFor = [&](double s, tb::Vec3 a) {
        // Adding 0.5 rounds to the nearest frame. Without it a product that lands just below a
        // whole number would be cut down, and the one-frame call could run no frame at all.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) {
            engine.input().beginFrame();
            engine.input().setAcceleration(a);
            engine.frame(1.0 / 60);
        }
    };
    tiltFor(1.0 / 60, {0.08f, 0, -1});
    EXPECT_GT(inputs().GetAxisH, 0);
    EXPECT_LT(inputs().GetAxisH, 0.05);
    tiltFor(0.5, {0.08f, 0, -1});
    // The input settles at 0.8, so 0.45 to 0.65 means between 56 and 81 percent of the way there.
    EXPECT_GT(inputs().GetAxisH, 0.45) << "most of the way after half a second";
    EXPECT_LT(inputs().GetAxisH, 0.65);
    tiltFor(3, {0.08f, 0, -1});
    EXPECT_NEAR(inputs().GetAxisH, 0.8, 0.01);
    EXPECT_NEAR(model()->steerInput, inputs().GetAxisH, 1e-6);
    tiltFor(3, {-0.5f, 0, -1});
    // A tilt of 0.08 gives 0.8, ten times as much. At that rate -0.5 would ask for -5, so the
    // result has to be cut off at exactly -1.
    EXPECT_EQ(inputs().GetAxisH, -1) << "a steep tilt is full lock, no more";
}

// Throttle takes its direction from the reverse toggle, giving 1 and then -1, while its release
// gives 0. The operations change motorInput at once, but the driving model receives it with the
// next frame, which is why frames(1) comes before the model is read.
TEST_F(Controls, ThrottleDrivesTheWayTheReverseToggleSays) {
    open();
    game::InputSystem& in = inputs();
    call("/Controls", "InputSystem", "Throttle");
    EXPECT_EQ(in.motorInput, 1);
    call("/Controls", "InputSystem", "ToggleReversing");
    EXPECT_EQ(component<tb::Image>("/Canvas/Reverse")->sprite, "reverse_on");
    call("/Controls", "InputSystem", "Throttle");
    EXPECT_EQ(in.motorInput, -1);
    frames(1);
    EXPECT_EQ(model()->throttleInput, -1);
    call("/Controls", "InputSystem", "ThrottleRelease");
    EXPECT_EQ(in.motorInput, 0);
    call("/Controls", "InputSystem", "ToggleReversing");
    EXPECT_EQ(component<tb::Image>("/Canvas/Reverse")->sprite, "reverse_off");
    // The hand brake takes the same way as the throttle: the operation records it and the next
    // frame hands it to the model.
    call("/Controls", "InputSystem", "Brake", tb::FieldValue::fromBool(true));
    frames(1);
    EXPECT_TRUE(model()->handBrake);
}

TEST_F(Controls, HeldArrowEasesTheSteeringAndLettingGoStraightensIt) {
    state::set(store, state::kControll, 1);
    open();
    // The centres of the two arrow buttons in the fixture's canvas; these have to move along with
    // them.
    const tb::Vec2 right{230, 640}, left{90, 640};
    pointer(PointerPhase::Press, right);
    frames(5);
    // Eased by frame time x 10 on each of the six frames the finger was down.
    EXPECT_NEAR(inputs().steerInput, 1 - std::pow(1 - 10.0f / 60, 6.0f), 1e-4);
    pointer(PointerPhase::Release, right);
    // Only the way in is eased. Letting go puts the steering at 0 within the release frame.
    EXPECT_EQ(model()->steerInput, 0);

    pointer(PointerPhase::Press, left);
    frames(60);
    EXPECT_LT(model()->steerInput, -0.99f);
    // The panel hidden under the finger lets go too, or the truck would steer on by itself.
    find("/Canvas/Arrows")->setActive(false);
    frames(1);
    EXPECT_EQ(model()->steerInput, 0);
}

TEST_F(Controls, AxesWorkTheSameControls) {
    state::set(store, state::kControll, 0);
    open();
    // Sets both axes and Space on each frame, so a call also releases whatever it does not ask
    // for.
    auto axes = [&](float h, float v, int n = 1, bool space = false) {
        for (int i = 0; i < n; ++i) {
            engine.input().beginFrame();
            engine.input().setAxis(tb::Axis::Steer, h);
            engine.input().setAxis(tb::Axis::Drive, v);
            engine.input().setKey(tb::Key::Space, space);
            engine.frame(1.0 / 60);
        }
    };
    // Half a second, because steering builds up over several frames. The drop back to 0 below
    // takes a single frame.
    axes(1, 1, 30);
    EXPECT_EQ(model()->throttleInput, 1);
    EXPECT_GT(model()->steerInput, 0.9) << "the keys steer although the wheel graphic reads straight";
    axes(0, 0);
    EXPECT_EQ(model()->throttleInput, 0);
    EXPECT_EQ(model()->steerInput, 0);
    // Backwards on the axis is the brake that backs up: the throttle against forward motion.
    axes(0, -1);
    EXPECT_EQ(model()->throttleInput, -1);
    // Backing up on the axis must not be mixed up with the hand brake, which would hold the truck
    // still against the reverse throttle.
    EXPECT_FALSE(model()->handBrake);
    axes(0, 0);
    EXPECT_EQ(model()->throttleInput, 0);
    axes(0, 0, 1, true);
    EXPECT_TRUE(model()->handBrake) << "Space is the hand brake";
    axes(0, 0);
    EXPECT_FALSE(model()->handBrake);
    call("/Controls", "InputSystem", "ToggleReversing");
    axes(0, 1);
    // The toggle swaps the meaning of forward for keys just as it does for the on-screen throttle.
    EXPECT_EQ(model()->throttleInput, -1) << "forward key with reverse chosen drives backwards";
}

TEST_F(Controls, KeysTurnTheDrawnWheelAndPressTheDrawnPedals) {
    state::set(store, state::kControll, 0);
    open();
    auto keys = [&](std::initializer_list<std::pair<tb::Key, bool>> changes, int n = 1) {
        // The key changes are made once and the keys then stay down through all n frames, so later
        // frames see them as held and not as newly pressed.
        engine.input().beginFrame();
        for (auto [key, down] : changes) engine.input().setKey(key, down);
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    };
    auto& throttle = *component<tb::ActionButton>("/Canvas/Pedals/Throttle");
    auto& brake = *component<tb::ActionButton>("/Canvas/Pedals/Brake");
    auto& pedal = *component<tb::Image>("/Canvas/Pedals/Throttle");
    // Copies, not references: pedal changes while it is pressed, and these keep the look that it
    // has to return to.
    const tb::Vec2 size = pedal.size;
    const tb::Color colour = pedal.color;

    keys({{tb::Key::A, true}, {tb::Key::W, true}}, 5);
    game::SteeringWheel& w = wheelGraphic();
    EXPECT_LT(model()->steerInput, -0.5);
    // The keys set the steering and the drawn wheel follows it, the reverse of a drag. With a
    // maximum of 200 degrees, a steering input of -0.6 is drawn at -120.
    EXPECT_NEAR(w.GetAngle(), model()->steerInput * w.maximumSteeringAngle, 1e-3) << "the wheel shows the keys";
    float drawn = (w.rectT->transform().localRotation() * tb::Vec3::up()).x;
    EXPECT_LT(drawn, -0.5) << "drawn turned left: its top leans left";
    EXPECT_TRUE(throttle.lit());
    EXPECT_LT(pedal.color.r, colour.r);
    EXPECT_LT(pedal.size.y, size.y) << "pressed down";
    EXPECT_FALSE(brake.lit());

    // A and W go up in the same frame in which S goes down, so one frame has to clear the old
    // controls and light the new one.
    keys({{tb::Key::A, false}, {tb::Key::W, false}, {tb::Key::S, true}});
    EXPECT_EQ(model()->steerInput, 0);
    EXPECT_EQ(w.GetAngle(), 0) << "straight at once, as the keys let go, not sprung back";
    EXPECT_FALSE(throttle.lit());
    // Compared exactly: the pedal must return to its stored look, or small differences would add
    // up over many presses.
    EXPECT_EQ(pedal.color, colour);
    EXPECT_EQ(pedal.size, size);
    EXPECT_TRUE(brake.lit()) << "the key that brakes and backs up shows on the brake pedal";

    // The wheel under a finger is the finger's, and springs back when let go.
    keys({{tb::Key::S, false}});
    pointer(tb::PointerPhase::Press, {200, 420});
    pointer(tb::PointerPhase::Drag, {300, 520});
    pointer(tb::PointerPhase::Release, {300, 520});
    EXPECT_NEAR(w.GetAngle(), 90 - 200.0 / 60, 0.01);
}

// The fade goes by the device that drove last. Escape is a key but does not drive, so it leaves
// the controls visible, and the stored setting keeps them visible even with keys. Otherwise they
// fade to 0.15 and not to zero, so they can still be seen and touched.
TEST_F(Controls, OnScreenControlsFadeWhileKeysOrAControllerDrive) {
    struct Case {
        const char* name;
        std::function<void(tb::Input&)> drive;
        bool alwaysShown;
        float alpha;  // after a second
    };
    // In this order: the device that drove last is remembered across scene loads.
    const Case cases[] = {
        {"pausing is not driving", [](tb::Input& i) { i.setKey(tb::Key::Escape, true); }, false, 1},
        {"a finger", [](tb::Input& i) { i.pushPointer({tb::PointerPhase::Press, {1190, 600}}); }, false, 1},
        {"keys, always shown", [](tb::Input& i) { i.setKey(tb::Key::W, true); }, true, 1},
        {"keys", [](tb::Input& i) { i.setKey(tb::Key::W, true); }, false, 0.15f},
        {"a controller", [](tb::Input& i) { i.setPadButton(tb::PadButton::A, true); }, false, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        if (c.alwaysShown) state::set(store, state::kAlwaysShowControls, state::kFlagOn);
        // The rows press keys and don't let them go, so without this a key from one row would
        // still be driving in the next.
        engine.input().releaseDevices();
        open();
        engine.input().beginFrame();
        c.drive(engine.input());
        frames(60);
        EXPECT_NEAR(component<tb::CanvasGroup>("/Canvas/Pedals")->alpha, c.alpha, 1e-4);
    }
    // Faded by the keys, the controls come back at the first touch on them.
    engine.input().releaseDevices();
    engine.input().setKey(tb::Key::D, true);
    frames(60);
    ASSERT_NEAR(component<tb::CanvasGroup>("/Canvas/Pedals")->alpha, 0.15f, 1e-4);
    pointer(tb::PointerPhase::Press, {1050, 630});
    // The touch works in the very frame it lands, while the pedal is still faint. The player
    // doesn't need a first tap just to bring the controls back.
    EXPECT_TRUE(model()->handBrake) << "the faded pedal still takes the finger";
    frames(30);
    // The controls are back in full after half a second although D is still held: the newer touch
    // outweighs a key that was already down.
    EXPECT_NEAR(component<tb::CanvasGroup>("/Canvas/Pedals")->alpha, 1, 1e-4);
}

TEST_F(Controls, BrakeReverseKeyBrakesThenBacksUpAndLettingGoStops) {
    open();
    auto hold = [&](tb::Key key, double seconds) {
        engine.input().setKey(key, true);
        // Written with this-> because the parameter has the same name as the fixture's seconds()
        // and hides it.
        this->seconds(seconds);
        engine.input().setKey(key, false);
    };
    hold(tb::Key::W, 2);
    // The truck needs real forward speed here, or S would start backing up at once and the braking
    // half of the test would check nothing.
    ASSERT_GT(forwardSpeed(), 2);
    engine.input().setKey(tb::Key::S, true);
    frames(2);  // the truck's own tick may come before the controls' in a frame
    EXPECT_EQ(model()->throttleInput, -1);
    EXPECT_GT(wheel(0).brakeTorque, 0) << "against the motion: braking";
    // -1 stands for not backed up yet. The loop runs for six seconds at most and ends at the first
    // frame with a negative speed, so a truck that stays put fails the check below instead of
    // hanging the test.
    double stoppedAfter = -1;
    for (int i = 0; i < 60 * 6 && stoppedAfter < 0; ++i) {
        frames(1);
        if (forwardSpeed() < 0) stoppedAfter = i / 60.0;
    }
    ASSERT_GE(stoppedAfter, 0) << "never backed up";
    // The key brakes through the throttle alone. If it also set the hand brake, the truck would be
    // held when it should start to back up.
    EXPECT_FALSE(model()->handBrake);
    seconds(1);
    EXPECT_LT(forwardSpeed(), -0.5) << "backing up while held";
    EXPECT_FALSE(inputs().reversing) << "the reverse toggle is left alone";
    engine.input().setKey(tb::Key::S, false);
    frames(1);
    EXPECT_EQ(model()->throttleInput, 0);
    seconds(4);
    EXPECT_NEAR(forwardSpeed(), 0, 0.05) << "let go, the truck stops";
}

TEST_F(Controls, HornPlaysTheFittedHornOfTheCurrentTruck) {
    struct Case {
        int truck, fitted;
        const char* clip;
    };
    const Case cases[] = {{0, 0, "horn0"}, {0, 2, "horn2"}, {4, 1, "horn1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        store.deleteAll();
        state::set(store, state::kTruckId, c.truck);
        state::set(store, state::itemFittedKey(c.truck, game::ItemType::Horn), c.fitted);
        // Another truck's horn must not count.
        state::set(store, state::itemFittedKey(c.truck + 1, game::ItemType::Horn), 1 - c.fitted % 2);
        open();
        auto& source = *component<tb::AudioSource>("/HornSource");
        call("/Controls", "VehicleHorn", "HornOn");
        // Checked first with ASSERT, since the next line reads through the clip.
        ASSERT_TRUE(source.clip);
        EXPECT_EQ(source.clip->name, c.clip);
        EXPECT_TRUE(source.isPlaying());
    }
}

TEST_F(Controls, HornHeldDoesNotRestartAndLettingGoHisses) {
    open();
    auto& source = *component<tb::AudioSource>("/HornSource");
    call("/Controls", "VehicleHorn", "HornOn");
    frames(6);
    call("/Controls", "VehicleHorn", "HornOn");
    // The second call comes while the horn still sounds and must not start it again, so the count
    // stays at 1. Letting go then plays the air brake on the same source, which makes 2.
    EXPECT_EQ(source.playCount(), 1);
    call("/Controls", "VehicleHorn", "HornOff");
    EXPECT_EQ(source.clip->name, "air_brake");
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(Controls, HornOutsideTheClipTableIsSkippedWithOneLogLine) {
    // The table has three clips, so the valid numbers are 0 to 2 and 5 lies outside.
    state::set(store, state::itemFittedKey(0, game::ItemType::Horn), 5);
    open();
    auto& source = *component<tb::AudioSource>("/HornSource");
    call("/Controls", "VehicleHorn", "HornOn");
    EXPECT_EQ(source.playCount(), 0);
    EXPECT_FALSE(source.clip);
    EXPECT_EQ(logLinesWith("VehicleHorn: no item 5 in horn (3 items); skipped"), 1);
    // The shorter text matches any line from this component, so a count of 1 shows that nothing
    // else was logged besides the line above.
    EXPECT_EQ(logLinesWith("VehicleHorn:"), 1);
    EXPECT_EQ(errorCount(), 0) << lastError();
}

// A damaged save names a truck the level does not have: the spawner creates truck 0, and the
// horn is the one fitted to truck 0, not the one stored under the damaged number.
TEST_F(Controls, HornOfADamagedTruckNumberIsTheSpawnedTrucks) {
    state::set(store, state::kTruckId, 7);
    state::set(store, state::itemFittedKey(0, game::ItemType::Horn), 2);
    // Horn 1 sits under the damaged number and horn 2 under truck 0, so the clip's name tells
    // which of the two numbers was used.
    state::set(store, state::itemFittedKey(7, game::ItemType::Horn), 1);
    json objects = controlsScene();
    // Relies on the order in controlsScene(), where the ground comes first and the truck second.
    objects.erase(objects.begin() + 1);  // the truck comes from the spawner instead
    objects.push_back({{"name", "Spawn"}, {"position", {0, 0.05, 0}}});
    objects.push_back({{"name", "Spawner"},
                       {"components",
                        {{{"type", "VehicleLoader"},
                          {"Spawnyerler", {"/Spawn"}},
                          {"Vehicle", {"kamyon0", "kamyon1", "kamyon2"}}}}}});
    loadText("Controls", scene(objects));
    frames(2);
    ASSERT_NE(find("/Kamyon0"), nullptr);
    auto& source = *component<tb::AudioSource>("/HornSource");
    call("/Controls", "VehicleHorn", "HornOn");
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->name, "horn2");
    EXPECT_EQ(logLinesWith("VehicleHorn: TruckID 7 is outside the truck list (3 trucks); truck 0 is used"),
              1);
    EXPECT_EQ(logLinesWith("VehicleHorn:"), 1);
    EXPECT_EQ(store.getInt("TruckID"), 7) << "the save is left for the next pick to mend";
}

// The camera button through the scene, with the names of three cameras.
class Cameras : public Controls {
public:
    game::CameraManager& switcher() { return *component<game::CameraManager>("/Controls"); }
    // Gives the index if exactly one camera is on. Otherwise the result is -10 for none and -12
    // for two, which can't be taken for an index and tells in a failure message how many were on.
    int shown() {
        int which = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (component<tb::Camera>("/Cam" + std::to_string(i))->enabled()) which = i, ++count;
        return count == 1 ? which : -10 - count;
    }
};

TEST_F(Cameras, NextCamCyclesThroughEveryCamera) {
    open();
    EXPECT_EQ(shown(), 0);
    // Starts from camera 0. The third press wraps from 2 back to 0, and the fourth shows that the
    // cycle carries on from there.
    for (int expected : {1, 2, 0, 1}) {
        call("/Controls", "CameraManager", "NextCam");
        EXPECT_EQ(switcher().CameraID, expected);
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(Cameras, ActivateCamShowsOneWithoutMovingTheCycle) {
    open();
    call("/Controls", "CameraManager", "ActivateCam", tb::FieldValue::fromNumber(2, true));
    EXPECT_EQ(shown(), 2);
    // Showing a camera directly leaves CameraID at 0, so the next press goes to 1. Had the cycle
    // moved to 2, that press would wrap round to 0.
    EXPECT_EQ(switcher().CameraID, 0);
    call("/Controls", "CameraManager", "NextCam");
    EXPECT_EQ(shown(), 1);
}

TEST_F(Cameras, LockedButtonChangesNothing) {
    open();
    // The lock is the same flag that a trailer-camera volume clears while the truck is inside.
    switcher().canChangeCamera = false;
    call("/Controls", "CameraManager", "NextCam");
    EXPECT_EQ(shown(), 0);
}

TEST_F(Cameras, MissingCameraIsReportedOnceAndSkipped) {
    json objects = controlsScene();
    // Index 2 is the Controls object in controlsScene(), after the ground and the truck.
    componentOf(objects[2], "CameraManager")["camerasName"] = {"Cam0", "NoSuchCam", "Cam2"};
    loadText("Controls", scene(objects));
    frames(2);
    EXPECT_EQ(logLinesWith("no camera named \"NoSuchCam\""), 1);
    call("/Controls", "CameraManager", "NextCam");
    call("/Controls", "CameraManager", "NextCam");
    // The missing camera keeps its place in the cycle: two presses go from 0 over the empty slot 1
    // to 2. If the list closed up, the second press would already be back at the start.
    EXPECT_EQ(switcher().CameraID, 2);
    // shown() would not do here: Cam1 exists in the scene but not in the list, so the switcher
    // doesn't handle it and its state says nothing.
    EXPECT_FALSE(component<tb::Camera>("/Cam0")->enabled());
    EXPECT_TRUE(component<tb::Camera>("/Cam2")->enabled());
}

}  // namespace
}  // namespace drivingtest
