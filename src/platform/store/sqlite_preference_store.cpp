#include "platform/store/sqlite_preference_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "platform/store/data_dir.h"
#include "platform/store/salvage.h"
#include "platform/store/save_files.h"
#include "platform/store/sqlite_db.h"
#include "platform/store/wal_syncer.h"

namespace tb {

namespace fs = std::filesystem;
using store::Cell;
using store::Presence;

namespace {

// A log that grows past this between two saves (a long session without a pause) is folded back
// into the file during a flush, which then waits for the disk once.
constexpr off_t kMaxLogBytes = 16 * 1024 * 1024;
// Refused rows named one by one at a load; the rest are counted.
constexpr int kRefusalsNamed = 20;

Cell cellOf(const sqlite::Statement& s, int col) {
    Cell c;
    switch (s.columnType(col)) {
        case SQLITE_INTEGER:
            c.type = Cell::Type::Integer;
            c.integer = s.columnInt(col);
            break;
        case SQLITE_FLOAT:
            c.type = Cell::Type::Real;
            c.real = s.columnDouble(col);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            c.type = s.columnType(col) == SQLITE_TEXT ? Cell::Type::Text : Cell::Type::Blob;
            c.size = static_cast<size_t>(s.columnBytes(col));
            // What is over the bound is refused anyway: no copy of it is made.
            if (c.size <= store::kMaxStoredBytes) c.bytes = s.columnText(col);
            break;
        default:
            break;
    }
    return c;
}

// A number that tells this save from every other one, kept in the file's user_version.
uint32_t newSaveId() {
    std::random_device device;
    uint32_t id = 0;
    while (id == 0) id = device();
    return id;
}

// The database header's change counter, straight from the file: SQLite raises it with every
// commit in rollback-journal mode. Read through SQLite's own descriptor (see save_files.h).
std::optional<uint32_t> changeCounter(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return std::nullopt;
    unsigned char bytes[4];
    if (file->pMethods->xRead(file, bytes, 4, 24) != SQLITE_OK) return std::nullopt;
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The first commit to a new or restarted write-ahead log syncs the log's header, whatever the
// synchronous setting. A small commit right after the log is made or folded back takes that
// wait where waiting is allowed (opening, save()), so that the frame's flushes never meet it.
void startLog(sqlite3* db, uint32_t saveId) {
    const std::string sql = "PRAGMA user_version=" + std::to_string(static_cast<int32_t>(saveId));
    sqlite::exec(db, sql.c_str());
}

std::string counted(size_t n, const char* thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}
std::string valuesText(size_t n) { return counted(n, "value"); }

}  // namespace

struct SqlitePreferenceStore::Db {
    sqlite3* handle = nullptr;
    sqlite::Statement upsert;
    sqlite::Statement clear;
    bool writeAhead = false;
    uint32_t saveId = 0;
    // What the store's own last write left behind, to tell a change by anyone else.
    store::FileStamp file;
    std::optional<store::FileStamp> wal;
    std::optional<store::FileStamp> shm;
    long long dataVersion = 0;
    uint32_t changeCounter = 0;
    // The file at the path is no longer this connection's to write: close without folding the
    // log into it.
    bool abandon = false;

    void mark(const std::string& path) {
        store::Look l = store::look(path);
        if (l.presence == Presence::Present) file = l.stamp;
        auto side = [&](const char* suffix) -> std::optional<store::FileStamp> {
            store::Look s = store::look(path + suffix);
            if (s.presence == Presence::Present) return s.stamp;
            return std::nullopt;
        };
        wal = side("-wal");
        shm = side("-shm");
        dataVersion = sqlite::ask(handle, "PRAGMA data_version").integer;
        if (!writeAhead) changeCounter = ::tb::changeCounter(handle).value_or(0);
    }

