/*
 * Translates between an item kind and its name through one table, so both directions agree.
 */
#include "state/item_type.h"

namespace game {

namespace {

// Indexed by the enum's value, so the order must follow ItemType: Teker = 5 reads the sixth entry.
constexpr std::array<std::string_view, kItemTypes.size()> kNames = {"Ring",    "Horn",  "Guard",  "Roof",
                                                                    "Exhaust", "Teker", "Sticker"};

}  // namespace

std::string_view itemTypeName(ItemType type) {
    return isItemType(type) ? kNames[static_cast<size_t>(type)] : std::string_view();
}

std::optional<ItemType> itemTypeFromName(std::string_view name) {
    for (ItemType type : kItemTypes) {
        if (kNames[static_cast<size_t>(type)] == name) return type;
    }
    return std::nullopt;
}

}  // namespace game
