// PURGE: erases the blocks, layers, line types and text styles that nothing uses.
#include <map>
#include <set>

#include "host/commands/asking.h"
#include "host/commands/host_commands.h"
#include "host/db/purge.h"
#include "host/editor/commands.h"
#include "host/editor/selection_filter.h"

namespace {

struct Kind {
    SymbolTable table;
    const wchar_t* option;
    const wchar_t* noun;
};

// Blocks go first, so that what only they used can go in the same pass.
constexpr Kind kKinds[] = {
    {SymbolTable::Block, L"Blocks", L"块"},
    {SymbolTable::Layer, L"LAyers", L"图层"},
    {SymbolTable::Linetype, L"LTypes", L"线型"},
    {SymbolTable::TextStyle, L"STyles", L"文字样式"},
};

bool MayPurge(const Kind& kind, const CString& name, bool verify) {
    if (!verify) return true;
    CString answer;
    acedInitGet(0, L"Yes No");
    const int status = acedGetKword(Format(L"\n清理%s“%s”? [是(Y)/否(N)] <N>: ", kind.noun, name), answer);
    return status == RTNORM && answer == L"Yes";
}

// Returns how many went; an erased block may leave more to purge, so the caller asks again.
int PurgeOnce(const Kind& kind, const CString& patterns, bool verify, std::set<CString>& refused) {
    int purged = 0;
    for (const AcDbObjectId id : PurgeableRecords(*acdbCurDwg(), kind.table)) {
        const CString name = SymbolName(id);
        if (!MatchesWildcards(name, patterns) || refused.contains(name.Upper())) continue;
        if (!MayPurge(kind, name, verify)) {
            refused.insert(name.Upper());
            continue;
        }
        const TAcDbObjectPtr<AcDbSymbolTableRecord> record(id, AcDb::kForWrite);
        if (record && record->erase()) ++purged;
    }
    return purged;
}

void Purge() {
    CString option;
    acedInitGet(RSG_NONULL, L"Blocks LAyers LTypes STyles All");
    if (acedGetKword(L"\n输入要清理的未使用对象类型 [块(B)/图层(LA)/线型(LT)/文字样式(ST)/全部(A)]: ", option) !=
        RTNORM)
        return;
    CString patterns;
    if (acedGetString(false, L"\n输入要清理的名称 <*>: ", patterns) != RTNORM) return;
    if (patterns.Trim().IsEmpty()) patterns = L"*";
    CString verify;
    acedInitGet(0, L"Yes No");
    if (acedGetKword(L"\n是否确认每个要清理的名称? [是(Y)/否(N)] <Y>: ", verify) == RTCAN) return;

    std::map<SymbolTable, int> counts;
    std::set<CString> refused;
    for (bool more = true; more;) {
        more = false;
        for (const Kind& kind : kKinds) {
            if (option != L"All" && option != kind.option) continue;
            const int purged = PurgeOnce(kind, patterns, verify != L"No", refused);
            counts[kind.table] += purged;
            more = more || purged > 0;
        }
    }
    bool any = false;
    for (const Kind& kind : kKinds) {
        if (counts[kind.table] == 0) continue;
        acutPrintf(L"\n已清理 %d 个%s。", counts[kind.table], kind.noun);
        any = true;
    }
    if (!any) acutPrintf(L"\n没有未使用的对象可清理。");
}

}  // namespace

void RegisterPurgeCommand() {
    acedRegCmds().addCommand(kHostCommandGroup, L"PURGE", ACRX_CMD_MODAL, Purge);
}
