// What every store promises, run against the in-memory store and the SQLite one alike.
#include <gtest/gtest.h>

#include <memory>

#include "platform/store/memory_preference_store.h"
#include "platform/store/sqlite_preference_store.h"
#include "store_test_support.h"

namespace tb {
namespace {

using Kind = PreferenceStore::Kind;

// A maker builds one kind of store for the typed suite and owns whatever that store needs to
// exist. The in-memory store needs nothing.
struct MemoryMaker {
    std::unique_ptr<PreferenceStore> make() { return std::make_unique<MemoryPreferenceStore>(); }
};

// The store is given a path inside dir and a reference to log, so the maker has to outlive the
// store it made.
struct SqliteMaker {
    testing::TempDir dir;
    Log log;
    std::unique_ptr<PreferenceStore> make() {
        return std::make_unique<SqlitePreferenceStore>(dir.file("prefs.sqlite"), log);
    }
};

template <class Maker>
class StoreContract : public ::testing::Test {
protected:
    // The order of these two matters: maker_ is built first because store_ is made from it, and
    // destroyed last, so the SQLite store closes while its directory and log still exist.
    Maker maker_;
    std::unique_ptr<PreferenceStore> store_ = maker_.make();
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
// Runs each test below once per maker; another kind of store joins the contract by adding its
// maker to Stores.
TYPED_TEST_SUITE(StoreContract, Stores);

TYPED_TEST(StoreContract, AFreshStoreReadsEveryKeyAsAbsent) {
    // The fixture is a template base class here, so its members are found only through this->.
    PreferenceStore& s = *this->store_;
    EXPECT_EQ(s.getInt("Coins"), 0);
    EXPECT_EQ(s.getFloat("TruckMinutes0"), 0.0f);
    EXPECT_EQ(s.getString("profilename"), "");
    EXPECT_FALSE(s.hasKey("Coins"));
    EXPECT_TRUE(s.entries().empty());
}

TYPED_TEST(StoreContract, AKeyReadWithAnotherTypeThanItHoldsReadsAsAbsent) {
    PreferenceStore& s = *this->store_;
    s.setInt("i", 7);
    s.setFloat("f", 2.5f);
    s.setString("s", "x");
    EXPECT_EQ(s.getFloat("i"), 0.0f);
    EXPECT_EQ(s.getString("i"), "");
    // No conversion takes place: 2.5 is not read as 2, nor 7 as 7.0 or "7". A mismatch gives the
    // same zero or empty text as a missing key.
    EXPECT_EQ(s.getInt("f"), 0);
    EXPECT_EQ(s.getString("f"), "");
    EXPECT_EQ(s.getInt("s"), 0);
    EXPECT_EQ(s.getFloat("s"), 0.0f);

    // The last write decides the type.
    s.setString("i", "now text");
    EXPECT_EQ(s.getInt("i"), 0);
    EXPECT_EQ(s.getString("i"), "now text");
}

TYPED_TEST(StoreContract, EntriesListEveryKeySortedWithItsType) {
    PreferenceStore& s = *this->store_;
    s.setString("profilename", "Ali");
    s.setInt("Coins", 1400);
    s.setFloat("TruckSeconds0", 12.5f);
    auto entries = s.entries();
    ASSERT_EQ(entries.size(), 3u);
    // Sorted by byte value, not in the order written: 'C' and 'T' come before 'p'.
    EXPECT_EQ(entries[0].key, "Coins");
    EXPECT_EQ(entries[0].kind, Kind::Int);
    EXPECT_EQ(entries[0].intValue, 1400);
    EXPECT_EQ(entries[1].key, "TruckSeconds0");
    EXPECT_EQ(entries[1].kind, Kind::Float);
    EXPECT_EQ(entries[1].floatValue, 12.5f);
    EXPECT_EQ(entries[2].key, "profilename");
    EXPECT_EQ(entries[2].kind, Kind::String);
    EXPECT_EQ(entries[2].stringValue, "Ali");
}

TYPED_TEST(StoreContract, DeleteAllEmptiesTheStoreAndLaterWritesStand) {
    PreferenceStore& s = *this->store_;
    s.setInt("Coins", 5);
    s.flush();
    // Coins is already flushed and Star0 still pending, so the delete has to cover both states.
    s.setInt("Star0", 3);
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("Coins"));
    EXPECT_FALSE(s.hasKey("Star0"));
    s.setInt("FirstRun", 3);
    EXPECT_EQ(s.getInt("FirstRun"), 3);
    EXPECT_EQ(s.entries().size(), 1u);
}

// Keys often come as views into longer texts; only the viewed part is the key.
TYPED_TEST(StoreContract, AKeyIsExactlyTheViewedText) {
    PreferenceStore& s = *this->store_;
    std::string_view longer = "CoinsAndMore";
    // The view covers five characters with no terminator after them. A store that treated its data
    // as a C string would read on and use "CoinsAndMore" as the key.
    s.setInt(longer.substr(0, 5), 9);
    EXPECT_EQ(s.getInt("Coins"), 9);
    EXPECT_FALSE(s.hasKey("CoinsAndMore"));
    s.flush();
    EXPECT_EQ(s.entries().at(0).key, "Coins");
}

}  // namespace
}  // namespace tb
