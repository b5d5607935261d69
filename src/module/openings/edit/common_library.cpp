/*
 * Keeps the common openings in memory as records under kind and category, and carries them to and
 * from an XML file and a plain text form. GetCommonOpenningLib loads the file on first use; after
 * that, lookups and changes work on the nested map, and Save rebuilds the whole document from it.
 * Added and imported records pass through Add, which keeps names unique within a category; records
 * read from the file do not. A category survives a save and a load just through its records, so
 * Remove and SetRecords put a nameless placeholder into one they leave empty.
 */
#include "module/openings/edit/common_library.h"

#include <algorithm>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"
#include "package/services/xml.h"

namespace {

constexpr wchar_t kFileName[] = L"TCommonOpenning.xml";
constexpr wchar_t kRootName[] = L"门窗类型";
constexpr wchar_t kWidthsAttribute[] = L"表格列宽";

// The widths belong to the category but are stored with each record, so a later record that has
// some replaces the earlier ones. A value of "40,60," gives 40 and 60.
void ReadRecord(const CommonKind& kind, const CXMLDOMNode& node, CommonCategory& category) {
    CommonOpeningRec& record = category.records.emplace_back();
    for (const CommonField& field : kind.fields)
        field.Set(record, node.GetAttributeValue(field.name));
    CString widths = node.GetAttributeValue(kWidthsAttribute);
    if (widths.TrimRight(L",").IsEmpty()) return;
    category.columnWidths.clear();
    for (const CString& width : widths.Split(L','))
        category.columnWidths.push_back(width.ToInt());
}

void WriteCategory(const CommonKind& kind, const CommonCategory& category, CXMLDOMNode node) {
    std::vector<CString> widths;
    for (const int width : category.columnWidths)
        widths.push_back(Format(L"%d", width));
    for (const CommonOpeningRec& record : category.records) {
        CXMLDOMNode::Attributes attributes;
        for (const CommonField& field : kind.fields)
            attributes.emplace_back(field.name, field.Get(record));
        if (!widths.empty()) attributes.emplace_back(kWidthsAttribute, Join(widths, L","));
        node.AppendNode(L"数据", attributes);
    }
}

// An earlier copy is never replaced.
FileResult KeepUnreadableFile(const CString& path) {
    // The copies are called TCommonOpenning.xml.bak, then TCommonOpenning.xml.2.bak, then
    // TCommonOpenning.xml.3.bak.
    CString backup = path + L".bak";
    for (int number = 2; FileExists(backup); ++number)
        backup = Format(L"%s.%d.bak", path, number);
    const FileResult result = CopyWholeFile(path, backup);
    if (result) acutPrintf(L"\n无法读取的原文件已备份为 %s", backup);
    return result;
}

}  // namespace

bool CStringAnsiLess::operator()(const CString& a, const CString& b) const {
    // Characters that the code page lacks all encode alike, so the texts themselves break a tie.
    const int order = EncodeText(a).compare(EncodeText(b));
    // Without the tie-break the map would take two such categories for one.
    return order != 0 ? order < 0 : a < b;
}

TCommonOpenningLib& GetCommonOpenningLib() {
    static std::optional<TCommonOpenningLib> library;
    // A failed load is not repeated here: the library then exists and stays empty until something
    // fills it.
    if (!library) library.emplace().Load();
    return *library;
}

bool TCommonOpenningLib::Load() {
    Clear();
    const std::optional<CString> path = KyvExport::FindFile(kFileName);
    if (!path) acutPrintf(L"\n对不起，没有发现TCommonOpenning.xml文件！");
    // A missing file does not count as unreadable, as there is nothing to back up.
    fileUnreadable_ = path && !Read(*path);
    return path && !fileUnreadable_;
}

