#pragma once
// The seven part components of a truck model share one design: the truck's number, the scene
// objects that make up each item of the kind, and "show the fitted item" when the truck is
// created. They differ in how items are stored (eleven groups of objects for rims, wheels and
// stickers; one object per item for the rest), how many groups a fresh show clears, and the
// keys of the kind. The registry gives the members the names scenes bind to.
#include <cstddef>
#include <string>
#include <vector>

#include "game/common/table_guard.h"
#include "platform/core/component.h"
#include "state/item_type.h"
#include "state/keys.h"

namespace tb {
class Registry;
}

namespace game {

using PartObjects = std::vector<tb::Ref<tb::GameObject>>;

// Rims, wheels, stickers: item k is the group Ring_k (e.g. the wheel meshes of every axle).
// Showing an item clears groups 0 to ClearedGroups - 1 first; rims clear only six, so a rim group
// above 5 keeps what the truck model gives it until a SetRing call names it.
template <ItemType Kind, int ClearedGroups>
class GroupedPart : public tb::Component {
public:
    static constexpr ItemType kType = Kind;
    static constexpr int kGroups = 11;
    static_assert(ClearedGroups <= kGroups);

    int carID = 0;
    PartObjects Ring_0, Ring_1, Ring_2, Ring_3, Ring_4, Ring_5, Ring_6, Ring_7, Ring_8, Ring_9, Ring_10;

    void start() override { showOnly(fittedItem()); }

    void SetRing(int id, bool state) {
        PartObjects* group = groupAt(id);
        if (!group) {
            log().info(typeName() + ": no item group Ring_" + std::to_string(id) + "; skipped");
            return;
        }
        for (auto& object : *group)
            if (object) object->setActive(state);
    }

    // What a selection and the truck's creation do: the kind's groups off, then item `id` on.
    void showOnly(int id) {
        for (int k = 0; k < ClearedGroups; ++k) SetRing(k, false);
        SetRing(id, true);
    }
    int fittedItem() const { return state::get(prefs(), state::itemFittedKey(carID, Kind)); }

private:
    PartObjects* groupAt(int id) {
        PartObjects* groups[kGroups] = {&Ring_0, &Ring_1, &Ring_2, &Ring_3, &Ring_4, &Ring_5,
                                        &Ring_6, &Ring_7, &Ring_8, &Ring_9, &Ring_10};
        return id >= 0 && id < kGroups ? groups[id] : nullptr;
    }
};

// The name a scene gives a kind's array, as a template argument: SinglePart<..., "Horns">.
template <size_t N>
struct ItemsName {
    char text[N];
    constexpr ItemsName(const char (&name)[N]) {  // implicit, so that a literal can name it
        for (size_t i = 0; i < N; ++i) text[i] = name[i];
    }
};

// Horns, guards, roofs, exhausts: one object per item, and showing one hides all the others.
// `Name` is what the scenes call the array (Horns, Guards, ...); the registry and the log use it.
template <ItemType Kind, ItemsName Name>
class SinglePart : public tb::Component {
public:
    static constexpr ItemType kType = Kind;
    static constexpr const char* kItemsName = Name.text;

    int carID = 0;
    PartObjects items;

    void start() override { showOnly(fittedItem()); }
    void showOnly(int id) {
        for (auto& object : items)
            if (object) object->setActive(false);
        if (inTable(*this, items, id, kItemsName))
            if (tb::GameObject* object = items[size_t(id)].get()) object->setActive(true);
    }
    int fittedItem() const { return state::get(prefs(), state::itemFittedKey(carID, Kind)); }
};

// The seven part kinds and their selections, each under the names its scenes use.
void registerPartFamily(tb::Registry& registry);

}  // namespace game
