#include "host/dxf/dxf_file.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/db/database.h"
#include "host/db/xrefs.h"
#include "host/dxf/groups.h"
#include "host/dxf/kept.h"
#include "host/dxf/reader.h"
#include "host/dxf/skeleton.h"
#include "host/dxf/writer.h"

namespace {

std::optional<DxfError> CheckKind(std::string_view bytes) {
    constexpr std::size_t kSignatureBytes = 22;
    if (bytes.empty()) return DxfError{L"文件是空的"};
    if (bytes.starts_with("AC1") || bytes.starts_with("AC2")) return DxfError{L"这是 DWG 文件，请先将它转换为 DXF"};
    if (bytes.substr(0, kSignatureBytes).find("Binary DXF") != bytes.npos)
        return DxfError{L"这是二进制 DXF 文件，请先将它另存为 ASCII DXF"};
    // A drawing starts with a group code: a whole number on a line of its own, after a byte order mark or blanks.
    std::string_view first = bytes.substr(0, bytes.find('\n'));
    if (first.starts_with("\xEF\xBB\xBF")) first.remove_prefix(3);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!first.empty() && blank(first.front()))
        first.remove_prefix(1);
    while (!first.empty() && blank(first.back()))
        first.remove_suffix(1);
    const bool code =
        !first.empty() && first.size() <= 4 && std::ranges::all_of(first, [](char c) { return c >= '0' && c <= '9'; });
    if (!code) return DxfError{L"这不是 DXF 文件"};
    return std::nullopt;
}

int LineAt(std::string_view text, const char* where) {
    if (std::less()(where, text.data()) || std::less()(text.data() + text.size(), where)) return 0;
    return 1 + static_cast<int>(std::count(text.data(), where, '\n'));
}

// In the file's order, each line counted from the one before.
std::vector<ResetObject> ResetObjects(
    std::string_view text, const std::map<const char*, std::pair<CString, std::vector<std::string>>>& reset) {
    std::vector<ResetObject> objects;
    const char* counted = text.data();
    int line = 1;
    for (const auto& [where, object] : reset) {
        if (LineAt(text, where) == 0) continue;
        line += static_cast<int>(std::count(counted, where, '\n'));
        counted = where;
        ResetObject& made = objects.emplace_back(ResetObject{line, object.first, {}});
        for (const std::string& field : object.second)
            made.fields.push_back(CString::FromUtf8(field));
    }
    return objects;
}

// Where the reference says, else beside the drawing; a reference to a DWG is served by the DXF of the same name.
// Failing that, whatever stands at the path as written, so that reading it can say why it is no drawing.
CString FindReference(const CString& written, const CString& drawing) {
    const CString folder = PathFolder(drawing);
    const CString path = ReplaceExtension(written, DrawingExtension());
    for (const CString& candidate : {JoinPath(folder, path), JoinPath(folder, PathFileName(path))})
        if (FileExists(candidate)) return AbsolutePath(candidate);
    std::error_code error;
    const CString asWritten = JoinPath(folder, written);
    if (!written.IsEmpty() && std::filesystem::exists(NativePath(asWritten), error)) return AbsolutePath(asWritten);
    return {};
}

// Where a drawing that is not saved yet looks for its references: in the working folder.
CString PlaceOf(const AcDbDatabase& drawing) {
    return drawing.fileName().IsEmpty() ? AbsolutePath(L"unsaved") : drawing.fileName();
}

// By path. A drawing that is still being read is null, so a ring of references ends there; `reading` holds those, the
// outermost first, and `failures` why a drawing did not read.
struct LoadedDrawings {
    std::map<CString, std::shared_ptr<AcDbDatabase>> drawings;
    std::vector<CString> reading;
    std::map<CString, CString> failures;
};

// Why a reference to `file`, which is being read, cannot be loaded: the ring of files that leads back to it.
CString RingThrough(const LoadedDrawings& loaded, const CString& file) {
    const auto start =
        std::ranges::find_if(loaded.reading, [&](const CString& path) { return IsSamePath(path, file); });
    if (start == loaded.reading.begin() && loaded.reading.size() == 1) return L"不能参照图形自身";
    CString ring = L"循环参照：";
    for (auto path = start; path != loaded.reading.end(); ++path)
        ring << PathFileName(*path) << L" → ";
    return ring << PathFileName(file);
}

