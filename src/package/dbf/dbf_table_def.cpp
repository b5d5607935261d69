#include "package/dbf/dbf_table_def.h"

#include <algorithm>
#include <ctime>

#include "host/base/file.h"
#include "host/base/path.h"
#include "package/dbf/dbf_exception.h"

namespace {

constexpr int kHeaderSize = 32;
constexpr int kRecordCountAt = 4;
constexpr int kHeaderLengthAt = 8;
constexpr int kRecordLengthAt = 10;
constexpr int kTableFlagsAt = 28;
constexpr int kHasMemoFlag = 0x02;
constexpr int kBacklinkSize = 263;  // behind the descriptors of a Visual FoxPro table
constexpr int kLargestLength = 0xFFFF;
constexpr char kEndOfDescriptors = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr int kReadAheadBytes = 16384;

enum Version { kPlainVersion = 0x03, kVisualFoxPro = 0x30 };

struct MemoKind {
    int version;
    MemoType type;
    const wchar_t* extension;
};

constexpr MemoKind kMemoKinds[] = {
    {kVisualFoxPro, MemoType::FoxPro, L".FPT"}, {0x7B, MemoType::DBase4, L".DBT"}, {0x8B, MemoType::DBase4, L".DBT"},
    {0xCB, MemoType::DBase4, L".DBT"},          {0x83, MemoType::DBase3, L".DBT"}, {0xE5, MemoType::Smt, L".SMT"},
    {0xF5, MemoType::FoxPro, L".FPT"},
};

int VersionIn(const std::string& header) {
    return ReadLittleEndian(header, 0, 1);
}

// Lays the fields end to end behind the deletion flag, and returns the record length.
std::int64_t AssignOffsets(DbfFieldList& fields) {
    std::int64_t offset = 1;
    for (DbfField& field : fields) {
        field.offset = offset;
        offset += field.width;
    }
    return offset;
}

std::string TodayBytes() {
    const std::time_t now = std::time(nullptr);
    std::tm today;
    localtime_r(&now, &today);
    return LittleEndian(today.tm_year, 1) + LittleEndian(today.tm_mon + 1, 1) + LittleEndian(today.tm_mday, 1);
}

}  // namespace

bool CDBFTableDef::Open(const CString& path, DbfAccess access) {
    if (file_.IsOpen()) return false;
    Close();
    if (file_.Open(path, access) && Load(access)) return true;
    Close();
    return false;
}

bool CDBFTableDef::Load(DbfAccess access) {
    const std::string header = file_.Read(0, kHeaderSize, kDbfHeaderError);
    recordCount_ = static_cast<std::int32_t>(ReadLittleEndian(header, kRecordCountAt, 4));
    headerLength_ = ReadLittleEndian(header, kHeaderLengthAt, 2);
    recordLength_ = ReadLittleEndian(header, kRecordLengthAt, 2);
    if (headerLength_ <= kHeaderSize || recordLength_ <= 1 || recordCount_ < 0) return false;
    const std::int64_t surplus = file_.Length() - RecordOffset(recordCount_);
    if (surplus != 0 && surplus != sizeof kEndOfFile) return false;
    if (!ReadFields(VersionIn(header) == kVisualFoxPro)) return false;
    OpenMemo(header, access);
    return true;
}

bool CDBFTableDef::ReadFields(bool storedOffsets) {
    const int count =
        (headerLength_ - kHeaderSize - 1 - (storedOffsets ? kBacklinkSize : 0)) / DbfField::kDescriptorSize;
    if (storedOffsets && count < 1) return false;
    const std::string descriptors = file_.Read(kHeaderSize, count * DbfField::kDescriptorSize, kDbfDescriptorError);
    if (std::ssize(descriptors) != count * DbfField::kDescriptorSize) AfxThrowDBFException(kDbfDescriptorError);
    for (std::string_view rest = descriptors; !rest.empty(); rest.remove_prefix(DbfField::kDescriptorSize)) {
        if (!storedOffsets && rest.front() == kEndOfDescriptors) break;
        fields_.push_back(DbfField::FromDescriptor(rest));
    }
    if (!storedOffsets) AssignOffsets(fields_);
    return std::ranges::all_of(fields_, [this](const DbfField& field) {
        return field.width >= 0 && field.offset >= 1 && field.offset + field.width <= recordLength_;
    });
}

