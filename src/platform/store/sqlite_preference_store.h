#pragma once
// The game's durable store. Every value lives in memory (reads never touch the disk); flush()
// writes the keys changed since the last flush to an SQLite database in one transaction.
//
// Durable when. Where the folder allows a write-ahead log (the usual case), flush() commits on
// the calling thread without waiting for the disk: from its return the commit survives a crash
// of the game, and a background thread syncs it against a power cut a few milliseconds later.
// flushAndSync() and save(), used on application pause, at exit and by the prefs tool, return
// only once everything is on the disk; so does the destructor, an orderly shutdown. Where the
// folder refuses the log's side files, a rollback journal with a full sync per commit serves,
// and every flush then waits for the disk. Between runs the save is one plain file.
//
// Damaged or foreign at start. A file that SQLite finds damaged, or one that is not a save of
// this game (other tables in it, a prefs table of another shape), is renamed with its side
// files to <file>.damaged-<time> and a fresh save starts, holding every row that could still
// be read out of the old one, page by page. One line in the log says what was kept and lost.
// Rows the game cannot use (no key, a kind it does not know, an integer beyond 32 bits, a
// float beyond the float range, a key or text over kMaxStoredBytes) are left out, one log line
// each; the store refuses to write a key or text over that bound too.
//
// Changed while the game runs. Before each write the store checks that the path still names
// the file it opened (device and inode) and whether that file changed since its own last
// write, and if so, how:
// - edited through SQLite (the prefs tool, another copy of the game): kept; only the keys this
//   game changed are written over it, as ever;
// - removed or renamed away: a fresh file at the path gets every value the game holds;
// - replaced by another file, overwritten outside SQLite, or damaged in place: that file is set
//   aside like a damaged one and a fresh file gets every value the game holds. What the player
//   saw last wins; the other file is kept for a look.
// Each is said once in the log.
//
// Cannot write. A folder or file that cannot be written leaves the game running on the values
// in memory. A failed flush keeps its changes for the next one; the log says so once, and again
// only after a flush has succeeded in between.
//
// Floats are kept as they are, NaN included: SQLite stores NaN as NULL, and a NULL float reads
// back as NaN.
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/stored_row.h"

struct sqlite3;

namespace tb {

namespace store {
class WalSyncer;
}

class SqlitePreferenceStore final : public MemoryPreferenceStore {
public:
    // Opens (or creates, with its directory) the database at `path` and reads every value.
    SqlitePreferenceStore(std::string path, Log& log);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    void flush() override { commit(); }
    void flushAndSync() override { save(); }
    // flushAndSync() with its outcome: false when the changes could not be written or synced.
    // Unwritten changes stay pending, and the next flush tries again.
    bool save();

    // False when the store runs on memory only because the file could not be opened.
    bool persistent() const { return db_ != nullptr; }
    // True while commits go to a write-ahead log.
    bool writeAhead() const;
    const std::string& path() const { return path_; }

private:
    struct Db;
    enum class Outcome { Opened, Damaged, Foreign, Failed };
    struct Attempt {
        Outcome outcome;
        std::string reason;
    };
    enum class Change { None, Edited, Removed, Replaced, Overwritten, Damaged, Lost };
    struct Detected {
        Change change;
        std::string reason;
    };

    Attempt open(std::unique_ptr<Db>& into);
    static Attempt check(sqlite3* db);
    static Attempt checkSchema(sqlite3* db, bool& prefsUsable);
    Attempt load();
    void startFresh(const Attempt& first, std::unique_ptr<Db> old, bool prefsUsable);
    bool commit();
    Detected detect();
    bool rebuild(const Detected& detected);
    bool writeChanges(bool whole, std::string& error, int& rc);
    void written();
    void cannotSave(const std::string& text);
    bool fits(std::string_view key, size_t valueSize);

    std::string path_;
    Log& log_;
    std::unique_ptr<Db> db_;
    std::unique_ptr<store::WalSyncer> syncer_;
    // The file at the path is not the one the values belong to: the next write must hold them all.
    bool writeWhole_ = false;
    // The file went away under the game and a fresh one could not be made yet.
    bool lost_ = false;
    // Committed to the log since the last save(): not yet folded into the file and synced.
    bool unsynced_ = false;
    bool saidCannotSave_ = false;
};

}  // namespace tb