std::optional<DxfError> ReadWithReferences(AcDbDatabase& database, const CString& path, LoadedDrawings& loaded,
                                           bool isReferenced);

// An overlaid reference of a drawing that is itself referenced stays out.
void LoadInto(AcDbBlockTableRecord& block, const CString& drawingPath, LoadedDrawings& loaded, bool isReferenced) {
    const CString file = FindReference(block.pathName, drawingPath);
    block.isXrefFileFound = !file.IsEmpty();
    block.xrefDatabase.reset();
    block.xrefFailure.Empty();
    if (file.IsEmpty() || block.isUnloaded() || (isReferenced && block.isOverlaid)) return;
    if (loaded.drawings.try_emplace(file).second) {
        auto drawing = std::make_shared<AcDbDatabase>();
        if (const auto error = ReadWithReferences(*drawing, file, loaded, true))
            loaded.failures[file] = error->Text();
        else
            loaded.drawings[file] = std::move(drawing);
    }
    block.xrefDatabase = loaded.drawings[file];
    if (block.xrefDatabase) return;
    const auto failure = loaded.failures.find(file);
    block.xrefFailure = failure != loaded.failures.end() ? failure->second : RingThrough(loaded, file);
}

std::optional<DxfError> ReadWithReferences(AcDbDatabase& database, const CString& path, LoadedDrawings& loaded,
                                           bool isReferenced) {
    CString error;
    auto bytes = ReadWholeFile(path, &error);
    if (!bytes) return DxfError{error};
    if (auto damage = ReadDxf(database, std::move(*bytes))) return damage;
    database.setFileName(path);

    loaded.reading.push_back(path);
    for (const AcDbObjectId id : database.records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> block(id);
        if (!block->isFromExternalReference()) continue;
        LoadInto(*block, path, loaded, isReferenced);
        // A drawing from elsewhere may lack the layers through which the reference is shown here.
        if (!isReferenced) AddDependentRecords(id);
    }
    loaded.reading.pop_back();
    return std::nullopt;
}

}  // namespace

CString DxfError::Text() const {
    return line > 0 ? Format(L"第 %d 行：%s", line, reason) : reason;
}

std::optional<DxfError> ReadDxf(AcDbDatabase& database, std::string bytes) {
    if (auto error = CheckKind(bytes)) return error;
    const dxf::FileFormat format = dxf::DetectFormat(bytes);
    const std::string text = dxf::ToUtf8(std::move(bytes), format);
    try {
        dxf::ReadDamage read = dxf::ReadDrawing(database, text, format);
        std::vector<const char*>& damaged = read.damaged;
        std::ranges::sort(damaged, std::less());
        damaged.erase(std::unique(damaged.begin(), damaged.end()), damaged.end());  // counted once each
        dxf::KeptFile& file = database.attachment<dxf::KeptFile>();
        file.damagedObjects = static_cast<int>(damaged.size());
        if (!damaged.empty()) file.firstDamagedLine = LineAt(text, damaged.front());
        file.resetObjects = ResetObjects(text, read.reset);
    } catch (const dxf::Damage& damage) {
        return DxfError{L"DXF 文件已损坏，" + damage.reason, LineAt(text, damage.where)};
    }
    return std::nullopt;
}

std::optional<DxfError> ReadDxfFile(AcDbDatabase& database, const CString& path) {
    const CString file = AbsolutePath(path);
    LoadedDrawings loaded{.drawings = {{file, nullptr}}};
    return ReadWithReferences(database, file, loaded, false);
}