    ~Db() {
        if (!handle) return;
        upsert = {};
        clear = {};
        if (abandon) {
            sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        } else if (writeAhead) {
            // Back to one plain file between runs, which a read-only folder can still read. While
            // another connection is open the switch is refused at once, and the last one makes it.
            sqlite3_busy_timeout(handle, 0);
            sqlite::exec(handle, "PRAGMA synchronous=FULL; PRAGMA journal_mode=DELETE;");
        }
        // _v2: a statement still alive somewhere cannot keep the connection from closing.
        sqlite3_close_v2(handle);
    }
};

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    std::string dir = fs::path(path_).parent_path().string();
    std::string error;
    if (!dir.empty() && !createDataDir(dir, &error)) {
        cannotSave("preference store: cannot create " + dir + " (" + error +
                   "); the game runs on, but nothing will be saved");
        return;
    }
    std::unique_ptr<Db> db;
    Attempt first = open(db);
    bool prefsUsable = false;
    if (first.outcome == Outcome::Foreign) checkSchema(db->handle, prefsUsable);
    if (first.outcome == Outcome::Opened) {
        db_ = std::move(db);
        first = load();
        if (first.outcome == Outcome::Opened) {
            if (sqlite3_db_readonly(db_->handle, "main") == 1) {
                cannotSave("preference store: " + path_ +
                           " is read-only; the game runs on, but nothing will be saved");
            }
        } else {
            db = std::move(db_);
        }
    }
    if (first.outcome == Outcome::Damaged || first.outcome == Outcome::Foreign) {
        startFresh(first, std::move(db), prefsUsable);
    } else if (first.outcome == Outcome::Failed) {
        cannotSave("preference store: cannot open " + path_ + " (" + first.reason +
                   "); the game runs on, but nothing will be saved");
    }
    if (db_ && db_->writeAhead) syncer_ = std::make_unique<store::WalSyncer>(path_);
    // What a fresh start kept of a damaged file is written at once.
    if (db_ && hasUnsaved()) save();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    save();
    syncer_.reset();
    db_.reset();
}

bool SqlitePreferenceStore::writeAhead() const { return db_ && db_->writeAhead; }

// ---- Opening ----------------------------------------------------------------------------------

SqlitePreferenceStore::Attempt SqlitePreferenceStore::check(sqlite3* db) {
    sqlite::Statement check(db, "PRAGMA quick_check");
    int rc = check.prepareResult();
    std::string verdict;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = check.step();
        if (rc == SQLITE_ROW && verdict.empty()) verdict = check.columnText(0);
    }
    if (sqlite::isDamage(rc)) return {Outcome::Damaged, sqlite3_errmsg(db)};
    if (rc != SQLITE_DONE) return {Outcome::Failed, sqlite3_errmsg(db)};
    if (verdict != "ok") return {Outcome::Damaged, "integrity check: " + verdict};
    return {Outcome::Opened, {}};
}

