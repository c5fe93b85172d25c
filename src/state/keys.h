#pragma once
// Every key of the save, with the type its value has. Nothing else in the game spells a key:
// fixed keys are the constants below, keys with a level, truck or item number come from the
// builders. An absent key reads as 0, 0.0 or "".
#include <array>
#include <string_view>

#include "state/item_type.h"
#include "state/key.h"

namespace state {

// Career progress.
inline constexpr IntKey kFirstRun = "FirstRun";            // kFlagOn once the first-run defaults ran
inline constexpr IntKey kTruckLevelNum = "TruckLevelNum";  // unlocked levels: indices below it are playable
inline constexpr IntKey kTruckLevelId = "TruckLevelID";    // 0-based level to play
inline constexpr IntKey kLevelXp = "LevelXP";
// Stars of a level at its last finish (0: never finished).
constexpr IntKey starKey(int level) { return IntKey::join("Star", level); }
// Best result of a level: whole minutes and seconds left on the clock.
constexpr FloatKey truckMinutesKey(int level) { return FloatKey::join("TruckMinutes", level); }
constexpr FloatKey truckSecondsKey(int level) { return FloatKey::join("TruckSeconds", level); }

// Statistics.
inline constexpr IntKey kTotalPassed = "TotalPassed";
inline constexpr IntKey kPassedLevels = "PassedLevels";
inline constexpr IntKey kTotalFailed = "TotalFailed";
inline constexpr IntKey kTotalCollisions = "TotalCollisions";

// Wallet. Wallets told their key by the scene (totalMoneyKey) get this text from it.
inline constexpr IntKey kCoins = "Coins";

// Trucks and cargo.
inline constexpr IntKey kTruckId = "TruckID";  // truck shown, customised and driven
inline constexpr IntKey kTruckBilgi = "TruckBilgi";
inline constexpr IntKey kKargo = "kargo";
constexpr IntKey truckKey(int truck) { return IntKey::join("Truck", truck); }  // kFlagOn when owned
constexpr IntKey engineKey(int truck) { return IntKey::join("Engine", truck); }
constexpr IntKey speedKey(int truck) { return IntKey::join("Speed", truck); }
constexpr IntKey brakeKey(int truck) { return IntKey::join("Brake", truck); }

// Paint: the colour index of a truck, and the bought flags of colours 1 to 9, shared by all
// trucks. Element k - 1 is colour k (colour index k - 1); kFlagChosen when bought.
constexpr IntKey truckColorKey(int truck) { return IntKey::join("TruckColor", truck); }
// A truck model names itself by its number as text; the key is built from that text as it is.
constexpr IntKey truckColorKey(std::string_view truckText) { return IntKey::join("TruckColor", truckText); }
inline constexpr std::array<IntKey, 9> kColourBoughtKeys = {"bir",  "iki",  "uc",    "dort", "bes",
                                                            "alti", "yedi", "sekiz", "dokuz"};

// Truck parts. Each kind has a word for its owned flags and one for its fitted item; wheels
// and stickers have words of their own making, kept as they are on players' disks.
struct ItemKeyWords {
    std::string_view owned;
    std::string_view fitted;
};
constexpr ItemKeyWords itemKeyWords(game::ItemType type) {
    switch (type) {
        case game::ItemType::Ring:
            return {"Ring", "RingID"};
        case game::ItemType::Horn:
            return {"Horn", "HornID"};
        case game::ItemType::Guard:
            return {"Guard", "GuardID"};
        case game::ItemType::Roof:
            return {"Roof", "RoofID"};
        case game::ItemType::Exhaust:
            return {"Exhaust", "ExhaustID"};
        case game::ItemType::Teker:
            return {"Rings", "RingIDteker"};
        case game::ItemType::Sticker:
            return {"Ringsticker", "RingIDsticker"};
    }
    return {};
}
// kFlagOn when item `item` of its kind is owned on truck `truck`: 12Horn3. A value that is not
// one of the seven kinds (check with game::isItemType) gives an invalid key.
constexpr IntKey itemOwnedKey(int truck, game::ItemType type, int item) {
    return game::isItemType(type) ? IntKey::join(truck, itemKeyWords(type).owned, item) : IntKey::invalid();
}
// Index of the item of that kind fitted on truck `truck`: 12HornID.
constexpr IntKey itemFittedKey(int truck, game::ItemType type) {
    return game::isItemType(type) ? IntKey::join(truck, itemKeyWords(type).fitted) : IntKey::invalid();
}

// Profile and texts.
inline constexpr StringKey kProfileName = "profilename";
inline constexpr StringKey kCompanyName = "companyname";
// Company logo 1, 2 or 3: kFlagChosen on the chosen one.
inline constexpr std::array<IntKey, 3> kLogoKeys = {"logobir", "logoiki", "logouc"};
inline constexpr IntKey kProfilKontrol = "profilkontrol";
inline constexpr IntKey kKayit = "kayit";
inline constexpr StringKey kUsername = "username";    // licence-plate text
inline constexpr StringKey kProfilAdi = "profiladi";  // garage name

// Settings and prompts.
inline constexpr IntKey kAmbientSound = "AmbientSound";
inline constexpr IntKey kShaft = "Shaft";
inline constexpr IntKey kAmplifyColor = "amplifyColor";
inline constexpr IntKey kQuality = "Quality";
inline constexpr IntKey kResolution = "Resolution";      // index of the settings' screen size
inline constexpr FloatKey kSoundVolume = "SoundVolume";  // 0..1, music and effects; absent: 1
inline constexpr IntKey kLoaded = "Loaded";
inline constexpr IntKey kRate = "rate";
inline constexpr IntKey kControll = "Controll";  // 0 steering wheel, 1 arrow buttons, 3 tilting
// kFlagOn: the on-screen driving controls stay shown while keys or a controller drive.
inline constexpr IntKey kAlwaysShowControls = "AlwaysShowControls";
// kFlagOn: the level shows a ghost of the player's best run of it (off by default).
inline constexpr IntKey kGhost = "Ghost";
// kFlagOn: the level's top view turns with the truck (its nose up the screen); else north up.
inline constexpr IntKey kTopViewTurns = "TopViewTurns";
// kFlagOn: no projected path is drawn behind the truck while it reverses.
inline constexpr IntKey kReversingPathOff = "ReversingPathOff";

// Level signals: kFlagChosen while the trailer is hooked and the target is not shown yet.
inline constexpr IntKey kHedefs = "hedefs";

}  // namespace state
