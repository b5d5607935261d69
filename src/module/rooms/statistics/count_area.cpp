// TCountArea: a table of the areas of rooms, texts and leader notes.
#include <algorithm>

#include "host/editor/graphics.h"
#include "module/app/selection_helpers.h"
#include "module/rooms/statistics/area_rows.h"
#include "module/rooms/statistics/area_text.h"
#include "module/rooms/statistics/commands.h"
#include "module/rooms/statistics/count_area_dlg.h"
#include "package/entities/annotation/leader.h"
#include "package/entities/rooms/space.h"

namespace {

// The library's tables. Each has a twin with a column of second names.
enum AreaTemplate { kByCodeTemplate = 31, kByNameTemplate = 32, kNoCodeTemplate = 33, kWithSecondNames = 3 };

// The three groups stay apart so that Arranged can sort and merge each by itself and TemplateFor
// can look at the rooms alone.
struct CountedRows {
    AreaRows rooms;
    AreaRows texts;
    AreaRows leaders;

    bool IsEmpty() const { return rooms.empty() && texts.empty() && leaders.empty(); }
};

// A number without words of its own is named by the note's other text.
void AddLeaderRows(const TDbSymbMultiLeader& leader, AreaRows& rows) {
    const CString texts[] = {leader.GetText1(), leader.GetText2()};
    CString names[2];
    CString numbers[2];
    // Both texts are split before a row is made, since the name of one row can depend on whether
    // the other text split. If "Hall" does not split and "25.3" splits with no name, the one row
    // is "Hall", 25.3. If both split, there are two rows, and a missing name stays empty.
    const bool splits[] = {SplitAreaText(texts[0], names[0], numbers[0]),
                           SplitAreaText(texts[1], names[1], numbers[1])};
    for (const int i : {0, 1})
        if (splits[i]) rows.emplace_back(names[i].IsEmpty() && !splits[1 - i] ? texts[1 - i] : names[i], numbers[i]);
}

// Rooms and leader notes are recognised by class first; another entity counts only if its text
// splits into a name and a number, and is otherwise passed over. The room's area becomes text
// here, so later steps work on formatted numbers.
CountedRows RowsOf(const TPickEntSet& set) {
    CountedRows rows;
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(set.Ids())) {
        CString name;
        CString number;
        if (const auto* room = TDbSpace::cast(entity))
            rows.rooms.emplace_back(room->name, FormatByDwgPrecision(room->GetCountedArea()), room->code,
                                    room->secondName);
        else if (const auto* leader = TDbSymbMultiLeader::cast(entity))
            AddLeaderRows(*leader, rows.leaders);
        else if (SplitAreaText(TextOf(*entity).value_or(CString()), name, number))
            rows.texts.emplace_back(name, number);
    }
    return rows;
}

// Takes the rows by value because sorting and merging change them in place, while PlaceTable may
// need the untouched rows again for other options. Merging works within one group, so a room and a
// text of the same name keep separate rows.
AreaRows Arranged(CountedRows rows, const CountAreaOptions& options) {
    AreaRows all;
    for (AreaRows* group : {&rows.rooms, &rows.texts, &rows.leaders}) {
        const bool byCode = group == &rows.rooms && options.order == CountAreaOptions::kByCode;
        SortRows(*group, byCode ? CompareRowsByCode : CompareRowsByName);
        if (options.merge) MergeSameNameRows(*group);
        all.insert(all.end(), group->begin(), group->end());
    }
    return all;
}

// Picks a table with a code column only where unmerged rooms are present. Rooms by code with one
// second name among them give 31 + 3 = 34; merged rooms without second names give 33. Texts or
// notes alone give 33 too, as only rooms are searched for second names.
int TemplateFor(const CountedRows& rows, const CountAreaOptions& options) {
    const bool secondNames = std::ranges::any_of(rows.rooms, [](const auto& row) { return !row.name2.IsEmpty(); });
    const int twin = secondNames ? kWithSecondNames : 0;
    if (options.merge || rows.rooms.empty()) return kNoCodeTemplate + twin;
    return (options.order == CountAreaOptions::kByCode ? kByCodeTemplate : kByNameTemplate) + twin;
}

// Which of a row's texts goes under a heading; null for none.
CString CAreaSheetRow::*TextUnder(const CString& heading) {
    // The first match decides, so a heading with both 编号 and 面积 takes the code. The first name
    // needs its brackets: a plain 名称 matches nothing, and its column keeps the template's text.
    if (heading.Contains(L"(名称1)")) return &CAreaSheetRow::name1;
    if (heading.Contains(L"名称2")) return &CAreaSheetRow::name2;
    if (heading.Contains(L"编号")) return &CAreaSheetRow::code;
    return heading.Contains(L"面积") ? &CAreaSheetRow::area : nullptr;
}

