#pragma once
// Makes the store's write-ahead log durable away from the frame. A commit in WAL mode with
// synchronous=NORMAL is written but not synced, which is already safe from a crash of the game;
// this thread then syncs the log so that it survives a power cut too, a few milliseconds later.
//
// It opens the log by its name for each sync and touches nothing of SQLite's: SQLite holds no
// locks on the log file, so a descriptor of ours opening and closing there disturbs none.
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tb::store {

class WalSyncer {
public:
    explicit WalSyncer(std::string databasePath);
    // Ends after the sync that was asked for, if any.
    ~WalSyncer();
    WalSyncer(const WalSyncer&) = delete;
    WalSyncer& operator=(const WalSyncer&) = delete;

    // Returns at once; the thread syncs what is in the log by then.
    void request();
    // Syncs on the calling thread: what was committed before the call is durable when it returns.
    bool syncNow(std::string& error);
    // The last failure of the thread's syncs since asked, or an empty text.
    std::string takeFailure();

private:
    void run();
    bool sync(std::string& error);

    const std::string wal_;
    const std::string dir_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::string failure_;
    // Read without the lock on every flush: a failure is rare, the check must cost nothing.
    std::atomic<bool> failed_{false};
    // The log whose directory entry is known to be durable.
    dev_t syncedDevice_ = 0;
    ino_t syncedInode_ = 0;
    std::thread thread_;
};

}  // namespace tb::store
