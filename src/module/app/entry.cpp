// The module's life cycle: the host's messages for loading, a new drawing, a LISP call and unloading.
#include "host/editor/commands.h"
#include "host/editor/modules.h"
#include "host/editor/sysvars.h"
#include "module/app/command_table.h"
#include "module/app/edit_hooks.h"
#include "package/topology/command_reactor.h"

namespace {

// Commands are added and removed under this one group name, so both calls must use the same
// constant.
constexpr wchar_t kCommandGroup[] = L"KYV_VARNEL";
constexpr wchar_t kApplication[] = L"Kyv_Varnel";
constexpr wchar_t kModuleFile[] = L"kyv_varnel.arx";

void WriteDemandLoadEntries() {
    // With this flag set the commands still work once the module is loaded, but no entries are
    // written that would let the host load it on demand.
    if (GetCustomFlag() & kCustomFlagNoDemandLoad) return;
    InitDLRegistry(kModuleFile, kApplication);
    UpdateDLRegistry(kApplication, ModuleLispFunctions());
    UpdateDLRegistry(kApplication, ModuleCommands());
}

void StartUp() {
    OrmakCmdReactor::Install();
    KyvAddCommand(kCommandGroup, ModuleCommands());
    WriteDemandLoadEntries();
    InstallEditHooks();
}

void Unload() {
    acedRegCmds().removeGroup(kCommandGroup);
    RestoreEditHooks();
}

void DefineLispFunctions() {
    const CommandTable table = ModuleLispFunctions();
    // The function code is the row's index. Rows without a handler are skipped but keep their
    // number: with handlers in rows 0 and 2 only, codes 0 and 2 are defined. RunLispFunction
    // indexes the same table, so the order of rows must be the same in both calls.
    for (int code = 0; code < std::ssize(table); ++code)
        if (table[code].handler) acedDefun(L"C:" + GetFullCmdName(table[code].name), code);
}

void RunLispFunction() {
    // Both objects live until the handler has returned, so their settings cover the whole call.
    const ScopedSysVar echo(L"CMDECHO", 0);
    const ScopedSysVar blips(L"BLIPMODE", 0);
    const CommandTable table = ModuleLispFunctions();
    const int code = acedGetFunCode();
    if (code < 0 || code >= std::ssize(table) || !table[code].handler) return;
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
