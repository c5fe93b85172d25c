// Files that are sound SQLite but not quite a save of this game: a foreign database, a save with
// tables added by hand, rows the game cannot use, texts beyond the store's bound.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/store/sqlite_preference_store.h"
#include "store_test_support.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// A failed ASSERT leaves only this helper, and the calling test goes on. The text may hold several
// statements; they run in order up to the first that fails.
void sql(const std::string& path, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns the first column of the first row as an integer, so it can fetch a single value as well
// as a count. It gives -1 when the query cannot run or has no row, which no check here expects.
// Opening read-only keeps a missing file from being created.
int countRows(const std::string& path, const char* query) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, query, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

// Counts lines, not occurrences: a line holding the text twice still adds one.
int linesWith(const Log& log, std::string_view text) {
    int n = 0;
    for (const LogLine& line : log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

class OddFile : public ::testing::Test {
protected:
    // Side files set aside with the database would be counted here too, so a size of one also
    // means that nothing else was moved with it.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            if (e.path().filename().string().starts_with("prefs.sqlite.damaged-")) out.push_back(e.path());
        return out;
    }

    testing::TempDir dir_;
    std::string path_ = dir_.file("prefs.sqlite");
    Log log_;
};

TEST_F(OddFile, AnotherProgramsDatabaseIsSetAsideUntouched) {
    sql(path_, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ali', 12);");
    const std::string before = testing::readFile(path_);
    {
        SqlitePreferenceStore s(path_, log_);
        EXPECT_EQ(s.size(), 0u);
        s.setInt("Coins", 1400);
    }
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].text.find("not a save of this game: it holds table \"scores\""), std::string::npos)
        << log_.lines()[0].text;
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::readFile(aside[0]), before) << "no prefs table added to it";
    // A single schema entry means the fresh file has its own table and nothing carried over from
    // the foreign database.
    EXPECT_EQ(countRows(path_, "SELECT count(*) FROM sqlite_schema"), 1);
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).getInt("Coins"), 1400);
}

TEST_F(OddFile, ASaveWithATableAddedByHandIsSetAsideAndItsValuesKept) {
    {
        SqlitePreferenceStore s(path_, log_);
        s.setInt("Coins", 1400);
        s.setString("profilename", "Ali");
    }
    // Runs once the first store is closed, so its two values are already in the file when the
    // extra table is added.
    sql(path_, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine');");
    SqlitePreferenceStore s(path_, log_);
    EXPECT_EQ(s.getInt("Coins"), 1400);
    EXPECT_EQ(s.getString("profilename"), "Ali");
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].text.find("with the 2 values read from it"), std::string::npos) << log_.lines()[0].text;
    ASSERT_EQ(asideFiles().size(), 1u);
    // The added table stays with the file set aside; only the values were carried over.
    EXPECT_EQ(countRows(asideFiles()[0], "SELECT count(*) FROM notes"), 1);
}

// A prefs table of our columns but made by hand, without the constraints the store gives it.
TEST_F(OddFile, RowsTheGameCannotUseAreLeftOutOneLogLineEachAndStayOnDisk) {
    // Thirteen rows, four usable and nine not. Kind 0 goes with integers, 1 with floats and 2 with
    // texts. The value column has no declared type, so SQLite keeps each value as written, which
    // lets a kind and its value disagree. The table also accepts a NULL key, since SQLite allows
    // one in a primary key that is neither an integer nor marked NOT NULL. 4294967296 is 2 to the
    // power 32, and -2147483649 is one below the smallest 32-bit integer. Joining the zero blob to
    // an empty string turns it into a text of 300000 bytes.
    sql(path_,
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('Coins', 0, 1400), ('profilename', 2, 'Ali'), ('TruckSeconds0', 1, 12.5),"
        "  ('TruckMinutes0', 1, 2),"
        "  ('Wide', 0, 4294967296), ('Negative', 0, -2147483649), (NULL, 0, 5), ('NewKind', 7, 1),"
        "  ('IntAsText', 0, 'x'), ('Huge', 1, 1e300), ('Long', 2, zeroblob(300000) || ''),"
        "  (x'00ff', 0, 1), ('StringAsInt', 2, 3);");
    const char* refused[] = {
        "\"Wide\": 4294967296 does not fit a 32-bit integer",
        "\"Negative\": -2147483649 does not fit a 32-bit integer",
        "a value without a key",
        "\"NewKind\": a kind the game does not know",
        "\"IntAsText\": an integer key holding a text",
        "\"Huge\": 1e+300 does not fit a 32-bit float",
        "\"Long\": a text of 300000 bytes",
        "a key that is a blob",
        "\"StringAsInt\": a text key holding an integer",
    };
    {
        SqlitePreferenceStore s(path_, log_);
        EXPECT_EQ(s.getInt("Coins"), 1400);
        EXPECT_EQ(s.getString("profilename"), "Ali");
        EXPECT_EQ(s.getFloat("TruckSeconds0"), 12.5f);
        EXPECT_EQ(s.getFloat("TruckMinutes0"), 2.0f) << "a float edited by hand to an integer";
        EXPECT_EQ(s.size(), 4u);
        // As many lines as refusals, and below each fragment is found in exactly one line, so no
        // row is reported twice and no usable row is complained about.
        ASSERT_EQ(log_.lines().size(), std::size(refused));
        for (const char* r : refused) EXPECT_EQ(linesWith(log_, r), 1) << r;
        EXPECT_TRUE(asideFiles().empty());
        // Changes one usable key and lets the closing store write it, to show that the write
        // leaves the refused rows alone.
        s.setInt("Coins", 1500);
    }
    // Left out, not thrown away: the game writes only the keys it changed.
    EXPECT_EQ(countRows(path_, "SELECT count(*) FROM prefs"), 13);
    // The query yields the value itself. With the row count still at 13, this shows that the row
    // was updated in place of a second one being added.
    EXPECT_EQ(countRows(path_, "SELECT value FROM prefs WHERE key = 'Coins'"), 1500);
}

TEST_F(OddFile, ATextBeyondTheBoundIsRefusedAndTheKeyKeepsItsValue) {
    SqlitePreferenceStore s(path_, log_);
    s.setString("profilename", "Ali");
    // One byte over the bound, the smallest size that must be refused. The next line does the same
    // to a key.
    s.setString("profilename", std::string(store::kMaxStoredBytes + 1, 'x'));
    s.setInt(std::string(store::kMaxStoredBytes + 1, 'k'), 1);
    EXPECT_EQ(s.getString("profilename"), "Ali");
    // The refused key was not added either, not even in a shortened form, so only the name
    // remains.
    EXPECT_EQ(s.size(), 1u);
    // One line for the text that was too long and one for the key.
    EXPECT_EQ(linesWith(log_, "refused to keep"), 2);
}

}  // namespace
}  // namespace tb
