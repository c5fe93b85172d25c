#include "level/register.h"

#include "level/BayGuide.h"
#include "level/Checkpoint.h"
#include "level/CheckpointManager.h"
#include "level/CollisionItem.h"
#include "level/CollisionItemCar.h"
#include "level/FlashLight.h"
#include "level/GiftPickup.h"
#include "level/HitFeedback.h"
#include "level/HitReplay.h"
#include "level/LevelRules.h"
#include "level/NightLook.h"
#include "level/ParkingManager.h"
#include "level/ParkingTrigger.h"
#include "level/PauseMen.h"
#include "level/Ghost.h"
#include "level/ParTime.h"
#include "level/Success.h"
#include "level/Teleporter.h"
#include "level/TimeDown.h"
#include "level/TrafficPath.h"
#include "level/Timer.h"
#include "level/TrailerAttachPoint.h"
#include "level/TriggerFrontBack.h"
#include "level/baglama.h"
#include "level/dikiz.h"
#include "level/gecikme.h"
#include "level/geciktirpark.h"
#include "level/kameraacisi.h"
#include "level/kapat.h"
#include "level/kargo.h"
#include "level/markers.h"
#include "level/sistem.h"
#include "level/testotuz.h"

namespace game {

void registerLevel(tb::Registry& r) {
    // The referee and its clocks.
    registerParkingManager(r);
    registerTimer(r);
    registerTimeDown(r);
    // Park sensors, obstacles and parked cars.
    registerParkingTrigger(r);
    registerTriggerFrontBack(r);
    registerCollisionItem(r);
    registerCollisionItemCar(r);
    // The end-of-level and pause menus.
    registerSuccess(r);
    registerParTime(r);
    registerGhost(r);
    registerPauseMen(r);
    // Scene helpers: cargo and trailer, switches, markers.
    registerGecikme(r);
    registerGeciktirpark(r);
    registerKargo(r);
    registerSistem(r);
    registerKapat(r);
    registerBaglama(r);
    registerTrailerAttachPoint(r);
    registerDikiz(r);
    registerKameraacisi(r);
    registerTestotuz(r);
    registerTeleporter(r);
    registerMarkers(r);
    // The route checkpoints and the truck's turn signals.
    registerCheckpoint(r);
    registerCheckpointManager(r);
    registerFlashLight(r);
    // What the player sees of the level's goal and of each counted hit.
    registerBayGuide(r);
    registerHitFeedback(r);
    registerHitReplay(r);
    // What differs between the levels of the level scene: their rules, traffic, gifts and night.
    registerLevelRules(r);
    registerTrafficPath(r);
    registerGiftPickup(r);
    registerNightLook(r);
}

}  // namespace game
