// The way commands use table files:
//
//     DbfTablePtr holder;
//     DbfTable* table = holder.Open(path);
//     for (table->MoveFirst(true); !table->IsEOF(); table->MoveNext(true)) table->GetFieldValue(L"Height", height);
#pragma once

#include <memory>
#include <vector>

#include "package/dbf/dbf_recordset.h"

class DbfTable : public CDBFRecordset {
public:
    // False when the move ran off the table. MoveFirst and MoveLast give true on an empty table: test IsEOF.
    bool MoveFirst(bool skipDeleted);
    bool MoveNext(bool skipDeleted);
    bool MoveLast(bool skipDeleted);

    // Goes to the first record whose field, read as text, equals `text`; to the end when there is none.
    bool FindString(const CString& fieldName, const CString& text, bool ignoreCase, bool skipDeleted);

    // Adding a row: AddNew, set the fields, Update.
    // Changing the current row: BeginEdit, set the fields, EndEdit. Both do nothing while a row is being added.
    void BeginEdit();
    void EndEdit();
    // Writes the fields set so far over the current record.
    bool SaveRecord();
};

// One field of a table to be created: type 'C' (text), 'N' (number), 'D' (date, 8 wide) or 'L' (logical, 1 wide).
// Any other type gives a field of no width. The name is cut to 10 bytes.
struct DbfFieldDef {
    CString name;
    char type = 0;
    int width = 0;
    int decimals = 0;
};

// Owns an open table and closes it at the end of the scope, or at the next Open or Create.
class DbfTablePtr {
public:
    // Null for a missing or damaged file, and, unless `readOnly` is set, for one without write permission.
    DbfTable* Open(const CString& path);
    // Makes an empty table, replacing any file of that name, and opens it; null when that fails.
    DbfTable* Create(const CString& path, const std::vector<DbfFieldDef>& fields);

    bool readOnly = false;

private:
    std::unique_ptr<DbfTable> table_;
};
