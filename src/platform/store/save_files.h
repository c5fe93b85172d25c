#pragma once
// The save's files on disk: the database and the files SQLite keeps beside it. Which file a
// path names right now, and how an unusable one is set aside under a name of its own.
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace tb::store {

// Beside the database: the rollback journal, the write-ahead log and its index.
inline constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// Which file a path names (device and inode) and when its contents last changed.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool sameFile(const FileStamp& o) const { return device == o.device && inode == o.inode; }
    bool sameContents(const FileStamp& o) const;
};

enum class Presence { Present, Missing, Unknown };

struct Look {
    Presence presence = Presence::Unknown;
    FileStamp stamp;
};

// stat(), never open(): closing a descriptor of the database would drop SQLite's locks on it.
Look look(const std::string& path);

// `path` + ".damaged-<local time>", with a number added when that name is taken.
std::string asideName(const std::string& path);

// Renames `path` and the side files that are there to `aside` (+ the same suffix). A side file
// whose stamp is `ours` is not the set-aside file's but the store's own: it is removed instead.
bool moveAside(const std::string& path, const std::string& aside, const FileStamp* oursWal,
               const FileStamp* oursShm, std::string& error);

// Removes the side files of `path` that are the store's own (same file as the stamps).
void removeOwnSideFiles(const std::string& path, const FileStamp* oursWal, const FileStamp* oursShm);

}  // namespace tb::store
