/*
 * Tells files apart by device and inode instead of by name, and uses that to clear a damaged save
 * out of the way. look takes the stamp; isOurs compares it with one the caller kept, which decides
 * whether a side file is removed or moves along with the database. The target passed to moveAside
 * should come fresh from asideName, since a rename replaces a file already there.
 */
#include "platform/store/save_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tb::store {

namespace fs = std::filesystem;

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A rollback journal has no stamp to compare, so it is never treated as the store's own.
const FileStamp* ownStamp(const char* suffix, const FileStamp* oursWal, const FileStamp* oursShm) {
    std::string_view s = suffix;
    if (s == "-wal") return oursWal;
    if (s == "-shm") return oursShm;
    return nullptr;
}

// Without a stamp, or when the file cannot be examined, the answer is no, so a doubtful file is
// not deleted.
bool isOurs(const std::string& file, const FileStamp* ours) {
    if (!ours) return false;
    Look l = look(file);
    return l.presence == Presence::Present && l.stamp.sameFile(*ours);
}

}  // namespace

// The change time is compared too, because it moves even when a program sets the modification time
// back.
bool FileStamp::sameContents(const FileStamp& o) const {
    return sameFile(o) && size == o.size && sameTime(modified, o.modified) && sameTime(changed, o.changed);
}

Look look(const std::string& path) {
    struct stat st {};
    // Only ENOENT proves absence; an error such as denied access gives Unknown.
    if (::stat(path.c_str(), &st) != 0) return {errno == ENOENT ? Presence::Missing : Presence::Unknown, {}};
    return {Presence::Present, {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}};
}

std::string asideName(const std::string& path) {
    std::string base = path + ".damaged-" + timestamp();
    std::string name = base;
    std::error_code ec;
    // A leftover journal under the new name also counts as taken. The second file within one
    // second gets "-2".
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-journal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool moveAside(const std::string& path, const std::string& aside, const FileStamp* oursWal,
               const FileStamp* oursShm, std::string& error) {
    std::error_code ec;
    // Side files go first: if one fails, the database is still at its path, though side files
    // handled before it stay moved or removed.
    for (const char* suffix : kSideSuffixes) {
        std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        // A hot journal or a log belongs to the file it was written for, so it moves with it;
        // the store's own log of a file that is gone is stale and must not meet the next one.
        if (isOurs(side, ownStamp(suffix, oursWal, oursShm))) {
            fs::remove(side, ec);
        } else {
            fs::rename(side, aside + suffix, ec);
        }
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    // No database at the path counts as success.
    if (!fs::exists(path, ec)) return true;
    fs::rename(path, aside, ec);
    if (ec) error = ec.message();
    return !ec;
}

void removeOwnSideFiles(const std::string& path, const FileStamp* oursWal, const FileStamp* oursShm) {
    std::error_code ec;
    for (const char* suffix : kSideSuffixes) {
        std::string side = path + suffix;
        // Errors are ignored; a file that cannot be removed just stays.
        if (isOurs(side, ownStamp(suffix, oursWal, oursShm))) fs::remove(side, ec);
    }
}

}  // namespace tb::store
