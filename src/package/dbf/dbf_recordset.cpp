#include "package/dbf/dbf_recordset.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "host/base/code_page.h"
#include "package/dbf/dbf_table_def.h"

namespace {

constexpr int kShortestPath = 4;
constexpr char kLive = ' ';
constexpr char kDeleted = '*';

template <class... Kinds>
bool Holds(const Variant& value) {
    return (std::holds_alternative<Kinds>(value) || ...);
}

}  // namespace

CString VariantToFieldText(const Variant& value) {
    if (Holds<double>(value)) return Format(L"%g", std::get<double>(value));
    return Holds<int, std::uint32_t, CString>(value) ? VariantToText(value) : CString();
}

CDBFRecordset::CDBFRecordset() = default;
CDBFRecordset::~CDBFRecordset() = default;

bool CDBFRecordset::Open(const CString& path, DbfAccess access) {
    if (IsOpen() || path.GetLength() < kShortestPath) return false;
    auto table = std::make_unique<CDBFTableDef>();
    if (!table->Open(path, access)) return false;
    table_ = std::move(table);
    record_.assign(table_->RecordLength(), '\0');
    current_ = 0;
    MoveFirst();
    return true;
}

void CDBFRecordset::Close() {
    table_.reset();
    record_.clear();
    memoError_.Empty();
    current_ = -1;
    outside_ = true;
    mode_ = Mode::Browsing;
}

bool CDBFRecordset::IsDeleted() const {
    return record_.starts_with(kDeleted);
}

int CDBFRecordset::GetRecordCount() const {
    return table_ ? table_->GetRecordCount() : 0;
}

int CDBFRecordset::GetFieldCount() const {
    return table_ ? static_cast<int>(table_->Fields().size()) : 0;
}

void CDBFRecordset::MoveTo(int record) {
    mode_ = Mode::Browsing;
    if (GetRecordCount() == 0) return;
    table_->ReadRecord(record, record_);
    current_ = record;
    outside_ = false;
}

void CDBFRecordset::Step(int direction) {
    const int record = current_ + direction;
    if (!outside_ && record >= 0 && record < GetRecordCount()) return MoveTo(record);
    CancelUpdate();
    outside_ = true;
}

void CDBFRecordset::MoveFirst() {
    MoveTo(0);
}

void CDBFRecordset::MoveNext() {
    Step(1);
}

void CDBFRecordset::MovePrev() {
    Step(-1);
}

void CDBFRecordset::MoveLast() {
    MoveTo(GetRecordCount() - 1);
}

void CDBFRecordset::AddNew() {
    if (!IsOpen()) return;
    mode_ = Mode::Adding;
    record_.assign(record_.size(), '\0');
    for (const DbfField& field : table_->Fields())
        field.Write(record_, Variant());
    record_[0] = kLive;
}

void CDBFRecordset::Edit() {
    if (IsOpen()) mode_ = Mode::Editing;
}

void CDBFRecordset::Update() {
    if (mode_ == Mode::Browsing) return;
    table_->ReadHeader();
    if (mode_ == Mode::Adding)
        Append();
    else
        WriteCurrent();
    mode_ = Mode::Browsing;
    if (!memoError_.IsEmpty()) AfxThrowDBFException(kDbfRecordWriteError, std::exchange(memoError_, CString()));
}

void CDBFRecordset::Append() {
    table_->AppendRecord(record_);
    current_ = GetRecordCount() - 1;
    outside_ = false;
}

void CDBFRecordset::WriteCurrent() {
    if (current_ < GetRecordCount()) table_->WriteRecord(current_, record_);
}

void CDBFRecordset::CancelUpdate() {
    if (mode_ != Mode::Browsing && current_ < GetRecordCount()) table_->ReadRecord(current_, record_);
    mode_ = Mode::Browsing;
}

