#include "garage/register.h"

#include "garage/CoinNotice.h"
#include "garage/ColorLoader.h"
#include "garage/ColorPicker.h"
#include "garage/T_Money.h"
#include "garage/T_Shop.h"
#include "garage/fuel_pump.h"
#include "garage/part_family.h"
#include "garage/rastgele.h"
#include "garage/sensorhgs.h"
#include "garage/tekerboya.h"

namespace game {

void registerGarage(tb::Registry& r) {
    // The wallet and the item shop.
    registerT_Money(r);
    registerT_Shop(r);
    registerCoinNotice(r);
    // The part components and their selections.
    registerPartFamily(r);
    // Paint and wheel paint.
    registerColorPicker(r);
    registerColorLoader(r);
    registerTekerboya(r);
    // Roadside services.
    registerFuelPumps(r);
    registerSensorhgs(r);
    registerRastgele(r);
}

}  // namespace game
