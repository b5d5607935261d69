/*
 * Runs the project palette: it routes clicks to handlers or queued commands, and rebuilds its
 * pages from g_project. Whatever opens, closes or imports into the project ends in
 * RefreshProjectBar, which does nothing while the palette has no window. The title menu returns a
 * command number that RunMenuCommand dispatches. Width, docking side, visibility and unfolded
 * pages live in globals, which OnDestroy records and the next creation of the window reads.
 * Drawing tree, floor grid and preview are members, linked by callbacks set in the constructor.
 */
#include "module/project/palette/project_bar.h"

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/ui/choosers.h"
#include "host/ui/menu.h"
#include "host/ui/title_box.h"
#include "module/app/input.h"
#include "module/app/module_settings.h"
#include "module/project/palette/floor_frames.h"
#include "module/project/palette/floor_table_file.h"
#include "module/project/palette/recent_projects.h"
#include "package/entities/floors/floor_rect.h"
#include "package/floors/project_drawings.h"
#include "package/services/data_files.h"
#include "package/services/edition.h"
#include "package/services/prompting.h"

namespace {

constexpr wchar_t kNoProjectTitle[] = L"工程管理";
constexpr wchar_t kTemplateName[] = L"ProjectTemp.nqp";
constexpr wchar_t kProjectFilter[] = L"工程文件(*.nqp)|*.nqp||";
constexpr int kFlashColor = 2;

// The entries of the project menu.
enum MenuCommand {
    kCurrent = 15,
    kNew = 16,
    kOpen = 17,
    kImportFloors = 20,
    kExportFloors = 21,
    kSave = 22,
    // The recent projects take 23 to 30, one number for each of RecentProjects::kShown entries;
    // raising kShown would run into kClose at 31.
    kFirstRecent = 23,
    kClose = 31,
};

// The project's file name up to its first dot.
CString TitleOf(const TProject& project) {
    CString name;
    if (!project.GetProjectName(name)) return kNoProjectTitle;
    // "Tower.v2.nqp" is shown as "Tower"; a name without a dot is shown whole.
    const int dot = name.Find(L'.');
    return dot < 0 ? name : name.Left(dot);
}

// A switch that fails leaves the palette as it is.
void OpenAndShow(const CString& path) {
    if (SwitchToProject(path)) RefreshProjectBar();
}

void NewProject() {
    const std::optional<CString> pattern = KyvExport::FindFile(kTemplateName);
    if (!pattern) {
        AfxMessageBox(L"未能找到工程模板文件:ProjectTemp.nqp!");
        return;
    }
    const auto path = ChooseFileToSave({.filter = kProjectFilter, .defaultExtension = L"nqp"});
    // The new project starts as a copy of the template and is then opened like an existing one. A
    // cancelled dialog or a failed copy leaves the open project alone.
    if (path && CopyWholeFile(*pattern, *path)) OpenAndShow(*path);
}

void OpenProject() {
    if (const auto path = ChooseFileToOpen({.filter = kProjectFilter, .defaultExtension = L"nqp"})) OpenAndShow(*path);
}

// A project whose edits could not be saved stays open.
void CloseProject() {
    if (!g_project.Save()) return;
    // The file name must be empty before the refresh, or RefreshProject would put the closed
    // project at the head of the recent list again.
    g_project.SetFillFullNameEmpty();
    g_project.Clear();
    RefreshProjectBar();
}

// Command 25 opens the recent project at index 2. A number without a branch, such as kCurrent for
// the title entry, does nothing.
void RunMenuCommand(int command) {
    if (command >= kFirstRecent && command < kFirstRecent + RecentProjects::kShown)
        OpenRecentProject(command - kFirstRecent, true);
    else if (command == kNew)
        NewProject();
    else if (command == kOpen)
        OpenProject();
    else if (command == kImportFloors)
        ImportFloorTable();
    else if (command == kExportFloors)
        ExportFloorTable();
    else if (command == kSave)
        g_project.Save();
    else if (command == kClose)
        CloseProject();
}

bool IsRegistered(const CString& command) {
    return acedRegCmds().lookupCmd(command) != nullptr;
}

}  // namespace

// Only registers handlers; the window comes later, through CreateProjectBar. The callbacks capture
// this, so the palette has to stay at one address. Through them a choice in the tree reaches the
// preview, and the floor grid reaches the tree without knowing it.
TProjectBar::TProjectBar()
    : CPaletteDialog(IDD_PROJECT_BAR),
      drawings_(*this, kDrawingTree, [this](const CString& path) { SetPreviewFile(path); }) {
    OnClick(kTitle, [this] { ShowProjectMenu(); });
    OnClick(kSheetList, [] { SendCommandToExecute(L"TTitleList\n"); });
    floors_.syncPlans = [this] { drawings_.SyncPlanDrawings(); };
    OnClick(kChooseFloorDrawing, [this] { ChooseFloorDrawing(); });
    OnClick(kSelectFloor, [] {
        // With no drawing open, the user gets the same message as for an unnamed one.
        if (curDoc() && curDoc()->isTitled())
            SendCommandToExecute(L"TSelectFloor\n");
        else
            AfxMessageBox(L"\n请先命名当前图!");
    });
    OnClick(kShowFrames, [this] { ShowFloorFrames(floors_); });
    OnClick(kHideFrames, [] { HideFloorFrames(); });
    OnClick(kGroupFloors, [] { SendCommandToExecute(L"TGroupFloor\n"); });
    OnClick(kCheckOpenings, [] { SendCommandToExecute(L"TValidOP\n"); });
    OnDoubleClick(kFloorGrid, [this] { OpenFloorOfRow(floors_.GetCurRowIndex()); });
    for (const int page : kPages)
        OnClick(page, [this] { KeepUnfoldStatus(); });
}