void CDBFRecordset::SetDeletionFlag(char flag) {
    if (!IsOpen() || mode_ != Mode::Browsing) return;
    record_[0] = flag;
    WriteCurrent();
}

void CDBFRecordset::Delete() {
    SetDeletionFlag(kDeleted);
}

void CDBFRecordset::Undelete() {
    SetDeletionFlag(kLive);
}

const DbfField* CDBFRecordset::FieldAt(int index) const {
    return index >= 0 && index < GetFieldCount() ? &table_->Fields()[index] : nullptr;
}

int CDBFRecordset::FindField(const CString& name) const {
    for (int index = 0; index < GetFieldCount(); ++index) {
        const CString& candidate = table_->Fields()[index].name;
        if (candidate.GetLength() == name.GetLength() && candidate.EqualsNoCase(name)) return index;
    }
    return -1;
}

int CDBFRecordset::GetFieldValue(int index, Variant& value) const {
    const DbfField* field = FieldAt(index);
    if (!field) return 0;
    if (field->IsTextMemo() || field->IsBinaryMemo()) return ReadMemoField(*field, value);
    value = field->Read(record_);
    return field->width;
}

int CDBFRecordset::ReadMemoField(const DbfField& field, Variant& value) const {
    const MemoReference reference = field.ReadMemoReference(record_);
    value = Variant();
    if (reference.block == 0) return 0;
    const CMemoFile* memo = table_->Memo();
    if (field.IsTextMemo()) {
        value = memo ? DecodeText(memo->ReadMemo(reference)) : CString();
        return reference.length ? reference.length : field.width;
    }
    const std::string bytes = memo ? memo->ReadBinaryMemo(reference) : std::string();
    value = ByteArray(bytes.begin(), bytes.end());
    return bytes.size();
}

Variant CDBFRecordset::GetFieldValue(int index) const {
    Variant value;
    GetFieldValue(index, value);
    return value;
}

int CDBFRecordset::GetFieldValue(int index, double& value) const {
    if (const DbfField* field = FieldAt(index); field && field->IsDecimalText()) {
        value = field->ReadDecimalText(record_);
        return field->width;
    }
    Variant stored;
    const int width = GetFieldValue(index, stored);
    value = Holds<double, Currency>(stored) ? VariantToDouble(stored) : VariantToFieldText(stored).ToDouble();
    return width;
}

int CDBFRecordset::GetFieldValue(int index, float& value) const {
    double number = 0;
    const int width = GetFieldValue(index, number);
    value = static_cast<float>(number);
    return width;
}

int CDBFRecordset::GetFieldValue(int index, int& value) const {
    Variant stored;
    const int width = GetFieldValue(index, stored);
    if (Holds<double, Currency>(stored)) {
        const double number = VariantToDouble(stored);
        value = std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
    } else {
        value = VariantToFieldText(stored).ToInt();
    }
    return width;
}

int CDBFRecordset::GetFieldValue(int index, CString& value) const {
    if (const DbfField* field = FieldAt(index); field && field->type == 'C') {
        value = field->ReadCharacters(record_);
        return field->width;
    }
    Variant stored;
    const int width = GetFieldValue(index, stored);
    value = VariantToFieldText(stored);
    return width;
}

void CDBFRecordset::SetFieldValue(int index, const Variant& value) {
    const DbfField* field = FieldAt(index);
    if (!field) return;
    if (field->IsTextMemo() && Holds<CString>(value))
        WriteMemoField(*field, std::get<CString>(value));
    else
        field->Write(record_, value);
}

void CDBFRecordset::WriteMemoField(const DbfField& field, const CString& text) {
    CMemoFile* memo = table_->Memo();
    if (!memo) return;
    const MemoReference old = field.ReadMemoReference(record_);
    MemoReference reference = old;
    if (memo->WriteMemo(reference, EncodeText(text), memoError_) || reference.block != old.block)
        field.WriteMemoReference(record_, reference, memo->GetMemoType() == MemoType::Smt);
}
