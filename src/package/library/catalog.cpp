/*
 * Reads and edits the tables that list library entries. Reading, renaming and adding go through
 * WithIndex, which checks the file, opens the table and turns exceptions into a message. Each
 * entry read remembers the table it came from, so that a rename can go back to it. Adding stores
 * the drawing and the slide in their archives before the table gets its record.
 */
#include "package/library/catalog.h"

#include <algorithm>
#include <functional>

#include "host/base/home.h"
#include "host/base/path.h"
#include "package/dbf/dbf_table.h"
#include "package/library/archive.h"

namespace {

constexpr wchar_t kKindField[] = L"kind";
constexpr wchar_t kNameField[] = L"item";
constexpr wchar_t kKeyField[] = L"drawing";
constexpr int kKindBytes = 200;
constexpr int kNameBytes = 64;
constexpr int kKeyBytes = 32;
constexpr wchar_t kUserTableExtension[] = L".mb";

// WithIndex reports a table that lacks one of these fields as damaged, so the code it runs can use
// them without checking.
bool IsIndex(const CDBFRecordset& table) {
    return table.FindField(kKindField) >= 0 && table.FindField(kNameField) >= 0 && table.FindField(kKeyField) >= 0;
}

// Runs `use` on the open table, and turns the table engine's failures into a result.
FileResult WithIndex(const CString& path, DbfAccess access, const std::function<FileResult(DbfTable&)>& use) {
    if (!FileExists(path)) return {Format(L"找不到图库文件 %s。", path)};
    // Tested before the table is opened, so that no edit starts on a file that cannot be written.
    if (access == DbfAccess::ReadWrite && !IsWritable(path)) return {Format(L"无法写入图库文件 %s。", path)};
    try {
        DbfTable table;
        if (!table.Open(path, access) || !IsIndex(table)) return {DamagedLibraryMessage(path)};
        return use(table);
    } catch (const CDBFException& error) {
        return {Format(L"图库文件 %s：%s", path, CString::FromUtf8(error.what()))};
    }
}

CString FieldText(const DbfTable& table, const CString& field) {
    CString text;
    table.GetFieldValue(field, text);
    return text.Trimmed();
}

FileResult ReadIndex(const CString& path, const CString& topCategory, std::vector<CatalogEntry>& entries) {
    return WithIndex(path, DbfAccess::ReadOnly, [&](DbfTable& table) {
        const CString library = PathTitle(ResolvePath(path));
        for (table.MoveFirst(true); !table.IsEOF(); table.MoveNext(true)) {
            // A kind holds its levels separated by slashes: "A/B" in the user's table becomes the
            // three levels 用户图库, A and B.
            const CString category = topCategory + L'/' + FieldText(table, kKindField);
            // Entries go straight into the caller's list, so those read before a failure are kept.
            entries.push_back(
                {{library, FieldText(table, kKeyField)}, category.Tokens(L"/"), FieldText(table, kNameField), path});
        }
        return FileResult();
    });
}

FileResult EnsureIndex(const CString& path) {
    const std::vector<DbfFieldDef> fields{
        {kKindField, 'C', kKindBytes}, {kNameField, 'C', kNameBytes}, {kKeyField, 'C', kKeyBytes}};
    if (FileExists(path) || DbfTablePtr().Create(path, fields)) return {};
    return {Format(L"无法创建图库文件 %s。", path)};
}

}  // namespace

FileResult ReadCatalog(const CString& indexPath, std::vector<CatalogEntry>& entries) {
    const FileResult result = ReadIndex(indexPath, {}, entries);
    // The additions to DorLib2D.MBQ are in U_DorLib2D.mb in the same folder. That table is not
    // read when the index itself fails, and its absence is no error.
    const CString userPath = PathFolder(indexPath) + L"U_" + PathTitle(indexPath) + kUserTableExtension;
    return result && FileExists(userPath) ? ReadIndex(userPath, L"用户图库", entries) : result;
}

CString CatalogName(const LibraryItem& item) {
    std::vector<CatalogEntry> entries;
    // What a damaged index lists is still known; the damage is told where the library is browsed.
    static_cast<void>(ReadCatalog(LibraryDir() + item.library + L".MBQ", entries));
    // The first match wins, and the index comes before the user's table.
    const auto entry = std::ranges::find_if(
        entries, [&](const CatalogEntry& listed) { return listed.item.key.EqualsNoCase(item.key); });
    return entry == entries.end() ? CString() : entry->name;
}

FileResult RenameCatalogEntry(const CatalogEntry& entry, const CString& name) {
    const std::string stored = EncodeText(name);
    // The limit counts stored bytes: 32 Chinese characters of two bytes each fill the 64. Decoding
    // again and comparing refuses a name with characters that the encoding cannot hold.
    if (name.IsEmpty() || std::ssize(stored) > kNameBytes || DecodeText(stored) != name)
        return {L"名称须为 1 到 32 个汉字，或不超过 64 个字母和数字。"};
    return WithIndex(entry.indexPath, DbfAccess::ReadWrite, [&](DbfTable& table) -> FileResult {
        // Looked up again by key, since the table may have changed after the catalog was read.
        if (!table.FindString(kKeyField, entry.item.key, false, true)) return {L"图库中已没有这个图块。"};
        table.BeginEdit();
        table.SetFieldValue(kNameField, name);
        table.EndEdit();
        return {};
    });
}

FileResult AddUserEntry(LibraryItem& item, const CString& kind, const CString& drawingPath, const CString& slidePath) {
    const CString base = LibraryDir() + item.library;
    LibraryArchive drawings(base + L".DWB");
    LibraryArchive slides(base + L".SLB");
    if (!drawings.State()) return drawings.State();
    if (!slides.State()) return slides.State();

    FileResult result;
    // Both source files are read before the index is made, so a missing one leaves no new, empty
    // table behind. The message of a failed read lands in the result that is tested below.
    const auto drawing = ReadWholeFile(drawingPath, &result.error);
    const auto slide = drawing ? ReadWholeFile(slidePath, &result.error) : std::nullopt;
    if (slide) result = EnsureIndex(base + kUserTableExtension);
    if (!result) return result;

    // The record comes last, so that nothing is listed that cannot be loaded.
    return WithIndex(base + kUserTableExtension, DbfAccess::ReadWrite, [&](DbfTable& table) {
        // The number is taken from the drawing archive, and the slide is stored under the same
        // key, by which ReadLibrarySlide looks for it.
        item.key = drawings.GetNextItem();
        FileResult stored = drawings.Append(item.key, *drawing);
        if (stored) stored = slides.Append(item.key, *slide);
        if (!stored) return stored;
        table.AddNew();
        table.SetFieldValue(kKindField, kind);
        table.SetFieldValue(kNameField, CString(L"新名字"));
        table.SetFieldValue(kKeyField, item.key);
        table.Update();
        return stored;
    });
}
