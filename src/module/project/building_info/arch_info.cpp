/*
 * Fills the building palette from the current drawing and carries out its commands. The tree comes
 * from the building store, and its selection decides what the info list and the floor grid show,
 * so handlers update the tree first and those two afterwards. Frames are matched to a building by
 * the name they carry, which is why renaming or deleting a building also walks the frames of the
 * drawing. NewFloorRectCommand works from the other end: it takes the grid's current row, asks for
 * corners, and writes the result to both the row and its frame.
 */
#include "module/project/building_info/arch_info.h"

#include "host/editor/selection.h"
#include "host/editor/selection_filter.h"

#include "host/base/path.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/ui/choosers.h"
#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/project/building_info/building_dialogs.h"
#include "module/project/palette/floor_frames.h"
#include "module/project/palette/floor_table.h"
#include "package/entities/floors/building_store.h"
#include "package/entities/floors/floor_rect.h"
#include "package/floors/project.h"
#include "package/services/layers.h"
#include "package/services/text_styles.h"

namespace {

constexpr int kPaletteWidth = 333;  // pixels
CString CurrentDrawingPath() {
    const AcApDocument* document = curDoc();
    return document ? document->fileName() : CString();
}

std::unique_ptr<CArchInfoDlg>& ThePalette() {
    // Only the pointer is static and nothing deletes it, so the palette's destructor does not run
    // during static teardown, when the editor and the window system may already be gone.
    static auto* const palette = new std::unique_ptr<CArchInfoDlg>(new CArchInfoDlg);  // goes with the process
    return *palette;
}

}  // namespace

CArchInfoDlg& ArchInfoPalette() {
    return *ThePalette();
}

// Deletes the old palette object, so a reference obtained earlier from ArchInfoPalette must not be
// used after this call.
void ReplaceArchInfoPalette() {
    // Coming back to the drawing that it shows is no change.
    if (ThePalette()->IsWindow() && ThePalette()->Document() == curDoc()) return;
    ThePalette()->DestroyWindow();
    // The new object is built, and registered as a reactor, before the assignment deletes the old
    // one; the old one's destructor then removes only its own registration.
    ThePalette() = std::make_unique<CArchInfoDlg>();
}

CArchInfoDlg::CArchInfoDlg() : CPaletteDialog(IDD_ARCH_INFO) {
    // Registers for the undo and redo notifications that lead to RefreshAfterUndo; the destructor
    // has to undo this, or the editor would keep calling a deleted object.
    AddEditorReactor(this);
    OnSelect(kTree, [this] {
        RefreshInfoList();
        RefreshFloorGrid();
    });
    // A building with towers opens on a double click while it is folded; otherwise the label goes into editing.
    OnDoubleClick(kTree, [this] {
        CTreeCtrl tree = Item<CTreeCtrl>(kTree);
        const HTREEITEM item = tree.GetSelectedItem();
        if (!item) return;
        if (!tree.GetParentItem(item) && !tree.GetChildren(item).empty() && !tree.IsExpanded(item))
            tree.Expand(item);
        else
            tree.EditLabel(item);
    });
    // F2 renames the selected building or tower, as in the project palette's tree.
    OnKey(kTree, VK_F2, [this] {
        CTreeCtrl tree = Item<CTreeCtrl>(kTree);
        if (const HTREEITEM item = tree.GetSelectedItem()) tree.EditLabel(item);
    });
    On(kTree, ui::Event::EndRename, [this](ui::EventArgs& args) { RenameItem(args); });
    OnDoubleClick(kFloorGrid, [this] { floors_.ShowRowFrame(floors_.GetCurRowIndex()); });
    OnClick(kNewBuilding, [this] { OnNewBuilding(); });
    OnClick(kModifyBuilding, [this] { OnModifyBuilding(); });
    OnClick(kDeleteBuilding, [this] { OnDeleteBuilding(); });
    OnClick(kImportFloorTable, [this] { OnImportFloorTable(); });
    OnClick(kRefreshFloorGrid, [this] { RefreshFloorGrid(); });
    // The frame is made by a command sent to the drawing rather than by a direct call, so that its
    // prompts run as an ordinary command; the line break at the end starts it.
    OnClick(kNewFloorFrame, [] {
        if (curDoc()) SendCommandToExecute(L"TNewFloorRect\n");
    });
    OnClick(kShowFloorFrames, [] { ShowAllFloorFrames(true); });
    OnClick(kHideFloorFrames, [] { ShowAllFloorFrames(false); });
}

