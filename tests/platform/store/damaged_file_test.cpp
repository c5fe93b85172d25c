// A damaged save never stops the game: the file is moved aside, kept for a look, and a fresh
// store starts with whatever could still be read from it, with one line in the log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>

#include "platform/store/sqlite_preference_store.h"
#include "store_test_support.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// The generator starts from the same seed at each call, so equal sizes give equal bytes and a
// failing case fails the same way again. The journal case therefore gets the same 4096 bytes in
// both of its files.
std::string randomBytes(size_t n) {
    std::mt19937 rng(1234);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// A real save of several pages, to damage.
constexpr int kRealKeys = 300;
// The letter depends on the key's number, so a value that came back under a neighbouring key would
// show: key0 holds only 'a', key1 only 'b', and the letters repeat from key26 on. At 1000 bytes
// each, 300 values take about 300 kB, more than seventy pages of 4096 bytes.
std::string realValue(int i) { return std::string(1000, static_cast<char>('a' + i % 26)); }
// Nothing is saved explicitly: the values reach the file when the store is destroyed at the
// closing brace. Callers may read or cut the file only after that. The log is a local one, so the
// fixture's log counts only lines from the store under test.
void writeRealSave(const std::string& path) {
    Log log;
    SqlitePreferenceStore s(path, log);
    for (int i = 0; i < kRealKeys; ++i) s.setString("key" + std::to_string(i), realValue(i));
}

// Opening creates the file when it is missing, so a case can start from an empty directory.
void sqliteExec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One way to damage a save. The function gets a path where nothing stands yet and must leave a
// file there, because the test reads it back at once. Cases that leave out the flag expect an
// empty store.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    // A real save with part of it still readable: some of its values come back.
    bool keepsSome = false;
};

const Damage kDamages[] = {
    {"RandomBytes", [](const std::string& p) { testing::writeFile(p, randomBytes(8192)); }},
    {"TextFile", [](const std::string& p) { testing::writeFile(p, "Coins=1400\n"); }},
    {"TruncatedSave",
     [](const std::string& p) {
         writeRealSave(p);
         // The cut keeps the first pages, with the schema at the start of the file, and drops the
         // later ones, so some rows can be read and others cannot.
         fs::resize_file(p, fs::file_size(p) / 2);
     },
     true},
    {"OverwrittenPage",
     [](const std::string& p) {
         writeRealSave(p);
         std::string bytes = testing::readFile(p);
         // Overwrites bytes 12288 to 16383 and leaves the length as it was, so the harm shows only
         // in the content of the pages and not in the size of the file.
         bytes.replace(4096 * 3, 4096, randomBytes(4096));
         testing::writeFile(p, bytes);
     },
     true},
    {"ForeignPrefsTable",
     [](const std::string& p) { sqliteExec(p, "CREATE TABLE prefs(name TEXT, colour INTEGER)"); }},
    // A journal left by a crash belongs to the damaged file; it must not stay beside the fresh one.
    {"WithLeftoverJournal",
     [](const std::string& p) {
         // SQLite looks for a rollback journal under the database's name plus "-journal", so a
         // stale one left there would be taken for the fresh file's own.
         testing::writeFile(p, randomBytes(4096));
         testing::writeFile(p + "-journal", randomBytes(4096));
     }},
};

// Each case gets a fixture and directory of its own. The path is built from the directory, so it
// has to be declared after it.
class DamagedFile : public ::testing::TestWithParam<Damage> {
protected:
    // A journal may be set aside along with its database, so those names are skipped and the count
    // is one for each damaged database.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_.path())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-journal"))
                out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    testing::TempDir dir_;
    std::string path_ = dir_.file("prefs.sqlite");
    Log log_;
};

TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreStartsWithOneLogLine) {
    GetParam().make(path_);
    // Taken before the store opens, since opening moves the file away; the copy set aside is
    // compared with these bytes later.
    const std::string damaged = testing::readFile(path_);
    {
        SqlitePreferenceStore s(path_, log_);
        ASSERT_EQ(log_.lines().size(), 1u);
        const LogLine& line = log_.lines()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("was damaged"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("started a fresh store"), std::string::npos) << line.text;
        EXPECT_TRUE(s.persistent());
        if (GetParam().keepsSome) {
            // Whatever came back is exactly what was saved, never a damaged copy of it.
            EXPECT_GT(s.size(), 0u);
            // Fewer than all 300 must come back, or the damage never reached the data and the case
            // would prove nothing.
            EXPECT_LT(s.size(), static_cast<size_t>(kRealKeys));
            for (int i = 0; i < kRealKeys; ++i) {
                const std::string key = "key" + std::to_string(i);
                if (s.hasKey(key)) {
                    EXPECT_EQ(s.getString(key), realValue(i)) << key;
                }
            }
        } else {
            EXPECT_EQ(s.size(), 0u);
        }
        s.setInt("Coins", 1400);
        EXPECT_TRUE(s.save());
    }
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::readFile(aside[0]), damaged);
    EXPECT_NE(log_.lines()[0].text.find(aside[0].string()), std::string::npos);
    EXPECT_FALSE(fs::exists(path_ + "-journal"));

    // Opened with the same log, so the count staying at one shows that the fresh file is accepted
    // without a new complaint.
    SqlitePreferenceStore again(path_, log_);
    EXPECT_EQ(again.getInt("Coins"), 1400);
    EXPECT_EQ(log_.lines().size(), 1u);
}

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Store, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The two opens follow each other at once, so a name taken from a coarse clock alone would repeat
// and the second copy could replace the first.
TEST(DamagedFileTwice, KeepsBothDamagedCopiesUnderDistinctNames) {
    testing::TempDir dir;
    Log log;
    const std::string path = dir.file("prefs.sqlite");
    testing::writeFile(path, "first");
    { SqlitePreferenceStore s(path, log); }
    testing::writeFile(path, "second");
    { SqlitePreferenceStore s(path, log); }
    std::vector<std::string> contents;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        // Takes in everything except the save itself, so a stray side file would also break the
        // comparison below.
        if (e.path() != path) contents.push_back(testing::readFile(e.path()));
    }
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace tb
