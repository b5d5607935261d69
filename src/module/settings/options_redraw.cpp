/*
 * Brings the program and the drawing in line with a dictionary that has just been saved.
 * TakeSavedDictionary compares the value texts by item name, gathers the object types listed for
 * each changed item, reloads the settings and only then redraws, so that the objects are drawn
 * with the new values.
 */
#include "module/settings/options_redraw.h"

#include "host/editor/sysvars.h"
#include "module/settings/commands.h"
#include "package/services/globals.h"
#include "package/services/pick_sets.h"

namespace {

// The items whose change makes objects of these types look otherwise.
const std::map<CString, CString> kRedrawnByItem{
    {L"不打印边颜色号", L"KYV_CUT,"},
    {L"常用样式默认线宽", L"KYV_SYMB_SECTION,"},
    {L"常用样式剖切位置线默认长度", L"KYV_SYMB_SECTION,"},
    {L"常用样式剖视方向线默认长度", L"KYV_SYMB_SECTION,"},
    {L"国际样式剖视方向线默认长度", L"KYV_SYMB_SECTION,"},
    {L"国际样式剖视方向线默认线宽", L"KYV_SYMB_SECTION,"},
    {L"剖切索引默认剖切线宽度", L"KYV_INDEXPOINTER,"},
    {L"剖切索引剖切线默认距引线端头距离", L"KYV_INDEXPOINTER,"},
    {L"粗下划线默认线宽", L"KYV_DRAWINGNAME,"},
    {L"下划线默认间距", L"KYV_DRAWINGNAME,"},
    {L"指北针文字方向", L"KYV_NORTHTHUMB,"},
    {L"比例改变后改变样式", L"KYV_CORNER_WINDOW,KYV_OPENING,KYV_CURTAIN_WALL,"},
    {L"不改样式时的设定类型", L"KYV_CORNER_WINDOW,KYV_OPENING,KYV_CURTAIN_WALL,"},
    {L"改变样式的比例界限", L"KYV_CORNER_WINDOW,KYV_OPENING,KYV_CURTAIN_WALL,"},
    {L"墙基线颜色号", L"KYV_WALL,KYV_CURTAIN_WALL,"},
    {L"分区附加轴号显示形式", L"KYV_AXIS_LABEL,"},
    // The labels of the openings take their height from the dictionary too.
    {L"默认字高", L"KYV_OPENING,KYV_CORNER_WINDOW,"},
};

}  // namespace

void RedrawObjectsOfTypes(const CString& types) {
    // An empty list would otherwise become INSERT alone and redraw the block references for
    // nothing.
    if (types.Tokens(L",").empty()) return;
    // The list must end with a comma: KYV_WALL, becomes KYV_WALL,INSERT, while without it the two
    // names would run together.
    UpdateGraphic(KyvExport::GetEntByDxf(types + L"INSERT"));
}

void TakeSavedDictionary(const std::map<CString, CString>& before, const std::map<CString, CString>& after) {
    CString types;
    for (const auto& [name, text] : after) {
        const auto was = before.find(name);
        const auto redrawn = kRedrawnByItem.find(name);
        // An item that was not there before counts as unchanged. A type may be gathered twice when
        // two of its items changed.
        if (was != before.end() && was->second != text && redrawn != kRedrawnByItem.end()) types += redrawn->second;
    }
    LoadConfig();
    // Needs the values that LoadConfig has just set. TILEMODE is 1 in the model tab and 0 in a
    // layout, which picks the model or the paper space scale.
    if (g_bAutoLTScale) acedSetVar(L"LTSCALE", SysVarInt(L"TILEMODE") ? g_nLtMScale : g_nLtPScale);
    RedrawObjectsOfTypes(types);
}