bool TCommonOpenningLib::Read(const CString& path) {
    CXMLDOMFile file;
    if (const FileResult opened = file.Open(path); !opened) {
        acutPrintf(L"\n打开XML文档失败！%s", opened.error);
        return false;
    }
    const CXMLDOMNode root = file.GetRoot();
    if (!root.HasChildNodes() || root.GetNodeName() != kRootName) {
        AfxMessageBox(L"TCommonOpenning.xml文件格式发生错误！");
        return false;
    }
    for (const CXMLDOMNode& kindNode : root.GetChildrenNodes()) {
        const CommonKind* kind = FindCommonKind(kindNode.GetNodeName());
        if (!kind) continue;
        for (const CXMLDOMNode& categoryNode : kindNode.GetChildrenNodes()) {
            // The category's name is the value of the first attribute, whatever that is called;
            // Save writes it as "name".
            const CString category = categoryNode.GetAttributeValue(categoryNode.GetAttributeName(0));
            // The category comes into being with its first record, so a node without records
            // leaves nothing behind.
            for (const CXMLDOMNode& recordNode : categoryNode.GetChildrenNodes())
                ReadRecord(*kind, recordNode, kinds_[kind][category]);
        }
    }
    return true;
}

bool TCommonOpenningLib::Save() {
    const CString path = KyvExport::FindFile(kFileName).value_or(SystemDir() + kFileName);
    CXMLDOMFile file;
    file.CreateNewXMLDoc(path, kRootName);
    for (const CommonKind& kind : CommonKinds()) {
        CXMLDOMNode kindNode = file.GetRoot().AppendNode(kind.name);
        for (const auto& [name, category] : kinds_[&kind])
            WriteCategory(kind, category, kindNode.AppendNode(L"类别", {{L"name", name}}));
    }
    FileResult result;
    // The backup comes before the write. If it fails, the unreadable file is not overwritten and
    // the flag stays set, so the next Save tries again; once it succeeds, later saves make no
    // further copy.
    if (fileUnreadable_ && FileExists(path)) result = KeepUnreadableFile(path);
    if (result) {
        fileUnreadable_ = false;
        result = file.Save();
    }
    if (!result) AfxMessageBox(L"常用门窗库未能保存：" + result.error, MB_ICONERROR);
    return bool(result);
}

std::vector<CString> TCommonOpenningLib::GetCategories(const CommonKind& kind) const {
    std::vector<CString> names;
    if (!kinds_.contains(&kind)) return names;
    for (const auto& entry : kinds_.at(&kind))
        names.push_back(entry.first);
    return names;
}

// The reference points into the library or to a shared empty category. It must not be used after
// the category is deleted or renamed or the library cleared.
const CommonCategory& TCommonOpenningLib::GetCategory(const CommonKind& kind, const CString& category) const {
    static const CommonCategory none;
    const auto categories = kinds_.find(&kind);
    if (categories == kinds_.end()) return none;
    const auto found = categories->second.find(category);
    return found == categories->second.end() ? none : found->second;
}

std::optional<CommonOpeningRec> TCommonOpenningLib::Find(const CommonKind& kind, const CString& category,
                                                         const CString& name) const {
    for (const CommonOpeningRec& record : GetCategory(kind, category).records)
        if (record.name == name) return record;
    return std::nullopt;
}

void TCommonOpenningLib::AddCategory(const CommonKind& kind, const CString& category) {
    auto& records = kinds_[&kind][category].records;
    if (records.empty()) records.emplace_back();
}

void TCommonOpenningLib::DeleteCategory(const CommonKind& kind, const CString& category) {
    kinds_[&kind].erase(category);
}

void TCommonOpenningLib::RenameCategory(const CommonKind& kind, const CString& from, const CString& to) {
    // Records and column widths move together; when the old name is unknown nothing changes.
    if (auto moved = kinds_[&kind].extract(from)) kinds_[&kind][to] = std::move(moved.mapped());
}

void TCommonOpenningLib::SetColumnWidths(const CommonKind& kind, const CString& category, std::vector<int> widths) {
    // The check matters because indexing would create a category without records.
    if (kinds_[&kind].contains(category)) kinds_[&kind][category].columnWidths = std::move(widths);
}

void TCommonOpenningLib::MakeUniqueName(const CommonKind& kind, const CString& category, CString& name) const {
    // With M1 present a second M1 becomes M1_1 and a third M1_1_1. Nameless records are exempt, so
    // placeholders stay nameless.
    while (!name.IsEmpty() && Find(kind, category, name))
        name += L"_1";
}

