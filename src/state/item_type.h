#pragma once
// The kinds of add-on item a truck can be fitted with. Scenes name them by these names and
// values, and the saved keys of each kind are in state/keys.h.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class ItemType : int { Ring = 0, Horn = 1, Guard = 2, Roof = 3, Exhaust = 4, Teker = 5, Sticker = 6 };

inline constexpr std::array<ItemType, 7> kItemTypes = {ItemType::Ring,   ItemType::Horn,    ItemType::Guard,
                                                       ItemType::Roof,   ItemType::Exhaust, ItemType::Teker,
                                                       ItemType::Sticker};

// A value cast from a scene's int may be any int; only these seven are kinds.
constexpr bool isItemType(ItemType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < static_cast<int>(kItemTypes.size());
}

// "Ring", "Horn", ...; empty for a value that is not a kind.
std::string_view itemTypeName(ItemType type);
std::optional<ItemType> itemTypeFromName(std::string_view name);

}  // namespace game
