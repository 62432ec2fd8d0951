// Thin owner of a SQLite connection and its prepared statements. Values only ever enter SQL as
// bound parameters. Errors throw SqliteError with SQLite's message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Brenso::Cloud {

class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in SQL.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& BindNull(int index);
    // Advances to the next row; false when done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    std::string Text(int column) const;
    std::int64_t Int64(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteConnection {
public:
    // ":memory:" opens a private in-memory database.
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs fixed SQL text (schema, transactions); never pass data here.
    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

    // Runs `body` inside one transaction, rolled back when it throws.
    template <class Body> void Transaction(Body&& body)
    {
        Execute("BEGIN IMMEDIATE");
        try {
            body();
        } catch (...) {
            Execute("ROLLBACK");
            throw;
        }
        Execute("COMMIT");
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace Brenso::Cloud
