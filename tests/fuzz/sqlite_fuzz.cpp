// The fire-code database, damaged: whatever opens gives its tables, and the file is never written nor joined by a
// journal. Writes into the working folder.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "host/base/path.h"
#include "package/services/sqlite_reader.h"

namespace {

const CString kPath = L"fuzz.db";

std::string Bytes(const CString& path) {
    std::ifstream file(path.Utf8(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(data, data + size);
    std::ofstream(kPath.Utf8(), std::ios::binary) << input;
    if (const auto database = SqliteReader::Open(kPath)) {
        for (const SqliteRow& table : database->Query(L"select name from sqlite_master where type = 'table'")) {
            const auto name = table.find(L"name");
            if (name != table.end()) database->ReadTable(name->second);
        }
        database->Query(L"select * from sqlite_master where name = ?", {L"x"});
    }
    for (const wchar_t* beside : {L"-journal", L"-wal", L"-shm"})
        if (FileExists(kPath + beside)) std::abort();
    if (Bytes(kPath) != input) std::abort();
    return 0;
}