CArchInfoDlg::~CArchInfoDlg() {
    // The reactor goes first, so no undo notification can reach a palette whose window is being
    // torn down.
    RemoveEditorReactor(this);
    DestroyWindow();
}

void CArchInfoDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kFloorGrid, floors_);
}

// The grid member exists as long as the palette object does, but it is bound to a control only
// while there is a window, hence the null otherwise.
CArchFloorTable* CArchInfoDlg::FloorGrid() {
    return IsWindow() ? &floors_ : nullptr;
}

void CArchInfoDlg::OnInitDialog() {
    CPaletteDialog::OnInitDialog();
    // Remembers the drawing at the time the window is made. ReplaceArchInfoPalette and
    // RefreshAfterUndo compare it with the current one to tell whether the contents still belong
    // to it.
    document_ = curDoc();
    // Towers are kept in the drawing, but no tool makes or removes them; nor is there a prefix to set.
    Show({kNewTower, kDeleteTower, kFloorPrefix}, false);
    RefreshAll();
}

// The order matters: filling the tree sets the selection from which the list and the grid take
// their building, and the buttons depend on whether the tree has any items.
void CArchInfoDlg::RefreshAll() {
    FillBuildingTree();
    RefreshInfoList();
    RefreshFloorGrid();
    EnableButtons();
}

void CArchInfoDlg::FillBuildingTree() {
    CTreeCtrl tree = Item<CTreeCtrl>(kTree);
    // Clears the tree before the store is asked for, so a drawing without a store shows an empty
    // tree and not the previous buildings. Item handles taken earlier are invalid from here on.
    tree.DeleteAllItems();
    const auto store = GetDwgBuildingManagerGlobal();
    if (!store) return;
    std::vector<CString> names;
    store->GetAllBuildingName(names);
    for (const CString& name : names) {
        const HTREEITEM item = tree.InsertItem(name);
        std::vector<CString> towers;
        store->GetBuildingAllTowerName(name, towers);
        for (const CString& tower : towers)
            tree.InsertItem(tower, item);
        // Compares addresses, not texts, to recognise the first building, which becomes the
        // selection; callers that want another one select it afterwards.
        if (&name == &names.front()) tree.SelectItem(item);
    }
}

CString CArchInfoDlg::GetSelectedBuildingName() const {
    const CTreeCtrl tree = Item<CTreeCtrl>(kTree);
    HTREEITEM item = tree.GetSelectedItem();
    if (!item) return {};
    // Climbs to the top level, since buildings are the root items: with a tower selected, the loop
    // runs once and the name of its building is returned.
    while (const HTREEITEM parent = tree.GetParentItem(item))
        item = parent;
    return tree.GetItemText(item);
}

void CArchInfoDlg::AddAndSelect(const CString& building) {
    CTreeCtrl tree = Item<CTreeCtrl>(kTree);
    tree.SelectItem(tree.InsertItem(building));
}

void CArchInfoDlg::RefreshAfterUndo() {
    // Undo in another drawing is ignored, because the store is looked up for the current drawing
    // and would fill this palette with foreign buildings.
    if (!IsWindow() || curDoc() != document_) return;
    // The choice is kept as a name, because refilling the tree destroys its items. If the undo
    // removed that building, the first one stays selected.
    const CString chosen = GetSelectedBuildingName();
    FillBuildingTree();
    CTreeCtrl tree = Item<CTreeCtrl>(kTree);
    if (const HTREEITEM item = chosen.IsEmpty() ? 0 : tree.FindChild(0, chosen)) tree.SelectItem(item);
    RefreshInfoList();
    RefreshFloorGrid();
    EnableButtons();
}

