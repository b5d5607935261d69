// -LAYER and UCS.
#include "host/commands/asking.h"
#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"

namespace {

using Layer = AcDbLayerTableRecord;

constexpr int kHighestColor = 255;

void ListLayers() {
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Layer)) {
        const TAcDbObjectPtr<Layer> layer(id);
        acutPrintf(L"\n%-24s 颜色 %-3d %s%s%s", layer->name, layer->color.colorIndex(), layer->isOff ? L"关" : L"开",
                   layer->isFrozen ? L" 冻结" : L"", layer->isLocked ? L" 锁定" : L"");
    }
}

bool MakeLayer(const CString& name) {
    const bool valid = !name.IsEmpty() && name.FindOneOf(L"<>/\\\":;?*|,=`") < 0;
    if (valid)
        acdbCurDwg()->ensureLayer(name);
    else
        acutPrintf(L"\n无效的图层名“%s”。", name);
    return valid;
}

void ChangeLayers(const CString& patterns, const std::function<void(Layer&)>& change) {
    bool found = false;
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Layer)) {
        if (!SymbolName(id).EqualsNoCase(patterns) && !MatchesWildcards(SymbolName(id), patterns)) continue;
        change(*TAcDbObjectPtr<Layer>(id, AcDb::kForWrite));
        found = true;
    }
    if (!found) acutPrintf(L"\n找不到图层“%s”。", patterns);
}

void Freeze(Layer& layer) {
    if (layer.objectId() == acdbCurDwg()->clayer())
        acutPrintf(L"\n不能冻结当前图层。");
    else
        layer.isFrozen = true;
}

// What an option does to each layer that it is given; empty when its value is missing or wrong.
std::function<void(Layer&)> AskChange(const CString& option) {
    if (option == L"ON" || option == L"OFF") return [=](Layer& layer) { layer.isOff = option == L"OFF"; };
    if (option == L"LOck" || option == L"Unlock") return [=](Layer& layer) { layer.isLocked = option == L"LOck"; };
    if (option == L"Thaw") return [](Layer& layer) { layer.isFrozen = false; };
    if (option == L"Freeze") return Freeze;
    if (option == L"Color") {
        int index = 0;
        do {
            acedInitGet(RSG_NOZERO | RSG_NONEG);
            if (acedGetInt(L"\n输入颜色号 (1-255): ", index) != RTNORM) return {};
        } while (index > kHighestColor);
        return [=](Layer& layer) { layer.color = AcCmColor(index); };
    }
    const auto name = AskName(L"\n输入线型名: ");
    const AcDbObjectId linetype = name ? acdbCurDwg()->ensureLinetype(*name) : AcDbObjectId();
    if (name && !linetype) acutPrintf(L"\n找不到线型“%s”。", *name);
    if (!linetype) return {};
    return [=](Layer& layer) { layer.linetype = linetype; };
}

// False after Esc.
bool RunLayerOption(const CString& option) {
    const bool changes = option != L"Make" && option != L"Set" && option != L"New";
    const auto change = changes ? AskChange(option) : nullptr;
    if (changes && !change) return true;
    CString names;
    if (acedGetString(true, Format(L"\n输入图层名 <%s>: ", SysVarText(L"CLAYER")), names) != RTNORM) return false;
    if (names.Trim().IsEmpty()) names = SysVarText(L"CLAYER");
    if (changes) {
        ChangeLayers(names, change);
    } else if (option == L"New") {
        for (const CString& name : names.Tokens(L","))
            MakeLayer(name.Trimmed());
    } else if ((option == L"Set" || MakeLayer(names)) && acedSetVar(L"CLAYER", names) != RTNORM) {
        acutPrintf(L"\n图层“%s”不存在或已冻结。", names);
    }
    return true;
}

void EditLayers() {
    while (true) {
        CString option;
        acedInitGet(0, L"? Make Set New ON OFF Color Ltype Freeze Thaw LOck Unlock");
        const CString prompt =
            L"\n输入选项 [?/生成(M)/设置(S)/新建(N)/开(ON)/关(OFF)/颜色(C)/线型(L)/冻结(F)/解冻(T)/"
            L"锁定(LO)/解锁(U)]: ";
        if (acedGetKword(prompt, option) != RTNORM) return;
        if (option == L"?")
            ListLayers();
        else if (!RunLayerOption(option))
            return;
    }
}

// Enter keeps the direction of an axis as far as that is possible.
void SetUcsAt(const AcGePoint3d& origin) {
    AcGePoint3d onX = origin + AcGeVector3d::kXAxis;
    const int status = acedGetPoint(&origin, L"\n指定 X 轴上的点或 <接受>: ", onX);
    if (status == RTCAN) return;
    const AcGeVector3d xAxis = (onX - origin).normal();
    AcGePoint3d inPlane = origin + xAxis.Left();
    if (status == RTNORM && acedGetPoint(&origin, L"\n指定 XY 平面上的点或 <接受>: ", inPlane) == RTCAN) return;
    const AcGeVector3d zAxis = xAxis.crossProduct((inPlane - origin).normal());
    if (zAxis.length() < KyvGeLib::g_fZero) return acutPrintf(L"\n三点重合或共线。");
    AcGeMatrix3d axes;
    axes.setCoordSystem(origin, xAxis, zAxis.normal().crossProduct(xAxis), zAxis.normal());
    SetCurrentUcs(CurrentUcs() * axes);
}

void SetUcs() {
    AcGePoint3d origin;
    acedInitGet(0, L"3Point Z World");
    const int status = acedGetPoint(nullptr, L"\n指定 UCS 的原点或 [三点(3P)/绕 Z 轴(Z)/世界(W)] <世界>: ", origin);
    const CString option = status == RTKWORD ? acedGetInput() : CString();
    if (status == RTNONE || option == L"World") {
        SetCurrentUcs({});
    } else if (option == L"Z") {
        if (const auto angle = AskAngle(L"\n指定绕 Z 轴的旋转角度", kHalfPi))
            SetCurrentUcs(CurrentUcs() * AcGeMatrix3d::rotation(*angle));
    } else if (status == RTNORM ||
               (status == RTKWORD && acedGetPoint(nullptr, L"\n指定新原点 <0,0,0>: ", origin) != RTCAN)) {
        SetUcsAt(origin);
    }
}

}  // namespace

void RegisterSettingCommands() {
    acedRegCmds().addCommand(kHostCommandGroup, L"-LAYER", ACRX_CMD_MODAL, EditLayers);
    acedRegCmds().addCommand(kHostCommandGroup, L"UCS", ACRX_CMD_MODAL, SetUcs);
}
