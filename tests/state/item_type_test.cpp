/*
 * Pins the item kinds to their stored numbers and scene names, converting in both directions, and
 * checks that unknown input gives an empty name or no kind at all.
 */
#include "state/item_type.h"

#include <gtest/gtest.h>

namespace {

using game::ItemType;

// Scenes bind item kinds by these names and store them by these values.
TEST(ItemType, NamesAndValuesAreTheOnesScenesUse) {
    const struct {
        ItemType type;
        int value;
        std::string_view name;
    } cases[] = {
        {ItemType::Ring, 0, "Ring"},       {ItemType::Horn, 1, "Horn"},       {ItemType::Guard, 2, "Guard"},
        {ItemType::Roof, 3, "Roof"},       {ItemType::Exhaust, 4, "Exhaust"}, {ItemType::Teker, 5, "Teker"},
        {ItemType::Sticker, 6, "Sticker"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(game::itemTypeName(c.type), c.name);
        EXPECT_EQ(game::itemTypeFromName(c.name), c.type);
        EXPECT_TRUE(game::isItemType(c.type));
    }
}

TEST(ItemType, ValuesAndNamesOutsideTheSevenAreRefused) {
    // -1 and 7 lie just outside the valid range 0 to 6 on either side.
    for (int value : {-1, 7, 100}) {
        EXPECT_FALSE(game::isItemType(static_cast<ItemType>(value)));
        EXPECT_EQ(game::itemTypeName(static_cast<ItemType>(value)), "");
    }
    // Matching is exact: "ring" differs from a valid name only in case, and "Rings" only by one
    // extra letter.
    for (std::string_view name : {"", "ring", "Wheel", "Rings"})
        EXPECT_EQ(game::itemTypeFromName(name), std::nullopt);
}

}  // namespace
