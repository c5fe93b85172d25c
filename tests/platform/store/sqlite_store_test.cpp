/*
 * Checks that SqlitePreferenceStore brings back from disk exactly what was written, and how it
 * behaves when the disk refuses. Most tests write through one store, let it close, and read
 * through a second one on the same path, so the values checked come from the file. The failure
 * tests make the path unusable, the directory read-only or the file size limited. The last two do
 * so in a forked child, which reports through its exit code before the parent reopens the file.
 */
#include "platform/store/sqlite_preference_store.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <limits>

#include "store_test_support.h"

namespace tb {
namespace {

using Kind = PreferenceStore::Kind;

class SqliteStore : public ::testing::Test {
protected:
    // Each call builds a new store on the same file, all of them logging to log_, so errorLines()
    // counts over every store a test has opened this way.
    std::unique_ptr<SqlitePreferenceStore> open() {
        return std::make_unique<SqlitePreferenceStore>(path_, log_);
    }
    int errorLines() const {
        int n = 0;
        for (const auto& line : log_.lines()) n += line.level == LogLevel::Error;
        return n;
    }

    testing::TempDir dir_;
    std::string path_ = dir_.file("prefs.sqlite");
    Log log_;
};

TEST_F(SqliteStore, EverythingFlushedIsThereAfterReopening) {
    // Values that a detour through text or a careless comparison would spoil: signed zero, both
    // infinities, the largest float, the smallest denormal and an inexact fraction.
    const float floats[] = {1.5f,
                            -0.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            FLT_MAX,
                            std::numeric_limits<float>::denorm_min(),
                            0.1f};
    // The explicit length 10 keeps the embedded NUL and what follows it; without it the string
    // would end at "nul". The quote and DROP TABLE text would break a statement built by pasting
    // values in.
    const std::string texts[] = {"", "Şoför Ömer", std::string("nul\0inside", 10), "line\nbreak\ttab",
                                 "'; DROP TABLE prefs; --"};
    {
        auto s = open();
        s->setInt("min", INT_MIN);
        s->setInt("max", INT_MAX);
        s->setInt("Coins", 1400);
        for (size_t i = 0; i < std::size(floats); ++i) s->setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(texts); ++i) s->setString("s" + std::to_string(i), texts[i]);
        s->setString(std::string("key\0with nul", 12), "v");
        s->flush();
    }
    auto s = open();
    EXPECT_EQ(s->getInt("min"), INT_MIN);
    EXPECT_EQ(s->getInt("max"), INT_MAX);
    EXPECT_EQ(s->getInt("Coins"), 1400);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // Compared bit by bit because -0.0f == 0.0f holds, so a lost sign would slip through an
        // ordinary comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(s->getFloat("f" + std::to_string(i))),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(s->getString("s" + std::to_string(i)), texts[i]);
    EXPECT_EQ(s->getString(std::string("key\0with nul", 12)), "v");
    // A key cut off at its NUL would have been stored as "key".
    EXPECT_FALSE(s->hasKey("key"));
    EXPECT_EQ(s->kindOf("f0"), Kind::Float);
    EXPECT_EQ(s->kindOf("s0"), Kind::String);
    // Three ints, seven floats, five texts and the key with the NUL make 16.
    EXPECT_EQ(s->size(), 3u + std::size(floats) + std::size(texts) + 1u);
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SqliteStore, ATypeChangeIsSavedWithTheValue) {
    {
        auto s = open();
        s->setInt("k", 3);
        s->flush();
        s->setString("k", "three");
        s->flush();
    }
    auto s = open();
    EXPECT_EQ(s->getInt("k"), 0);
    EXPECT_EQ(s->getString("k"), "three");
}

TEST_F(SqliteStore, ClosingTheStoreFlushesWhatIsPending) {
    // The temporary store is destroyed at the end of this statement, so its destructor is what
    // writes the value, before the next line opens the file.
    open()->setInt("TotalPassed", 4);
    EXPECT_EQ(open()->getInt("TotalPassed"), 4);
}

TEST_F(SqliteStore, DeleteAllThenFlushLeavesOnlyLaterWritesOnDisk) {
    {
        auto s = open();
        for (int i = 0; i < 10; ++i) s->setInt("Star" + std::to_string(i), 3);
        s->flush();
        s->deleteAll();
        s->flush();
    }
    EXPECT_EQ(open()->size(), 0u);
    {
        auto s = open();
        s->setInt("Coins", 1);
        s->flush();
        // Here the delete and the new key are pending together. The flush has to apply the delete
        // first: the other way round FirstRun would vanish too, and without it the flushed Coins
        // would survive.
        s->deleteAll();
        s->setInt("FirstRun", 3);
        s->flush();
    }
    auto s = open();
    EXPECT_EQ(s->size(), 1u);
    EXPECT_EQ(s->getInt("FirstRun"), 3);
}

// The prefs tool may change the file while the game runs; the game's next flush writes only
// the keys the game changed and so keeps the tool's edit.
TEST_F(SqliteStore, AFlushWritesOnlyTheKeysThatChanged) {
    auto game = open();
    game->setInt("Coins", 100);
    game->flush();
    {
        // A second store on the same file while the first is still open and still holds Coins as
        // 100. Were the game's next flush to write every key, 99999 would be overwritten.
        auto tool = open();
        tool->setInt("Coins", 99999);
        tool->flush();
    }
    game->setInt("Star0", 3);
    game->flush();
    game.reset();
    auto s = open();
    EXPECT_EQ(s->getInt("Coins"), 99999);
    EXPECT_EQ(s->getInt("Star0"), 3);
}

TEST_F(SqliteStore, OddInputIsKeptAndLosesNothingFlushedBefore) {
    // The longest text the store keeps.
    const std::string big(store::kMaxStoredBytes, 'x');
    {
        auto s = open();
        s->setInt("Coins", 1400);
        s->flush();
        s->setInt("", 5);
        s->setString("big", big);
        // NaN is unequal even to itself, so these checks use isnan rather than a comparison with
        // the value written.
        s->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(std::isnan(s->getFloat("nan")));
        EXPECT_TRUE(s->save());
    }
    auto s = open();
    EXPECT_EQ(s->getInt("Coins"), 1400);
    EXPECT_EQ(s->getInt(""), 5);
    EXPECT_EQ(s->getString("big"), big);
    // NaN reads back as NaN, with its float type.
    EXPECT_TRUE(std::isnan(s->getFloat("nan")));
    EXPECT_EQ(s->kindOf("nan"), Kind::Float);
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(SqliteStore, AnUnusableDataDirectoryLeavesTheGameRunningInMemoryAndSaysSoOnce) {
    // A file where the data directory should be: no user, root included, can create under it.
    testing::writeFile(dir_.file("notadir"), "x");
    SqlitePreferenceStore s(dir_.file("notadir/truckbay/prefs.sqlite"), log_);
    EXPECT_FALSE(s.persistent());
    s.setInt("Coins", 1400);
    EXPECT_FALSE(s.save());
    s.setInt("Coins", 1300);
    s.flush();
    EXPECT_EQ(s.getInt("Coins"), 1300);
    // Opening, save() and flush() all met the same unusable path, yet together they may log one
    // error, not one each.
    EXPECT_EQ(errorLines(), 1);
    EXPECT_NE(log_.lines().at(0).text.find("nothing will be saved"), std::string::npos)
        << log_.lines().at(0).text;
    EXPECT_EQ(testing::readFile(dir_.file("notadir")), "x");
}

// Root writes into read-only directories, so when the suite runs as root (CI containers do) the
// read-only part runs in a child that has given root up; it reports its failures as its exit code.
TEST_F(SqliteStore, AReadOnlyDataDirectoryKeepsTheSavedValuesAndSaysSoOnce) {
    {
        auto s = open();
        s->setInt("Coins", 1400);
    }
    // Takes write permission from everyone and gives other users read and search rights, which the
    // 0700 directory from mkdtemp withheld; the child needs them once it runs as another user.
    chmod(dir_.path().c_str(), 0555);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        if (geteuid() == 0) {
            const gid_t nogroup = 65534;
            const uid_t nobody = 65534;
            // The groups go first and the user last, because after setuid the process no longer
            // has the right to change its groups. Exit code 100 stays clear of the failure count,
            // which is at most 5.
            if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0) _exit(100);
        }
        {
            // The child keeps its own log: after a fork, lines added to its copy of log_ would not
            // reach the parent.
            Log log;
            SqlitePreferenceStore s(path_, log);
            failures += s.getInt("Coins") == 1400 ? 0 : 1;
            s.setInt("Coins", 1000);
            failures += s.save() ? 1 : 0;
            failures += s.save() ? 1 : 0;
            failures += s.getInt("Coins") == 1000 ? 0 : 1;
            int errors = 0;
            for (const auto& line : log.lines()) errors += line.level == LogLevel::Error;
            failures += errors == 1 ? 0 : 1;
        }
        // _exit skips the fixture's destructors; a normal exit path could remove the scratch
        // directory while the parent still needs it. The inner block has already closed the store.
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Write permission must be back before the directory can be emptied and removed at the end of
    // the test.
    chmod(dir_.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks in the read-only child (100: could not give up root)";
    auto s = open();
    EXPECT_EQ(s->getInt("Coins"), 1400);
    EXPECT_EQ(errorLines(), 0);
}

// A full disk, made by a file size limit in a child process: the flush fails, the game keeps
// its values in memory, the log says so once, and the file keeps what was flushed before.
TEST_F(SqliteStore, AFullDiskKeepsTheValuesInMemoryAndTheFileIntact) {
    {
        auto s = open();
        s->setInt("Coins", 1400);
        s->setString("profilename", "Ali");
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A write past the limit raises SIGXFSZ, which kills the process by default. Ignored, it
        // lets the write fail with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        int failures = 0;
        {
            Log log;
            SqlitePreferenceStore s(path_, log);
            // Set after the store is open, so that only the saving hits it. The 200 KiB text below
            // cannot fit in a 64 KiB file.
            rlimit limit{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            s.setInt("Coins", 1);
            s.setString("big", std::string(200 * 1024, 'b'));
            failures += s.save() ? 1 : 0;
            failures += s.save() ? 1 : 0;
            failures += s.getInt("Coins") == 1 ? 0 : 1;
            failures += s.getString("big").size() == 200 * 1024 ? 0 : 1;
            // Two failed saves, one log line.
            failures += log.lines().size() == 1 ? 0 : 1;
        }
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto s = open();
    // Coins = 1 was small enough to fit but was saved together with the big text, so the old 1400
    // shows that a failed save leaves no part of itself behind.
    EXPECT_EQ(s->getInt("Coins"), 1400);
    EXPECT_EQ(s->getString("profilename"), "Ali");
    EXPECT_FALSE(s->hasKey("big"));
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
}  // namespace tb
