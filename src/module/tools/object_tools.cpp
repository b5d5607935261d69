// Commands that edit, break or list what is in the drawing.
#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/graphics.h"
#include "host/editor/modules.h"
#include "host/editor/selection.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/blocks/block_insert_editor.h"
#include "module/tools/commands.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_break_mark.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/scoped.h"

namespace {

constexpr int kBreakMarkColor = 6;

// Ids, not pointers: the wall that was cut is closed when BreakPickedWall returns, and the mark
// refers to both pieces afterwards.
struct WallBreak {
    AcDbObjectId wall;
    AcDbObjectId newPiece;
};

// Whether the foot is too close to an end for a cut. The distance is measured in plan, and g_fZero
// allows for rounding, so a foot exactly GetLessLength() away still counts as far enough.
bool IsNearAnEnd(const TDbWall& wall, const AcGePoint3d& foot) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    return foot.Distance2d(base.NearPoint(foot)) < ZudKatana::GetLessLength() - KyvGeLib::g_fZero;
}

// Asks for points until one yields a cut: no wall under the point, a foot near an end, a failed
// open for write or a failed cut each lead to another prompt. Any answer but a point ends it with
// nullopt.
std::optional<WallBreak> BreakPickedWall() {
    const HandCursorPick hand(L"KYV_WALL");
    const TPushAcadVar snaps(L"OSMODE", kOsnapEnd | kOsnapIntersection | kOsnapNearest);
    AcGePoint3d point;
    while (acedGetPoint(nullptr, L"\n请选择要斩断的墙.", point) == RTNORM) {
        // acedGetPoint answers in UCS coordinates, so the point is converted before it is compared
        // with the wall.
        TAcDbObjectPtr<TDbWall> wall(GetEntFromPt(UcsToWcs(point), L"KYV_WALL"));
        if (!wall) {
            acutPrintf(L"\n请选择墙实体!");
            continue;
        }
        // The pick may lie off the base curve, while the end test and the cut both work with a
        // point projected onto it.
        const AcGePoint3d foot = wall->GetBaseCurve().ProjectToMe(UcsToWcs(point));
        if (IsNearAnEnd(*wall, foot)) continue;
        // Opening for write waits until the point has passed the end test.
        if (!wall.upgradeOpen()) {
            acutPrintf(L"\n请重新选择墙实体!");
            continue;
        }
        if (const AcDbObjectId newPiece = wall->BreakAt(foot)) return WallBreak{wall->objectId(), newPiece};
    }
    return std::nullopt;
}

// The name of the value's type, and the value as text.
std::pair<CString, CString> Describe(const TXData& value) {
    const CString coordinates = Format(L"x:%g\ny:%g\nz:%g", value.point.x, value.point.y, value.point.z);
    switch (value.type) {
        case TXData::kInteger:
            return {L"INT", Format(L"%d", value.integer)};
        case TXData::kReal:
            return {L"REAL", Format(L"%g", value.real)};
        case TXData::kText:
            return {L"STRING", value.text};
        case TXData::kId:
        case TXData::kHardId:
            // Handles are written in hexadecimal, as AutoCAD itself shows them.
            return {L"ID", Format(L"%x", value.id.handle())};
        case TXData::kPoint:
        case TXData::kPoint3d:
            return {L"POINT", coordinates};
        case TXData::kVector:
        case TXData::kVector3d:
            return {L"VECTOR", coordinates};
        case TXData::kMatrix:
            return {L"MATRIX", L""};
    }
    return {L"未知", L""};
}

// Case does not matter, so layer finds LAYER. A nullopt sends ListSymbolTable to the lookup by
// name instead.
std::optional<SymbolTable> TableNamed(const CString& name) {
    constexpr std::pair<const wchar_t*, SymbolTable> kTables[] = {
        {L"LAYER", SymbolTable::Layer}, {L"LTYPE", SymbolTable::Linetype}, {L"STYLE", SymbolTable::TextStyle},
        {L"BLOCK", SymbolTable::Block}, {L"APPID", SymbolTable::RegApp},   {L"DIMSTYLE", SymbolTable::DimStyle}};
    for (const auto& [tableName, table] : kTables)
        if (name.EqualsNoCase(tableName)) return table;
    return std::nullopt;
}

}  // namespace

void EditSelectedObject(AcDbObjectId id) {
    // Block references are tried first, as their editor is called directly and not found through
    // GetEditMethod.
    if (TAcDbObjectPtr<AcDbBlockReference>(id)) {
        Highlight(id);
        EditBlockInsert(id);
        Highlight(id, false);
        return;
    }
    const TEntityBase* object = TEntityBase::Cast(TAcDbObjectPtr<AcDbEntity>(id).get());
    const EditMethod editor = object ? object->GetEditMethod() : nullptr;
    // Tested before highlighting, so an object without an editor is left as it is.
    if (!editor) return;
    Highlight(id);
    editor(id);
    Highlight(id, false);
}

void EditObject() {
    // An object selected before the command is the one to edit.
    const SelectionSet selected = PickFirstSelection();
    // The first object of a larger selection is edited and the others are ignored.
    AcDbObjectId id = selected.empty() ? AcDbObjectId() : selected[0];
    if (!id && SelectEntity(L"\n选择要编辑的物体: ", id) != RTNORM) return;
    // The annotation tools, where they are installed, bring the editors of their own objects.
    if (TRBList::Type(L"KYV_*").Matches(id)) acrxLoadModule(L"Sarvo.arx", false);
    EditSelectedObject(id);
}

void BreakWallAtPoint() {
    const std::optional<WallBreak> broken = BreakPickedWall();
    if (!broken) return;
    auto mark = std::make_unique<ZudKatana>();
    mark->setColorIndex(kBreakMarkColor);
    mark->setLayer(InitLayer(LAY_CLNG_GRID));
    // The new piece goes first, then the wall that was picked; both are ids of the same type, so
    // swapped arguments would still compile.
    mark->Init(broken->newPiece, broken->wall);
    AddToMSpace(std::move(mark));
}

void ViewDataMap() {
    constexpr wchar_t kFrame[] = L"\n/++++++++++++++++++++++++++++++++++++++++++++++/";
    PickedEntity picked;
    if (acedEntSel(L"选择一个实体", picked) != RTNORM) return;
    const TEntityBase* object = TEntityBase::Cast(TAcDbObjectPtr<AcDbEntity>(picked.id).get());
    // For an object that is not a TEntityBase nothing is printed, not even the frame.
    if (!object) return;
    acutPrintf(kFrame);
    for (const TXData& entry : object->GetSpecialtyData().Entries()) {
        const auto [type, value] = Describe(entry);
        acutPrintf(L"\n|\tKey    : %s\n|\tType   : %s\n|\tLength : %d\n|\tValue  : %s\n|-------------------------",
                   entry.key, type, entry.Length(), value);
    }
    acutPrintf(kFrame);
}

void ListSymbolTable() {
    CString name;
    // With false, a space ends the input just as Enter does.
    if (acedGetString(false, L"\n符号表名称: ", name) != RTNORM) return;
    std::vector<CString> names;
    if (const std::optional<SymbolTable> table = TableNamed(name)) {
        for (const AcDbObjectId record : acdbCurDwg()->records(*table))
            names.push_back(SymbolName(record));
    } else {
        // A name outside TableNamed's list is upper-cased first, so vport is looked up as VPORT.
        names = UnmodelledRecordNames(*acdbCurDwg(), name.Upper().Utf8());
    }
    for (const CString& record : names)
        acutPrintf(L"\n" + record);
}
