// TAddHole: holes added to a compartment or a room, or taken out by a point inside them. The last mode is kept for the
// next run.
#include <algorithm>

#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/selection_helpers.h"
#include "module/app/wall_picks.h"
#include "module/fire/closed_outlines.h"
#include "module/fire/commands.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

enum class HoleMode { Remove = 0, Add = 1 };
HoleMode g_holeMode = HoleMode::Add;

// What the space's hole room is called, for a room's own holes.
constexpr wchar_t kHoleRoomName[] = L"洞口";

// One object picked by a click: a click on nothing asks again instead of opening a window, which could take several.
AcDbObjectId PickSpace() {
    AcDbObjectId picked;
    if (SelectEntity(L"\n请选择房间\\防火分区对象<退出>:", picked, TRBList::Type(L"KYV_SPACE,KYV_FIREZONE")) != RTNORM)
        return {};
    return picked;
}

// Asks for points in holes until Esc or Q. True for Q.
bool RemoveHoles(AcDbObjectId space) {
    for (;;) {
        acedInitGet(0, L"Q");
        AcGePoint3d point;
        const int status = acedGetPoint(nullptr, L"\n请点取洞口内一点或[添加洞口(Q)]：", point);
        if (status == RTKWORD) return true;
        if (status != RTNORM) return false;
        TAcDbObjectPtr<TDbSpace> room(space, AcDb::kForWrite);
        if (!room) return false;
        // The prompt answers in the UCS; the holes lie in the world.
        if (const auto hole = HoleAtPoint(*room, UcsToWcs(point))) {
            room->RemoveHole(*hole);
        } else {
            acutPrintf(L"\n请正确点取!");
        }
    }
}

// The room that stands for a room's hole, for the area tables.
void AddHoleRoom(const TDbSpace& room, const TGGePoly2D& hole) {
    auto holeRoom = std::make_unique<TDbSpace>();
    holeRoom->setPropertiesFrom(&room);
    holeRoom->setLayer(InitLayer(LAY_HOLE_SPACE));
    holeRoom->name = kHoleRoomName;
    holeRoom->areaType = kAreaHole;
    holeRoom->SetPathPoly(hole);
    holeRoom->textPosition = hole.Center();
    holeRoom->flags &= ~(kSpaceFloor3D | kSpaceHalfArea | kSpaceShowHatch);
    AddToMSpace(std::move(holeRoom));
}

// Asks for outlines until Enter; true when Q asks for the other mode.
bool AddHoles(AcDbObjectId space) {
    TPickEntSet outlines;
    wchar_t letter = 0;
    const int status = SelectEntitiesRepeatedWithKeyword(L"\n请选择洞口边界线（闭合多段线或圆）或[删除洞口(Q)]<退出>:",
                                                         L"\n请选择洞口边界线（闭合多段线或圆）:",
                                                         BuildClosedCurveFilter(), outlines, L"Q", letter);
    if (status == RTKWORD) return true;
    if (status != RTNORM) return false;
    Highlight(outlines, false);
    for (const TGGePoly2D& hole : ClosedOutlinesOf(outlines, space)) {
        TAcDbObjectPtr<TDbSpace> room(space, AcDb::kForWrite);
        if (!room) break;
        // A hole deducts its whole area: one reaching out of the outline, or into a hole already cut, would take off
        // floor that is not there.
        if (!room->GetPathPoly().IsRegionInclude(hole) ||
            std::ranges::any_of(room->GetHoles(), [&](const TGGePoly2D& cut) { return cut.IsRegionOverlap(hole); }))
            continue;
        room->AddHole(hole);
        if (!TDbFireZone::cast(room.get())) AddHoleRoom(*room, hole);
    }
    return false;
}

}  // namespace

void TAddHole() {
    const AcDbObjectId space = PickSpace();
    // One on a locked layer cannot take or lose a hole: it says so before any outline or point is asked for.
    if (!space || !IsUnlocked(space)) return;
    Highlight(space);
    for (bool switched = true; switched;) {
        switched = g_holeMode == HoleMode::Remove ? RemoveHoles(space) : AddHoles(space);
        if (switched) g_holeMode = g_holeMode == HoleMode::Remove ? HoleMode::Add : HoleMode::Remove;
    }
    Highlight(space, false);
}
