/*
 * Runs the table of floors and keeps it in step with the project's group and with the frames in
 * the drawings. Rows are loaded from the group and the whole group is written back after a change.
 * The cell texts lead: RowToData copies them into the row's extend data, which also holds the base
 * point and corners that no cell shows. Deleting a row erases its frames, and the undo and redo
 * notifications look at whether those frames exist to decide if rows must return or go.
 */
#include "module/project/palette/floor_table.h"

#include <algorithm>
#include <utility>

#include "host/base/ini_file.h"
#include "host/base/path.h"
#include "host/db/object_ptr.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/ui/choosers.h"
#include "host/ui/message_box.h"
#include "module/app/number_fields.h"
#include "module/project/palette/floor_frames.h"
#include "package/entities/floors/floor_rect.h"
#include "package/floors/floor_data.h"
#include "package/floors/project_drawings.h"
#include "package/services/config.h"
#include "package/services/data_files.h"

namespace {

// Heights up to this value count as not set and are shown as an empty cell.
constexpr double kNoHeight = 1e-6;
constexpr int kNumberWidth = 48;  // pixels
constexpr int kDrawingWidth = 80;

// Read once for each grid, on construction, so a change to kyv.ini reaches the next grid. Without
// the file the setting is off.
bool ReadSpeedUp() {
    const std::optional<CString> ini = KyvExport::FindFile(L"kyv.ini");
    return ini && IniFile(*ini).GetString(L"Product", L"FloorTableSpeedUp").EqualsNoCase(L"1");
}

// The whole number that a text starts with, sign included; 0 when there is none.
int LeadingNumber(const CString& text) {
    const CString trimmed = text.Trimmed();
    // A sign is stepped over before the digits are counted: -2~-1 gives -2, 12F gives 12 and B1
    // gives 0.
    int end = trimmed.StartsWith(L"-") || trimmed.StartsWith(L"+") ? 1 : 0;
    while (end < trimmed.GetLength() && iswdigit(trimmed[end]))
        ++end;
    return trimmed.Left(end).ParseInt().value_or(0);
}

CString AfterLast(const CString& text, wchar_t separator) {
    const int at = text.ReverseFind(separator);
    // A text without the separator comes back whole, which lets NextFloorNumber chain two calls on
    // a plain number.
    return at < 0 ? text : text.Mid(at + 1);
}

}  // namespace

CString HeightText(double height) {
    if (height <= kNoHeight) return {};
    CString text = Format(L"%.2f", height);
    // Zeros go before the point: 3000 is formatted as 3000.00 and ends as 3000, because the first
    // trim stops at the point. 2.5 passes through 2.50 and ends as 2.5.
    text.TrimRight(L"0");
    text.TrimRight(L".");
    return text;
}

CString FloorHeightFault(const CString& text) {
    return NumberFault(text, NumberRange::Positive);
}

CString GetDwgFloorHeightText(const CString& path) {
    // This value stands when the drawing cannot be inspected. A drawing with a floor height of
    // zero gives an empty text instead.
    CString text = L"3000";
    InspectDrawing(path, [&](const AcDbDatabase& drawing) { text = HeightText(DwgConfig(&drawing).floorHeight); });
    return text;
}

CString ChooseFloorDrawingFile() {
    const auto path = ChooseFileToOpen(
        {.title = L"选择标准层图形文件", .filter = L"图形(*.dwg)|*.dwg||", .initialPath = g_project.GetFilePath()});
    return path.value_or(CString());
}

TFloorGrid::TFloorGrid() : speedUp_(ReadSpeedUp()) {
    AppendCol(L"层号", kNumberWidth);
    AppendCol(L"层高", kNumberWidth);
    AppendCol(L"文件", kDrawingWidth).SetEditor(WDGridCol::Editor::TextButton);
    SetColFixLength();
    FitLastCol();
    // Undo and redo reach the grid through this registration; the destructor must end it, or the
    // editor would call a destroyed object.
    AddEditorReactor(this);
}

TFloorGrid::~TFloorGrid() {
    RemoveEditorReactor(this);
}

void TFloorGrid::FillFromGroup(TProjectGroupItem* group) {
    Clear();
    // Both lists hold row indexes of the old content, which mean nothing once the rows are
    // replaced.
    deleted_.clear();
    restored_.clear();
    group_ = group;
    // Without a group the grid stays empty and read-only.
    SetReadOnly(!group);
    if (!group) return;
    for (const auto& item : *group) {
        const auto* floor = dynamic_cast<const TProjectFloor*>(item.get());
        if (!floor) continue;
        auto data = std::make_unique<TFloorGridData>();
        data->drawing = floor->GetName();
        data->floorNumber = floor->GetLayerNo();
        data->height = floor->GetHeight();
        data->inFrame = floor->IsFloorInFrame();
        data->basePoint = floor->GetBasePoint();
        std::tie(data->lower, data->upper) = floor->GetRange();
        WDGridRow& row = AppendRow();
        // Shown before the move, which hands the record to the row and leaves the local pointer
        // null.
        ShowRow(*data, row.GetIndex());
        row.SetExtendData(std::move(data));
    }
    if (syncPlans) syncPlans();
}

