#pragma once
// A thin owner of an SQLite connection and its statements, so that the store's own code reads
// as what it does. Every value goes in through bound parameters, never through the SQL text.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace tb::sqlite {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept : stmt_(other.stmt_), rc_(other.rc_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The result of preparing, SQLITE_OK when the statement is usable.
    int prepareResult() const { return rc_; }
    explicit operator bool() const { return stmt_ != nullptr; }

    // The bound texts must outlive the next step(): they are not copied.
    void bind(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
    void bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
    void bind(int index, std::string_view text) {
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void bindNull(int index) { sqlite3_bind_null(stmt_, index); }

    int step() { return sqlite3_step(stmt_); }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    int columnType(int col) const { return sqlite3_column_type(stmt_, col); }
    long long columnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
    double columnDouble(int col) const { return sqlite3_column_double(stmt_, col); }
    std::string_view columnText(int col) const;
    int columnBytes(int col) const { return sqlite3_column_bytes(stmt_, col); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_MISUSE;
};

// Runs SQL without parameters; on failure fills `error` and returns the result code.
int exec(sqlite3* db, const char* sql, std::string* error = nullptr);

// The first column of the first row of a query without parameters (a pragma, say), or the
// result code of a failure.
struct Answer {
    int rc = SQLITE_OK;
    long long integer = 0;
    std::string text;
};
Answer ask(sqlite3* db, const char* sql);

// Damage in the file itself, as opposed to a locked, unreadable or unwritable one.
inline bool isDamage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

}  // namespace tb::sqlite
