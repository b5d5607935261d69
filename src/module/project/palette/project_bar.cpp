#include "module/project/palette/project_bar.h"

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/commands.h"
#include "host/editor/prompts.h"
#include "host/ui/choosers.h"
#include "host/ui/menu.h"
#include "host/ui/title_box.h"
#include "module/app/input.h"
#include "module/app/module_settings.h"
#include "module/project/palette/recent_projects.h"
#include "package/floors/project_drawings.h"
#include "package/services/data_files.h"

namespace {

constexpr wchar_t kNoProjectTitle[] = L"工程管理";
constexpr wchar_t kTemplateName[] = L"ProjectTemp.nqp";
constexpr wchar_t kProjectFilter[] = L"工程文件(*.nqp)|*.nqp||";

// The entries of the project menu.
enum MenuCommand {
    kCurrent = 15,
    kNew = 16,
    kOpen = 17,
    kImportFloors = 20,
    kExportFloors = 21,
    kSave = 22,
    kFirstRecent = 23,
    kClose = 31,
};

// The project's file name up to its first dot.
CString TitleOf(const TProject& project) {
    CString name;
    if (!project.GetProjectName(name)) return kNoProjectTitle;
    const int dot = name.Find(L'.');
    return dot < 0 ? name : name.Left(dot);
}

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
    if (path && CopyWholeFile(*pattern, *path)) OpenAndShow(*path);
}

void OpenProject() {
    if (const auto path = ChooseFileToOpen({.filter = kProjectFilter, .defaultExtension = L"nqp"})) OpenAndShow(*path);
}

// A project whose edits could not be saved stays open.
void CloseProject() {
    if (!g_project.Save()) return;
    g_project.SetFillFullNameEmpty();
    g_project.Clear();
    RefreshProjectBar();
}

void RunMenuCommand(int command) {
    if (command >= kFirstRecent && command < kFirstRecent + RecentProjects::kShown)
        OpenRecentProject(command - kFirstRecent, true);
    else if (command == kNew)
        NewProject();
    else if (command == kOpen)
        OpenProject();
    else if (command == kSave)
        g_project.Save();
    else if (command == kClose)
        CloseProject();
}

bool IsRegistered(const CString& command) {
    return acedRegCmds().lookupCmd(command) != nullptr;
}

}  // namespace

TProjectBar::TProjectBar()
    : CPaletteDialog(IDD_PROJECT_BAR),
      drawings_(*this, kDrawingTree, [this](const CString& path) { SetPreviewFile(path); }) {
    OnClick(kTitle, [this] { ShowProjectMenu(); });
    OnClick(kSheetList, [] { SendCommandToExecute(L"TTitleList\n"); });
    for (const int page : kPages)
        OnClick(page, [this] { KeepUnfoldStatus(); });
}

TProjectBar::~TProjectBar() {
    DestroyWindow();
}

void TProjectBar::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
}

void TProjectBar::OnInitDialog() {
    CPaletteDialog::OnInitDialog();
    Item<CTitleBox>(kTitle);
    for (int bit = 0; bit < std::ssize(kPages); ++bit)
        SetCheck(kPages[bit], (g_nProjectBarUnFoldStatus >> bit) & 1);
    Enable(kSheetList, IsRegistered(L"TTitleList"));
    RefreshProject();
}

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
    if (!g_project.GetFileFullName().IsEmpty()) {
        TheRecentProjects().Add(g_project.GetFileFullName());
        TheRecentProjects().Save();
    }
    drawings_.Fill();
    SetPreviewFile({});
}

void TProjectBar::SetPreviewFile(const CString& path) {
    previewFile_ = path;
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
    // The floor table's file is not read or written yet.
    menu.AppendMenu(kImportFloors, L"导入楼层表...", false);
    menu.AppendMenu(kExportFloors, L"导出楼层表", false);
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