void TFloorGrid::ShowRow(const TFloorGridData& data, int row) {
    if (!IsValidRow(row)) return;
    GetCell(row, kNumber).SetText(data.floorNumber);
    GetCell(row, kHeight).SetText(HeightText(data.height));
    const bool framed = !data.drawing.IsEmpty() && data.inFrame;
    // The mark in the cell is what RowToData reads the frame flag back from, so a framed row shown
    // without it would lose its frame at the next write.
    GetCell(row, kDrawing).SetText(framed ? data.drawing + kFrameMark : data.drawing);
}

TFloorGridData* TFloorGrid::RowToData(int row) {
    if (!IsValidRow(row)) return nullptr;
    WDGridRow& line = GetRow(row);
    const CString number = line[kNumber].GetText().Trimmed();
    const CString height = line[kHeight].GetText().Trimmed();
    const CString drawing = line[kDrawing].GetText().Trimmed();
    if (number.IsEmpty() && height.IsEmpty() && drawing.IsEmpty()) {
        // A row with three blank cells is no floor and loses its record, stored place included.
        line.SetExtendData(nullptr);
        return nullptr;
    }
    if (!line.GetExtendData<TFloorGridData>()) line.SetExtendData(std::make_unique<TFloorGridData>());
    auto* data = line.GetExtendData<TFloorGridData>();
    data->floorNumber = number;
    data->height = height.ParseDouble().value_or(0);
    // The mark and all that follows it are cut off the name. The base point and corners keep their
    // values, since no cell holds them.
    const int mark = drawing.Find(kFrameMark);
    data->inFrame = mark >= 0;
    data->drawing = mark >= 0 ? drawing.Left(mark) : drawing;
    return data;
}

CString TFloorGrid::NextFloorNumber() const {
    std::optional<int> highest;
    for (int row = 0; row < GetRowNum(); ++row) {
        const CString& text = GetCell(row, kNumber).GetText();
        if (text.Trimmed().IsEmpty()) continue;
        // The last number of the text is taken: 2~5 gives 5, and 1~3,7 gives 3,7 and then 7. The
        // leading number is compared as well, so a falling range such as 5~2 still counts as 5.
        const int last = LeadingNumber(AfterLast(AfterLast(text, L'~'), L','));
        highest = std::max({highest.value_or(last), LeadingNumber(text), last});
    }
    // Floor 0 does not exist: above the basements comes the ground floor.
    const int next = highest ? *highest + 1 : 1;
    return Format(L"%d", next == 0 ? 1 : next);
}

void TFloorGrid::WriteGroup() {
    if (!group_) return;
    // The group is rebuilt from nothing, so its floors follow the order of the rows and blank rows
    // leave none.
    group_->Clear();
    for (int row = 0; row < GetRowNum(); ++row) {
        const TFloorGridData* data = RowToData(row);
        if (!data) continue;
        auto floor = std::make_unique<TProjectFloor>(data->drawing);
        floor->SetHeight(data->height);
        floor->SetLayerNo(data->floorNumber);
        floor->SetFloorInFrame(data->inFrame);
        floor->SetBasePoint(data->basePoint);
        floor->SetRange(data->lower, data->upper);
        group_->AddTail(std::move(floor));
    }
    if (syncPlans) syncPlans();
}

// A typed floor number or height that makes no floor is refused, and the cell keeps its own: the assembly would
// leave out a row without floors, or stack a floor of no height.
bool TFloorGrid::OnModified(WDGridCell& cell, CString& text) {
    CString fault;
    // Texts in the drawing column pass unchecked, as no fault is set for them.
    if (cell.GetColIndex() == kHeight) fault = FloorHeightFault(text);
    if (cell.GetColIndex() == kNumber && StrToIntList(text).empty()) fault = L"请输入层号，如 3、2~5 或 -2~-1！";
    if (fault.IsEmpty()) return true;
    MessageBox(fault, L"Varnel软件");
    return false;
}

