// A cursor over one dBASE or FoxPro table. Commands use it through DbfTable ("package/dbf/dbf_table.h").
#pragma once

#include <memory>
#include <string>

#include "host/base/variant.h"
#include "host/base/wide_string.h"
#include "package/dbf/dbf_exception.h"
#include "package/dbf/dbf_file.h"

class CDBFTableDef;
struct DbfField;

// File errors throw CDBFException; a value that does not fit its field throws VariantConversionError.
class CDBFRecordset {
public:
    CDBFRecordset();
    ~CDBFRecordset();

    // Starts on the first record. False for a missing or damaged file.
    bool Open(const CString& path, DbfAccess access);
    void Close();
    bool IsOpen() const { return table_ != nullptr; }

    // A move past either end sets both flags and stays on the record where it was.
    bool IsBOF() const { return outside_; }
    bool IsEOF() const { return outside_; }
    bool IsDeleted() const;
    int GetRecordCount() const;  // deleted records included
    int GetFieldCount() const;

    // Moving drops changes that were not updated.
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();

    // AddNew or Edit, set the fields, then Update to write the record.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    // Written at once; they do nothing during an addition or an edit.
    void Delete();
    void Undelete();

    // Fields go by index from 0, or by name in any letter case; FindField gives -1 for an unknown name.
    int FindField(const CString& name) const;

    // The result is the field's width (the length of a binary or .SMT memo), or 0 for an unknown field or a missing
    // memo. An unknown field leaves a Variant untouched and reads as 0 or "" otherwise.
    int GetFieldValue(int index, Variant& value) const;
    int GetFieldValue(int index, int& value) const;
    int GetFieldValue(int index, double& value) const;
    int GetFieldValue(int index, float& value) const;
    int GetFieldValue(int index, CString& value) const;
    template <class Value>
    int GetFieldValue(const CString& name, Value& value) const {
        return GetFieldValue(FindField(name), value);
    }
    Variant GetFieldValue(int index) const;
    Variant GetFieldValue(const CString& name) const { return GetFieldValue(FindField(name)); }

    // Takes an int, a double, a text or any other Variant. An unknown field is ignored. A memo field takes only text,
    // which goes to the memo file at once; a file error there is thrown by Update, after the record is written.
    void SetFieldValue(int index, const Variant& value);
    void SetFieldValue(const CString& name, const Variant& value) { SetFieldValue(FindField(name), value); }

protected:
    bool IsAdding() const { return mode_ == Mode::Adding; }

private:
    enum class Mode { Browsing, Editing, Adding };

    const DbfField* FieldAt(int index) const;
    int ReadMemoField(const DbfField& field, Variant& value) const;
    void WriteMemoField(const DbfField& field, const CString& text);
    void MoveTo(int record);
    void Step(int direction);
    void WriteCurrent();
    void Append();
    void SetDeletionFlag(char flag);

    std::unique_ptr<CDBFTableDef> table_;
    std::string record_;
    int current_ = -1;
    bool outside_ = true;
    CString memoError_;
    Mode mode_ = Mode::Browsing;
};

// Texts as they are, integers by "%d", doubles by "%g"; every other kind gives "".
CString VariantToFieldText(const Variant& value);