void CArchInfoDlg::RefreshInfoList() {
    CListBox list = ListBox(kInfoList);
    // Emptied before the early returns, so that no selection or a missing record leaves a blank
    // list instead of the last building's lines.
    list.ResetContent();
    const CString name = GetSelectedBuildingName();
    TDbBuildingInfo info;
    if (name.IsEmpty()) return;
    if (const auto store = GetDwgBuildingManagerGlobal(); !store || !store->GetBuildingInfo(name, info)) return;
    for (const CString& line : SummaryLines(info))
        list.AddString(line);
}

void CArchInfoDlg::RefreshFloorGrid() {
    floors_.LoadFromFrames(GetSelectedBuildingName(), {});
}

void CArchInfoDlg::EnableButtons() {
    // Counts root items only. Creating a building and importing a project are not in the list
    // below, since they are the ways out of an empty drawing.
    const bool any = !Item<CTreeCtrl>(kTree).GetChildren().empty();
    // Rows belong to a building's frames: without a building the grid has nothing to take them.
    Enable({kModifyBuilding, kDeleteBuilding, kRefreshFloorGrid, kNewFloorFrame, kShowFloorFrames, kHideFloorFrames,
            kFloorGrid},
           any);
}

// The tree never takes the edited text itself: a refused name leaves the old label.
void CArchInfoDlg::RenameItem(ui::EventArgs& args) {
    args.veto = true;
    CTreeCtrl tree = Item<CTreeCtrl>(kTree);
    const HTREEITEM item = args.item;
    // The label's editor takes no more characters than this.
    constexpr int kMaxNameLength = 256;
    const CString newName = args.text.Left(kMaxNameLength);
    const CString oldName = tree.GetItemText(item);
    if (!item || newName.IsEmpty() || oldName.IsEmpty()) return;
    const HTREEITEM parent = tree.GetParentItem(item);
    bool renamed = false;
    {
        // The store is open for writing only inside this block; the handle is released before the
        // frames are opened and the grid is reread.
        const auto store = GetDwgBuildingManagerGlobal(AcDb::kForWrite);
        if (!store) return;
        renamed = parent ? store->ModifyTowerName(tree.GetItemText(parent), oldName, newName)
                         : store->ModifyBuildingName(oldName, newName);
    }
    if (!renamed) return;
    tree.SetItemText(item, newName);
    // A tower's new name stays in the store and the tree; only a building's name is carried over
    // to the frames.
    if (!parent) {
        RenameBuildingInFrames(oldName, newName);
        RefreshFloorGrid();
    }
}

void CArchInfoDlg::OnNewBuilding() {
    CCreateArchInfo dialog(this);
    // SaveToDrawing runs only after OK, and the tree changes only when the save succeeded, so a
    // cancelled or refused record leaves no item behind.
    if (dialog.DoModal() != IDOK || !dialog.SaveToDrawing()) return;
    AddAndSelect(dialog.Name());
    RefreshInfoList();
    RefreshFloorGrid();
    EnableButtons();
}

void CArchInfoDlg::OnModifyBuilding() {
    const CString name = GetSelectedBuildingName();
    TDbBuildingInfo info;
    {
        // Reads a copy of the record and lets the store go before the dialog runs, because
        // Validate opens the store again and SaveToDrawing opens it for writing.
        const auto store = GetDwgBuildingManagerGlobal();
        if (!store || name.IsEmpty() || !store->GetBuildingInfo(name, info)) return;
    }
    CCreateArchInfo dialog(this);
    dialog.LoadFromRecord(name, info);
    if (dialog.DoModal() != IDOK || !dialog.SaveToDrawing()) return;
    // SaveToDrawing has already renamed the record; the tree item and the frames still carry the
    // old name and must follow before the grid is reloaded by the new one.
    if (dialog.Name() != name) {
        CTreeCtrl tree = Item<CTreeCtrl>(kTree);
        if (const HTREEITEM item = tree.FindChild(0, name)) tree.SetItemText(item, dialog.Name());
        RenameBuildingInFrames(name, dialog.Name());
    }
    RefreshInfoList();
    RefreshFloorGrid();
}

