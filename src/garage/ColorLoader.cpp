#include "garage/ColorLoader.h"

#include "game/common/table_guard.h"
#include "garage/paint.h"
#include "platform/scenes/registry.h"
#include "state/keys.h"

namespace game {

void ColorLoader::start() {
    int index = state::get(prefs(), state::truckColorKey(CarID));
    // Every colour of the table is restored, the ninth as well: a colour paid for in the paint
    // shop must still be on the truck at the next visit.
    if (inTable(*this, Colors, index, "Colors")) paint(*this, mat, Colors[size_t(index)]);
}

void registerColorLoader(tb::Registry& r) {
    r.add<ColorLoader>()
        .field("Colors", &ColorLoader::Colors)
        .field("mat", &ColorLoader::mat)
        .field("CarID", &ColorLoader::CarID);
}

}  // namespace game
