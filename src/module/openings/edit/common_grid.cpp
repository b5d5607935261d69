/*
 * Edits one category of common openings as a table, with a row per record and a column per field
 * of the kind. ShowCategory fills the rows from the library, translating flags and lengths into
 * what the user reads; ReadRow translates them back whenever a record is needed. Edits stay in the
 * grid, checked by WhyRefused, until StoreToLibrary replaces the category's records in memory. It
 * does so just when the grid is marked modified, so methods here that change rows themselves call
 * SetModify. Writing to disk is left to the library's Save.
 */
#include "module/openings/edit/common_grid.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/base/home.h"
#include "host/ui/menu.h"
#include "host/ui/message_box.h"
#include "module/app/number_fields.h"
#include "package/entities/openings/label_rules.h"
#include "package/library/catalog.h"
#include "package/services/config.h"
#include "package/services/data_files.h"
#include "package/services/library_item.h"

namespace {

constexpr wchar_t kYes[] = L"是";
constexpr wchar_t kNo[] = L"否";
constexpr COLORREF kLockedColor = RGB(205, 201, 201);
constexpr int kCellPadding = 16;

// A style by its name in its library; a code that no library lists shows as it is.
CString StyleName(const CString& code) {
    static std::map<std::wstring, CString> names;  // the libraries change only through their own dialog
    if (const auto known = names.find(code.Str()); known != names.end()) return known->second;
    CString name = code;
    if (const std::optional<LibraryItem> item = LibraryItem::Parse(code)) {
        std::vector<CatalogEntry> catalog;
        (void)ReadCatalog(LibraryDir() + item->library + L".MBQ", catalog);
        const auto entry = std::ranges::find_if(
            catalog, [&](const CatalogEntry& listed) { return listed.item.Text().EqualsNoCase(item->Text()); });
        if (entry != catalog.end() && !entry->name.IsEmpty()) name = entry->name;
    }
    // A code for which no name was found is remembered too, as itself.
    return names[code.Str()] = name;
}

// The records keep whole millimetres; the grid shows and takes lengths in the drawing's unit.
CString ShownCell(const CommonField& field, const CString& text) {
    if (field.IsFlag()) return text.ToInt() ? kYes : kNo;
    return field.IsNumber() ? ShownLengthText(text) : text;
}

// The inverse of ShownCell. In a drawing in metres 1.5 is kept as 1500; text that is no number
// passes through unchanged.
CString KeptCell(const CommonField& field, const CString& text) {
    if (field.IsFlag()) return Format(L"%d", text == kYes);
    if (!field.IsNumber() || DocGetUnitFactor() == 1 || !text.ParseDouble()) return text;
    return Format(L"%.0f", std::round(TypedMillimetres(text)));
}

std::vector<CString> RowTexts(const CommonKind& kind, const CommonOpeningRec& record) {
    std::vector<CString> texts;
    for (const CommonField& field : kind.fields)
        texts.push_back(ShownCell(field, field.Get(record)));
    return texts;
}

// KeptCell turns a blank flag into 0, which reads as a plain No, so an unanswered flag has to be
// caught in the cells and not in the record.
bool HasBlankFlag(const CommonKind& kind, const WDGridRow& row) {
    for (int column = 0; column < std::ssize(kind.fields); ++column)
        if (kind.fields[column].IsFlag() && row[column].GetText().IsEmpty()) return true;
    return false;
}

}  // namespace

TCommonOpenningGrid::TCommonOpenningGrid(const CommonKind& kind) : kind_(kind) {
    for (const CommonField& field : kind.fields) {
        WDGridCol& column = AppendCol(field.name, field.columnWidth).SetReadOnly(field.IsStyle());
        if (field.IsStyle()) column.SetShownAs(StyleName);
        if (field.IsFlag()) column.SetComboSel({kYes, kNo});
        // The type column becomes a list even without fixed choices, because OnCellComboString can
        // supply them from the label data.
        if (!field.choices.empty() || field.Is(&CommonOpeningRec::type)) column.SetComboSel(field.choices);
    }
}