void CArchInfoDlg::OnDeleteBuilding() {
    const CTreeCtrl tree = Item<CTreeCtrl>(kTree);
    std::vector<CString> names;
    for (const HTREEITEM item : tree.GetChildren())
        names.push_back(tree.GetItemText(item));
    // Read before the tree is refilled, which would move the selection to the first building.
    const CString current = GetSelectedBuildingName();
    CDeleteArchInfo dialog(names, current, this);
    if (dialog.DoModal() != IDOK) return;
    for (const CString& name : dialog.Chosen())
        DeleteBuildingAndFrames(name);
    FillBuildingTree();
    // When the current building was deleted, the first remaining one, selected by
    // FillBuildingTree, stays chosen.
    if (!dialog.CurrentDeleted()) {
        CTreeCtrl again = Item<CTreeCtrl>(kTree);
        if (const HTREEITEM item = again.FindChild(0, current)) again.SelectItem(item);
    }
    RefreshInfoList();
    RefreshFloorGrid();
    EnableButtons();
}

// A project whose floors all lie in frames of this drawing becomes a building of it, named after the project.
void CArchInfoDlg::OnImportFloorTable() {
    const auto path = ChooseFileToOpen({.filter = L"工程文件(*.nqp)|*.nqp||", .defaultExtension = L"nqp"});
    if (!path) return;
    TProject project;
    if (!project.Load(*path)) return;
    const TProjectGroupItem* group = project.GetGroup(kFloorGroup);
    // A project without a floor group is refused with the same message as one whose floors lie
    // outside frames or in other drawings. One floor that fails either test below is enough to
    // refuse the whole import.
    bool allInFrames = group != nullptr;
    if (group)
        for (const auto& item : *group)
            if (const auto* floor = dynamic_cast<const TProjectFloor*>(item.get()); floor && !floor->IsFloorInFrame())
                allInFrames = false;
    const CString drawing = CurrentDrawingPath();
    TDPtrList<XFloorData> floors;
    project.GetFloorData(floors);
    for (const XFloorData* floor : floors)
        if (!IsSamePath(floor->drawing, drawing)) allInFrames = false;
    if (!allInFrames) {
        MessageBox(L"该NQP工程文件中包含非当前的楼层信息,无法导入!", L"Varnel软件", MB_OK | MB_ICONWARNING);
        return;
    }
    CString name;
    project.GetProjectName(name);
    const int dot = name.Find(L'.');
    name = dot < 0 ? CString() : name.Left(dot);
    {
        const auto store = GetDwgBuildingManagerGlobal(AcDb::kForWrite);
        if (!store || !store->AddBuildingInfo(name, {})) return;
    }
    AddAndSelect(name);
    RefreshInfoList();
    RefreshFloorGrid();
    EnableButtons();
    // The building is kept even when there is nothing to name: an empty floor list or an empty
    // grid ends the import here.
    if (!floors.Head() || floors_.GetRowNum() == 0) return;
    // The floor name is the drawing without its extension; a dot in a folder's name stays.
    const CString floorName = ReplaceExtension(floors.Head()->drawing, {}) + kFrameMark;
    for (int row = 0; row < floors_.GetRowNum(); ++row) {
        // Rows without a floor number are left untouched; the numbered ones all get the same name,
        // taken from the first floor's drawing.
        if (floors_.GetCell(row, CArchFloorTable::kNumber).GetText().IsEmpty()) continue;
        floors_.GetCell(row, CArchFloorTable::kName).SetText(floorName);
        // The name is held twice, as the cell's text and in the data attached to the row, so both
        // are set before the frames are written.
        if (auto* data = floors_.GetRow(row).GetExtendData<OrmakGridData>()) data->floorName = floorName;
    }
    floors_.WriteFrames();
    floors_.Refresh();
}