// A placeholder already in the category stays beside the new record; TCommonOpenningGrid leaves
// nameless records out.
void TCommonOpenningLib::Add(const CommonKind& kind, const CString& category, CommonOpeningRec record) {
    MakeUniqueName(kind, category, record.name);
    kinds_[&kind][category].records.push_back(std::move(record));
}

void TCommonOpenningLib::AddFromOpening(const CommonKind& kind, const CString& category, const TDbOpening& opening) {
    Add(kind, category, RecordFromOpening(kind, opening));
}

void TCommonOpenningLib::Remove(const CommonKind& kind, const CString& category, const CString& name) {
    auto& records = kinds_[&kind][category].records;
    const auto found = std::ranges::find(records, name, &CommonOpeningRec::name);
    if (found != records.end()) records.erase(found);
    AddCategory(kind, category);
}

void TCommonOpenningLib::SetRecords(const CommonKind& kind, const CString& category,
                                    const std::vector<CommonOpeningRec>& records) {
    // The column widths survive. The argument must not be the category's own vector, which is
    // emptied before the argument is read.
    kinds_[&kind][category].records.clear();
    for (const CommonOpeningRec& record : records)
        Add(kind, category, record);
    AddCategory(kind, category);
}

// ---- The text exchange

namespace {

constexpr std::size_t kLeadingWords = 2;  // the kind and the category

// A blank or line break inside a field would shift the words after it when the line is split
// again.
bool IsOneWord(const CString& text) {
    return !text.IsEmpty() && text.FindOneOf(L" \r\n") < 0;
}

void ExportRecord(const CommonKind& kind, const CString& category, const CommonOpeningRec& record, LibraryText& text) {
    std::vector<CString> words{kind.name, category};
    if (record.name.IsEmpty()) {
        const auto isEmptyText = [&](const CommonField& field) { return field.Get(record).IsEmpty(); };
        // A nameless record with another field empty is written as kind and category alone, which
        // carries an empty category through an import. The search starts at 1 because field 0 is
        // the name.
        const bool isPlaceholder = std::any_of(kind.fields.begin() + 1, kind.fields.end(), isEmptyText);
        if (!isPlaceholder) return;
    } else {
        for (const CommonField& field : kind.fields)
            words.push_back(field.Get(record));
        if (!std::ranges::all_of(words, IsOneWord)) ++text.unreadable;
    }
    text.lines.push_back(Join(words, L" "));
}

bool ImportLine(const CString& line, TCommonOpenningLib& library, CategoryOrder& order) {
    const CommonKind* kind = FindCommonKind(line.Left(line.Find(L' ')));
    const std::vector<CString> words = line.Tokens(L" ");
    // A line has two words for a placeholder, or two plus one per field: a kind with 5 fields
    // takes 2 or 7.
    if (!kind || (words.size() != kLeadingWords && words.size() != kLeadingWords + kind->fields.size())) return false;
    CommonOpeningRec record;
    for (std::size_t i = kLeadingWords; i < words.size(); ++i)
        kind->fields[i - kLeadingWords].Set(record, words[i]);
    const CString& category = words[1];
    // The library sorts its categories, so their order in the text has to be noted separately.
    if (std::ranges::count(order[kind], category) == 0) order[kind].push_back(category);
    library.Add(*kind, category, record);
    return true;
}

}  // namespace

LibraryText ExportLibraryText(const TCommonOpenningLib& library, const CategoryOrder& order) {
    LibraryText text;
    for (const CommonKind& kind : CommonKinds()) {
        // Kinds follow the order of CommonKinds; a category that the library lacks adds no line.
        if (!order.contains(&kind)) continue;
        for (const CString& category : order.at(&kind))
            for (const CommonOpeningRec& record : library.GetCategory(kind, category).records)
                ExportRecord(kind, category, record, text);
    }
    return text;
}

LibraryImport ImportLibraryText(TCommonOpenningLib& library, const std::vector<CString>& lines) {
    LibraryImport result;
    // Happens before the first line is read, so text without a usable line leaves the library
    // empty.
    library.Clear();
    for (const CString& line : lines)
        if (!ImportLine(line, library, result.order) && !line.Trimmed().IsEmpty()) ++result.skipped;
    return result;
}