// The window must go while this object is still a TProjectBar: in the base destructor the virtual
// OnDestroy would no longer reach the override that saves the project and the placement.
TProjectBar::~TProjectBar() {
    DestroyWindow();
}

void TProjectBar::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Control(dx, kFloorGrid, floors_);
}

TFloorGrid* TProjectBar::FloorGrid() {
    return IsWindow() ? &floors_ : nullptr;
}

// Looks the commands up anew at each call, so one registered after the palette was created is
// found at the next refresh.
void TProjectBar::EnableCommandTools() {
    Enable(kSheetList, IsRegistered(L"TTitleList"));
    Enable(kGroupFloors, IsRegistered(L"TGroupFloor"));
    Enable(kCheckOpenings, IsRegistered(L"TValidOp"));
}

// Puts the chosen drawing into the current row, or into a new last row when none is current. The
// choice comes first, so cancelling adds no row.
void TProjectBar::ChooseFloorDrawing() {
    if (!curDoc()) {
        AfxMessageBox(L"请先打开一个图形!");
        return;
    }
    const CString path = ChooseFloorDrawingFile();
    if (path.IsEmpty()) return;
    int row = floors_.GetCurRowIndex();
    if (!floors_.IsValidRow(row)) {
        row = floors_.AppendRow().GetIndex();
        floors_.SetCurRowIndex(row);
    }
    WDGridRow& line = floors_.GetRow(row);
    // A number the user has typed is kept; only an empty one is filled. In a table with floors -1,
    // 1 and 2 the row gets 3.
    if (line[TFloorGrid::kNumber].GetText().Trimmed().IsEmpty())
        line[TFloorGrid::kNumber].SetText(floors_.NextFloorNumber());
    line[TFloorGrid::kHeight].SetText(GetDwgFloorHeightText(path));
    line[TFloorGrid::kDrawing].SetText(g_project.GetDwgRelativeName(path));
    floors_.SetModify();
    // Has to follow the cell changes, because the group is rebuilt from the rows.
    floors_.WriteGroup();
    floors_.Refresh();
}

// Opens the row's drawing and shows its floor: the frame's, when one is shown, else the floor's place, outlined for
// a moment.
void TProjectBar::OpenFloorOfRow(int row) {
    const TFloorGridData* data = floors_.RowToData(row);
    // RowToData also answers null for an index outside the table, so a double click with no valid
    // row ends here.
    if (!data || !OpenProjectDwg(g_project.GetDwgFullName(data->drawing))) return;
    std::optional<FloorPlace> place = PlaceOfRow(*data);
    if (!place) return;
    const AcDbObjectIdArray frames = FindFloorFramesAt(*place);
    // Without a frame at the place, a null id is opened, the pointer tests false, and the place
    // taken from the row is used.
    if (const TAcDbObjectPtr<TDbFloorRect> frame(frames.empty() ? AcDbObjectId() : frames.front()); frame) {
        place = FloorPlace{frame->GetAlignPoint(), frame->LowerLeft(), frame->UpperRight()};
        // A visible frame marks the floor by itself, so zooming is enough; a hidden one still
        // supplies its corners for the outline below.
        if (frame->IsShown()) return KyvExport::ArxZoom(AcDbExtents(place->lower, place->upper));
    }
    KyvExport::ArxZoom(AcDbExtents(place->lower, place->upper));
    const AcGePoint3d& a = place->lower;
    const AcGePoint3d& c = place->upper;
    const AcGePoint3d corners[] = {a, AcGePoint3d(c.x, a.y, 0), c, AcGePoint3d(a.x, c.y, 0)};
    // The modulo closes the rectangle: the last side runs from corner 3 back to corner 0.
    // acedGrDraw paints on the screen only, so nothing is added to the drawing.
    for (int i = 0; i < 4; ++i)
        acedGrDraw(corners[i], corners[(i + 1) % 4], kFlashColor, true);
}

void TProjectBar::OnInitDialog() {
    CPaletteDialog::OnInitDialog();
    Item<CTitleBox>(kTitle);
    for (int bit = 0; bit < std::ssize(kPages); ++bit)
        SetCheck(kPages[bit], (g_nProjectBarUnFoldStatus >> bit) & 1);
    // These tools queue commands that the program has not; the editions that keep fire and building records leave out
    // the opening check too.
    Show({kElevation, kSection, kDoorWindowTable}, false);
    if (g_nProductId == Edition::kRecordsOnly || g_nProductId == Edition::kCrowding ||
        g_nProductId == Edition::kClimate || g_nProductId == Edition::kFootprint)
        Show(kCheckOpenings, false);
    EnableCommandTools();
    RefreshProject();
}

