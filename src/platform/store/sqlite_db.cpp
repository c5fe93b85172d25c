/*
 * Runs SQL either as a prepared statement, stepped and read until its owner finalizes it, as ask()
 * does for one row, or as plain text through exec().
 */
#include "platform/store/sqlite_db.h"

namespace tb::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) {
    rc_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        rc_ = other.rc_;
        // Left set, both objects would finalize the same statement.
        other.stmt_ = nullptr;
    }
    return *this;
}

std::string_view Statement::columnText(int col) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    if (!text) return {};
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length. The view is valid only until the next step, reset or finalize.
    return {text, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))};
}

int exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

Answer ask(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    Answer answer;
    if (!statement) {
        answer.rc = statement.prepareResult();
        return answer;
    }
    answer.rc = statement.step();
    if (answer.rc == SQLITE_ROW) {
        answer.integer = statement.columnInt(0);
        answer.text = statement.columnText(0);
        answer.rc = SQLITE_OK;
    } else if (answer.rc == SQLITE_DONE) {
        // No row is still a success: the caller gets SQLITE_OK with integer 0 and empty text.
        answer.rc = SQLITE_OK;
    }
    return answer;
}

}  // namespace tb::sqlite
