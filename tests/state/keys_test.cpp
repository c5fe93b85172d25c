/*
 * Pins the save format: the text of each key, the type its value is stored with, and the defaults
 * read from an empty store. Built and fixed keys are compared with literal strings, so a change of
 * spelling that would orphan saved values fails here. The remaining tests pass typed keys through
 * state::set and state::get on an in-memory store, and some read the result back by raw name to
 * check what was really written.
 */
#include "state/keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "platform/store/memory_preference_store.h"

namespace {

using game::ItemType;
using Kind = tb::PreferenceStore::Kind;

// Copies the text into a string of its own, so the result stays usable after the key, often a
// temporary, is gone.
template <class T>
std::string str(const state::Key<T>& key) {
    return std::string(key.text());
}

// built owns its text because it comes from a temporary key; expected can be a view because it
// points at a literal.
struct KeyCase {
    std::string built;
    std::string_view expected;
};

TEST(StateKeys, BuiltKeysAreThePlainConcatenationTheSaveUses) {
    // Two kinds do not follow the pattern of number, kind name, number. Teker is saved under
    // "Rings" and "RingIDteker", Sticker under "Ringsticker" and "RingIDsticker". Truck 0's Teker
    // 4 is thus "0Rings4", one letter away from the Ring key "0Ring4". The INT_MIN and INT_MAX
    // case gives a 32-character key, which must come out whole.
    const KeyCase cases[] = {
        {str(state::itemOwnedKey(12, ItemType::Horn, 3)), "12Horn3"},
        {str(state::itemFittedKey(12, ItemType::Horn)), "12HornID"},
        {str(state::starKey(0)), "Star0"},
        {str(state::starKey(4)), "Star4"},
        {str(state::truckMinutesKey(0)), "TruckMinutes0"},
        {str(state::truckSecondsKey(0)), "TruckSeconds0"},
        {str(state::truckSecondsKey(10)), "TruckSeconds10"},
        {str(state::itemOwnedKey(2, ItemType::Ring, 3)), "2Ring3"},
        {str(state::itemFittedKey(2, ItemType::Ring)), "2RingID"},
        {str(state::itemOwnedKey(0, ItemType::Guard, 0)), "0Guard0"},
        {str(state::itemFittedKey(9, ItemType::Roof)), "9RoofID"},
        {str(state::itemOwnedKey(9, ItemType::Exhaust, 11)), "9Exhaust11"},
        {str(state::itemOwnedKey(0, ItemType::Teker, 4)), "0Rings4"},
        {str(state::itemFittedKey(0, ItemType::Teker)), "0RingIDteker"},
        {str(state::itemOwnedKey(3, ItemType::Sticker, 2)), "3Ringsticker2"},
        {str(state::itemFittedKey(3, ItemType::Sticker)), "3RingIDsticker"},
        {str(state::truckKey(2)), "Truck2"},
        {str(state::engineKey(10)), "Engine10"},
        {str(state::speedKey(1)), "Speed1"},
        {str(state::brakeKey(0)), "Brake0"},
        {str(state::truckColorKey(1)), "TruckColor1"},
        {str(state::truckColorKey(std::string_view("7"))), "TruckColor7"},
        // Level and truck numbers are never negative in play, but a key is still plain concatenation.
        {str(state::starKey(-1)), "Star-1"},
        {str(state::itemOwnedKey(INT_MIN, ItemType::Sticker, INT_MAX)), "-2147483648Ringsticker2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

// The spelling of every fixed key is the save's format on players' disks.
TEST(StateKeys, FixedKeysAreSpelledAsSaved) {
    const KeyCase cases[] = {
        {str(state::kFirstRun), "FirstRun"},
        {str(state::kTruckLevelNum), "TruckLevelNum"},
        {str(state::kTruckLevelId), "TruckLevelID"},
        {str(state::kLevelXp), "LevelXP"},
        {str(state::kTotalPassed), "TotalPassed"},
        {str(state::kPassedLevels), "PassedLevels"},
        {str(state::kTotalFailed), "TotalFailed"},
        {str(state::kTotalCollisions), "TotalCollisions"},
        {str(state::kCoins), "Coins"},
        {str(state::kTruckId), "TruckID"},
        {str(state::kTruckBilgi), "TruckBilgi"},
        {str(state::kKargo), "kargo"},
        {str(state::kProfileName), "profilename"},
        {str(state::kCompanyName), "companyname"},
        {str(state::kLogoKeys[0]), "logobir"},
        {str(state::kLogoKeys[1]), "logoiki"},
        {str(state::kLogoKeys[2]), "logouc"},
        {str(state::kProfilKontrol), "profilkontrol"},
        {str(state::kKayit), "kayit"},
        {str(state::kUsername), "username"},
        {str(state::kProfilAdi), "profiladi"},
        {str(state::kAmbientSound), "AmbientSound"},
        {str(state::kShaft), "Shaft"},
        {str(state::kAmplifyColor), "amplifyColor"},
        {str(state::kQuality), "Quality"},
        {str(state::kResolution), "Resolution"},
        {str(state::kSoundVolume), "SoundVolume"},
        {str(state::kLoaded), "Loaded"},
        {str(state::kRate), "rate"},
        {str(state::kControll), "Controll"},
        {str(state::kAlwaysShowControls), "AlwaysShowControls"},
        {str(state::kHedefs), "hedefs"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
    const char* colours[] = {"bir", "iki", "uc", "dort", "bes", "alti", "yedi", "sekiz", "dokuz"};
    // The loop runs over the keys and indexes the word list with the same k, so a key added there
    // needs its word added here, or colours[k] would read past the end.
    for (size_t k = 0; k < state::kColourBoughtKeys.size(); ++k) {
        EXPECT_EQ(state::kColourBoughtKeys[k].text(), colours[k]) << "colour " << k + 1;
    }
}

// Two kinds sharing a key would make buying one item own another.
TEST(StateKeys, ItemKeysOfDifferentKindsAndTrucksNeverCollide) {
    // insert reports false when the text is already in the set, so each new key is checked against
    // all earlier ones. There are 22 per truck and kind: one fitted key and 21 owned keys. The
    // letters between the two numbers keep pairs such as truck 1, item 12 and truck 11, item 2
    // apart.
    std::set<std::string> seen;
    for (int truck = 0; truck <= 20; ++truck) {
        for (ItemType type : game::kItemTypes) {
            EXPECT_TRUE(seen.insert(str(state::itemFittedKey(truck, type))).second);
            for (int item = 0; item <= 20; ++item) {
                auto key = state::itemOwnedKey(truck, type, item);
                EXPECT_TRUE(seen.insert(std::string(key.text())).second) << key.text();
            }
        }
    }
}

TEST(StateKeys, KeysCarryTheTypeTheirValueIsSavedWith) {
    tb::MemoryPreferenceStore store;
    // The key's type decides how the value is stored. The checks below use raw names, so they see
    // the kind the store recorded and not what the typed key would claim.
    state::set(store, state::truckMinutesKey(0), 2.0f);
    state::set(store, state::truckSecondsKey(0), 31.5f);
    state::set(store, state::kProfileName, "Ali");
    state::set(store, state::kUsername, "34 TB 01");
    state::set(store, state::kCoins, 1400);
    state::set(store, state::itemOwnedKey(12, ItemType::Horn, 3), state::kFlagOn);
    EXPECT_EQ(store.kindOf("TruckMinutes0"), Kind::Float);
    EXPECT_EQ(store.kindOf("TruckSeconds0"), Kind::Float);
    EXPECT_EQ(store.kindOf("profilename"), Kind::String);
    EXPECT_EQ(store.kindOf("username"), Kind::String);
    EXPECT_EQ(store.kindOf("Coins"), Kind::Int);
    // kFlagOn is stored as the number 3.
    EXPECT_EQ(store.getInt("12Horn3"), 3);
    EXPECT_FLOAT_EQ(store.getFloat("TruckSeconds0"), 31.5f);
}

// Absent keys read as zero or an empty string. Zero is not the "on" value, so a new player owns
// nothing without any entry having to be written first.
TEST(StateKeys, AFreshStoreHasNothingUnlockedOwnedOrEarned) {
    tb::MemoryPreferenceStore store;
    EXPECT_EQ(state::get(store, state::kTruckLevelNum), 0);
    EXPECT_EQ(state::get(store, state::kCoins), 0);
    EXPECT_FALSE(state::isOn(state::get(store, state::truckKey(0))));
    EXPECT_FALSE(state::isOn(state::get(store, state::kFirstRun)));
    EXPECT_EQ(state::get(store, state::truckMinutesKey(0)), 0.0f);
    EXPECT_EQ(state::get(store, state::kProfileName), "");
}

TEST(StateKeys, OnlyTheFlagValueOfItsConventionCounts) {
    tb::MemoryPreferenceStore store;
    state::set(store, state::truckKey(2), 1);  // a chosen-style 1 where owned means 3
    state::set(store, state::truckKey(3), state::kFlagOn);
    // The reverse mix-up: the colour keys use the chosen convention, where 3 does not count.
    // Testing for non-zero would accept both wrong values.
    state::set(store, state::kColourBoughtKeys[0], 3);
    EXPECT_FALSE(state::isOn(state::get(store, state::truckKey(2))));
    EXPECT_TRUE(state::isOn(state::get(store, state::truckKey(3))));
    EXPECT_FALSE(state::isChosen(state::get(store, state::kColourBoughtKeys[0])));
    EXPECT_TRUE(state::isChosen(state::kFlagChosen));
}

TEST(StateKeys, InvalidKeysReadAbsentAndWriteNothing) {
    tb::MemoryPreferenceStore store;
    const auto notAKind = static_cast<ItemType>(7);
    const std::string longText(100, '1');  // a truck model's number text gone wrong
    // Two keys fail because their kind lies outside the enum, the third because its text is too
    // long: ten letters of "TruckColor" plus 100 digits.
    const state::IntKey keys[] = {
        state::itemOwnedKey(0, notAKind, 1),
        state::itemFittedKey(0, static_cast<ItemType>(-1)),
        state::truckColorKey(std::string_view(longText)),
    };
    for (const auto& key : keys) {
        EXPECT_FALSE(key.valid());
        state::set(store, key, 5);
        // Reads 0 and not the 5 just written, so the write was dropped.
        EXPECT_EQ(state::get(store, key), 0);
    }
    // Also rules out a stray entry under an empty or cut-off name, which several invalid keys
    // would then share.
    EXPECT_EQ(store.size(), 0u);
    // With 30 digits the key has 40 characters and still fits, so it is the length that made the
    // longer one invalid, not the digits.
    EXPECT_TRUE(state::truckColorKey(std::string_view(longText).substr(0, 30)).valid());
}

}  // namespace
