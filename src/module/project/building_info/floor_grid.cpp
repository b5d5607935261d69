/*
 * Keeps a grid of floors in step with the floor frames in the drawing. Loading collects the frames
 * of one building or tower, orders them by the range parsed from their floor number, and gives
 * each its own row with a data record that holds the frame's id. From then on the record stands
 * between the cells and the drawing: an edit is checked, copied from the cells into the record,
 * and then written from the records to the frames. Deleting rows erases their frames, while a row
 * without a frame id changes nothing in the drawing.
 */
#include "module/project/building_info/floor_grid.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/ui/menu.h"
#include "host/ui/message_box.h"
#include "module/project/palette/floor_frames.h"
#include "module/project/palette/floor_table.h"
#include "package/entities/floors/floor_rect.h"
#include "package/services/data_files.h"
#include "package/services/prompting.h"

namespace {

constexpr int kNumberWidth = 40;  // pixels
constexpr int kNameWidth = 80;
constexpr int kFlashColor = 2;

bool IsSeparator(wchar_t c) {
    return c == L',' || c == L'、';
}

// The floor number as the command line shows it while loading: what follows its leading digits and separators, so
// that a numeric floor shows an empty line and F1 stays F1.
CString LoadEcho(const CString& number) {
    CString echo = number;
    echo.TrimLeft(L"0123456789-,、");
    return echo;
}

}  // namespace

// Splits the text at separators and at each "-" that follows a started piece, widening the range
// by each number found. In "-2--1" the first and third "-" start a piece and the second ends one,
// which gives -2 and -1. An empty text passes the character test and comes back as 0 to 0, not as
// none.
std::optional<FloorRange> ParseFloorNumberRange(const CString& text) {
    if (!std::ranges::all_of(text, [](wchar_t c) { return iswdigit(c) || c == L'-' || IsSeparator(c); }))
        return std::nullopt;
    std::optional<FloorRange> range;
    const auto take = [&](const CString& token) {
        // A doubled separator or a lone minus leaves a piece that is no number; it is passed over
        // and does not touch the range.
        if (token.IsEmpty() || token == L"-" || !ZudUtility::IsDigital(token)) return;
        const double value = token.ToDouble();
        if (!range) range = FloorRange{value, value};
        range->low = std::min(range->low, value);
        range->high = std::max(range->high, value);
    };
    CString token;
    for (const wchar_t c : text) {
        if (c == L'-' && token.IsEmpty()) {
            token = L"-";  // a sign where a piece starts
            continue;
        }
        if (c == L'-' || IsSeparator(c)) {
            take(token);
            token.Empty();
            continue;
        }
        token += c;
    }
    // The last piece has no separator after it, so it is taken here.
    take(token);
    return range.value_or(FloorRange{});
}

// 1-5 comes before 2-3 because it encloses it, and before 6 because it ends below it. Ranges that
// partly overlap or share an end, such as 1-3 and 2-5, are not less in either direction.
bool FloorRangeLess(const FloorRange& a, const FloorRange& b) {
    return b.low > a.high || (b.low > a.low && b.high < a.high);
}

CArchFloorTable::CArchFloorTable() {
    AppendCol(L"层号", kNumberWidth);
    AppendCol(L"层高", kNumberWidth);
    AppendCol(L"楼层名称", kNameWidth);
    AppendCol(L"备注", kNumberWidth).SetEditor(WDGridCol::Editor::TextButton);
    SetColFixLength();
    FitLastCol();
}

void CArchFloorTable::LoadFromFrames(const CString& building, const CString& tower) {
    Clear();
    CString key = tower.IsEmpty() ? building : tower;
    key.MakeUpper();
    struct Ranged {
        FloorRange range;
        std::unique_ptr<OrmakGridData> data;
    };
    std::vector<Ranged> ranged;
    std::vector<std::unique_ptr<OrmakGridData>> plain;
    for (const AcDbObjectId id : AllFloorFrames()) {
        const TAcDbObjectPtr<TDbFloorRect> frame(id);
        if (!frame) continue;
        // Both sides are compared in upper case, so case does not matter. When a tower is given,
        // its name is compared in place of the building's.
        CString own = tower.IsEmpty() ? frame->GetBuildingName() : frame->GetTowerName();
        if (own.MakeUpper() != key) continue;
        auto data = std::make_unique<OrmakGridData>();
        data->building = building;
        data->tower = tower;
        data->floorNumber = frame->GetFloorNo();
        data->height = frame->GetFloorHeight();
        data->alignPoint = frame->GetAlignPoint();
        data->lower = frame->LowerLeft();
        data->upper = frame->UpperRight();
        data->floorName = frame->GetFloorAtributeName();
        data->frame = id;
        acutPrintf(L"\n%s", LoadEcho(data->floorNumber));
        // Numbers that parse are sorted; others, such as 屋顶, follow below them in the order the
        // frames were met.
        if (const auto range = ParseFloorNumberRange(data->floorNumber))
            ranged.push_back({*range, std::move(data)});
        else
            plain.push_back(std::move(data));
    }
    std::ranges::stable_sort(ranged, [](const Ranged& a, const Ranged& b) { return FloorRangeLess(a.range, b.range); });
    const auto append = [this](std::unique_ptr<OrmakGridData> data) {
        WDGridRow& row = AppendRow();
        // The row takes ownership first, and SetRowData then reads the record back from the row,
        // because data is empty after the move.
        row.SetExtendData(std::move(data));
        SetRowData(row.GetExtendData<OrmakGridData>(), row.GetIndex());
    };
    for (Ranged& entry : ranged)
        append(std::move(entry.data));
    for (auto& data : plain)
        append(std::move(data));
    Refresh();
}

