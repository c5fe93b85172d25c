// The paint shop and the wheel paint on the customisation screen, and the colour a truck model
// restores when it is created.
#include <gtest/gtest.h>

#include <array>

#include "garage/ColorPicker.h"
#include "garage/tekerboya.h"
#include "garage_test_support.h"

namespace garagetest {
namespace {

using game::ColorPicker;

// Store keys of the bought flags, indexed by colour number less one: Colour5 on the screen is
// index 4, key "bes". The keys carry no truck number, so one purchase counts for every truck.
const char* const kWords[] = {"bir", "iki", "uc", "dort", "bes", "alti", "yedi", "sekiz", "dokuz"};
// A body colour goes onto all five of these materials. The purchase test checks each one; the
// other tests sample a single material.
const char* const kPaintMaterials[] = {"garage_renk", "garage_mini", "garage_yenibir", "garage_yeniki",
                                       "garage_son"};

// gtest builds a new fixture for each test, so g starts with an empty store and unpainted
// materials. Tests that loop over paint cases make their own Garage per round for the same reason.
class Paint : public ::testing::Test {
protected:
    // Looks the component up on each call, so it stays right after a scene is loaded again. A
    // scene holding /PaintShop must be loaded first.
    ColorPicker& picker() { return *g.component<ColorPicker>("/PaintShop"); }
    // Returns a copy, so a colour taken before a press can be compared with the material
    // afterwards.
    tb::Color material(const char* name) { return g.engine.materials().find(name)->color; }
    // k counts from 1 as the scene's objects do, while SetColor and the stored TruckColor count
    // from 0: Colour3 is stored as 2.
    std::string colour(int k, const char* what) {
        return "/Canvas/Paint/Colour" + std::to_string(k) + "/" + what;
    }
    int cashPlays() { return g.component<tb::AudioSource>("/PaintShop")->playCount(); }

