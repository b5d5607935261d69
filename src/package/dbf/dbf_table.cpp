#include "package/dbf/dbf_table.h"

#include "host/base/path.h"
#include "package/dbf/dbf_table_def.h"

namespace {

DbfField FieldFrom(const DbfFieldDef& definition) {
    DbfField field{.name = definition.name, .type = definition.type};
    if (field.type == 'C' || field.type == 'D' || field.type == 'L' || field.type == 'N')
        field.width = definition.width;
    if (field.type == 'N') field.decimals = definition.decimals;
    return field;
}

}  // namespace

bool DbfTable::MoveFirst(bool skipDeleted) {
    CDBFRecordset::MoveFirst();
    return skipDeleted && IsDeleted() ? MoveNext(true) : true;
}

bool DbfTable::MoveNext(bool skipDeleted) {
    CDBFRecordset::MoveNext();
    while (skipDeleted && !IsEOF() && IsDeleted())
        CDBFRecordset::MoveNext();
    return !IsEOF();
}

bool DbfTable::MoveLast(bool skipDeleted) {
    CDBFRecordset::MoveLast();
    if (!skipDeleted || !IsDeleted()) return true;
    while (!IsBOF() && IsDeleted())
        MovePrev();
    return !IsBOF();
}

bool DbfTable::FindString(const CString& fieldName, const CString& text, bool ignoreCase, bool skipDeleted) {
    const int field = FindField(fieldName);
    for (MoveFirst(skipDeleted); !IsEOF(); MoveNext(skipDeleted)) {
        CString value;
        GetFieldValue(field, value);
        if (ignoreCase ? value.EqualsNoCase(text) : value == text) return true;
    }
    return false;
}

void DbfTable::BeginEdit() {
    if (!IsAdding()) Edit();
}

void DbfTable::EndEdit() {
    if (!IsAdding()) Update();
}

bool DbfTable::SaveRecord() {
    Edit();
    Update();
    return true;
}

DbfTable* DbfTablePtr::Open(const CString& path) {
    table_.reset();
    auto table = std::make_unique<DbfTable>();
    if ((readOnly || IsWritable(path)) && table->Open(path, readOnly ? DbfAccess::ReadOnly : DbfAccess::ReadWrite))
        table_ = std::move(table);
    return table_.get();
}

DbfTable* DbfTablePtr::Create(const CString& path, const std::vector<DbfFieldDef>& fields) {
    table_.reset();
    CDBFTableDef definition;
    if (!definition.Create(path)) return nullptr;
    for (const DbfFieldDef& field : fields)
        definition.AddField(FieldFrom(field));
    return definition.UpdateStructure() ? Open(path) : nullptr;
}