void RenameBuildingInFrames(const CString& oldName, const CString& newName) {
    // Each frame is opened for writing in turn and closed before the next; one that cannot be
    // opened is skipped and keeps its old name.
    for (const AcDbObjectId id : AllFloorFrames())
        if (TAcDbObjectPtr<TDbFloorRect> frame(id, AcDb::kForWrite); frame && frame->GetBuildingName() == oldName)
            frame->SetBuildingName(newName);
}

void DeleteBuildingAndFrames(const CString& name) {
    {
        const auto store = GetDwgBuildingManagerGlobal(AcDb::kForWrite);
        // Without a store the frames are left alone too, so none is erased while its building's
        // record remains.
        if (!store) return;
        store->DeleteBuildingInfo(name);
    }
    for (const AcDbObjectId id : AllFloorFrames()) {
        TAcDbObjectPtr<TDbFloorRect> frame(id);
        const bool ours = frame && frame->GetBuildingName().CompareNoCase(name) == 0;
        // The frame was opened for reading and must be closed before acdbEntDel, which needs write
        // access to erase it. The comparison is therefore made beforehand and kept in a flag.
        if (frame) frame.close();
        if (ours) acdbEntDel(id);
    }
}

void ShowAllFloorFrames(bool show) {
    for (const AcDbObjectId id : AllFloorFrames())
        if (TAcDbObjectPtr<TDbFloorRect> frame(id, AcDb::kForWrite); frame) frame->SetShown(show);
}

CString GetFloorNameInFrame(const OrmakGridData& data) {
    // The row's corners are picked in the user's coordinates; the frame's sides follow its axes.
    const AcGePoint3d& low = data.lower;
    const AcGePoint3d& high = data.upper;
    std::vector<AcGePoint3d> frame;
    // Goes round the rectangle so that the polygon does not cross itself: low (0,0) and high
    // (30,20) give (0,0), (30,0), (30,20), (0,20). Converting each corner separately keeps the
    // rectangle right under a rotated UCS.
    for (const AcGePoint3d& corner : {low, AcGePoint3d(high.x, low.y, 0), high, AcGePoint3d(low.x, high.y, 0)})
        frame.push_back(UcsToWcs(corner));
    std::vector<CString> titles;
    // Title blocks that the frame crosses, by their drawing-title attributes.
    const SelectionSet blocks =
        SelectInPolygon(AreaMode::Crossing, frame, SelectionFilter::Type(L"INSERT,KYV_BLOCK_INSERT"));
    for (const AcDbObjectId id : blocks) {
        const TAcDbObjectPtr<AcDbBlockReference> block(id);
        if (!block) continue;
        for (const AcDbAttribute& attribute : block->attributes)
            if (attribute.tag.Find(L"图名") >= 0) titles.push_back(attribute.textString);
    }
    // Several titles are joined in the order found, so "A" and "B" give "A,B".
    return Join(titles, L",");
}

void ArchInfoCommand() {
    CArchInfoDlg& palette = ArchInfoPalette();
    if (!palette.IsWindow()) {
        palette.CreateDocked({.left = true, .width = kPaletteWidth}, true);
        return;
    }
    // Later calls toggle between shown and hidden. The refresh runs in both cases and puts the
    // selection back on the first building.
    palette.ShowPalette(!palette.IsPaletteShown());
    palette.RefreshAll();
}

