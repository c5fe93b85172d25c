#include "garage/register.h"

#include "garage/ColorLoader.h"
#include "garage/ColorPicker.h"
#include "garage/FuelStation.h"
#include "garage/T_Exhaust.h"
#include "garage/T_ExhaustSelection.h"
#include "garage/T_Guard.h"
#include "garage/T_GuardSelection.h"
#include "garage/T_Horn.h"
#include "garage/T_HornSelection.h"
#include "garage/T_Money.h"
#include "garage/T_RingSelection.h"
#include "garage/T_Rings.h"
#include "garage/T_Roof.h"
#include "garage/T_RoofSelection.h"
#include "garage/T_Shop.h"
#include "garage/T_Sticker.h"
#include "garage/T_StickerSelection.h"
#include "garage/T_Teker.h"
#include "garage/T_TekerSelection.h"
#include "garage/fueloyun.h"
#include "garage/rastgele.h"
#include "garage/sensorhgs.h"
#include "garage/tekerboya.h"
#include "platform/scenes/registry.h"
#include "state/item_type.h"

namespace game {

namespace {

void registerWallet(tb::Registry& r) {
    r.add<T_Money>()
        .field("totalMoney", &T_Money::totalMoney)
        .field("totalMoneyKey", &T_Money::totalMoneyKey)
        .field("totalMoneyText", &T_Money::totalMoneyText)
        .field("showOfferWindow", &T_Money::showOfferWindow)
        .field("audioSource", &T_Money::audioSource)
        .field("buyClip", &T_Money::buyClip)
        .field("errorClip", &T_Money::errorClip)
        .op("UpdateDisplay", &T_Money::UpdateDisplay)
        .op("GetMoney", &T_Money::GetMoney)
        .op("SetMoney", &T_Money::SetMoney)
        .op("ChangeMoney", &T_Money::ChangeMoney)
        .op("PlayAudio", &T_Money::PlayAudio)
        .op("bir", &T_Money::bir)
        .op("elli", &T_Money::elli)
        .op("yuzellik", &T_Money::yuzellik)
        .op("ikiyuzelli", &T_Money::ikiyuzelli)
        .op("ucyuz", &T_Money::ucyuz)
        .op("besyuz", &T_Money::besyuz)
        .op("birmilyon", &T_Money::birmilyon)
        .op("yuzelli", &T_Money::yuzelli)
        .op("gunluk", &T_Money::gunluk)
        .op("rastgele", &T_Money::rastgele)
        .op("boya", &T_Money::boya)
        .op("kazass", &T_Money::kazass)
        .op("hgspara", &T_Money::hgspara);
}

void registerShop(tb::Registry& r) {
    r.enumeration<ItemType>({"Ring", "Horn", "Guard", "Roof", "Exhaust", "Teker", "Sticker"});
    r.add<T_Shop>()
        .field("shopWindow", &T_Shop::shopWindow)
        .field("carID", &T_Shop::carID)
        .field("itemID", &T_Shop::itemID)
        .field("itemType", &T_Shop::itemType)
        .field("hornPrice", &T_Shop::hornPrice)
        .field("hornLocks", &T_Shop::hornLocks)
        .field("hornPriceTexts", &T_Shop::hornPriceTexts)
        .field("boxSound", &T_Shop::boxSound)
        .field("ringPrice", &T_Shop::ringPrice)
        .field("ringLocks", &T_Shop::ringLocks)
        .field("ringPriceTexts", &T_Shop::ringPriceTexts)
        .field("guardPrice", &T_Shop::guardPrice)
        .field("guardLocks", &T_Shop::guardLocks)
        .field("guardPriceTexts", &T_Shop::guardPriceTexts)
        .field("roofPrice", &T_Shop::roofPrice)
        .field("roofLocks", &T_Shop::roofLocks)
        .field("roofPriceTexts", &T_Shop::roofPriceTexts)
        .field("exhaustPrice", &T_Shop::exhaustPrice)
        .field("exhaustLocks", &T_Shop::exhaustLocks)
        .field("exhaustPriceTexts", &T_Shop::exhaustPriceTexts)
        .field("tekerPrice", &T_Shop::tekerPrice)
        .field("tekerLocks", &T_Shop::tekerLocks)
        .field("tekerPriceTexts", &T_Shop::tekerPriceTexts)
        .field("stickerPrice", &T_Shop::stickerPrice)
        .field("stickerLocks", &T_Shop::stickerLocks)
        .field("stickerPriceTexts", &T_Shop::stickerPriceTexts)
        .field("tMoney", &T_Shop::tMoney)
        .op("ShowWindow", &T_Shop::ShowWindow)
        .op("BuyItem", &T_Shop::BuyItem);
}

// SetRing takes two arguments, more than a button binding carries, so it is not an operation
// here; selections and the truck's own start call it.
template <class Part>
void groupedPart(tb::Registry& r) {
    r.add<Part>()
        .field("carID", &Part::carID)
        .field("Ring_0", &Part::Ring_0)
        .field("Ring_1", &Part::Ring_1)
        .field("Ring_2", &Part::Ring_2)
        .field("Ring_3", &Part::Ring_3)
        .field("Ring_4", &Part::Ring_4)
        .field("Ring_5", &Part::Ring_5)
        .field("Ring_6", &Part::Ring_6)
        .field("Ring_7", &Part::Ring_7)
        .field("Ring_8", &Part::Ring_8)
        .field("Ring_9", &Part::Ring_9)
        .field("Ring_10", &Part::Ring_10);
}

template <class Part>
void singlePart(tb::Registry& r) {
    r.add<Part>().field("carID", &Part::carID).field(Part::kItemsName, &Part::items);
}

template <class Selection>
void selection(tb::Registry& r, const char* partField, const char* selectOp) {
    r.add<Selection>()
        .field(partField, &Selection::part)
        .field("tShop", &Selection::tShop)
        .op("UpdateLocks", &Selection::UpdateLocks)
        .op(selectOp, &Selection::select);
}

void registerParts(tb::Registry& r) {
    groupedPart<T_Rings>(r);
    groupedPart<T_Teker>(r);
    groupedPart<T_Sticker>(r);
    singlePart<T_Horn>(r);     // Horns
    singlePart<T_Guard>(r);    // Guards
    singlePart<T_Roof>(r);     // Roofs
    singlePart<T_Exhaust>(r);  // Exhausts

    selection<T_RingSelection>(r, "rings", "SelectRing");
    selection<T_TekerSelection>(r, "tekers", "SelectRing");
    selection<T_StickerSelection>(r, "stiker", "SelectRing");
    selection<T_HornSelection>(r, "horns", "SelectHorn");
    selection<T_GuardSelection>(r, "guards", "SelectGuard");
    selection<T_RoofSelection>(r, "roofs", "SelectRoof");
    selection<T_ExhaustSelection>(r, "exhausts", "SelectExhaust");
}

void registerPaint(tb::Registry& r) {
    r.add<ColorPicker>()
        .field("renk", &ColorPicker::renk)
        .field("mini", &ColorPicker::mini)
        .field("yenibir", &ColorPicker::yenibir)
        .field("yeniki", &ColorPicker::yeniki)
        .field("son", &ColorPicker::son)
        .field("paralar", &ColorPicker::paralar)
        .field("Colors", &ColorPicker::Colors)
        .field("totalMoney", &ColorPicker::totalMoney)
        .field("totalMoneyKey", &ColorPicker::totalMoneyKey)
        .field("cahs", &ColorPicker::cahs)
        .field("bir", &ColorPicker::bir)
        .field("iki", &ColorPicker::iki)
        .field("uc", &ColorPicker::uc)
        .field("dort", &ColorPicker::dort)
        .field("bes", &ColorPicker::bes)
        .field("alti", &ColorPicker::alti)
        .field("yedi", &ColorPicker::yedi)
        .field("sekiz", &ColorPicker::sekiz)
        .field("dokuz", &ColorPicker::dokuz)
        .field("butonbir", &ColorPicker::butonbir)
        .field("butoniki", &ColorPicker::butoniki)
        .field("butonuc", &ColorPicker::butonuc)
        .field("butondort", &ColorPicker::butondort)
        .field("butonbes", &ColorPicker::butonbes)
        .field("butonalti", &ColorPicker::butonalti)
        .field("butonyedi", &ColorPicker::butonyedi)
        .field("butonsekiz", &ColorPicker::butonsekiz)
        .field("butondokuz", &ColorPicker::butondokuz)
        .field("satinbutonbir", &ColorPicker::satinbutonbir)
        .field("satinbutoniki", &ColorPicker::satinbutoniki)
        .field("satinbutonuc", &ColorPicker::satinbutonuc)
        .field("satinbutondort", &ColorPicker::satinbutondort)
        .field("satinbutonbes", &ColorPicker::satinbutonbes)
        .field("satinbutonalti", &ColorPicker::satinbutonalti)
        .field("satinbutonyedi", &ColorPicker::satinbutonyedi)
        .field("satinbutonsekiz", &ColorPicker::satinbutonsekiz)
        .field("satinbutondokuz", &ColorPicker::satinbutondokuz)
        .op("birboya", &ColorPicker::birboya)
        .op("ikiboya", &ColorPicker::ikiboya)
        .op("ucboya", &ColorPicker::ucboya)
        .op("dortboya", &ColorPicker::dortboya)
        .op("besboya", &ColorPicker::besboya)
        .op("altiboya", &ColorPicker::altiboya)
        .op("yediboya", &ColorPicker::yediboya)
        .op("sekizboya", &ColorPicker::sekizboya)
        .op("dokuzboya", &ColorPicker::dokuzboya)
        .op("SetColor", &ColorPicker::SetColor)
        .op("SetColorads", &ColorPicker::SetColorads)
        .op("kontrol", &ColorPicker::kontrol);
    r.add<ColorLoader>()
        .field("Colors", &ColorLoader::Colors)
        .field("mat", &ColorLoader::mat)
        .field("CarID", &ColorLoader::CarID);
    r.add<tekerboya>()
        .field("teker", &tekerboya::teker)
        .field("totalMoney", &tekerboya::totalMoney)
        .field("totalMoneyKey", &tekerboya::totalMoneyKey)
        .field("totalMoneyText", &tekerboya::totalMoneyText)
        .op("UpdateDisplay", &tekerboya::UpdateDisplay)
        .op("beyaz", &tekerboya::beyaz)
        .op("kirmzi", &tekerboya::kirmzi)
        .op("sari", &tekerboya::sari)
        .op("siyah", &tekerboya::siyah)
        .op("mavi", &tekerboya::mavi);
}

template <class Pump>
void fuelPump(tb::Registry& r) {
    r.add<Pump>()
        .field("targetVehicle", &Pump::targetVehicle)
        .field("refillSpeed", &Pump::refillSpeed)
        .field("fuelmenu", &Pump::fuelmenu)
        .field("cash", &Pump::cash)
        .field("totalMoney", &Pump::totalMoney)
        .field("totalMoneyKey", &Pump::totalMoneyKey)
        .op("bir", &Pump::bir)
        .op("iki", &Pump::iki)
        .op("uc", &Pump::uc);
}

void registerRoadside(tb::Registry& r) {
    fuelPump<FuelStation>(r);
    fuelPump<fueloyun>(r);
    r.add<sensorhgs>().field("para", &sensorhgs::para).field("ses", &sensorhgs::ses);
    r.add<rastgele>()
        .field("totalMoney", &rastgele::totalMoney)
        .field("totalMoneyKey", &rastgele::totalMoneyKey)
        .field("totalMoneyText", &rastgele::totalMoneyText)
        .op("rastgeles", &rastgele::rastgeles);
}

}  // namespace

void registerGarage(tb::Registry& r) {
    registerWallet(r);
    registerShop(r);
    registerParts(r);
    registerPaint(r);
    registerRoadside(r);
}

}  // namespace game
