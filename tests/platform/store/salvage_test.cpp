// One bad page of a save loses the rows on that page, not the whole save: the rest is read back
// page by page into the fresh store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "platform/store/sqlite_preference_store.h"
#include "store_test_support.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 30;
constexpr size_t kPageSize = 4096;

std::string key(int i) { return "key" + std::to_string(100 + i); }
std::string value(int i, char generation = 'a') { return std::string(200, static_cast<char>(generation + i % 20)); }

struct TablePage {
    int number;
    std::string type;  // "internal" or "leaf"
    int cells;
};

// The pages of the prefs table as SQLite's own page statistics see them.
std::vector<TablePage> tablePages(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::vector<TablePage> out;
    if (sqlite3_prepare_v2(db, "SELECT pageno, pagetype, ncell FROM dbstat WHERE name = 'prefs' ORDER BY pageno",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            out.push_back({sqlite3_column_int(stmt, 0), reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                           sqlite3_column_int(stmt, 2)});
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

void overwritePage(const std::string& path, int number) {
    std::mt19937 rng(number);
    std::string bytes = testing::readFile(path);
    for (size_t i = 0; i < kPageSize; ++i) bytes[(number - 1) * kPageSize + i] = static_cast<char>(rng());
    testing::writeFile(path, bytes);
}

class Salvage : public ::testing::Test {
protected:
    // The four-page save: the schema, the table's root and the two leaves below it.
    void writeSave() {
        Log log;
        SqlitePreferenceStore s(path_, log);
        for (int i = 0; i < kKeys; ++i) s.setString(key(i), value(i));
        ASSERT_TRUE(s.save());
    }
    // Which keys came back, checking that each holds the value saved under it.
    int keptKeys(const SqlitePreferenceStore& s, char generation = 'a') {
        int kept = 0;
        for (int i = 0; i < kKeys; ++i) {
            if (!s.hasKey(key(i))) continue;
            EXPECT_EQ(s.getString(key(i)), value(i, generation)) << key(i);
            ++kept;
        }
        EXPECT_EQ(s.size(), static_cast<size_t>(kept)) << "nothing but the saved keys";
        return kept;
    }
    const LogLine& theLine() const {
        EXPECT_EQ(log_.lines().size(), 1u);
        return log_.lines().at(0);
    }

    testing::TempDir dir_;
    std::string path_ = dir_.file("prefs.sqlite");
    Log log_;
};

TEST_F(Salvage, ABadPageLosesOnlyTheRowsOnIt) {
    writeSave();
    const std::vector<TablePage> pages = tablePages(path_);
    ASSERT_EQ(pages.size(), 3u) << "the fixture is a root over two leaves";
    ASSERT_EQ(fs::file_size(path_), 4 * kPageSize);
    const std::string intact = testing::readFile(path_);

    struct Case {
        const char* name;
        int page;
        int lost;
    };
    const TablePage& root = pages[0].type == "internal" ? pages[0] : pages[1];
    const TablePage& leaf = pages[0].type == "leaf" ? pages[0] : pages[2];
    const Case cases[] = {
        // Without a row of its own to the table, only the way to the table is lost: the
        // table's pages are found all the same.
        {"the schema page", 1, 0},
        // A broken interior page hides the leaves below it, which are found all the same.
        {"the root", root.number, root.cells},
        {"a leaf", leaf.number, leaf.cells},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        testing::writeFile(path_, intact);
        overwritePage(path_, c.page);
        log_.clear();
        {
            SqlitePreferenceStore s(path_, log_);
            EXPECT_EQ(keptKeys(s), kKeys - c.lost);
            const std::string& text = theLine().text;
            EXPECT_NE(text.find("with the " + std::to_string(kKeys - c.lost) + " values read from it"),
                      std::string::npos)
                << text;
            if (c.lost > 0) {
                EXPECT_NE(text.find("1 unreadable page"), std::string::npos) << text;
            }
        }
        // The kept rows are in the fresh save for good.
        Log log;
        SqlitePreferenceStore again(path_, log);
        EXPECT_EQ(again.size(), static_cast<size_t>(kKeys - c.lost));
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(Salvage, AShortenedFileKeepsTheRowsOfThePagesLeft) {
    writeSave();
    const std::vector<TablePage> pages = tablePages(path_);
    ASSERT_EQ(pages.size(), 3u);
    // The last page is a leaf: the other leaf and the root's own rows remain.
    ASSERT_EQ(pages.back().type, "leaf");
    fs::resize_file(path_, 3 * kPageSize);
    SqlitePreferenceStore s(path_, log_);
    EXPECT_EQ(keptKeys(s), kKeys - pages.back().cells);
}

// The pages that have a frame in the write-ahead log beside `path`.
std::vector<int> pagesInTheLog(const std::string& path) {
    const std::string log = testing::readFile(path + "-wal");
    std::vector<int> out;
    for (size_t at = 32; at + 24 + kPageSize <= log.size(); at += 24 + kPageSize) {
        // Frames of the log before its last restart carry the earlier salt and do not count.
        if (log.compare(at + 8, 8, log, 16, 8) != 0) break;
        const auto* p = reinterpret_cast<const unsigned char*>(log.data() + at);
        out.push_back(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    }
    return out;
}

// A game killed after a flush leaves its newest pages in the write-ahead log; when the file
// beside it is damaged, the salvage reads those pages from the log, as SQLite would.
TEST_F(Salvage, TheNewestPagesComeFromTheWriteAheadLog) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log log;
        SqlitePreferenceStore s(path_, log);
        for (int i = 0; i < kKeys; ++i) s.setString(key(i), value(i));
        s.save();
        s.setString(key(0), value(0, 'A'));
        s.flush();
        _exit(s.writeAhead() && log.lines().empty() ? 0 : 1);  // gone without closing, like a crash
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The leaf the flush did not touch is only in the file: break it there.
    const std::vector<int> logged = pagesInTheLog(path_);
    const std::vector<TablePage> pages = tablePages(path_);
    ASSERT_EQ(pages.size(), 3u);
    const TablePage* untouched = nullptr;
    for (const TablePage& p : pages)
        if (p.type == "leaf" && std::find(logged.begin(), logged.end(), p.number) == logged.end()) untouched = &p;
    ASSERT_NE(untouched, nullptr);
    overwritePage(path_, untouched->number);

    SqlitePreferenceStore s(path_, log_);
    EXPECT_NE(theLine().text.find("was damaged"), std::string::npos) << theLine().text;
    EXPECT_EQ(s.getString(key(0)), value(0, 'A')) << "the flushed value, from the log";
    int kept = 0;
    for (int i = 1; i < kKeys; ++i) {
        if (!s.hasKey(key(i))) continue;
        EXPECT_EQ(s.getString(key(i)), value(i)) << key(i);
        ++kept;
    }
    EXPECT_EQ(kept + 1, kKeys - untouched->cells);
    int asideLogs = 0;
    for (const auto& e : fs::directory_iterator(dir_.path())) {
        const std::string name = e.path().filename().string();
        asideLogs += name.starts_with("prefs.sqlite.damaged-") && name.ends_with("-wal");
    }
    EXPECT_EQ(asideLogs, 1) << "the log is kept aside with its file";
}

}  // namespace
}  // namespace tb
