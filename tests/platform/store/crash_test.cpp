// A killed game loses at most what it wrote since its last flush, and never damages what it
// flushed. A child process writes and flushes as fast as it can and reports each flush through
// a pipe; the parent kills it at random moments and checks the file after every kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/store/sqlite_preference_store.h"
#include "store_test_support.h"

namespace tb {
namespace {

constexpr int kKeys = 20;
constexpr size_t kBlobSize = 64 * 1024;

std::string blobFor(int n) { return std::string(kBlobSize, static_cast<char>('a' + n % 26)); }

// Runs in the child until it is killed.
[[noreturn]] void writeForever(const std::string& path, int reportFd) {
    Log log;
    SqlitePreferenceStore s(path, log);
    if (!log.lines().empty()) _exit(3);
    int n = s.getInt("counter");
    for (;;) {
        ++n;
        // Now and then a flush that empties the table first: it must be as atomic as the rest.
        if (n % 7 == 0) s.deleteAll();
        for (int i = 0; i < kKeys; ++i) s.setInt("k" + std::to_string(i), n);
        s.setFloat("half", static_cast<float>(n) * 0.5f);
        s.setString("blob", blobFor(n));
        s.setInt("counter", n);
        if (!s.save()) _exit(4);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(StoreCrash, AKilledWriterNeverLosesOrDamagesWhatItFlushed) {
    testing::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    const unsigned seed = 20240611;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 10000);
    std::uniform_int_distribution<int> moreFlushes(0, 3);
    int totalFlushes = 0;
    int killsAfterAFlush = 0;

    for (int kill = 0; kill < 60; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(path, fds[1]);
        }
        close(fds[1]);
        int reported = 0, n = 0, flushes = 0;
        // Most kills land among the flushes, whatever the machine's speed (a loaded disk makes
        // each durable flush slow): wait for the first one and a few more. Every fifth kill may
        // land anywhere, opening the file included.
        if (kill % 5 != 0) {
            const int waitFor = 1 + moreFlushes(rng);
            while (flushes < waitFor && read(fds[0], &n, sizeof n) == sizeof n) {
                reported = n;
                ++flushes;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << WEXITSTATUS(status);

        while (read(fds[0], &n, sizeof n) == sizeof n) {
            reported = n;
            ++flushes;
        }
        close(fds[0]);
        totalFlushes += flushes;
        killsAfterAFlush += flushes > 0;

        // A kill before the writer got as far as creating the file leaves no file to check
        // (on a loaded machine the first one can land that early); the store then starts fresh.
        if (std::filesystem::exists(path)) {
            ASSERT_EQ(integrityCheck(path), "ok");
        }
        Log log;
        SqlitePreferenceStore s(path, log);
        ASSERT_TRUE(log.lines().empty()) << log.lines()[0].text;
        const int counter = s.getInt("counter");
        ASSERT_GE(counter, reported);
        if (counter == 0) continue;
        // Every key of the last transaction, or none of them.
        EXPECT_EQ(s.size(), static_cast<size_t>(kKeys + 3));
        for (int i = 0; i < kKeys; ++i) ASSERT_EQ(s.getInt("k" + std::to_string(i)), counter) << i;
        EXPECT_EQ(s.getFloat("half"), static_cast<float>(counter) * 0.5f);
        EXPECT_EQ(s.getString("blob"), blobFor(counter));
    }
    // The kills must have landed among flushes, or the test proved nothing.
    EXPECT_GE(killsAfterAFlush, 48);
    EXPECT_GT(totalFlushes, killsAfterAFlush);
}

// A flush during play returns before the disk has it, but the game being killed right after
// loses nothing: only a power cut in the next moments could.
TEST(StoreCrash, AKillRightAfterAPlainFlushLosesNothing) {
    testing::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Log log;
        SqlitePreferenceStore s(path, log);
        for (int n = 1;; ++n) {
            s.setInt("counter", n);
            s.setString("blob", blobFor(n));
            s.flush();
            if (write(fds[1], &n, sizeof n) != sizeof n) _exit(5);
        }
    }
    close(fds[1]);
    int n = 0, reported = 0;
    while (reported < 50 && read(fds[0], &n, sizeof n) == sizeof n) reported = n;
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(fds[0]);

    ASSERT_EQ(integrityCheck(path), "ok");
    Log log;
    SqlitePreferenceStore s(path, log);
    EXPECT_TRUE(log.lines().empty());
    const int counter = s.getInt("counter");
    EXPECT_GE(counter, reported);
    EXPECT_EQ(s.getString("blob"), blobFor(counter));
}

}  // namespace
}  // namespace tb