AcDb::XrefStatus LoadReference(AcDbObjectId block) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
    if (!record || !record->isFromExternalReference()) return AcDb::kXrfNotAnXref;
    const CString host = record->database()->fileName();
    LoadedDrawings loaded;
    if (!host.IsEmpty()) {
        loaded.drawings.emplace(AbsolutePath(host), nullptr);
        loaded.reading.push_back(AbsolutePath(host));
    }
    record->setUnloaded(false);
    LoadInto(*record, PlaceOf(*record->database()), loaded, false);
    return record->xrefStatus();
}

bool IsSameReferencedFile(const AcDbDatabase& drawing, const CString& first, const CString& second) {
    const CString firstFile = FindReference(first, PlaceOf(drawing));
    if (firstFile.IsEmpty()) return IsSamePath(first, second);
    return IsSamePath(firstFile, FindReference(second, PlaceOf(drawing)));
}

CString DamagedObjects::Text() const {
    constexpr std::size_t kMostNamed = 20;  // a drawing damaged all over would fill the command line
    std::vector<CString> lines;
    if (count > 0) lines.push_back(Format(L"%d 个对象已损坏，未能完整读入；第一个在第 %d 行。", count, firstLine));
    for (std::size_t i = 0; i < reset.size() && i < kMostNamed; ++i)
        lines.push_back(Format(L"第 %d 行的 %s 对象中 %s 的值已损坏，已改用默认值。", reset[i].line, reset[i].kind,
                               Join(reset[i].fields, L"、")));
    if (reset.size() > kMostNamed)
        lines.push_back(Format(L"另有 %d 个对象的值已损坏，已改用默认值。", int(reset.size() - kMostNamed)));
    return Join(lines, L"\n");
}

DamagedObjects DamagedObjectsOf(const AcDbDatabase& database) {
    const dxf::KeptFile& file = database.attachment<dxf::KeptFile>();
    return {file.damagedObjects, file.firstDamagedLine, file.resetObjects};
}

namespace {

// Those of the drawings that the references load count too, but not those that they leave out on purpose.
void CollectMissingReferences(const AcDbDatabase& database, int depth, std::vector<CString>& missing) {
    constexpr int kDeepestReference = 16;  // a damaged set of files may reference itself through many others
    for (const AcDbObjectId id : database.records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> block(id);
        if (!block->isFromExternalReference()) continue;
        if (block->xrefDatabase && depth < kDeepestReference)
            CollectMissingReferences(*block->xrefDatabase, depth + 1, missing);
        const bool isLeftOut = depth > 0 && (block->isOverlaid || block->isUnloaded());
        if (!isLeftOut && FindReference(block->pathName, database.fileName()).IsEmpty() &&
            std::ranges::find(missing, block->pathName) == missing.end())
            missing.push_back(block->pathName);
    }
}

}  // namespace

std::vector<CString> MissingReferences(const AcDbDatabase& database) {
    std::vector<CString> missing;
    CollectMissingReferences(database, 0, missing);
    return missing;
}

std::string WriteDxf(AcDbDatabase& database) {
    std::string bytes;
    for (const std::string& piece : dxf::WriteDrawing(database))
        bytes += piece;
    return bytes;
}

std::optional<DxfError> WriteDxfFile(AcDbDatabase& database, const CString& path) {
    const std::vector<std::string> pieces = dxf::WriteDrawing(database);
    SafeFileWriter file(path, Backup::Keep);
    for (const std::string& piece : pieces)
        file.Write(piece);
    const FileResult result = file.Commit();
    if (!result) return DxfError{result.error};
    return std::nullopt;
}

std::vector<CString> UnmodelledRecordNames(const AcDbDatabase& database, std::string_view table) {
    const dxf::TableKind* kind = dxf::FindTableKind(table);
    if (!kind || kind->table) return {};
    const dxf::KeptFile& file = database.attachment<dxf::KeptFile>();
    const auto kept = file.tables.find(kind->name);
    std::string records = kept == file.tables.end() ? std::string() : kept->second.records;
    if (kind->name == "VPORT") records = dxf::ViewportRecords(database, records);
    std::vector<CString> names;
    for (const dxf::Record& record : dxf::ParseRecords(records))
        names.push_back(dxf::DecodeValue(record.Body().Word(dxf::kName)));
    return names;
}
