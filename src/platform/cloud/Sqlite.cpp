// SQLite connection and statement wrappers.
#include "platform/cloud/Sqlite.h"

#include <sqlite3.h>

namespace Brenso::Cloud {

namespace {
// SQLite keeps the message of the connection's latest failed call, so this must run before any
// other call on db.
[[noreturn]] void Fail(sqlite3* db, std::string_view what)
{
    throw SqliteError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db)
{
    // The length is passed along, so sql needs no terminating zero. Only its first statement is
    // compiled.
    if (sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &statement_, nullptr) != SQLITE_OK)
        Fail(db_, "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may expire as soon as Bind returns.
    if (sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index)
{
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

bool SqliteStatement::Step()
{
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail(db_, "step");
}

void SqliteStatement::Run()
{
    while (Step()) {}
    Reset();
}

void SqliteStatement::Reset()
{
    sqlite3_reset(statement_);
    // A reset alone keeps the bound values. Clearing them makes a parameter left unbound in the
    // next run NULL instead of the previous run's value.
    sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::Text(int column) const
{
    // The text is fetched before its byte count because the fetch may convert the value and change
    // its size. NULL comes back as an empty string, which IsNull tells apart from empty text.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::int64_t SqliteStatement::Int64(int column) const { return sqlite3_column_int64(statement_, column); }

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

SqliteConnection::SqliteConnection(const std::filesystem::path& file)
{
    // NOMUTEX drops SQLite's per-connection lock, so two threads must not use one connection at
    // the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. A failed open can
        // still leave a handle that needs closing.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw SqliteError("open " + file.string() + ": " + message);
    }
    // A lock held by another connection is waited for up to two seconds before the call fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
}

// sqlite3_close refuses while prepared statements remain, so every SqliteStatement must be
// destroyed before its connection.
SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::Execute(std::string_view sql)
{
    // sqlite3_exec needs zero-terminated text, which a string_view does not promise.
    std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message ? message : "unknown error";
        sqlite3_free(message);
        throw SqliteError(error);
    }
}

} // namespace Brenso::Cloud