// Widened where the font in use would clip a heading, a choice or a size.
std::vector<int> TCommonOpenningGrid::DefaultWidths() const {
    std::vector<int> widths;
    for (const CommonField& field : kind_.fields) {
        int needed = std::max(GetTextWidth(field.name), GetTextWidth(L"0000"));
        for (const CString& choice : field.choices)
            needed = std::max(needed, GetTextWidth(choice));
        // A column of 40 whose longest text needs 30 becomes 46 with the padding; one of 60 stays
        // at 60.
        widths.push_back(std::max(field.columnWidth, needed + kCellPadding));
    }
    return widths;
}

void TCommonOpenningGrid::ShowCategory(const CString& category, int row) {
    category_ = category;
    const CommonCategory& stored = GetCommonOpenningLib().GetCategory(kind_, category);
    Clear();
    for (const CommonOpeningRec& record : stored.records)
        if (!record.name.IsEmpty() && !category.IsEmpty()) AppendRow(RowTexts(kind_, record));
    // Filling the rows is no edit, so an untouched category is not stored again.
    SetModify(false);
    EnableWindow(!category.IsEmpty());
    SetColWidths(DefaultWidths());
    // The stored widths come after the defaults so that the user's own sizes win.
    SetColWidths(stored.columnWidths);
    // The wanted row may lie past the end: row 7 in a grid of 3 rows becomes row 2.
    SelectRow(std::min(row, GetRowNum() - 1));
}

CommonOpeningRec TCommonOpenningGrid::ReadRow(const WDGridRow& row) const {
    CommonOpeningRec record;
    int column = 0;
    for (const CommonField& field : kind_.fields) {
        // Relies on the columns standing in the order of the kind's fields, as the constructor
        // appends them.
        field.Set(record, KeptCell(field, row[column++].GetText()));
    }
    return record;
}

bool TCommonOpenningGrid::StoreToLibrary() const {
    if (category_.IsEmpty() || !IsModified()) return true;
    std::vector<CommonOpeningRec> records;
    for (int row = 0; row < GetRowNum(); ++row) {
        const CommonOpeningRec record = ReadRow(GetRow(row));
        // A row left out here stays visible in the grid but is missing from the library until it
        // is completed and stored again.
        if (IsCompleteRecord(kind_, record) && !HasBlankFlag(kind_, GetRow(row))) records.push_back(record);
    }
    GetCommonOpenningLib().SetRecords(kind_, category_, records);
    return std::ssize(records) == GetRowNum();
}

std::optional<CommonOpeningRec> TCommonOpenningGrid::GetCurrentRecord() const {
    if (!IsValidRow(GetCurRowIndex())) return std::nullopt;
    return ReadRow(GetRow(GetCurRowIndex()));
}

bool TCommonOpenningGrid::SelectRecord(const CString& name) {
    for (int row = 0; row < GetRowNum(); ++row) {
        if (GetCell(row, 0).GetText() != name) continue;
        UnSelect();
        SelectRow(row);
        return true;
    }
    return false;
}

void TCommonOpenningGrid::SetCurrentText(CommonField::Member member, const CString& text) {
    if (!IsValidRow(GetCurRowIndex())) return;
    GetCell(GetCurRowIndex(), kind_.ColumnOf(member)).SetText(text);
    SetModify();
}

void TCommonOpenningGrid::MoveCurrentRow(int steps) {
    const int from = GetCurRowIndex();
    // Moving the first row up or the last one down does nothing.
    if (!IsValidRow(from) || !IsValidRow(from + steps)) return;
    MoveRow(from, from + steps);
    UnSelect();
    SelectRow(from + steps);
    SetModify();
}

void TCommonOpenningGrid::DeleteCurrentRow() {
    const int row = GetCurRowIndex();
    if (!IsValidRow(row)) return;
    DelRowEx(row);
    UnSelect();
    // The row above becomes current: deleting row 3 selects row 2, and deleting row 0 selects the
    // new row 0.
    SelectRow(std::max(row - 1, 0));
    SetModify();
}