    Garage g;
};

TEST_F(Paint, BuyingAColourChargesFiftyStoresItForTheTruckAndSetsItsSharedFlag) {
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(kWords[k - 1]);
        Garage fresh;  // materials are engine-wide: a fresh engine starts them unpainted
        // The picker builds its key from the stored TruckID, not from the truck that is visible,
        // so the number is set here as well as passed to openGarage.
        fresh.store.setInt("TruckID", 2);
        openGarage(fresh, 50, 2);
        auto& p = *fresh.component<ColorPicker>("/PaintShop");
        tb::Color expected = p.Colors[size_t(k - 1)];
        ASSERT_TRUE(fresh.press("/Canvas/Paint/Colour" + std::to_string(k) + "/Buy"));

        EXPECT_EQ(fresh.coins(), 0);
        EXPECT_EQ(fresh.store.getInt("TruckColor2"), k - 1);
        // The flag is a plain 1, unlike the parts' owned flags, which are stored as 3.
        EXPECT_EQ(fresh.store.getInt(kWords[k - 1]), 1);
        for (const char* m : kPaintMaterials)
            EXPECT_EQ(fresh.engine.materials().find(m)->color, expected) << m;
        EXPECT_EQ(fresh.component<tb::AudioSource>("/PaintShop")->playCount(), 1);
        std::string base = "/Canvas/Paint/Colour" + std::to_string(k);
        EXPECT_FALSE(fresh.active(base + "/NotBought"));
        EXPECT_FALSE(fresh.active(base + "/Buy"));
        // Colours 3 to 7 show their bought control at once; the others at the next refresh.
        bool atOnce = k >= 3 && k <= 7;
        EXPECT_EQ(fresh.active(base + "/Bought"), atOnce);
        // The refresh brings up the bought control for colours 1, 2, 8 and 9, which the purchase
        // itself left hidden.
        fresh.call(p, "kontrol");
        EXPECT_TRUE(fresh.active(base + "/Bought"));
        EXPECT_EQ(fresh.text("/Canvas/Balance"), "50 $")
            << "the wallet redraws its copy; the next frame catches up";
        fresh.frames(1);
        EXPECT_EQ(fresh.text("/Canvas/Balance"), "0 $");
    }
}

TEST_F(Paint, BelowFiftyNothingHappens) {
    // One coin short of the price of fifty.
    openGarage(g, 49);
    tb::Color before = material("garage_renk");
    ASSERT_TRUE(g.press("/Canvas/Paint/Colour5/Buy"));
    EXPECT_EQ(g.coins(), 49);
    // hasKey rather than getInt, because a key wrongly written as 0 would read the same as a
    // missing one.
    EXPECT_FALSE(g.store.hasKey("bes"));
    EXPECT_FALSE(g.store.hasKey("TruckColor0"));
    EXPECT_EQ(material("garage_renk"), before);
    EXPECT_EQ(cashPlays(), 0);
    EXPECT_TRUE(g.active(colour(5, "Buy")));
}

TEST_F(Paint, FlagsAreSharedAcrossTrucksAndABoughtColourIsFree) {
    g.store.setInt("TruckID", 2);
    // Exactly one purchase's worth of coins, so the later use of the colour on truck 4 can only
    // succeed if it is free.
    openGarage(g, 50, 2);
    ASSERT_TRUE(g.press(colour(3, "Buy")));
    ASSERT_EQ(g.coins(), 0);

    // The scene has trucks 0 to 2 only; number 4 exists just in the store, which is enough for the
    // picker to write TruckColor4. The reload makes the controls read the shared flag again.
    g.store.setInt("TruckID", 4);
    g.load(kGarageScene);
    g.frames(1);
    EXPECT_TRUE(g.active(colour(3, "Bought")));
    EXPECT_FALSE(g.active(colour(3, "Buy")));
    EXPECT_FALSE(g.active(colour(3, "NotBought")));
    EXPECT_TRUE(g.active(colour(4, "NotBought")));
    ASSERT_TRUE(g.press(colour(3, "Bought")));
    EXPECT_EQ(g.store.getInt("TruckColor4"), 2);
    EXPECT_EQ(g.coins(), 0);
    EXPECT_EQ(material("garage_son"), picker().Colors[2]);
    EXPECT_EQ(cashPlays(), 0) << "SetColor is silent";
}

TEST_F(Paint, SetColoradsPaintsWithTheCashSoundButSetsNoFlag) {
    g.store.setInt("TruckID", 1);
    openGarage(g, 500, 1);
    // The argument is an index from 0, so 6 is the seventh colour and its flag would be "yedi".
    g.call(picker(), "SetColorads", Garage::num(6));
    EXPECT_EQ(g.store.getInt("TruckColor1"), 6);
    EXPECT_EQ(g.coins(), 500);
    EXPECT_FALSE(g.store.hasKey("yedi"));
    EXPECT_EQ(cashPlays(), 1);
    EXPECT_EQ(material("garage_yeniki"), picker().Colors[6]);
}

TEST_F(Paint, ColourOutsideTheTableIsSkippedWithOneLogLine) {
    openGarage(g, 500);
    tb::Color before = material("garage_renk");
    // The table has nine colours, so 9 is the first index past its end and -1 the first below it.
    // Both operations must refuse before they store, paint or play the sound.
    g.call(picker(), "SetColor", Garage::num(9));
    g.call(picker(), "SetColorads", Garage::num(-1));
    EXPECT_FALSE(g.store.hasKey("TruckColor0"));
    EXPECT_EQ(material("garage_renk"), before);
    EXPECT_EQ(g.logCount("ColorPicker: no item 9 in Colors (9 items); skipped"), 1);
    EXPECT_EQ(g.logCount("ColorPicker: no item -1 in Colors (9 items); skipped"), 1);
    EXPECT_EQ(cashPlays(), 0);
}

TEST_F(Paint, StoredTruckNumberBelowZeroPaintsTruckZeroAndIsLeftAsItWas) {
    g.store.setInt("TruckID", -3);
    openGarage(g, 500);
    g.call(picker(), "SetColor", Garage::num(4));
    EXPECT_EQ(g.store.getInt("TruckColor0"), 4);
    EXPECT_FALSE(g.store.hasKey("TruckColor-3"));
    // The number is replaced by 0 only for the key being built; the stored value is not corrected.
    EXPECT_EQ(g.store.getInt("TruckID"), -3);
    EXPECT_EQ(g.logCount("ColorPicker: TruckID -3 is outside the truck list; truck 0 is used"), 1);
}

TEST_F(Paint, TruckModelRestoresEveryColourOfItsTable) {
    // Runs one step past both ends: -1 and 9 are outside the table, 0 to 8 are its nine colours.
    for (int stored = -1; stored <= 9; ++stored) {
        SCOPED_TRACE(stored);
        Garage fresh;
        // Stored before the scene is opened, because the model reads its colour when it is
        // created.
        fresh.store.setInt("TruckColor1", stored);
        openGarage(fresh, 0, 1);
        // The picker's table serves as the reference, so the model's own table has to hold the
        // same colours in the same order.
        auto& colours = fresh.component<ColorPicker>("/PaintShop")->Colors;
        tb::Color body = fresh.engine.materials().find("garage_renk")->color;
        if (stored >= 0 && stored <= 8) {
            EXPECT_EQ(body, colours[size_t(stored)]);
        } else {
            EXPECT_EQ(body, (tb::Color{0.8f, 0.1f, 0.1f, 1})) << "the material's own colour";
            EXPECT_EQ(fresh.logCount("ColorLoader: no item " + std::to_string(stored) +
                                     " in Colors (9 items); skipped"),
                      1);
        }
    }
}

// With no TruckColor1 stored the truck takes index 0. That differs from a stored -1, which leaves
// the material's own colour in place.
TEST_F(Paint, TruckWithoutAColourGetsColourZero) {
    openGarage(g, 0, 1);
    EXPECT_EQ(material("garage_renk"), picker().Colors[0]);
}

TEST_F(Paint, WheelPaintCostsThreeHundredEveryTimeAndSavesNothingButCoins) {
    struct Case {
        const char* op;
        tb::Color colour;
    };
    const Case cases[] = {
        {"beyaz", {1, 1, 1, 1}}, {"kirmzi", {1, 0, 0, 1}}, {"sari", {1, 0.92156863f, 0.015686275f, 1}},
        {"siyah", {0, 0, 0, 1}}, {"mavi", {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        Garage fresh;
        openGarage(fresh, 299);
        tb::Color before = fresh.engine.materials().find("garage_wheel")->color;
        EXPECT_EQ(fresh.text("/Canvas/WheelPaint/Balance"), "299 $");
        // The buttons carry the same names as the operations, so c.op serves as a path here.
        ASSERT_TRUE(fresh.press(std::string("/Canvas/WheelPaint/") + c.op));
        EXPECT_EQ(fresh.coins(), 299);
        EXPECT_EQ(fresh.engine.materials().find("garage_wheel")->color, before);

        // Six hundred pays for exactly two paints. It goes straight into the store; the press that
        // follows must work from that balance and not from the 299 on the label.
        fresh.setCoins(600);
        ASSERT_TRUE(fresh.press(std::string("/Canvas/WheelPaint/") + c.op));
        EXPECT_EQ(fresh.coins(), 300);
        // No frame runs between the press and this check, so the press itself redraws this label,
        // while the paint shop leaves /Canvas/Balance to the next frame.
        EXPECT_EQ(fresh.text("/Canvas/WheelPaint/Balance"), "300 $");
        EXPECT_EQ(fresh.engine.materials().find("garage_wheel")->color, c.colour);
        ASSERT_TRUE(fresh.press(std::string("/Canvas/WheelPaint/") + c.op));
        EXPECT_EQ(fresh.coins(), 0) << "the same colour again costs again";
        EXPECT_EQ(fresh.text("/Canvas/WheelPaint/Balance"), "0 $");
        // With no key for the wheel colour in the store, there is nothing to restore it from
        // later.
        EXPECT_EQ(fresh.store.entries().size(), 1u) << "only Coins";
    }
}

}  // namespace
}  // namespace garagetest
