/*
 * Syncs the log file, and its directory when the log is a new file, on a worker thread or on the
 * caller's. request only sets a flag and wakes run, which syncs with the mutex released so that
 * requests need not wait for the disk. A failure stays in failure_ until takeFailure collects it,
 * and a later one replaces it.
 */
#include "platform/store/wal_syncer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace tb::store {

namespace {

std::string errorText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

WalSyncer::WalSyncer(std::string databasePath)
    : wal_(databasePath + "-wal"), dir_(std::filesystem::path(databasePath).parent_path().string()) {
    // Started in the body, once the members that run uses are constructed.
    thread_ = std::thread([this] { run(); });
}

WalSyncer::~WalSyncer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalSyncer::request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

bool WalSyncer::syncNow(std::string& error) { return sync(error); }

std::string WalSyncer::takeFailure() {
    if (!failed_.load(std::memory_order_relaxed)) return {};
    std::lock_guard lock(mutex_);
    failed_ = false;
    return std::exchange(failure_, {});
}

void WalSyncer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        // Looks at the request before the stop, so one still pending at destruction gets its sync
        // and the next turn returns.
        if (!requested_) return;
        // Cleared before the sync: a request arriving during it causes another pass, while several
        // made earlier share one.
        requested_ = false;
        lock.unlock();
        std::string error;
        const bool ok = sync(error);
        lock.lock();
        if (!ok) {
            failure_ = error;
            failed_ = true;
        }
    }
}

bool WalSyncer::sync(std::string& error) {
    const int fd = ::open(wal_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No log: SQLite has not made one yet, or has folded it back in and removed it.
        if (errno == ENOENT) return true;
        error = errorText("cannot open the log");
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && ::fdatasync(fd) == 0;
    // The text is built before close, which may overwrite errno.
    if (!ok) error = errorText("cannot sync the log");
    ::close(fd);
    if (!ok) return false;

    // A new log is a new name in the directory, and that is durable only once the directory is.
    {
        std::lock_guard lock(mutex_);
        if (st.st_dev == syncedDevice_ && st.st_ino == syncedInode_) return true;
    }
    const int dirFd = ::open(dir_.empty() ? "." : dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dirFd >= 0 && ::fsync(dirFd) == 0;
    if (!ok) error = errorText("cannot sync the save's directory");
    if (dirFd >= 0) ::close(dirFd);
    // Remembered only on success, so a failed directory sync is tried again next time.
    if (ok) {
        std::lock_guard lock(mutex_);
        syncedDevice_ = st.st_dev;
        syncedInode_ = st.st_ino;
    }
    return ok;
}

}  // namespace tb::store
