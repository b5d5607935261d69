// One table file: its header, its fields, its records and its memo file.
//
// The file holds a header of 32 bytes, a descriptor of 32 bytes for each field, 0x0D, and then the records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "package/dbf/dbf_field.h"
#include "package/dbf/dbf_file.h"
#include "package/dbf/memo_file.h"

using DbfFieldList = std::vector<DbfField>;

// File errors throw CDBFException.
class CDBFTableDef {
public:
    // False for a missing or damaged file, or when a file is open already.
    bool Open(const CString& path, DbfAccess access);
    void Close();

    // Making a table: Create, AddField for each field, UpdateStructure. Only the last touches the disk, replacing any
    // old file; it fails for fields that no table can hold. The new table is not open afterwards.
    bool Create(const CString& path);
    void AddField(const DbfField& field);
    bool UpdateStructure();

    const DbfFieldList& Fields() const { return fields_; }
    int GetRecordCount() const { return recordCount_; }
    int RecordLength() const { return recordLength_; }
    CMemoFile* Memo() const { return memo_.get(); }  // null for a table of a kind without memos

    // Takes over the record count that another writer may have changed; throws if the file is now another table.
    void ReadHeader();

    // Records count from 0.
    void ReadRecord(int number, std::string& record);
    void WriteRecord(int number, const std::string& record);
    void AppendRecord(const std::string& record);

private:
    bool Load(DbfAccess access);
    bool ReadFields(bool storedOffsets);
    void OpenMemo(const std::string& header, DbfAccess access);
    std::int64_t RecordOffset(std::int64_t number) const { return headerLength_ + number * recordLength_; }

    DbfFile file_;
    std::unique_ptr<CMemoFile> memo_;
    DbfFieldList fields_;
    int recordCount_ = 0;
    int headerLength_ = 0;
    int recordLength_ = 0;
    CString createdPath_;

    // Records read ahead during a forward walk. Any other move, and any write of this process, drops them.
    std::string ahead_;
    std::size_t aheadUsed_ = 0;
    std::int64_t aheadNumber_ = -1;  // of the record at aheadUsed_
    std::uint64_t aheadWriteCount_ = 0;
};
