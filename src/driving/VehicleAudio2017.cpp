/*
 * Drives the truck's sounds: start sets up a gear source and the engine loop, update bends the
 * loop's pitch to the controller's revs, and collisions and gear changes play single sounds. When
 * there is no engine source, or the scene is a garage, start disables the component so that update
 * no longer runs.
 */
#include "driving/VehicleAudio2017.h"

#include "driving/VehicleController2017.h"
#include "driving/driving_model.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

void VehicleAudio2017::start() {
    m_TruckController = getComponentInParent<VehicleController2017>(true);
    // Taken before the gear source is added, which would otherwise be found first.
    audioSource = getComponent<tb::AudioSource>();

    // A source made here replaces whatever gearSource held, so ChangeGear needs start to have run.
    tb::AudioSource& gear = gameObject().addComponent<tb::AudioSource>();
    gear.loop = false;
    gear.playOnAwake = false;
    gear.volume = gearVolume;
    gearSource = &gear;

    if (!audioSource) {
        log().error("VehicleAudio2017 on " + gameObject().path() +
                    ": no audio source for the engine loop; the engine is silent");
        // The gear source is already set up by now, so ChangeGear can still play.
        setEnabled(false);
        return;
    }
    audioSource->clip = EngineSound;
    audioSource->loop = true;
    audioSource->Play();

    const std::string& scene = engine().activeSceneName();
    // Matches "Garage" anywhere in the scene's name, or the configured name exactly, which covers
    // a garage scene called something else.
    if (scene.find("Garage") != std::string::npos || scene == garageSceneName) {
        audioSource->Stop();
        setEnabled(false);
    }
}

void VehicleAudio2017::update() {
    // Without a driving model there are no revs to follow; the loop keeps its pitch.
    if (!m_TruckController) return;
    audioSource->pitch = driving::enginePitch(m_TruckController->Revs, PitchMin, PitchMax, pitchMultiplier);
}

void VehicleAudio2017::onCollisionEnter(const tb::Collision& collision) {
    // An impact at exactly crashVelocity stays silent, and a crash sound still playing is not
    // restarted, so a scrape with many contacts does not stutter.
    if (collision.relativeVelocity.length() > crashVelocity && !crashSound->isPlaying()) crashSound->Play();
}

void VehicleAudio2017::ChangeGear() {
    gearSource->clip = gearShiftClip;
    gearSource->Play();
}

void registerVehicleAudio2017(tb::Registry& r) {
    using A = VehicleAudio2017;
    r.add<A>()
        .field("EngineSound", &A::EngineSound)
        .field("gearSource", &A::gearSource)
        .field("gearShiftClip", &A::gearShiftClip)
        .field("gearVolume", &A::gearVolume)
        .field("pitchMultiplier", &A::pitchMultiplier)
        .field("PitchMin", &A::PitchMin)
        .field("PitchMax", &A::PitchMax)
        .field("audioSource", &A::audioSource)
        .field("vehicleBackingUp", &A::vehicleBackingUp)
        .field("m_TruckController", &A::m_TruckController)
        .field("crashVelocity", &A::crashVelocity)
        .field("garageSceneName", &A::garageSceneName)
        .field("crashSound", &A::crashSound)
        .op("ChangeGear", &A::ChangeGear);
}

}  // namespace game
