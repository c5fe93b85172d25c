#include "career/register.h"

#include "career/LevelLoader.h"
#include "career/LevelPages.h"
#include "career/LevelSelect.h"
#include "career/MainMenu.h"
#include "career/MainUtility.h"
#include "career/ShowcaseTruck.h"
#include "career/Statistics.h"
#include "career/UpgradeLoader.h"
#include "career/UpgradeSystem.h"
#include "career/VehicleLoader.h"
#include "career/VehicleSelect.h"
#include "career/aracsec.h"
#include "career/trailersec.h"

namespace game {

void registerCareer(tb::Registry& r) {
    // First-run defaults and statistics.
    registerMainUtility(r);
    registerStatistics(r);
    // Level selection and loading.
    registerLevelSelect(r);
    registerLevelPages(r);
    registerLevelLoader(r);
    registerMainMenu(r);
    // The truck showroom and the truck in the level.
    registerVehicleSelect(r);
    registerVehicleLoader(r);
    registerShowcaseTruck(r);
    registerAracsec(r);
    registerTrailersec(r);
    // Truck upgrades.
    registerUpgradeSystem(r);
    registerUpgradeLoader(r);
}

}  // namespace game