CString TCommonOpenningGrid::WhyRefused(const WDGridCell& cell, const CString& text) const {
    const CommonField& field = kind_.fields[cell.GetColIndex()];
    // In the drawing's unit, as typed.
    const std::optional<double> typed = field.IsNumber() ? text.Trimmed().ParseDouble() : std::nullopt;
    // The negated comparison also refuses NaN, for which <= is false.
    if (typed && !(std::abs(*typed) <= kLargestFieldNumber)) return L"数值太大！";
    // Outside millimetre drawings the rounded millimetres decide. In metres 0.0004 is 0.4 mm and
    // rounds to 0, which a sill accepts and other lengths refuse. Text that is no number becomes
    // -1 and fails both tests.
    if (field.IsNumber() && DocGetUnitFactor() != 1) {
        // Metres to whole millimetres.
        const double millimetres = typed ? std::round(TypedMillimetres(text)) : -1;
        if (field.Is(&CommonOpeningRec::sill)) return millimetres >= 0 ? L"" : L"请输入≥0的数值！";
        return millimetres >= 1 ? L"" : L"请输入>0的数值！";
    }
    const bool whole = KyvExport::IsDigital(text) && text.ParseInt();
    if (field.Is(&CommonOpeningRec::sill)) return whole ? L"" : L"请输入≥0的整数";
    if (field.IsNumber()) return whole && text.ToInt() >= 1 ? L"" : L"请输入>0的整数";
    if (!field.Is(&CommonOpeningRec::name)) return {};
    // Records are looked up by name, so a name may occur once in the category. The cell's own row
    // is skipped, or an unchanged name would refuse itself.
    for (int row = 0; row < GetRowNum(); ++row)
        if (row != cell.GetRowIndex() && GetCell(row, 0).GetText() == text)
            return L"此名称已存在，请重新输入其他名称。";
    return text.IsEmpty() ? L"此参数不能为空！" : L"";
}

bool TCommonOpenningGrid::OnModified(WDGridCell& cell, CString& text) {
    const CString reason = WhyRefused(cell, text);
    if (reason.IsEmpty()) return true;
    AfxMessageBox(reason);
    AutoEditCell(cell);
    return false;
}

void TCommonOpenningGrid::OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) {
    if (kind_.labelClass && kind_.fields[cell.GetColIndex()].Is(&CommonOpeningRec::type))
        choices = TOpeningLabelData().GetSubType(kind_.labelClass);
}

void TCommonOpenningGrid::OnBeforeRefresh(WDGridCell& cell) {
    // A new row locks nothing until it has its shape.
    const CommonOpeningRec record = ReadRow(cell.GetRow());
    // The lock depends on the record in the whole row, so it is worked out again at each refresh
    // and lifted when it no longer applies.
    const bool locked = !record.type.IsEmpty() && IsFieldLocked(kind_.fields[cell.GetColIndex()], record);
    const auto color = locked ? std::optional(kLockedColor) : std::nullopt;
    cell.SetReadOnly(locked);
    cell.SetColors(color, color);
}

void TCommonOpenningGrid::OnRClickRow(int /*row*/) {
    const bool several = GetSelectedRows().size() > 1;
    CMenu menu;
    menu.AppendMenu(kDeleteRows, several ? L"删除(Del)" : L"删除行(Del)");
    if (several) menu.AppendMenu(kNewRow, L"新建行(N)");
    menu.AppendMenu(kCopy, L"复制(C)");
    menu.AppendMenu(kCut, L"剪切(X)");
    if (!several && CanPaste()) menu.AppendMenu(kPaste, L"粘贴(V)");
    RunCommand(menu.TrackPopupMenu());
}

// The way through the library makes the pasted names unique.
void TCommonOpenningGrid::OnEndPaste() {
    // Incomplete pasted rows disappear here, because the grid is refilled from what the library
    // holds.
    StoreToLibrary();
    ShowCategory(category_, GetCurRowIndex());
}

void TCommonOpenningGrid::OnColWidthsChanged() {
    // Widths go to the library at once, whether or not a row was changed, and reach the file at
    // its next Save.
    GetCommonOpenningLib().SetColumnWidths(kind_, category_, GetColWidths());
}