// Cuts from the marker to the end, so "房间(名称1)" becomes "房间". A word without brackets is part of
// the visible heading and stays.
CString WithoutMarker(const CString& heading) {
    for (const wchar_t* marker : {L"(名称1)", L"(名称2)", L"(编号)", L"(面积)"})
        if (heading.Contains(marker)) return heading.Left(heading.Find(marker));
    return heading;
}

std::unique_ptr<TDbSheet> BuildAreaSheet(const CountedRows& rows, const CountAreaOptions& options) {
    std::unique_ptr<TDbSheet> sheet = LoadSheetTemplate(TemplateFor(rows, options));
    if (!sheet) return nullptr;
    // The template's last row is the pattern for the data rows and the row above it holds the
    // headings, so a template needs at least two rows.
    const int pattern = sheet->RowCount() - 1;
    std::vector<CString CAreaSheetRow::*> columns;
    for (int column = 0; column < sheet->ColumnCount(); ++column) {
        const CString heading = sheet->GetCellText(pattern - 1, column);
        // The heading is read before its marker is taken off, because the marker is what ties the
        // column to a field.
        columns.push_back(TextUnder(heading));
        sheet->SetCellText(pattern - 1, column, WithoutMarker(heading));
    }
    // A table needs at least a first name and an area column; without them PlaceTable gets null
    // and the command ends.
    if (!std::ranges::count(columns, &CAreaSheetRow::name1) || !std::ranges::count(columns, &CAreaSheetRow::area))
        return nullptr;

    // New rows go to the end, which keeps the pattern's index valid for each copy. With three
    // template rows the pattern is row 2 and the data starts at row 3; once the pattern is
    // removed, the data starts at row 2.
    for (const CAreaSheetRow& row : Arranged(rows, options)) {
        const int index = sheet->RowCount();
        sheet->AddRowAt(index);
        sheet->CopyRow(pattern, index);
        for (int column = 0; column < sheet->ColumnCount(); ++column)
            if (columns[column]) sheet->SetCellText(index, column, row.*columns[column]);
    }
    sheet->RemoveRow(pattern);
    return sheet;
}

// The dialog keeps at least one kind of object switched on, so the list of types is not empty.
TRBList FilterFor(const CountAreaOptions& options) {
    return TRBList::Type(CString(options.rooms ? L"KYV_SPACE," : L"") + (options.texts ? L"KYV_TEXT,TEXT," : L"") +
                         (options.leaders ? L"KYV_MULTILEADER" : L""));
}

// Empty when the command is to end.
TPickEntSet SelectCounted(CDlgCountArea& dialog) {
    TPickEntSet picked;
    while (true) {
        // The kinds can be changed only until something is picked. The filter is read anew in each
        // round, so a change made before that takes effect at the next prompt.
        dialog.EnableObjectChecks(picked.empty());
        TPickEntSet more;
        const int status = PickSingleWithKeywords(
            picked.empty() ? L"\n请选择需要统计面积的对象<退出>：" : L"\n请选择需要统计面积的对象：", more,
            FilterFor(dialog.Options()));
        // A click in the dialog ends the prompt with RTCAN, just as Esc does. TakeInterruption
        // tells them apart: after a click the loop asks again, after Esc the selection is given
        // up.
        if (status == RTCAN && !dialog.TakeInterruption()) return {};
        picked.Add(more);
        // Enter turns the highlight off before the set is returned; after other results the
        // objects picked so far stay marked.
        Highlight(picked, status != RTNONE);
        if (status == RTNONE) return picked;
    }
}

// False when the command is to end. A change of the options rebuilds the table at the pointer.
bool PlaceTable(const CountedRows& rows, CDlgCountArea& dialog) {
    // The options are read again for each sheet, and a sheet that was not placed is freed before
    // the next is built. A result other than RTCAN lets the command go on to another selection.
    while (const std::unique_ptr<TDbSheet> sheet = BuildAreaSheet(rows, dialog.Options())) {
        if (DragAnnotation(*sheet, L"\n请点取表格的插入位置<退出>:") != RTCAN) return true;
        if (!dialog.TakeInterruption()) break;
    }
    return false;
}

}  // namespace

void TCountArea() {
    acedSSSetFirst({});
    // One dialog serves the whole loop, so the options hold from table to table; its destructor
    // stores them on each way out.
    CDlgCountArea dialog;
    dialog.Create();
    for (TPickEntSet picked; !(picked = SelectCounted(dialog)).empty();) {
        const CountedRows rows = RowsOf(picked);
        // A selection that yields no rows leads back to the prompt instead of to an empty table.
        if (!rows.IsEmpty() && !PlaceTable(rows, dialog)) return;
    }
}