void TFloorGrid::OnDataChanged() {
    if (!group_) return;
    // Comes first because it refreshes the extend data from the cells, and the loop below reads
    // that data.
    WriteGroup();
    // Only the frames of rows that name this drawing are renumbered: another drawing's rows have their own.
    for (int row = GetRowNum() - 1; row >= 0; --row) {
        const auto* data = GetRow(row).GetExtendData<TFloorGridData>();
        // With the speed-up on, rows without a frame of their own are skipped, since finding their
        // place means measuring the whole drawing.
        if (!data || !IsRowOfCurrentDrawing(*data) || (!data->inFrame && speedUp_)) continue;
        const std::optional<FloorPlace> place = PlaceOfRow(*data);
        if (!place) break;
        // The frame is sought by place, not by number: after an edit it still bears the old
        // number.
        const AcDbObjectIdArray frames = FindFloorFramesAt(*place);
        // Several frames at one place cannot be told apart, so none of them is changed.
        if (frames.size() != 1) continue;
        if (TAcDbObjectPtr<TDbFloorRect> frame(frames.front(), AcDb::kForWrite); frame) {
            frame->SetFloorNo(data->floorNumber);
            frame->SetFloorHeight(data->height);
        }
    }
    WDGrid::OnDataChanged();
}

void TFloorGrid::OnCellButton(WDGridCell& cell) {
    if (cell.GetColIndex() != kDrawing) return;
    if (!curDoc()) {
        AfxMessageBox(L"请先打开一个图形!");
        return;
    }
    const CString path = ChooseFloorDrawingFile();
    if (path.IsEmpty()) return;
    WDGridRow& row = cell.GetRow();
    // A number already typed is kept, while height and drawing are replaced by those of the chosen
    // file.
    if (row[kNumber].GetText().Trimmed().IsEmpty()) row[kNumber].SetText(NextFloorNumber());
    row[kHeight].SetText(GetDwgFloorHeightText(path));
    // The new name carries no frame mark, so the write that follows turns a framed row into a
    // floor of the whole drawing.
    row[kDrawing].SetText(g_project.GetDwgRelativeName(path));
    SetModify();
    SetCurRowIndex(row.GetIndex());
    OnDataChanged();
    Refresh();
}

// A floor's frames go with its row, also from a drawing that is not current.
bool TFloorGrid::OnBeforeDeleteRow() {
    // Starting afresh means that undo can bring back the rows of the latest deletion only.
    deleted_.clear();
    restored_.clear();
    for (const int row : GetSelectedRows()) {
        const TFloorGridData* data = RowToData(row);
        if (!data) continue;
        std::vector<AcDbObjectId> frames;
        if (!EraseFloorFramesOfRow(*data, &frames))
            acutPrintf(L"\n保存%s文件失败，请检查该文件是否是可读写状态！", g_project.GetDwgFullName(data->drawing));
        // Index and data are copied while the row still exists. Rows without erased frames in an
        // open drawing are not remembered, because returning frames are the sign by which
        // undoEnded knows its undo.
        if (!frames.empty()) deleted_.push_back({row, *data, std::move(frames)});
    }
    return true;
}

namespace {

bool FramesThere(const std::vector<AcDbObjectId>& frames) {
    // An erased entity does not open, so one that opens shows that its erasure was undone.
    return std::ranges::any_of(frames, [](AcDbObjectId id) { return bool(TAcDbObjectPtr<TDbFloorRect>(id)); });
}

}  // namespace

void TFloorGrid::undoEnded() {
    // Called after any undo, so it acts only when frames of the remembered rows are back.
    if (!group_ || deleted_.empty() || !std::ranges::any_of(deleted_, &FramesThere, &DeletedRow::frames)) return;
    // In the order of their places, each in front of the row that followed it.
    std::ranges::sort(deleted_, {}, &DeletedRow::index);
    for (DeletedRow& row : deleted_) {
        // Rows B and D, deleted from A B C D E at 1 and 3, return in rising order: B at 1 makes A
        // B C E, then D at 3 completes it. The limit covers a table that has become shorter since.
        WDGridRow& line = InsertRow(std::min(row.index, GetRowNum()));
        ShowRow(row.data, line.GetIndex());
        // Gives back the base point and corners, which the cells cannot supply to WriteGroup.
        line.SetExtendData(std::make_unique<TFloorGridData>(row.data));
        row.index = line.GetIndex();
    }
    // Emptying the list keeps a further undo from inserting the rows twice, and redoEnded takes
    // over with the indexes just stored.
    restored_ = std::exchange(deleted_, {});
    WriteGroup();
    Refresh();
}

// REDO of the deletion takes the rows that its undo brought back away again.
void TFloorGrid::redoEnded() {
    if (!group_ || restored_.empty() || std::ranges::any_of(restored_, &FramesThere, &DeletedRow::frames)) return;
    // From the last row to the first, so that a deletion does not shift the indexes still to come.
    for (auto row = restored_.rbegin(); row != restored_.rend(); ++row) {
        const TFloorGridData* data = RowToData(row->index);
        // The table may have been edited since the undo, so a row goes only if its number and
        // drawing still match.
        if (data && data->floorNumber == row->data.floorNumber && data->drawing == row->data.drawing)
            DelRowEx(row->index);
    }
    // Handed back so that another undo can restore the rows again.
    deleted_ = std::exchange(restored_, {});
    WriteGroup();
    Refresh();
}
