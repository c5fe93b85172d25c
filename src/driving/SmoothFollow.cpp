/*
 * Steers a chase camera from the truck's position, heading and speed. start launches a sequence
 * that waits out the first frame, then sets the camera mode, looks up the "Player" object and its
 * rigid body, applies the stored resolution and lastly decides whether to load the scene again.
 * Until both the target and the body are found, lateUpdate leaves the camera where it is.
 * UpdateCameraMode only swaps the height and distance that lateUpdate reads on its next pass.
 */
#include "driving/SmoothFollow.h"

#include "platform/builtin/render_components.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

namespace {
constexpr int kLoadedSettled = 3;
constexpr int kLoadedNextEntry = 7;
}  // namespace

void SmoothFollow::start() { startSequence(firstFrame()); }

tb::Sequence SmoothFollow::firstFrame() {
    co_await tb::EndOfFrame();
    UpdateCameraMode(CameraMode::NonTrailer);
    tb::GameObject* player = engine().findWithTag("Player");
    target = player ? &player->transform() : nullptr;
    CarRigidBody = player ? player->getComponent<tb::Rigidbody>() : nullptr;
    applyStoredResolution();
    reloadOncePerEntry();
}

void SmoothFollow::applyStoredResolution() {
    struct Mode {
        int stored, width, height;
    };
    static constexpr Mode kModes[] = {{506, 900, 506}, {720, 1280, 720}, {1080, 1920, 1080}};
    // Only an exact match with a table row changes the screen: 720 gives 1280 by 720 with a 16:9
    // aspect, while a value such as 2 falls through and leaves the screen alone.
    int stored = state::get(prefs(), state::kResolution);
    // Any other value (the settings panel stores a list index) is not a height this camera knows.
    for (const Mode& m : kModes) {
        if (m.stored != stored) continue;
        engine().app().setResolution(m.width, m.height, true);
        if (auto* cam = getComponent<tb::Camera>()) cam->aspect = 1.7777778f;
        return;
    }
}

void SmoothFollow::reloadOncePerEntry() {
    // A stored 3 means the reload has already been done, so this pass writes 7 and stays. Anything
    // else, a first run included, asks for the scene again and writes 3, which is what stops the
    // next pass from reloading endlessly.
    if (state::get(prefs(), state::kLoaded) == kLoadedSettled) {
        state::set(prefs(), state::kLoaded, kLoadedNextEntry);
        return;
    }
    engine().loadScene(engine().activeSceneName());
    state::set(prefs(), state::kLoaded, kLoadedSettled);
}

// The new distance applies at once in lateUpdate, while the new height is eased in through
// heightDamping.
void SmoothFollow::UpdateCameraMode(CameraMode mode) {
    cameraMode = mode;
    if (mode == CameraMode::WithTrailer) {
        height = withTrailerHeight;
        distance = withTrailerDistance;
    } else {
        height = nonTrailerHeight;
        distance = nonTrailerDistance;
    }
}

void SmoothFollow::lateUpdate() {
    if (!target || !CarRigidBody) return;
    float dt = float(time().deltaTime);

    float wantedHeading = target->eulerAngles().y;
    // The offset is turned by the heading alone, so the truck's pitch and roll do not swing the
    // look point about.
    tb::Vec3 lookPoint = target->position() + tb::Quat::angleAxis(wantedHeading, tb::Vec3::up()) * offset;
    float wantedHeight = lookPoint.y + height;

    // A standing truck gives no swing at all; from about 13.3 m/s on, the full damping.
    float speed = CarRigidBody->velocity().length();
    // Overwrites the field on every pass, so a value set from outside does not last. At 5 m/s it
    // gives 3 * 0.375 = 1.125.
    rotationDamping = 3 * std::min(1.0f, speed * 3 / 40);

    tb::Transform& cam = transform();
    float heading = tb::lerpAngle(cam.eulerAngles().y, wantedHeading, rotationDamping * dt);
    float camHeight = tb::lerp(cam.position().y, wantedHeight, heightDamping * dt);

    tb::Vec3 pos = lookPoint - tb::Quat::angleAxis(heading, tb::Vec3::up()) * tb::Vec3::forward() * distance;
    // Replaces the height that came with lookPoint by the eased one; the distance is thus kept on
    // the ground plane only.
    pos.y = camHeight;
    cam.setPosition(pos);
    cam.lookAt(lookPoint);
}

void registerSmoothFollow(tb::Registry& r) {
    r.enumeration<CameraMode>({"NonTrailer", "WithTrailer"});
    using S = SmoothFollow;
    r.add<S>()
        .field("cameraMode", &S::cameraMode)
        .field("target", &S::target)
        .field("distance", &S::distance)
        .field("height", &S::height)
        .field("heightDamping", &S::heightDamping)
        .field("rotationDamping", &S::rotationDamping)
        .field("offset", &S::offset)
        .field("CarRigidBody", &S::CarRigidBody)
        .field("nonTrailerHeight", &S::nonTrailerHeight)
        .field("withTrailerHeight", &S::withTrailerHeight)
        .field("nonTrailerDistance", &S::nonTrailerDistance)
        .field("withTrailerDistance", &S::withTrailerDistance)
        .op("UpdateCameraMode", &S::UpdateCameraMode);
}

}  // namespace game
