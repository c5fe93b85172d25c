#include "career/register.h"

#include "career/LevelLoader.h"
#include "career/LevelSelect.h"
#include "career/MainMenu.h"
#include "career/MainUtility.h"
#include "career/Statistics.h"
#include "career/UpgradeLoader.h"
#include "career/UpgradeSystem.h"
#include "career/VehicleLoader.h"
#include "career/VehicleSelect.h"
#include "career/aracsec.h"
#include "career/trailersec.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {

void registerFirstRunAndStatistics(tb::Registry& r) {
    r.add<MainUtility>()
        .field("Loading", &MainUtility::Loading)
        .field("exitMenu", &MainUtility::exitMenu)
        .field("startingScore", &MainUtility::startingScore)
        .op("SetTrue", &MainUtility::SetTrue)
        .op("SetFalse", &MainUtility::SetFalse)
        .op("ToggleObject", &MainUtility::ToggleObject)
        .op("LoadLevel", &MainUtility::LoadLevel)
        .op("OpenURL", &MainUtility::OpenURL)
        .op("Exit", &MainUtility::Exit);
    r.add<Statistics>()
        .field("TotalPassed", &Statistics::TotalPassed)
        .field("TotalFailed", &Statistics::TotalFailed)
        .field("PassedLevels", &Statistics::PassedLevels)
        .field("TotalCollisions", &Statistics::TotalCollisions)
        .field("TotalScores", &Statistics::TotalScores)
        .field("levelXpTXT", &Statistics::levelXpTXT)
        .field("levelXP", &Statistics::levelXP)
        .op("LoadState", &Statistics::LoadState);
}

void registerLevelSelection(tb::Registry& r) {
    r.add<LevelSelect>()
        .field("Locks", &LevelSelect::Locks)
        .field("temp", &LevelSelect::temp)
        .field("currentMenu", &LevelSelect::currentMenu)
        .field("nextMenu", &LevelSelect::nextMenu)
        .field("star1Level", &LevelSelect::star1Level)
        .field("star2Level", &LevelSelect::star2Level)
        .field("star3Level", &LevelSelect::star3Level)
        .field("bestTime", &LevelSelect::bestTime)
        .field("selectDialog", &LevelSelect::selectDialog)
        .field("loading", &LevelSelect::loading)
        .field("tempID", &LevelSelect::tempID)
        .op("SelectLevel", &LevelSelect::SelectLevel)
        .op("SelectLevelNow", &LevelSelect::SelectLevelNow);
    r.add<LevelLoader>().field("Levels", &LevelLoader::Levels);
    r.add<MainMenu>()
        .field("Loading", &MainMenu::Loading)
        .op("LoadLevel", &MainMenu::LoadLevel)
        .op("Exit", &MainMenu::Exit);
}

