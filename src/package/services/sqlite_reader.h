// Reading an SQLite file that the program never writes: the shipped fire-code limits. Every value comes back as text.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/base/wide_string.h"

struct sqlite3;

// One row: column name to value; a NULL reads as an empty text.
using SqliteRow = std::map<CString, CString>;

class SqliteReader {
public:
    // Null when the file is missing, is no SQLite database or cannot be read. Nothing is ever created or changed.
    static std::unique_ptr<SqliteReader> Open(const CString& path);
    ~SqliteReader();
    SqliteReader(const SqliteReader&) = delete;
    SqliteReader& operator=(const SqliteReader&) = delete;

    bool HasTable(const CString& table) const;
    // Every row of the table in the order of its rows. Empty for a missing table.
    std::vector<SqliteRow> ReadTable(const CString& table) const;
    // A statement with ? placeholders, each bound to one text, so that no value can change the statement. Empty on
    // failure.
    std::vector<SqliteRow> Query(const CString& statement, const std::vector<CString>& values = {}) const;

private:
    explicit SqliteReader(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};
