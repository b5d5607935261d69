// The module's life cycle: the host's messages for loading, a new drawing, a LISP call and unloading.
#include <algorithm>

#include "host/editor/commands.h"
#include "host/editor/modules.h"
#include "host/editor/sysvars.h"
#include "host/ui/window_settings.h"
#include "module/app/key_map.h"
#include "module/app/module_settings.h"
#include "module/blocks/frame_sizes.h"
#include "module/doorwin_check/commands.h"
#include "module/fire/spray_hatches.h"
#include "module/fire/zone_total_following.h"
#include "module/main/command_table.h"
#include "module/main/edit_hooks.h"
#include "module/main/project_doc_reactor.h"
#include "module/openings/insert/favourites_panel.h"
#include "module/openings/insert/insert_opening_dlg.h"
#include "module/project/palette/project_bar.h"
#include "module/project/palette/recent_projects.h"
#include "module/settings/commands.h"
#include "module/settings/data_file_checks.h"
#include "module/settings/interface_page.h"
#include "module/settings/key_map_file.h"
#include "package/entities/entity_base.h"
#include "package/entities/roofs/path_binding.h"
#include "package/library/library.h"
#include "package/services/config.h"
#include "package/services/edition.h"
#include "package/services/globals.h"
#include "package/services/scoped.h"
#include "package/topology/command_reactor.h"
#include "package/widgets/screen_menu.h"

namespace {

constexpr wchar_t kCommandGroup[] = L"KYV_VARNEL";
constexpr wchar_t kApplication[] = L"Kyv_Varnel";
constexpr wchar_t kModuleFile[] = L"kyv_varnel.arx";

TKeyMapTable g_keyMapTable;
TProjectDocReactor g_documentReactor;

bool CanBeRun(const CString& command) {
    const auto isIt = [&](const STArxCommandTable& entry) { return entry.handler && command.EqualsNoCase(entry.name); };
    return acedRegCmds().lookupCmd(command) || std::ranges::any_of(ModuleLispFunctions(), isIt);
}

void WriteDemandLoadEntries() {
    if (GetCustomFlag() & kCustomFlagNoDemandLoad) return;
    InitDLRegistry(kModuleFile, kApplication);
    UpdateDLRegistry(kApplication, ModuleLispFunctions());
    UpdateDLRegistry(kApplication, ModuleCommands());
}

void StartUp() {
    OrmakCmdReactor::Install();
    InstallPathBindings();
    InstallPrintScaleOnEntry();
    InstallSprayHatchFollowing();
    InstallZoneTotalFollowing();
    KyvAddCommand(kCommandGroup, ModuleCommands());
    WriteDemandLoadEntries();
    InstallEditHooks();
    LoadModuleSettings();
    g_bShowStartDlg = ReadShowStartDlg();
    g_nProductId = ReadProductId();
    g_recentProjects = [] { return TheRecentProjects().Paths(); };
    g_openRecentProject = [](int index) {
        if (OpenRecentProject(index, true)) ShowProjectBarCommand();
    };
    LoadConfig();
    g_pKeyMapTable = &g_keyMapTable;
    ReadKeyMapFile(g_keyMapTable);
    NoteDamagedSettingsFiles();
    acDocManagerPtr()->addReactor(&g_documentReactor);
    // The drawing opened with the program is current already: its project opens too.
    if (AcApDocument* current = curDoc()) g_documentReactor.documentActivated(current);
    // The palette does not exist yet: it shows the project when it opens.
    if (g_bAutoOpenRecent) OpenRecentProject(0, false);
    g_docStatus = [] {
        // The print scale counts drawing units to a paper millimetre: 0.1 in metres is 1:100.
        return curDoc() ? Format(L"比例 1:%g  %s", DocGetPScale() / DocGetUnitFactor(),
                                 DocGetCurMeterUnitDraw() ? L"米" : L"毫米")
                        : CString();
    };
    InstallScreenMenu(CanBeRun);
    LoadPackageMenu();
    StartBlockLibrary();
    LoadTitleFramePages();
    g_pOpeningSidePanel = &FavouritesPanel();
}

void Unload() {
    acedRegCmds().removeGroup(kCommandGroup);
    RestoreEditHooks();
    CloseProjectBar();
    CloseDoorWinCheck();
    SaveModuleSettings();
    g_pKeyMapTable = nullptr;
    acDocManagerPtr()->removeReactor(&g_documentReactor);
    RemoveScreenMenu();
    g_toggleScreenMenu = nullptr;
    g_docStatus = nullptr;
    g_recentProjects = nullptr;
    g_openRecentProject = nullptr;
}

void DefineLispFunctions() {
    const CommandTable table = ModuleLispFunctions();
    for (int code = 0; code < std::ssize(table); ++code)
        if (table[code].handler) acedDefun(L"C:" + GetFullCmdName(table[code].name), code);
}

void RunLispFunction() {
    const TPushAcadVar echo(L"CMDECHO", 0);
    const TPushAcadVar blips(L"BLIPMODE", 0);
    const CommandTable table = ModuleLispFunctions();
    const int code = acedGetFunCode();
    if (code < 0 || code >= std::ssize(table) || !table[code].handler) return;
    const TPushAcadUndo group(table[code].name);
    table[code].handler();
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* /*appId*/) {
    switch (message) {
        case AcRx::kInitAppMsg:
            StartUp();
            break;
        case AcRx::kUnloadAppMsg:
            Unload();
            break;
        case AcRx::kLoadDwgMsg:
            DefineLispFunctions();
            break;
        case AcRx::kInvkSubrMsg:
            RunLispFunction();
            break;
    }
    return AcRx::kRetOK;
}
