// Reads and then edits an arbitrary table with an arbitrary memo file. The input's first two bytes give the table's
// length; the table and the memo file follow.
#include <unistd.h>

#include <fstream>

#include "host/base/path.h"
#include "package/dbf/dbf_table.h"

namespace {

// A text that the field can't convert is an expected result, so the walk goes on to the next
// field.
void EditField(DbfTable& table, int field, std::size_t length) {
    try {
        table.SetFieldValue(field, CString(L'1', length));
    } catch (const VariantConversionError&) {
    }
}

void Exercise(DbfTable& table, std::size_t textLength) {
    for (table.MoveFirst(false); !table.IsEOF(); table.MoveNext(false)) {
        for (int field = 0; field < table.GetFieldCount(); ++field) {
            int number = 0;
            table.GetFieldValue(field, number);
            EditField(table, field, textLength);
        }
        table.SaveRecord();
    }
    // Outside the loop, so a table without records gets this step too.
    table.AddNew();
    table.Update();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kPrefix = 2;
    constexpr std::size_t kLongestText = 700;
    if (size < kPrefix) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // substr cuts a length that is too large. Of 10 bytes, prefix 5 gives the table 5 and the memo
    // 3; prefix 65535 gives the table all 8 and leaves the memo empty.
    const std::string_view tableBytes = input.substr(kPrefix, ReadLittleEndian(input, 0, kPrefix));
    const std::string_view memoBytes = input.substr(kPrefix + tableBytes.size());

    // The process id keeps fuzzers running side by side off each other's files.
    const CString stem = Format(L"%sdbf_fuzz_%d", TempFolder(), getpid());
    const CString files[] = {stem + L".dbf", stem + L".DBT", stem + L".FPT", stem + L".SMT"};
    for (const CString& file : files)
        std::ofstream(file.Utf8(), std::ios::binary) << (file == files[0] ? tableBytes : memoBytes);
    try {
        // Declared inside the try block, so it is destroyed before the files are removed, also
        // after an exception.
        DbfTablePtr holder;
        if (DbfTable* table = holder.Open(files[0])) Exercise(*table, size % kLongestText);
    } catch (const CDBFException&) {
    }
    for (const CString& file : files)
        RemoveFile(file);
    return 0;
}