// Ours is a file with nothing in it yet, or with the one prefs table of our three columns.
// SQLite's own tables (sqlite_stat1 after an ANALYZE by hand, say) do not count.
SqlitePreferenceStore::Attempt SqlitePreferenceStore::checkSchema(sqlite3* db, bool& prefsUsable) {
    prefsUsable = false;
    sqlite::Statement schema(db, "SELECT type, name FROM sqlite_schema");
    int rc = schema.prepareResult();
    bool hasPrefs = false;
    std::string others;
    int otherCount = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = schema.step();
        if (rc != SQLITE_ROW) break;
        std::string_view type = schema.columnText(0), name = schema.columnText(1);
        if (name.starts_with("sqlite_")) continue;
        if (type == "table" && name == "prefs") {
            hasPrefs = true;
        } else if (++otherCount <= 3) {
            others += (others.empty() ? "" : ", ") + std::string(type) + " " + store::printable(name);
        }
    }
    if (rc != SQLITE_DONE) return {sqlite::isDamage(rc) ? Outcome::Damaged : Outcome::Failed, sqlite3_errmsg(db)};
    if (hasPrefs) {
        sqlite::Statement columns(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        std::string names;
        while (columns.step() == SQLITE_ROW) names += std::string(columns.columnText(0)) + ",";
        prefsUsable = names == "key,kind,value,";
    }
    if (otherCount > 0) {
        return {Outcome::Foreign, "not a save of this game: it holds " + others + (otherCount > 3 ? ", ..." : "")};
    }
    if (hasPrefs && !prefsUsable) return {Outcome::Foreign, "not a save of this game: its prefs table has other columns"};
    return {Outcome::Opened, {}};
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::open(std::unique_ptr<Db>& into) {
    auto db = std::make_unique<Db>();
    if (int rc =
            sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        return {Outcome::Failed, sqlite3_errstr(rc)};
    }
    // The prefs tool may hold the file for a moment while the game starts.
    sqlite3_busy_timeout(db->handle, 2000);

    if (Attempt checked = check(db->handle); checked.outcome != Outcome::Opened) {
        db->abandon = true;
        return checked;
    }
    bool prefsUsable = false;
    if (Attempt schema = checkSchema(db->handle, prefsUsable); schema.outcome != Outcome::Opened) {
        // Not ours to change, not even its journal mode: it is only read before it is set aside.
        db->abandon = true;
        if (schema.outcome == Outcome::Foreign) into = std::move(db);
        return schema;
    }

    // A write-ahead log where the folder takes its side files; else the rollback journal.
    db->writeAhead = sqlite::ask(db->handle, "PRAGMA journal_mode=WAL").text == "wal";
    std::string error;
    int rc = sqlite::exec(db->handle,
                          db->writeAhead ? "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                                         : "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;",
                          &error);
    if (rc == SQLITE_OK) {
        rc = sqlite::exec(db->handle,
                          "CREATE TABLE IF NOT EXISTS prefs("
                          "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                          &error);
    }
    if (rc != SQLITE_OK) {
        db->abandon = true;
        return {sqlite::isDamage(rc) ? Outcome::Damaged : Outcome::Failed, error};
    }
    // Saves from before the id have none: the first store to open one gives it, in a
    // transaction so that a second store opening it at the same time takes the same. A
    // read-only file goes on without one.
    db->saveId = static_cast<uint32_t>(sqlite::ask(db->handle, "PRAGMA user_version").integer);
    if (db->saveId == 0 && sqlite::exec(db->handle, "BEGIN IMMEDIATE") == SQLITE_OK) {
        db->saveId = static_cast<uint32_t>(sqlite::ask(db->handle, "PRAGMA user_version").integer);
        const uint32_t id = db->saveId ? db->saveId : newSaveId();
        const std::string sql = "PRAGMA user_version=" + std::to_string(static_cast<int32_t>(id));
        if (sqlite::exec(db->handle, sql.c_str()) == SQLITE_OK && sqlite::exec(db->handle, "COMMIT") == SQLITE_OK) {
            db->saveId = id;
        } else if (!sqlite3_get_autocommit(db->handle)) {
            sqlite::exec(db->handle, "ROLLBACK");
        }
    }
    if (db->writeAhead) startLog(db->handle, db->saveId);
    db->upsert = sqlite::Statement(db->handle, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    db->clear = sqlite::Statement(db->handle, "DELETE FROM prefs");
    if (!db->upsert || !db->clear) return {Outcome::Failed, sqlite3_errmsg(db->handle)};
    db->mark(path_);
    into = std::move(db);
    return {Outcome::Opened, {}};
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::load() {
    sqlite::Statement select(db_->handle, "SELECT key, kind, value FROM prefs");
    int rc = select.prepareResult();
    int refused = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = select.step();
        if (rc != SQLITE_ROW) break;
        auto row = store::interpret({cellOf(select, 0), cellOf(select, 1), cellOf(select, 2)});
        if (auto* loaded = std::get_if<store::Loaded>(&row)) {
            loadSaved(std::move(loaded->key), std::move(loaded->value));
        } else if (++refused <= kRefusalsNamed) {
            log_.error("preference store: left out a row of " + path_ + ": " + std::get<std::string>(row));
        }
    }
    if (refused > kRefusalsNamed) {
        log_.error("preference store: left out " + std::to_string(refused - kRefusalsNamed) +
                   " more rows of " + path_ + " that the game cannot use");
    }
    if (rc == SQLITE_DONE) return {Outcome::Opened, {}};
    discardAll();
    if (sqlite::isDamage(rc)) return {Outcome::Damaged, sqlite3_errmsg(db_->handle)};
    return {Outcome::Failed, sqlite3_errmsg(db_->handle)};
}

void SqlitePreferenceStore::startFresh(const Attempt& first, std::unique_ptr<Db> old, bool prefsUsable) {
    discardAll();
    // A foreign file is a sound database: its prefs table, when it is of our shape, reads as usual.
    std::vector<store::Row> rows;
    if (old && prefsUsable) {
        sqlite::Statement select(old->handle, "SELECT key, kind, value FROM prefs");
        while (select.step() == SQLITE_ROW) rows.push_back({cellOf(select, 0), cellOf(select, 1), cellOf(select, 2)});
    }
    if (old) old->abandon = true;
    old.reset();

    const std::string aside = store::asideName(path_);
    std::string error;
    if (!store::moveAside(path_, aside, nullptr, nullptr, error)) {
        cannotSave("preference store: " + path_ + " is damaged (" + first.reason + ") and cannot be moved aside (" +
                   error + "); the game runs on, but nothing will be saved");
        return;
    }
    store::Salvage salvage;
    if (first.outcome == Outcome::Damaged) {
        salvage = store::salvageRows(aside);
        rows = std::move(salvage.rows);
    }
    int refused = 0;
    for (store::Row& row : rows) {
        auto value = store::interpret(std::move(row));
        auto* loaded = std::get_if<store::Loaded>(&value);
        if (!loaded) {
            ++refused;
            continue;
        }
        std::visit([&](auto& v) { set(loaded->key, std::move(v)); }, loaded->value);
    }

    std::string said = "preference store: " + path_ + " was damaged (" + first.reason + "); moved it to " + aside;
    std::unique_ptr<Db> fresh;
    Attempt opened = open(fresh);
    if (opened.outcome != Outcome::Opened) {
        discardAll();
        if (fresh) fresh->abandon = true;
        cannotSave(said + " but cannot start a fresh store (" + opened.reason +
                   "); the game runs on, but nothing will be saved");
        return;
    }
    db_ = std::move(fresh);
    const size_t kept = size();
    said += " and started a fresh store";
    said += kept == 0 ? "; no value could be read from it" : " with the " + valuesText(kept) + " read from it";
    const int lostRows = refused + salvage.unreadableRows;
    if (lostRows > 0 || salvage.unreadablePages > 0) {
        said += "; lost " + counted(static_cast<size_t>(lostRows), "unreadable row");
        if (salvage.unreadablePages > 0)
            said += " and whatever stood on " + counted(static_cast<size_t>(salvage.unreadablePages), "unreadable page");
    }
    log_.error(said);
}

// ---- Writing ----------------------------------------------------------------------------------

bool SqlitePreferenceStore::fits(std::string_view key, size_t valueSize) {
    if (key.size() <= store::kMaxStoredBytes && valueSize <= store::kMaxStoredBytes) return true;
    log_.error("preference store: refused to keep " + store::printable(key) + ": " +
               std::to_string(std::max(key.size(), valueSize)) + " bytes, and a key or text holds at most " +
               std::to_string(store::kMaxStoredBytes));
    return false;
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) {
    if (fits(key, 0)) MemoryPreferenceStore::setInt(key, value);
}
void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
    if (fits(key, 0)) MemoryPreferenceStore::setFloat(key, value);
}
void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    if (fits(key, value.size())) MemoryPreferenceStore::setString(key, value);
}

bool SqlitePreferenceStore::save() {
    bool ok = commit();
    if (!syncer_ || !db_ || !unsynced_) return ok;
    // Folding the log back into the file keeps it short, and this is where waiting is allowed.
    // Only after a commit of our own: another store watching the file sees the commit, so it
    // does not take the file's change for someone writing to it outside SQLite.
    sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    startLog(db_->handle, db_->saveId);
    db_->mark(path_);
    std::string error;
    if (syncer_->syncNow(error)) {
        unsynced_ = false;
        return ok;
    }
    cannotSave("preference store: cannot make " + path_ + " durable (" + error +
               "); the game runs on and tries again at the next save");
    return false;
}

bool SqlitePreferenceStore::commit() {
    if (syncer_) {
        if (std::string error = syncer_->takeFailure(); !error.empty())
            cannotSave("preference store: cannot make " + path_ + " durable (" + error +
                       "); the game runs on and tries again at the next save");
    }
    if (!hasUnsaved() && !writeWhole_) return true;
    if (!db_ && !lost_) return false;  // memory only from the start
    Detected detected = db_ ? detect() : Detected{Change::Lost, {}};
    if (detected.change == Change::None || detected.change == Change::Edited) {
        std::string error;
        int rc = SQLITE_OK;
        if (writeChanges(writeWhole_, error, rc)) {
            written();
            return true;
        }
        if (!sqlite::isDamage(rc)) {
            cannotSave("preference store: cannot save to " + path_ + " (" + error +
                       "); the game runs on its values in memory and tries again at the next save");
            return false;
        }
        detected = {Change::Damaged, error};
    }
    return rebuild(detected);
}

// Whether the file at the path is still the one this store last wrote, and who changed it if not.
SqlitePreferenceStore::Detected SqlitePreferenceStore::detect() {
    store::Look now = store::look(path_);
    if (now.presence == Presence::Missing) return {Change::Removed, {}};
    // Unknown (a permission problem, say): the write itself will tell.
    if (now.presence == Presence::Unknown) return {Change::None, {}};
    if (!now.stamp.sameFile(db_->file)) return {Change::Replaced, {}};
    if (now.stamp.sameContents(db_->file)) return {Change::None, {}};

    // SQLite's data version moves with every commit of another connection, in any process.
    // The file changed and it did not: someone wrote the bytes themselves.
    sqlite::Answer version = sqlite::ask(db_->handle, "PRAGMA data_version");
    if (sqlite::isDamage(version.rc)) return {Change::Damaged, sqlite3_errmsg(db_->handle)};
    if (version.rc != SQLITE_OK) return {Change::None, {}};
    if (version.integer == db_->dataVersion) return {Change::Overwritten, "written to outside SQLite"};
    // Committed through SQLite, but not necessarily to this save: a copy of another one or an
    // older copy of this one put in its place also moves the data version.
    sqlite::Answer id = sqlite::ask(db_->handle, "PRAGMA user_version");
    if (sqlite::isDamage(id.rc)) return {Change::Damaged, sqlite3_errmsg(db_->handle)};
    if (static_cast<uint32_t>(id.integer) != db_->saveId) return {Change::Overwritten, "it now holds another save"};
    if (!db_->writeAhead) {
        const std::optional<uint32_t> counter = changeCounter(db_->handle);
        if (counter && static_cast<int32_t>(*counter - db_->changeCounter) <= 0)
            return {Change::Overwritten, "it now holds an older copy of this save"};
    }
    bool prefsUsable = false;
    Attempt checked = check(db_->handle);
    if (checked.outcome == Outcome::Opened) checked = checkSchema(db_->handle, prefsUsable);
    if (checked.outcome == Outcome::Damaged || checked.outcome == Outcome::Foreign)
        return {Change::Damaged, checked.reason};
    return {Change::Edited, {}};
}

// The file the values belong to is gone or no longer theirs: start a fresh one with all of them.
bool SqlitePreferenceStore::rebuild(const Detected& detected) {
    std::optional<store::FileStamp> ownWal, ownShm;
    if (db_) {
        ownWal = db_->wal;
        ownShm = db_->shm;
        // Closing normally would fold the log into whatever file the connection still holds, or
        // into the one now at the path; the values are all in memory and go to a fresh file.
        db_->abandon = true;
        db_.reset();
    }
    lost_ = true;
    writeWhole_ = true;

    std::string what;
    switch (detected.change) {
        case Change::Removed:
            what = " was removed or renamed while the game ran";
            break;
        case Change::Replaced:
            what = " was replaced by another file while the game ran";
            break;
        case Change::Overwritten:
            what = " was overwritten while the game ran (" + detected.reason + ")";
            break;
        case Change::Damaged:
            what = " was damaged while the game ran (" + detected.reason + ")";
            break;
        default:
            what = " could not be written before";
            break;
    }
    // A file of our own that came to nothing (a fresh one that could not be set up) is no loss.
    if (store::Look l = store::look(path_); detected.change == Change::Lost && l.presence == Presence::Present &&
                                            l.stamp.size == 0) {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    const std::string aside = store::asideName(path_);
    std::string error;
    if (!store::moveAside(path_, aside, ownWal ? &*ownWal : nullptr, ownShm ? &*ownShm : nullptr, error)) {
        cannotSave("preference store: " + path_ + what + " and cannot be moved aside (" + error +
                   "); the game runs on its values in memory and tries again at the next save");
        return false;
    }
    std::error_code ec;
    const bool setAside = fs::exists(aside, ec);

    std::unique_ptr<Db> fresh;
    Attempt opened = open(fresh);
    if (opened.outcome != Outcome::Opened) {
        if (fresh) fresh->abandon = true;
        cannotSave("preference store: " + path_ + what + ", and a fresh one cannot be made (" + opened.reason +
                   "); the game runs on its values in memory and tries again at the next save");
        return false;
    }
    db_ = std::move(fresh);
    lost_ = false;
    if (!syncer_ && db_->writeAhead) syncer_ = std::make_unique<store::WalSyncer>(path_);
    int rc = SQLITE_OK;
    if (!writeChanges(true, error, rc)) {
        cannotSave("preference store: " + path_ + what + ", and a fresh one cannot be written (" + error +
                   "); the game runs on its values in memory and tries again at the next save");
        return false;
    }
    written();
    log_.error("preference store: " + path_ + what + "; " +
               (setAside ? "moved " + std::string(detected.change == Change::Replaced ? "that file" : "it") +
                               " to " + aside + " and "
                         : std::string()) +
               "wrote the game's " + valuesText(size()) + " to a fresh one");
    return true;
}

bool SqlitePreferenceStore::writeChanges(bool whole, std::string& error, int& rc) {
    sqlite3* db = db_->handle;
    rc = sqlite::exec(db, "BEGIN IMMEDIATE", &error);
    if (rc != SQLITE_OK) return false;

    // The error text must be taken before reset(), which starts the statement afresh.
    auto run = [&](sqlite::Statement& statement) {
        rc = statement.step();
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        statement.reset();
    };
    rc = SQLITE_DONE;
    if (whole || clearedSinceSave()) run(db_->clear);
    sqlite::Statement& upsert = db_->upsert;
    auto write = [&](std::string_view key, const Value& value) {
        if (rc != SQLITE_DONE) return;
        upsert.bind(1, key);
        if (const int* i = std::get_if<int>(&value)) {
            upsert.bind(2, store::kStoredInt);
            upsert.bind(3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            upsert.bind(2, store::kStoredFloat);
            if (std::isnan(*f)) {
                upsert.bindNull(3);
            } else {
                upsert.bind(3, static_cast<double>(*f));
            }
        } else {
            upsert.bind(2, store::kStoredString);
            upsert.bind(3, std::string_view(std::get<std::string>(value)));
        }
        run(upsert);
    };
    if (whole) {
        forEachValue(write);
    } else {
        forEachUnsaved(write);
    }
    if (rc == SQLITE_DONE) rc = sqlite::exec(db, "COMMIT", &error);
    if (rc == SQLITE_OK) return true;
    // Some failures (a full disk, an I/O error) roll the transaction back on their own.
    if (!sqlite3_get_autocommit(db)) sqlite::exec(db, "ROLLBACK");
    return false;
}

// After a commit of ours: the changes are saved, and what the file now looks like is ours.
void SqlitePreferenceStore::written() {
    markSaved();
    writeWhole_ = false;
    saidCannotSave_ = false;
    if (db_->writeAhead) {
        unsynced_ = true;
        if (db_->wal && db_->wal->size > kMaxLogBytes)
            sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (syncer_) syncer_->request();
    }
    db_->mark(path_);
}

void SqlitePreferenceStore::cannotSave(const std::string& text) {
    if (saidCannotSave_) return;
    saidCannotSave_ = true;
    log_.error(text);
}

}  // namespace tb
