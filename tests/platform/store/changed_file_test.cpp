// The save changed under a running game: removed, renamed, replaced, or overwritten in place.
// What the player last saw is what the game holds, so the next flush writes all of it to a fresh
// file; anything else found at the path is kept aside untouched, and the log says so once.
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

struct Dir {
    const testing::TempDir& dir;
    std::string save() const { return dir.file("prefs.sqlite"); }
};

// Another player's save, closed and complete.
std::string otherSave(const Dir& d) {
    const std::string path = d.dir.file("other.sqlite");
    Log log;
    {
        SqlitePreferenceStore other(path, log);
        other.setInt("Coins", 99);
        other.setString("profilename", "Someone else");
    }
    return path;
}

struct Change {
    const char* name;
    // Changes the files; returns what now stands at the save's path and must be kept aside
    // byte for byte (nothing when the path is left empty).
    std::function<std::optional<std::string>(const Dir&, const std::string& earlierBytes)> make;
};

const Change kChanges[] = {
    {"Removed",
     [](const Dir& d, const std::string&) -> std::optional<std::string> {
         fs::remove(d.save());
         return std::nullopt;
     }},
    {"RenamedAway",
     [](const Dir& d, const std::string&) -> std::optional<std::string> {
         fs::rename(d.save(), d.dir.file("backup.sqlite"));
         return std::nullopt;
     }},
    {"ReplacedByAnotherFile",
     [](const Dir& d, const std::string&) -> std::optional<std::string> {
         const std::string other = otherSave(d);
         std::string bytes = testing::readFile(other);
         fs::rename(other, d.save());
         return bytes;
     }},
    {"OverwrittenInPlaceWithAnotherSave",
     [](const Dir& d, const std::string&) -> std::optional<std::string> {
         std::string bytes = testing::readFile(otherSave(d));
         testing::writeFile(d.save(), bytes);
         return bytes;
     }},
    {"OverwrittenInPlaceWithAnOlderCopy",
     [](const Dir& d, const std::string& earlier) -> std::optional<std::string> {
         testing::writeFile(d.save(), earlier);
         return earlier;
     }},
    {"OverwrittenInPlaceWithGarbage",
     [](const Dir& d, const std::string&) -> std::optional<std::string> {
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         testing::writeFile(d.save(), bytes);
         return bytes;
     }},
};

class ChangedUnderTheGame : public ::testing::TestWithParam<Change> {
protected:
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            if (e.path().filename().string().starts_with("prefs.sqlite.damaged-")) out.push_back(e.path());
        return out;
    }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_.path())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    testing::TempDir dir_;
    Dir d_{dir_};
    Log log_;
};

TEST_P(ChangedUnderTheGame, TheNextFlushWritesEverythingTheGameHoldsToAFreshFile) {
    auto game = std::make_unique<SqlitePreferenceStore>(d_.save(), log_);
    game->setInt("Coins", 1400);
    game->setInt("Star0", 3);
    ASSERT_TRUE(game->save());
    const std::string earlier = testing::readFile(d_.save());
    game->setInt("Coins", 1300);
    ASSERT_TRUE(game->save());
    // Seen by the player, not flushed yet.
    game->setInt("Coins", 1250);

    const std::optional<std::string> foreign = GetParam().make(d_, earlier);
    game->flush();
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log_.lines()[0].text.find(d_.save()), std::string::npos) << log_.lines()[0].text;
    EXPECT_NE(log_.lines()[0].text.find("wrote the game's 2 values to a fresh one"), std::string::npos)
        << log_.lines()[0].text;

    // The store goes on as usual on the fresh file.
    game->setInt("Star1", 2);
    game->flush();
    game.reset();
    EXPECT_EQ(log_.lines().size(), 1u);

    auto aside = asideFiles();
    if (foreign) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testing::readFile(aside[0]), *foreign);
        EXPECT_NE(log_.lines()[0].text.find(aside[0].string()), std::string::npos);
    } else {
        EXPECT_TRUE(aside.empty());
    }
    // No side file of the lost one is left to meet the fresh one.
    for (const std::string& name : fileNames()) EXPECT_FALSE(name.starts_with("prefs.sqlite-")) << name;

    Log log;
    SqlitePreferenceStore again(d_.save(), log);
    EXPECT_EQ(again.getInt("Coins"), 1250);
    EXPECT_EQ(again.getInt("Star0"), 3);
    EXPECT_EQ(again.getInt("Star1"), 2);
    EXPECT_EQ(again.size(), 3u);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Store, ChangedUnderTheGame, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Through SQLite, the prefs tool's way, an edit is not a replacement: the game writes only what
// it changed over it, in WAL mode (the game holding the file) as in the rollback-journal one.
TEST(ChangedUnderTheGameBySqlite, AnEditThroughSqliteIsKeptAndNothingIsSetAside) {
    testing::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    Log log;
    SqlitePreferenceStore game(path, log);
    ASSERT_TRUE(game.writeAhead());
    game.setInt("Coins", 100);
    ASSERT_TRUE(game.save());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 5000 WHERE key = 'Coins'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    game.setInt("Star0", 3);
    EXPECT_TRUE(game.save());
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("prefs.sqlite.damaged-"));
    SqlitePreferenceStore reader(path, log);
    EXPECT_EQ(reader.getInt("Coins"), 5000);
    EXPECT_EQ(reader.getInt("Star0"), 3);
}

}  // namespace
}  // namespace tb