void CDBFTableDef::OpenMemo(const std::string& header, DbfAccess access) {
    const auto kind = std::ranges::find(kMemoKinds, VersionIn(header), &MemoKind::version);
    if (kind == std::end(kMemoKinds)) return;
    const bool visualFoxPro = kind->version == kVisualFoxPro;
    // Some writers make memo fields without setting the flag.
    const bool hasMemos = (header[kTableFlagsAt] & kHasMemoFlag) || std::ranges::any_of(fields_, &DbfField::IsTextMemo);
    if (visualFoxPro && !hasMemos) return;
    const bool container = visualFoxPro && HasExtension(file_.Path(), L".DBC");
    memo_ = MakeMemoFile(kind->type);
    memo_->Open(ReplaceExtension(file_.Path(), container ? L".DCT" : kind->extension), access);
}

void CDBFTableDef::Close() {
    file_.Close();
    memo_.reset();
    fields_.clear();
    createdPath_.Empty();
    recordCount_ = 0;
    aheadNumber_ = -1;
}

bool CDBFTableDef::Create(const CString& path) {
    Close();
    createdPath_ = path;
    return !path.IsEmpty();
}

void CDBFTableDef::AddField(const DbfField& field) {
    if (!createdPath_.IsEmpty()) fields_.push_back(field);
}

bool CDBFTableDef::UpdateStructure() {
    if (createdPath_.IsEmpty()) return false;
    const std::int64_t recordLength = AssignOffsets(fields_);
    const std::int64_t headerLength = kHeaderSize + fields_.size() * DbfField::kDescriptorSize + 1;
    bool fits = recordLength > 1 && recordLength <= kLargestLength && headerLength <= kLargestLength;

    std::string bytes = LittleEndian(kPlainVersion, 1) + TodayBytes() + LittleEndian(0, 4) +
                        LittleEndian(headerLength, 2) + LittleEndian(recordLength, 2);
    bytes.resize(kHeaderSize);
    for (const DbfField& field : fields_) {
        fits = fits && field.width >= 0 && DbfField::FromDescriptor(field.Descriptor()).width == field.width;
        bytes += field.Descriptor();
    }
    const bool written = fits && WriteWholeFile(createdPath_, bytes + kEndOfDescriptors + kEndOfFile);
    Close();
    return written;
}

void CDBFTableDef::ReadHeader() {
    const std::string header = file_.Read(0, kHeaderSize, kDbfHeaderError);
    const auto number = [&](int at, int size) { return static_cast<std::int32_t>(ReadLittleEndian(header, at, size)); };
    const int count = number(kRecordCountAt, 4);
    if (number(kHeaderLengthAt, 2) != headerLength_ || number(kRecordLengthAt, 2) != recordLength_ || count < 0 ||
        RecordOffset(count) > file_.Length())
        AfxThrowDBFException(kDbfHeaderError, file_.Path());
    recordCount_ = count;
}

void CDBFTableDef::ReadRecord(int number, std::string& record) {
    const bool walking = number == aheadNumber_ && aheadWriteCount_ == DbfFile::WriteCount();
    if (!walking || aheadUsed_ + recordLength_ > ahead_.size()) {
        const int count = walking ? std::max(kReadAheadBytes, recordLength_) : recordLength_;
        ahead_ = file_.Read(RecordOffset(number), count, kDbfRecordReadError);
        aheadUsed_ = 0;
        aheadWriteCount_ = DbfFile::WriteCount();
        if (std::ssize(ahead_) < recordLength_)
            AfxThrowDBFException(RecordOffset(number + 1) > file_.Length() ? kDbfRecordPastEnd : kDbfRecordReadError);
    }
    record.assign(ahead_, aheadUsed_, recordLength_);
    aheadUsed_ += recordLength_;
    aheadNumber_ = number + 1;
}

void CDBFTableDef::WriteRecord(int number, const std::string& record) {
    file_.Write(RecordOffset(number), record, kDbfRecordWriteError);
}

void CDBFTableDef::AppendRecord(const std::string& record) {
    WriteRecord(recordCount_, record);
    file_.Write(kRecordCountAt, LittleEndian(recordCount_ + 1, 4), kDbfHeaderError);
    ++recordCount_;
}