// Placement, visibility and page states are read here, while the window still exists. The project
// is saved only when it has a file.
void TProjectBar::OnDestroy() {
    const Placement placement = GetPlacement();
    g_nProjectBarWidth = placement.width;
    g_bProjectBarDockLeft = placement.left;
    g_bProjectBarVisible = IsPaletteShown();
    KeepUnfoldStatus();
    if (!g_project.GetFileFullName().IsEmpty()) g_project.Save();
}

void TProjectBar::KeepUnfoldStatus() {
    for (int bit = 0; bit < std::ssize(kPages); ++bit) {
        // A page without a window keeps the bit it had. For the others the bit is cleared and then
        // set if checked: 7 with the floor page folded becomes 5.
        if (!Item(kPages[bit]).IsWindow()) continue;
        g_nProjectBarUnFoldStatus &= ~(1 << bit);
        if (IsChecked(kPages[bit])) g_nProjectBarUnFoldStatus |= 1 << bit;
    }
}

void TProjectBar::RefreshProject() {
    CComboBox title = ComboBox(kTitle);
    title.ResetContent();
    title.AddString(TitleOf(g_project));
    title.SetCurSel(0);
    // Each refresh with an open project moves it to the head of the recent list and stores the
    // list at once, so a project is recorded however it was opened.
    if (!g_project.GetFileFullName().IsEmpty()) {
        TheRecentProjects().AddRecentProject(g_project.GetFileFullName());
        TheRecentProjects().Save();
    }
    drawings_.Fill();
    TProjectGroupItem* floors = g_project.GetGroup(kFloorGroup);
    floors_.FillFromGroup(floors);
    // Without a project the drawing page's tool waits as its tree does.
    Enable({kSheetList, kFloorGrid, kChooseFloorDrawing, kSelectFloor, kShowFrames, kHideFrames, kGroupFloors,
            kCheckOpenings},
           floors);
    // The call above enables the whole set, including tools whose command is not registered; this
    // switches those off again. Without a floor group everything stays disabled.
    if (floors) EnableCommandTools();
    // Drops the picture, which may belong to a drawing of the previous project.
    SetPreviewFile({});
}

void TProjectBar::SetPreviewFile(const CString& path) {
    previewFile_ = path;
    // Cleared before the test, so an empty path leaves the preview blank.
    preview_.clearAll();
    if (path.IsEmpty()) return;
    InspectDrawing(path, [this](const AcDbDatabase& drawing) {
        preview_.ShowDrawing([&](DrawSink& sink) {
            for (const AcDbObjectId id : drawing.entities())
                if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) sink.Entity(*entity);
        });
    });
}

void TProjectBar::ShowProjectMenu() {
    CMenu recent;
    const std::vector<CString>& paths = TheRecentProjects().Paths();
    // The list in memory can be longer than kShown, as AddRecentProject does not shorten it. The
    // position added to kFirstRecent is what RunMenuCommand subtracts again.
    for (int i = 0; i < std::min<int>(std::ssize(paths), RecentProjects::kShown); ++i)
        recent.AppendMenu(kFirstRecent + i, paths[i]);

    CMenu menu;
    const CString title = GetText(kTitle);
    if (!title.IsEmpty() && title != kNoProjectTitle) {
        menu.AppendMenu(kCurrent, title, true, true);
        menu.AppendSeparator();
    }
    menu.AppendMenu(kNew, L"新建工程...");
    menu.AppendMenu(kOpen, L"打开工程...");
    menu.AppendMenu(kImportFloors, L"导入楼层表...");
    menu.AppendMenu(kExportFloors, L"导出楼层表");
    menu.AppendSubMenu(L"最近工程", recent);
    menu.AppendSeparator();
    menu.AppendMenu(kSave, L"保存工程");
    menu.AppendMenu(kClose, L"关闭工程");
    RunMenuCommand(menu.TrackPopupMenu());
}

TProjectBar& ProjectBar() {
    static auto* const bar = new TProjectBar;  // its window goes at unload, before the toolkit
    return *bar;
}

void RefreshProjectBar() {
    if (ProjectBar().IsWindow()) ProjectBar().RefreshProject();
}

// Destroying the window runs OnDestroy, which records the placement and saves the open project.
void CloseProjectBar() {
    ProjectBar().DestroyWindow();
    TheRecentProjects().Save();
}

namespace {

void CreateProjectBar(bool show) {
    ProjectBar().CreateDocked({.left = g_bProjectBarDockLeft != 0, .width = g_nProjectBarWidth}, show);
}

}  // namespace

void ShowProjectBarCommand() {
    if (!ProjectBar().IsWindow())
        CreateProjectBar(true);
    else
        ProjectBar().ShowPalette(true);
}

void ToggleProjectBarCommand() {
    if (!ProjectBar().IsWindow())
        CreateProjectBar(true);
    else
        ProjectBar().ShowPalette(!ProjectBar().IsPaletteShown());
}
