#include "platform/store/sqlite_preference_store.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/store/data_dir.h"
#include "platform/store/sqlite_db.h"

namespace tb {

namespace fs = std::filesystem;

// Kinds as stored in the `kind` column. Never renumber: they are on players' disks.
enum StoredKind { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

struct SqlitePreferenceStore::Db {
    sqlite3* handle = nullptr;
    sqlite::Statement upsert;
    sqlite::Statement clear;

    ~Db() {
        upsert = {};
        clear = {};
        // _v2: a statement still alive somewhere cannot keep the connection from closing.
        sqlite3_close_v2(handle);
    }
};

namespace {

// The files SQLite keeps beside the database; a hot journal left by a crash belongs to the
// file it was written for, so it moves with it.
constexpr const char* kSiblingSuffixes[] = {"-journal", "-wal", "-shm"};

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string asideName(const std::string& path) {
    std::string base = path + ".damaged-" + timestamp();
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool moveAside(const std::string& path, const std::string& aside, std::string& error) {
    std::error_code ec;
    for (const char* suffix : kSiblingSuffixes) {
        std::string sibling = path + suffix;
        if (!fs::exists(sibling, ec)) continue;
        fs::rename(sibling, aside + suffix, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    fs::rename(path, aside, ec);
    if (ec) error = ec.message();
    return !ec;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    std::string dir = fs::path(path_).parent_path().string();
    std::string error;
    if (!dir.empty() && !createDataDir(dir, &error)) {
        sayMemoryOnly("preference store: cannot create " + dir + " (" + error +
                      "); the game runs on, but nothing will be saved");
        return;
    }
    Attempt first = open();
    if (first.outcome == Outcome::Damaged) {
        startFresh(first.reason);
    } else if (first.outcome == Outcome::Failed) {
        sayMemoryOnly("preference store: cannot open " + path_ + " (" + first.reason +
                      "); the game runs on, but nothing will be saved");
    } else if (sqlite3_db_readonly(db_->handle, "main") == 1) {
        sayMemoryOnly("preference store: " + path_ +
                      " is read-only; the game runs on, but nothing will be saved");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() { save(); }

void SqlitePreferenceStore::startFresh(const std::string& damage) {
    discardAll();
    db_.reset();
    std::string aside = asideName(path_);
    std::string error;
    if (!moveAside(path_, aside, error)) {
        sayMemoryOnly("preference store: " + path_ + " is damaged (" + damage +
                      ") and cannot be moved aside (" + error +
                      "); the game runs on, but nothing will be saved");
        return;
    }
    Attempt fresh = open();
    if (fresh.outcome == Outcome::Opened) {
        log_.error("preference store: " + path_ + " was damaged (" + damage + "); moved it to " + aside +
                   " and started a fresh store");
        return;
    }
    discardAll();
    db_.reset();
    sayMemoryOnly("preference store: " + path_ + " was damaged (" + damage + "); moved it to " + aside +
                  " but cannot start a fresh store (" + fresh.reason +
                  "); the game runs on, but nothing will be saved");
}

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

SqlitePreferenceStore::Attempt SqlitePreferenceStore::open() {
    auto db = std::make_unique<Db>();
    if (int rc =
            sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        return {Outcome::Failed, sqlite3_errstr(rc)};
    }
    // The prefs tool may hold the file for a moment while the game starts.
    sqlite3_busy_timeout(db->handle, 2000);

    if (Attempt checked = check(db->handle); checked.outcome != Outcome::Opened) return checked;

    // A rollback journal rather than WAL: WAL needs its -shm file beside the database even to
    // read, which a read-only directory refuses, and a full sync per commit is fast enough.
    std::string error;
    int rc = sqlite::exec(db->handle, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", &error);
    if (rc == SQLITE_OK) {
        rc = sqlite::exec(db->handle,
                          "CREATE TABLE IF NOT EXISTS prefs("
                          "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                          &error);
    }
    if (sqlite::isDamage(rc)) return {Outcome::Damaged, error};
    if (rc != SQLITE_OK) return {Outcome::Failed, error};

    db_ = std::move(db);
    Attempt loaded = load();
    if (loaded.outcome != Outcome::Opened) {
        db_.reset();
        return loaded;
    }
    db_->upsert =
        sqlite::Statement(db_->handle, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    db_->clear = sqlite::Statement(db_->handle, "DELETE FROM prefs");
    if (!db_->upsert || !db_->clear) {
        Attempt failed{Outcome::Failed, sqlite3_errmsg(db_->handle)};
        db_.reset();
        return failed;
    }
    return {Outcome::Opened, {}};
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::load() {
    sqlite::Statement select(db_->handle, "SELECT key, kind, value FROM prefs");
    int rc = select.prepareResult();
    // A prefs table of another shape: the file is not one of ours.
    if (rc == SQLITE_ERROR) return {Outcome::Damaged, sqlite3_errmsg(db_->handle)};
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = select.step();
        if (rc != SQLITE_ROW) break;
        std::string key(select.columnText(0));
        switch (select.columnInt(1)) {
            case kStoredInt:
                loadSaved(std::move(key), static_cast<int>(select.columnInt(2)));
                break;
            case kStoredFloat:
                loadSaved(std::move(key), select.columnType(2) == SQLITE_NULL
                                              ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(select.columnDouble(2)));
                break;
            case kStoredString:
                loadSaved(std::move(key), std::string(select.columnText(2)));
                break;
            default:
                break;  // written by a newer game: not ours to interpret
        }
    }
    if (rc == SQLITE_DONE) return {Outcome::Opened, {}};
    discardAll();
    if (sqlite::isDamage(rc)) return {Outcome::Damaged, sqlite3_errmsg(db_->handle)};
    return {Outcome::Failed, sqlite3_errmsg(db_->handle)};
}

bool SqlitePreferenceStore::save() {
    if (!hasUnsaved()) return true;
    if (!db_) return false;
    std::string error;
    if (writeChanges(error)) {
        markSaved();
        return true;
    }
    sayMemoryOnly("preference store: cannot save to " + path_ + " (" + error +
                  "); the game runs on its values in memory and tries again at the next save");
    return false;
}

bool SqlitePreferenceStore::writeChanges(std::string& error) {
    sqlite3* db = db_->handle;
    int rc = sqlite::exec(db, "BEGIN IMMEDIATE", &error);
    if (rc != SQLITE_OK) return false;

    // The error text must be taken before reset(), which starts the statement afresh.
    auto run = [&](sqlite::Statement& statement) {
        rc = statement.step();
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        statement.reset();
    };
    rc = SQLITE_DONE;
    if (clearedSinceSave()) run(db_->clear);
    sqlite::Statement& upsert = db_->upsert;
    forEachUnsaved([&](std::string_view key, const Value& value) {
        if (rc != SQLITE_DONE) return;
        upsert.bind(1, key);
        if (const int* i = std::get_if<int>(&value)) {
            upsert.bind(2, kStoredInt);
            upsert.bind(3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            upsert.bind(2, kStoredFloat);
            if (std::isnan(*f)) {
                upsert.bindNull(3);
            } else {
                upsert.bind(3, static_cast<double>(*f));
            }
        } else {
            upsert.bind(2, kStoredString);
            upsert.bind(3, std::string_view(std::get<std::string>(value)));
        }
        run(upsert);
    });
    if (rc == SQLITE_DONE) rc = sqlite::exec(db, "COMMIT", &error);
    if (rc == SQLITE_OK) return true;
    // Some failures (a full disk, an I/O error) roll the transaction back on their own.
    if (!sqlite3_get_autocommit(db)) sqlite::exec(db, "ROLLBACK");
    return false;
}

void SqlitePreferenceStore::sayMemoryOnly(const std::string& text) {
    if (saidMemoryOnly_) return;
    saidMemoryOnly_ = true;
    log_.error(text);
}

}  // namespace tb
