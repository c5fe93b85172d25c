/*
 * Registers the truck part components and the selections that act on them. Three templates hold
 * the bindings: one for parts stored as Ring groups, one for parts with a single object per item,
 * and one for selections. registerPartFamily instantiates them for each kind and supplies the
 * names that differ.
 */
#include "garage/T_Exhaust.h"
#include "garage/T_ExhaustSelection.h"
#include "garage/T_Guard.h"
#include "garage/T_GuardSelection.h"
#include "garage/T_Horn.h"
#include "garage/T_HornSelection.h"
#include "garage/T_RingSelection.h"
#include "garage/T_Rings.h"
#include "garage/T_Roof.h"
#include "garage/T_RoofSelection.h"
#include "garage/T_Sticker.h"
#include "garage/T_StickerSelection.h"
#include "garage/T_Teker.h"
#include "garage/T_TekerSelection.h"
#include "garage/part_family.h"
#include "platform/scenes/registry.h"

namespace game {

namespace {

// SetRing takes two arguments, more than a button binding carries, so it is not an operation
// here; selections and the truck's own start call it.
template <class Part>
void groupedPart(tb::Registry& r) {
    // Each grouped kind binds all eleven groups, whatever its ClearedGroups is, because SetRing
    // can address any of them.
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
    // The array is `items` in code for every kind; kItemsName supplies the scene's name for it,
    // and showOnly logs that same name.
    r.add<Part>().field("carID", &Part::carID).field(Part::kItemsName, &Part::items);
}

// Both names vary by kind while the members stay the same: part and select() come from
// PartSelection.
template <class Selection>
void selection(tb::Registry& r, const char* partField, const char* selectOp) {
    r.add<Selection>()
        .field(partField, &Selection::part)
        .field("tShop", &Selection::tShop)
        .op("UpdateLocks", &Selection::UpdateLocks)
        .op(selectOp, &Selection::select);
}

}  // namespace

void registerPartFamily(tb::Registry& r) {
    groupedPart<T_Rings>(r);
    groupedPart<T_Teker>(r);
    groupedPart<T_Sticker>(r);
    singlePart<T_Horn>(r);     // Horns
    singlePart<T_Guard>(r);    // Guards
    singlePart<T_Roof>(r);     // Roofs
    singlePart<T_Exhaust>(r);  // Exhausts

    // The strings must match the scenes' spelling exactly, "stiker" included. Three kinds share
    // the name SelectRing, each bound on its own selection type.
    selection<T_RingSelection>(r, "rings", "SelectRing");
    selection<T_TekerSelection>(r, "tekers", "SelectRing");
    selection<T_StickerSelection>(r, "stiker", "SelectRing");
    selection<T_HornSelection>(r, "horns", "SelectHorn");
    selection<T_GuardSelection>(r, "guards", "SelectGuard");
    selection<T_RoofSelection>(r, "roofs", "SelectRoof");
    selection<T_ExhaustSelection>(r, "exhausts", "SelectExhaust");
}

}  // namespace game
