/*
 * Registers the level's scene helpers and route parts, pairing the field and op names of each
 * component type with its member pointers. registerLevelHelpers is the single entry point and runs
 * three groups private to this file: cargo and trailer, then switches, then the route. The groups
 * share no state except the registry handed to them.
 */
#include "level/helpers_register.h"

#include "level/Checkpoint.h"
#include "level/CheckpointManager.h"
#include "level/FlashLight.h"
#include "level/Teleporter.h"
#include "level/TrailerAttachPoint.h"
#include "level/baglama.h"
#include "level/bos.h"
#include "level/dikiz.h"
#include "level/gecikme.h"
#include "level/geciktirpark.h"
#include "level/kaldir.h"
#include "level/kameraacisi.h"
#include "level/kapat.h"
#include "level/kargo.h"
#include "level/parket.h"
#include "level/sistem.h"
#include "level/testotuz.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {

// The lists for gecikme, geciktirpark, kargo, sistem and kapat match those in the types' own
// register functions, so a renamed field has to change in both places.
void registerCargoAndTrailer(tb::Registry& r) {
    r.add<gecikme>()
        .field("bir", &gecikme::bir)
        .field("iki", &gecikme::iki)
        .field("uc", &gecikme::uc)
        .field("dort", &gecikme::dort);
    r.add<geciktirpark>()
        .field("Spawnyerler", &geciktirpark::Spawnyerler)
        .field("Vehicle", &geciktirpark::Vehicle)
        .field("parkyer", &geciktirpark::parkyer);
    // sayi is a field too, so a value set through it is where counting begins: with kargosayisi 3
    // and sayi 1, two more pieces end the level.
    r.add<kargo>()
        .field("kargosayisi", &kargo::kargosayisi)
        .field("sayi", &kargo::sayi)
        .field("level", &kargo::level);
    r.add<sistem>().field("hedefyeri", &sistem::hedefyeri);
    r.add<kapat>().field("hedef", &kapat::hedef);
    r.add<baglama>();
    r.add<TrailerAttachPoint>()
        .field("demoobje", &TrailerAttachPoint::demoobje)
        .field("konum", &TrailerAttachPoint::konum)
        .field("park", &TrailerAttachPoint::park);
}

void registerSwitches(tb::Registry& r) {
    r.add<dikiz>()
        .field("respawns", &dikiz::respawns)
        .op("guncelle", &dikiz::guncelle)
        .op("kapat", &dikiz::kapat)
        .op("ac", &dikiz::ac);
    // Field and op both reach deger, and the later write decides the camera distance. The kamera
    // field does not last, because start replaces it with the camera it finds.
    r.add<kameraacisi>()
        .field("kamera", &kameraacisi::kamera)
        .field("deger", &kameraacisi::deger)
        .op("setvolume", &kameraacisi::setvolume);
    r.add<testotuz>().field("testtt", &testotuz::testtt).op("acbenzin", &testotuz::acbenzin);
    r.add<Teleporter>()
        .field("spawnPoint", &Teleporter::spawnPoint)
        .field("carController", &Teleporter::carController)
        .op("deneme", &Teleporter::deneme);
    r.add<bos>();
    r.add<parket>();
    r.add<kaldir>();
}

// Checkpoint has fields only; the ops of the route are NextCheckpoint and SetTarget.
void registerRoute(tb::Registry& r) {
    r.add<Checkpoint>()
        .field("maxSize", &Checkpoint::maxSize)
        .field("minSize", &Checkpoint::minSize)
        .field("delayTime", &Checkpoint::delayTime)
        .field("speed", &Checkpoint::speed)
        .field("sizeTemp", &Checkpoint::sizeTemp)
        .field("state", &Checkpoint::state)
        .field("trans", &Checkpoint::trans)
        .field("man", &Checkpoint::man);
    r.add<CheckpointManager>()
        .field("currentCheckpoint", &CheckpointManager::currentCheckpoint)
        .field("checkpoints", &CheckpointManager::checkpoints)
        .field("fLight", &CheckpointManager::fLight)
        .op("NextCheckpoint", &CheckpointManager::NextCheckpoint);
    r.add<FlashLight>()
        .field("flashLights", &FlashLight::flashLights)
        .field("distanceRight", &FlashLight::distanceRight)
        .field("distanceLeft", &FlashLight::distanceLeft)
        .field("tLeft", &FlashLight::tLeft)
        .field("tRight", &FlashLight::tRight)
        .field("tTarget", &FlashLight::tTarget)
        .field("flashTime", &FlashLight::flashTime)
        .field("isActive", &FlashLight::isActive)
        .field("fRight", &FlashLight::fRight)
        .field("fLeft", &FlashLight::fLeft)
        .op("SetTarget", &FlashLight::SetTarget);
}

}  // namespace

// The groups add disjoint sets of types, so no type is added twice here. A new helper belongs in
// exactly one group.
void registerLevelHelpers(tb::Registry& r) {
    registerCargoAndTrailer(r);
    registerSwitches(r);
    registerRoute(r);
}

}  // namespace game
