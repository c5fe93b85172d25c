#pragma once
#include "garage/T_Sticker.h"
#include "garage/part_selection.h"

namespace game {

class T_StickerSelection : public PartSelection<T_StickerSelection, T_Sticker> {
public:
    tb::Ref<T_Sticker> stiker;  // the active truck's part, as the last lookup found it

    // Bound to the item buttons; `id` is the item's index in the kind's list.
    void SelectRing(int id);

    static tb::Ref<T_Sticker>& part(T_StickerSelection& self) { return self.stiker; }
};

}  // namespace game