void CArchFloorTable::SetRowData(const OrmakGridData* data, int row) {
    if (!data || !IsValidRow(row)) return;
    WDGridRow& line = GetRow(row);
    line[kNumber].SetText(data->floorNumber);
    line[kHeight].SetText(HeightText(data->height));
    line[kName].SetText(data->floorName);
}

// Copies the cells back into the row's record, which the row goes on owning. A row without a
// record gets one here with a null frame id, so WriteFrames leaves it out. When the three cells
// are empty, an existing record keeps its former values.
OrmakGridData* CArchFloorTable::GetRowData(int row) {
    if (!IsValidRow(row)) return nullptr;
    WDGridRow& line = GetRow(row);
    const CString number = line[kNumber].GetText();
    const CString height = line[kHeight].GetText();
    const CString name = line[kName].GetText();
    if (number.IsEmpty() && height.IsEmpty() && name.IsEmpty()) return nullptr;
    if (!line.GetExtendData<OrmakGridData>()) line.SetExtendData(std::make_unique<OrmakGridData>());
    auto* data = line.GetExtendData<OrmakGridData>();
    data->floorNumber = number;
    data->height = height.ToDouble();
    data->floorName = name;
    return data;
}

// Takes two readings of each row, the whole text and the piece after its last ~ or comma, and adds
// one to the largest. The last piece of "4,6" is 6, so 7 is offered; a table with only -2 gives
// -1, which is raised to 1.
CString CArchFloorTable::NextFloorNumber() const {
    if (GetRowNum() == 0) return L"1";
    std::optional<int> highest;
    for (int row = 0; row < GetRowNum(); ++row) {
        const CString number = GetCell(row, kNumber).GetText();
        CString last = number;
        if (const int tilde = last.ReverseFind(L'~'); tilde >= 0) last = last.Mid(tilde + 1);
        if (const int comma = last.ReverseFind(L','); comma >= 0) last = last.Mid(comma + 1);
        for (const int value : {number.ToInt(), last.ToInt()})
            highest = std::max(highest.value_or(value), value);
    }
    // After basements alone the next floor is the ground floor, 1: there is no floor 0.
    return Format(L"%d", std::max(*highest + 1, 1));
}

void CArchFloorTable::WriteFrames() {
    for (int row = GetRowNum() - 1; row >= 0; --row) {
        const auto* data = GetRow(row).GetExtendData<OrmakGridData>();
        // A row with no frame, or whose frame cannot be opened for writing, is passed over and the
        // remaining rows are still written.
        if (!data || !data->frame) continue;
        TAcDbObjectPtr<TDbFloorRect> frame(data->frame, AcDb::kForWrite);
        if (!frame) continue;
        frame->SetFloorNo(data->floorNumber);
        frame->SetFloorHeight(data->height);
        frame->SetFloorAtributeName(data->floorName);
    }
}

// A floor number is any text, 屋顶 as well as 1-3; a height that makes no floor is refused and the cell keeps its own.
bool CArchFloorTable::OnModified(WDGridCell& cell, CString& text) {
    if (cell.GetColIndex() != kHeight) return true;
    const CString fault = FloorHeightFault(text);
    if (fault.IsEmpty()) return true;
    MessageBox(fault, L"Varnel软件");
    return false;
}

void CArchFloorTable::OnDataChanged() {
    // This must come first: it brings the current row's cells into its record, and WriteFrames
    // reads only the records.
    GetRowData(GetCurRowIndex());
    WriteFrames();
    WDGrid::OnDataChanged();
}

bool CArchFloorTable::OnBeforeDeleteRow() {
    // The frames are erased while the rows still exist, since their records hold the only frame
    // ids used here.
    for (const int row : GetSelectedRows())
        if (const auto* data = GetRow(row).GetExtendData<OrmakGridData>(); data && data->frame)
            if (IsKindOf<TDbFloorRect>(data->frame)) acdbEntDel(data->frame);
    return true;
}

void CArchFloorTable::OnRClickRow(int) {
    if (IsNoDefaultMenu() || IsReadOnly() || IsRowFixLength()) return;
    CMenu menu;
    menu.AppendMenu(kInsertRow, L"插入行(Ins)");
    menu.AppendMenu(kDeleteRows, L"删除行(Del)");
    menu.AppendMenu(kNewRow, L"新建行(N)");
    RunCommand(menu.TrackPopupMenu());
}

void CArchFloorTable::ShowRowFrame(int row) {
    if (!IsValidRow(row)) return;
    const auto* data = GetRow(row).GetExtendData<OrmakGridData>();
    if (!data || !data->frame) return;
    // A frame made in a turned UCS lies turned: the view and the outline take its own corners.
    std::array<AcGePoint3d, 4> corners = {data->lower, AcGePoint3d(data->upper.x, data->lower.y, 0), data->upper,
                                          AcGePoint3d(data->lower.x, data->upper.y, 0)};
    bool hidden = false;
    // The corners stored at loading serve only when the frame cannot be opened; they describe an
    // upright rectangle.
    if (const TAcDbObjectPtr<TDbFloorRect> frame(data->frame); frame) {
        corners = frame->Corners();
        hidden = !frame->IsShown();
    }
    AcDbExtents box;
    for (const AcGePoint3d& corner : corners)
        box.addPoint(corner);
    KyvExport::ArxZoom(box);
    if (!hidden) return;
    // The modulo joins the last corner to the first: the sides run 0-1, 1-2, 2-3 and 3-0. They are
    // temporary vectors and add no entity to the drawing.
    for (int i = 0; i < 4; ++i)
        acedGrDraw(corners[i], corners[(i + 1) % 4], kFlashColor, true);
}
