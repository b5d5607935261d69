#include "module/doorwin_check/check_frame.h"

#include <algorithm>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "module/doorwin_check/check_settings.h"
#include "module/doorwin_check/commands.h"
#include "module/doorwin_check/gather.h"
#include "module/doorwin_check/grouping.h"
#include "module/openings/edit/opening_selection.h"
#include "module/openings/insert/style_libraries.h"
#include "package/floors/project.h"
#include "package/services/library_item.h"
#include "package/services/nested_selection.h"

NDoorWinCheck::CDoorWinFrame* g_pDoorWinFrame = nullptr;

namespace NDoorWinCheck {
namespace {

constexpr int kFrameWidth = 480;
constexpr int kFrameHeight = 600;

bool ProjectOpen() {
    return !NoProjectOpen();
}

// The openings and label texts inside the picked block references, at any depth.
AcDbObjectIdArray InsidePickedReferences(const AcDbObjectIdArray& references) {
    AcDbObjectIdArray inside;
    const AcDbDatabase* database = acdbCurDwg();
    for (const AcDbObjectId id : references) {
        if (!database) break;
        const AcDbExtents extents = database->extentsOf(id);
        if (extents.IsEmpty()) continue;
        for (const AcDbObjectId nested : KyvExport::GetViewSafeSelection(
                 extents.minPoint(), extents.maxPoint(), L"KYV_OPENING,KYV_DORMER,KYV_CORNER_WINDOW,KYV_TEXT,TEXT")) {
            const TAcDbObjectPtr<AcDbEntity> entity(nested);
            if (entity && entity->ownerId() != database->modelSpaceId()) inside.push_back(nested);
        }
    }
    return inside;
}

}  // namespace

void ApplyStyle(const std::vector<CItem*>& items, const CString& style, bool twoD) {
    for (CItem* item : items)
        for (SOpeningProp& prop : item->props)
            if (!prop.isText && !prop.inXref) (twoD ? prop.style2d : prop.style3d) = style;
}

int TreeItemSameStyle::GetKind() const {
    return groups.empty() || groups.front().items.empty() ? kNoKind : groups.front().items.front()->kind;
}

void TreeItemSameStyle::Set2DStyle(const CString& style) {
    for (const CWidItem& group : groups)
        ApplyStyle(group.items, style, true);
}

void TreeItemSameStyle::Set3DStyle(const CString& style) {
    for (const CWidItem& group : groups)
        ApplyStyle(group.items, style, false);
}

CDoorWinFrame::CDoorWinFrame() : CCheckWindow(IDD, kTree), table_(std::make_unique<CDataTable>()), grid_(*this) {
    OnClick(kUpdate, [this] { WriteBack(); });
    OnClick(kExtract, [this] { Extract(); });
    OnClick(kPickRange, [this] { PickRange(); });
    OnClick(kSettings, [this] { CSetDlg(this).DoModal(); });
    OnClick(kPreview2D, [this] { PickStyle(true); });
    OnClick(kPreview3D, [this] { PickStyle(false); });
    OnSelect(kTree, [this] { OnSelChanged(); });
}

CDoorWinFrame::~CDoorWinFrame() {
    if (g_pDoorWinFrame == this) g_pDoorWinFrame = nullptr;
}

void CDoorWinFrame::OnInitDialog() {
    CCheckWindow::OnInitDialog();
    // The first tree and the previews since the program started already follow the saved switches.
    LoadCheckSettings();
    grid_.SetRowPosFix(true);
    grid_.SetRowFixLength(true);
    grid_.SetColFixLength(true);
    grid_.SetAppendLine(false);
    grid_.SetNoDefaultMenu(true);
    grid_.Create(this, kGrid);
    preview2D_.SubclassDlgItem(kPreview2D, this);
    preview3D_.SubclassDlgItem(kPreview3D, this);
    preview2D_.SetHandCursor();
    preview3D_.SetHandCursor();
    Show({kPreview2D, kPreview3D}, Settings().previews);
    // The buttons that explain themselves in a tip say so in blue.
    for (const int id : {kUpdate, kExtract, kPickRange})
        Item(id).SetTextColor(RGB(0, 0, 255));
}

bool CDoorWinFrame::CreateFrame() {
    if (ShowCheckWindow(kFrameWidth, kFrameHeight)) return true;
    AfxMessageBox(L"窗口创建失败");
    return false;
}

bool CDoorWinFrame::IsTableCurrent() const {
    if (!curDoc() || !acdbCurDwg()) return false;
    return !table_ || table_->IsEmpty() || (!IsOtherDrawing(*table_) && !IsOtherProject(*table_));
}

void CDoorWinFrame::DropStaleTable() {
    if (IsTableCurrent()) return;
    grid_.ClearGrid();
    ClearTree();
    table_->Clear();
    ResetFrameState();
}

void CDoorWinFrame::ReplaceTable(std::unique_ptr<CDataTable> fresh) {
    acedRedraw();  // the box round the opening of a row that goes
    grid_.ClearGrid();
    ClearTree();
    currentRowItem = nullptr;
    table_ = std::move(fresh);
    BuildTree();
    SelectFirstRoot();
}

// The grid keeps its rows, and the tree its choice, when the fresh table lists the same openings alike.
void CDoorWinFrame::ReadAgain() {
    auto fresh = std::make_unique<CDataTable>();
    LoadFromProject(*fresh);
    const bool keep = !table_->IsEmpty() && !table_->pickedSelection && !table_->modifiedByWindow &&
                      CompareEntries(*table_, *fresh) == 0;
    if (keep)
        grid_.RefreshRows();
    else
        ReplaceTable(std::move(fresh));
}

void CDoorWinFrame::ShowFreshStatus() {
    UpdateStatusFlags();
    SetStatusFlag(kPendingEdits, false);
    ShowStatusText();
}

// A picked range is kept until 提取图纸 or 选取范围.
void CDoorWinFrame::RefreshData() {
    if (!table_) return;
    if (table_->IsEmpty() || !table_->pickedSelection) ReadAgain();
    ShowFreshStatus();
}

void CDoorWinFrame::Extract() {
    ReadAgain();
    ShowFreshStatus();
}

void CDoorWinFrame::PickRange() {
    AcDbObjectIdArray picked;
    AcDbObjectIdArray references;
    int status = RTCAN;
    {
        const XPushAutoHide hidden(this);
        status =
            SelectOpeningsWithLabels(L"\n请选择待检查的门窗:", picked, references, Settings().blocks, Settings().texts);
    }
    if (status != RTCAN) {
        grid_.ClearGrid();
        ClearTree();
        currentRowItem = nullptr;
        table_->Clear();
        ResetNames(*table_);
        const AcDbObjectIdArray nested = InsidePickedReferences(references);
        picked.insert(picked.end(), nested.begin(), nested.end());
        AddToCurrentGroup(*table_, picked, &nested);
        table_->pickedSelection = true;
        BuildTree();
        SelectFirstRoot();
    }
    ShowFreshStatus();
}

void CDoorWinFrame::WriteBack() {
    if (!Tree().GetSelectedItem()) return;
    grid_.WriteBackRows();
    ShowFreshStatus();
}

void CDoorWinFrame::OnFocusRegained() {
    if (!IsTableCurrent()) {
        DropStaleTable();
        if (curDoc()) RefreshData();
    }
    // What was typed and not yet written stays.
    if (!grid_.HasPendingEdits()) grid_.RefreshRows();
}

// An undo may have taken back what the window wrote. Unless the grid holds edits not yet written, or lists a picked
// range, the window reads the drawings again, as 提取图纸 does.
void CDoorWinFrame::OnUndone() {
    if (!IsTableCurrent() || table_->pickedSelection || grid_.HasPendingEdits()) return OnFocusRegained();
    Extract();
}

void CDoorWinFrame::UpdateStatusFlags() {
    const CheckSettings& settings = Settings();
    const bool open = ProjectOpen();
    const RowScope scope = SettingsScope(*table_, false);
    unlabelledCount = CountUnlabeledRows(*table_, scope);
    SetStatusFlag(kUnlabelled, unlabelledCount != 0);
    SetStatusFlag(kNoOpening, CollectRows(*table_, scope).empty());
    if (settings.project && open && !settings.thisDrawing) SetStatusFlag(kNoFloorTable, false);
    // A project without floors leaves only this drawing to check.
    if (settings.project && open && !table_->pickedSelection && g_project.GetFloors().empty())
        SetStatusFlag(kNoFloorTable, true);
    SetStatusFlag(kOutsideProject,
                  open && settings.thisDrawing && settings.project && IsCurrentDrawingOutsideProject());
}

void CDoorWinFrame::SetStatusFlag(int code, bool on) {
    flags_.at(code) = on;
}

void CDoorWinFrame::ShowStatusText() {
    std::vector<CString> lines;
    for (int code = 0; code < int(flags_.size()); ++code) {
        if (!flags_[code]) continue;
        switch (code) {
            case kConflicts:
                lines.push_back(Format(L"共发现%d个冲突门窗！详细参数请点击上方参数表查看", conflictCount));
                break;
            case kNoFloorTable:
                lines.push_back(L"尚未定义楼层表，请通过【工程管理】命令创建！当前检查对象为本DWG中所有门窗");
                break;
            case kNoOpening:
                lines.push_back(L"未发现门窗");
                break;
            case kOtherDrawingRow:
                lines.push_back(L"所选门窗不在当前图纸中");
                break;
            case kUnlabelled:
                lines.push_back(Format(L"有%d个门窗未编号", unlabelledCount));
                break;
            case kPendingEdits:
                lines.push_back(
                    L"表中参数与图中门窗的实际参数不符，请按表中参数更新原图门窗，或重新提取图中门窗参数至表中！");
                break;
            case kSharedBlock:
                lines.push_back(L"所选门窗在块中，该块对应了多个引用");
                break;
            case kOutsideProject:
                lines.push_back(
                    Format(L"当前DWG中的门窗不在%s工程中，请重新设置或选择正确的工程文件。", CurrentProjectTitle()));
                break;
        }
    }
    SetText(kStatus, Join(lines, L"\r\n"));
}

void CDoorWinFrame::ResetFrameState() {
    ClearPreviews();
    flags_.fill(false);
    ShowStatusText();
}

void CDoorWinFrame::ApplyDisplaySettings() {
    Show({kPreview2D, kPreview3D}, Settings().previews);
    ShowFreshStatus();
}

void CDoorWinFrame::ApplySettings(bool scopeChanged, bool columnsChanged) {
    if (scopeChanged && IsWindow()) {
        grid_.ClearGrid();
        ClearTree();
        currentRowItem = nullptr;
        BuildTree();
        SelectFirstRoot();
    } else if (columnsChanged) {
        if (auto* item = dynamic_cast<TreeItemData*>(NodeData(Tree().GetSelectedItem()))) grid_.FillGrid(item);
    }
    ApplyDisplaySettings();
}

void CDoorWinFrame::PaintPreview(CGsPreviewCtrl& preview, const CString& style) {
    // A style that leads through another folder names no entry, and so paints nothing.
    if (style.IsEmpty() || !LibraryItem::Parse(style) || !Settings().previews)
        preview.clearAll();
    else
        preview.PaintSlide(LibraryDir() + style);
}

void CDoorWinFrame::SetPreview2D(const CString& style) {
    style2D_ = style;
    PaintPreview(preview2D_, style);
}

void CDoorWinFrame::SetPreview3D(const CString& style) {
    style3D_ = style;
    PaintPreview(preview3D_, style);
}

void CDoorWinFrame::ClearPreviews() {
    SetPreview2D({});
    SetPreview3D({});
    currentRowItem = nullptr;
}

void CDoorWinFrame::PickStyle(bool twoD) {
    TreeItemData* item = currentRowItem;
    if (!item) return;
    const int kind = item->GetKind();
    CString library;
    if (kind == kDoor) library = twoD ? L"DorLib2D.MBQ" : L"WDLib3D.MBQ";
    if (kind == kWindow) library = twoD ? L"WinLib2D.MBQ" : L"WDLib3D.MBQ";
    if (kind == kDoorWin || kind == kTwoDoor) library = L"WDLib3D.MBQ";
    if (library.IsEmpty()) return;
    CString name;
    if (const auto* one = dynamic_cast<const GridItemOneItem*>(item))
        name = twoD ? one->Prop().style2d : one->Prop().style3d;
    else if (const auto* group = dynamic_cast<const TreeItemSameName*>(item))
        name = CommonStyleText(group->group.items, twoD);
    constexpr bool kPickOnly = true;
    if (!PickLibraryItem(LibraryDir() + library, kPickOnly, name) || name.IsEmpty()) return;
    name = PathTitle(PathFileName(name));
    if (twoD) {
        SetPreview2D(name);
        item->Set2DStyle(name);
    } else {
        SetPreview3D(name);
        item->Set3DStyle(name);
    }
    table_->modifiedByWindow = true;
    grid_.Refresh();
}

}  // namespace NDoorWinCheck

void TValidOp() {
    if (!g_pDoorWinFrame) {
        g_pDoorWinFrame =
            new NDoorWinCheck::CDoorWinFrame;  // kept while the module is loaded; its window goes at unload
        if (!g_pDoorWinFrame->CreateFrame()) return;
    } else if (!g_pDoorWinFrame->ShowCheckWindow(NDoorWinCheck::kFrameWidth, NDoorWinCheck::kFrameHeight)) {
        return;
    }
    g_pDoorWinFrame->RefreshData();
}

void CloseDoorWinCheck() {
    if (g_pDoorWinFrame) g_pDoorWinFrame->DestroyWindow();
}