void NewFloorRectCommand() {
    CArchInfoDlg& palette = ArchInfoPalette();
    CArchFloorTable* grid = palette.FloorGrid();
    if (!grid || !grid->IsValidRow(grid->GetCurRowIndex())) return;
    const int row = grid->GetCurRowIndex();
    // Picking comes before any change to the row, so a cancelled pick leaves the row and its frame
    // as they were.
    const auto picked = PickFloorFrame();
    if (!picked) return;
    const auto& [corner, otherCorner, alignPoint] = *picked;
    WDGridRow& line = grid->GetRow(row);
    if (!line.GetExtendData<OrmakGridData>()) line.SetExtendData(std::make_unique<OrmakGridData>());
    auto* data = line.GetExtendData<OrmakGridData>();
    // Only a blank number is filled in; a row that is picked again keeps the number it has.
    if (line[CArchFloorTable::kNumber].GetText().IsEmpty()) {
        line[CArchFloorTable::kNumber].SetText(grid->NextFloorNumber());
        data->floorNumber = line[CArchFloorTable::kNumber].GetText();
    }
    data->height = GetDwgFloorHeightText(CurrentDrawingPath()).ToDouble();
    data->alignPoint = UcsToWcs(alignPoint);
    // The corners may be picked in any order: (30,0) and (0,20) become lower (0,0) and upper
    // (30,20). They stay in UCS coordinates with z dropped, whereas the alignment point above is
    // stored in world coordinates.
    data->lower = AcGePoint3d(std::min(corner.x, otherCorner.x), std::min(corner.y, otherCorner.y), 0);
    data->upper = AcGePoint3d(std::max(corner.x, otherCorner.x), std::max(corner.y, otherCorner.y), 0);

    std::unique_ptr<TDbFloorRect> made;
    TAcDbObjectPtr<TDbFloorRect> existing;
    // A row that already has a frame gets that entity updated in place, so its id stays valid;
    // otherwise a new one is prepared. A recorded frame that cannot be opened ends the command
    // instead of producing a second one.
    if (data->frame) {
        existing = TAcDbObjectPtr<TDbFloorRect>(data->frame, AcDb::kForWrite);
        if (!existing) return;
    } else {
        made = std::make_unique<TDbFloorRect>();
    }
    TDbFloorRect& frame = existing ? *existing : *made;
    // The frame is drawn along the axes of the UCS in which it is picked, also when it is picked again.
    frame.SetLayoutRotation(UcsAngleToWcs(0));
    frame.setLayer(FloorFrameLayer());
    frame.SetTextStyleId(InitTextStyle(kTextStyleFloorFrame));
    frame.SetBuildingName(palette.GetSelectedBuildingName());
    frame.SetTowerName({});
    // Needs the lower and upper corners set above, since the titles are searched for inside them.
    data->floorName = GetFloorNameInFrame(*data);
    frame.SetFloorAtributeName(data->floorName);
    frame.SetAlignPoint(data->alignPoint);
    // The midpoint is taken in the UCS and only then converted: (0,0) and (30,20) give (15,10).
    // Width and height, 30 and 20 here, need no conversion, because moving to world coordinates
    // changes no lengths.
    frame.SetCenter(UcsToWcs(data->lower + (data->upper - data->lower) / 2));
    frame.SetFrameWidth(data->upper.x - data->lower.x);
    frame.SetFrameHeight(data->upper.y - data->lower.y);
    frame.SetFloorNo(data->floorNumber);
    frame.SetFloorHeight(data->height);
    frame.SetCrossLen(FloorFrameCrossLength(data->lower, data->upper));
    frame.SetTextHeight(GetTextHeightByTs(kTextStyleFloorFrame));
    frame.SetShown(true);
    // Ownership passes to the drawing, and the row keeps just the id, by which the next pick finds
    // the frame.
    if (made) data->frame = AddToMSpace(std::move(made));
    // Closes the existing frame before WriteFrames, which would otherwise meet an entity still
    // open for writing.
    existing = {};
    grid->SetRowData(data, row);
    grid->WriteFrames();
    grid->Refresh();
    acutPrintf(L"\n成功定义楼层!\n");
}