void registerTruckSelection(tb::Registry& r) {
    r.add<VehicleSelect>()
        .field("vehicles", &VehicleSelect::vehicles)
        .field("point", &VehicleSelect::point)
        .field("Values", &VehicleSelect::Values)
        .field("Lock", &VehicleSelect::Lock)
        .field("Shop", &VehicleSelect::Shop)
        .field("Buy", &VehicleSelect::Buy)
        .field("ID", &VehicleSelect::ID)
        .field("vehiclePriceText", &VehicleSelect::vehiclePriceText)
        .field("Loading", &VehicleSelect::Loading)
        .field("levelName", &VehicleSelect::levelName)
        .field("tMoney", &VehicleSelect::tMoney)
        .field("modsec", &VehicleSelect::modsec)
        .field("bir", &VehicleSelect::bir)
        .field("iki", &VehicleSelect::iki)
        .field("uc", &VehicleSelect::uc)
        .field("dort", &VehicleSelect::dort)
        .field("bes", &VehicleSelect::bes)
        .field("alti", &VehicleSelect::alti)
        .field("mainMenu", &VehicleSelect::mainMenu)
        .field("customizeMenu", &VehicleSelect::customizeMenu)
        .field("selectButtons", &VehicleSelect::selectButtons)
        .op("NextCar", &VehicleSelect::NextCar)
        .op("PrevCar", &VehicleSelect::PrevCar)
        .op("SelectCar", &VehicleSelect::SelectCar)
        .op("BuyCar", &VehicleSelect::BuyCar)
        .op("buyFromShop", &VehicleSelect::buyFromShop)
        .op("hoems", &VehicleSelect::hoems)
        .op("OpenCustomizeMenu", &VehicleSelect::OpenCustomizeMenu)
        .op("GoToCustomize", &VehicleSelect::GoToCustomize);
    r.add<VehicleLoader>()
        .field("Spawnyerler", &VehicleLoader::Spawnyerler)
        .field("Vehicle", &VehicleLoader::Vehicle);
    r.add<aracsec>()
        .field("bir", &aracsec::bir)
        .field("iki", &aracsec::iki)
        .field("uc", &aracsec::uc)
        .field("dort", &aracsec::dort)
        .field("bes", &aracsec::bes)
        .field("sayi", &aracsec::sayi)
        .op("aracdegisileri", &aracsec::aracdegisileri)
        .op("aracdegisgeri", &aracsec::aracdegisgeri);
    r.add<trailersec>()
        .op("kargobir", &trailersec::kargobir)
        .op("kargoiki", &trailersec::kargoiki)
        .op("kargouc", &trailersec::kargouc)
        .op("kargodort", &trailersec::kargodort);
}

void registerUpgrades(tb::Registry& r) {
    r.add<UpgradeSystem>()
        .field("tEngine", &UpgradeSystem::tEngine)
        .field("tSpeed", &UpgradeSystem::tSpeed)
        .field("tBrake", &UpgradeSystem::tBrake)
        .field("maxUpgradeLevel", &UpgradeSystem::maxUpgradeLevel)
        .field("EngineTXT", &UpgradeSystem::EngineTXT)
        .field("SpeedTXT", &UpgradeSystem::SpeedTXT)
        .field("BrakeTXT", &UpgradeSystem::BrakeTXT)
        .field("enginePrice", &UpgradeSystem::enginePrice)
        .field("speedPrice", &UpgradeSystem::speedPrice)
        .field("brakePrice", &UpgradeSystem::brakePrice)
        .field("enginePriceText", &UpgradeSystem::enginePriceText)
        .field("speedPriceText", &UpgradeSystem::speedPriceText)
        .field("brakePriceText", &UpgradeSystem::brakePriceText)
        .field("boxSound", &UpgradeSystem::boxSound)
        .field("Shop", &UpgradeSystem::Shop)
        .field("tMoney", &UpgradeSystem::tMoney)
        .field("upgradeMenu", &UpgradeSystem::upgradeMenu)
        .field("controlls", &UpgradeSystem::controlls)
        .op("LoadUpgrade", &UpgradeSystem::LoadUpgrade)
        .op("EngineUpgrade", &UpgradeSystem::EngineUpgrade)
        .op("SpeedUpgrade", &UpgradeSystem::SpeedUpgrade)
        .op("BrakeUpgrade", &UpgradeSystem::BrakeUpgrade)
        .op("ToggleUpgradeMenu", &UpgradeSystem::ToggleUpgradeMenu)
        .op("OpenUpgrade", &UpgradeSystem::OpenUpgrade);
    // `truck` stays out of the table: no scene sets it, the loader finds it on the truck.
    r.add<UpgradeLoader>()
        .field("enginePower", &UpgradeLoader::enginePower)
        .field("maxSpeed", &UpgradeLoader::maxSpeed)
        .field("brakeUpgrade", &UpgradeLoader::brakeUpgrade);
}

}  // namespace

void registerCareer(tb::Registry& r) {
    registerFirstRunAndStatistics(r);
    registerLevelSelection(r);
    registerTruckSelection(r);
    registerUpgrades(r);
}

}  // namespace game
