#include "package/services/sqlite_reader.h"

#include <sqlite3.h>

namespace {

// An identifier of ours in double quotes, with its quotes doubled.
std::string QuotedName(const CString& name) {
    std::string quoted = "\"";
    for (char c : name.Utf8()) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

CString ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? CString::FromUtf8(text) : CString();
}

std::vector<SqliteRow> Run(sqlite3* db, const std::string& sql, const std::vector<CString>& values) {
    std::vector<SqliteRow> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return rows;
    }
    for (int i = 0; i < std::ssize(values); ++i)
        sqlite3_bind_text(statement, i + 1, values[i].Utf8().c_str(), -1, SQLITE_TRANSIENT);
    const int columns = sqlite3_column_count(statement);
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        SqliteRow& row = rows.emplace_back();
        for (int column = 0; column < columns; ++column)
            row[CString::FromUtf8(sqlite3_column_name(statement, column))] = ColumnText(statement, column);
    }
    sqlite3_finalize(statement);
    if (status != SQLITE_DONE) rows.clear();
    return rows;
}

}  // namespace

std::unique_ptr<SqliteReader> SqliteReader::Open(const CString& path) {
    sqlite3* db = nullptr;
    // Read-only never creates the file; immutable takes no lock and never looks for a journal to replay.
    const std::string uri = "file:" + path.Utf8() + "?mode=ro&immutable=1";
    std::string escaped;
    for (char c : uri)
        escaped += c == '#' ? std::string("%23") : c == '%' ? std::string("%25") : std::string(1, c);
    if (sqlite3_open_v2(escaped.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // A damaged file opens; the first read tells.
    sqlite3_stmt* probe = nullptr;
    const bool readable =
        sqlite3_prepare_v2(db, "select count(*) from sqlite_master", -1, &probe, nullptr) == SQLITE_OK &&
        sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    if (!readable) {
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteReader>(new SqliteReader(db));
}

SqliteReader::~SqliteReader() {
    sqlite3_close(db_);
}

bool SqliteReader::HasTable(const CString& table) const {
    return !Run(db_, "select name from sqlite_master where type = 'table' and name = ?", {table}).empty();
}

std::vector<SqliteRow> SqliteReader::ReadTable(const CString& table) const {
    if (!HasTable(table)) return {};
    return Run(db_, "select * from " + QuotedName(table) + " order by rowid", {});
}

std::vector<SqliteRow> SqliteReader::Query(const CString& statement, const std::vector<CString>& values) const {
    return Run(db_, statement.Utf8(), values);
}
