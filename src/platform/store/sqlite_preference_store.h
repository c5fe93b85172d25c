#pragma once
// The game's durable store: every value lives in memory (reads never touch the disk) and
// flush() writes the keys changed since the last flush to an SQLite database in one durable
// transaction. A crash loses at most what was written after the last flush.
//
// It never stops the game. A damaged file is renamed aside with a timestamp and a fresh store
// is started; a directory or file that cannot be written leaves the store running on its
// in-memory values. Either is said once, at error level, in the log.
//
// Floats are kept as they are, NaN included: SQLite stores NaN as NULL, and a NULL float reads
// back as NaN.
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/store/memory_preference_store.h"

struct sqlite3;

namespace tb {

class SqlitePreferenceStore final : public MemoryPreferenceStore {
public:
    // Opens (or creates, with its directory) the database at `path` and reads every value.
    SqlitePreferenceStore(std::string path, Log& log);
    // An orderly shutdown: flushes what is pending.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void flush() override { save(); }
    // flush() with its outcome: false when the changes could not be written. They stay
    // pending, and the next flush tries again.
    bool save();

    // False when the store runs on memory only because the file could not be opened.
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    struct Db;
    enum class Outcome { Opened, Damaged, Failed };
    struct Attempt {
        Outcome outcome;
        std::string reason;
    };

    Attempt open();
    static Attempt check(sqlite3* db);
    Attempt load();
    void startFresh(const std::string& damage);
    bool writeChanges(std::string& error);
    void sayMemoryOnly(const std::string& text);

    std::string path_;
    Log& log_;
    std::unique_ptr<Db> db_;
    bool saidMemoryOnly_ = false;
};

}  // namespace tb
