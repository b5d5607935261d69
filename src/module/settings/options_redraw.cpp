#include "module/settings/options_redraw.h"

#include "host/editor/sysvars.h"
#include "module/settings/commands.h"
#include "package/services/globals.h"
#include "package/services/pick_sets.h"

namespace {

// The items whose change makes objects of these types look otherwise.
const std::map<CString, CString> kRedrawnByItem{
    {L"墙基线颜色号", L"KYV_WALL,KYV_CURTAIN_WALL,"},
    {L"默认字高", L"KYV_OPENING,KYV_CORNER_WINDOW,"},
    {L"比例改变后改变样式", L"KYV_CORNER_WINDOW,KYV_OPENING,KYV_CURTAIN_WALL,"},
    {L"不改样式时的设定类型", L"KYV_CORNER_WINDOW,KYV_OPENING,KYV_CURTAIN_WALL,"},
    {L"改变样式的比例界限", L"KYV_CORNER_WINDOW,KYV_OPENING,KYV_CURTAIN_WALL,"},
};

}  // namespace

void RedrawObjectsOfTypes(const CString& types) {
    if (types.Tokens(L",").empty()) return;
    UpdateGraphic(KyvExport::GetEntByDxf(types + L"INSERT"));
}

void TakeSavedDictionary(const std::map<CString, CString>& before, const std::map<CString, CString>& after) {
    CString types;
    for (const auto& [name, text] : after) {
        const auto was = before.find(name);
        const auto redrawn = kRedrawnByItem.find(name);
        if (was != before.end() && was->second != text && redrawn != kRedrawnByItem.end()) types += redrawn->second;
    }
    LoadConfig();
    if (g_bAutoLTScale) acedSetVar(L"LTSCALE", SysVarInt(L"TILEMODE") ? g_nLtMScale : g_nLtPScale);
    RedrawObjectsOfTypes(types);
}
