// TApartArea: the outline of a household along the middles of its outer walls.
#include <algorithm>

#include "host/editor/prompts.h"
#include "module/rooms/new_room.h"
#include "module/rooms/query/commands.h"
#include "module/rooms/query/house_area_dlg.h"
#include "module/rooms/query/label_jig.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

namespace {

using Rooms = std::vector<const TDbSpace*>;

TPickEntSet BoundingWalls(const Rooms& rooms) {
    TPickEntSet walls;
    for (const TDbSpace* room : rooms)
        walls.Add(TPickEntSet(room->GetWallIds()));
    return walls;
}

// Empty when the walls enclose nothing.
TGGePoly2D HouseholdOutline(const TPickEntSet& walls) {
    TPickEntSet columns;
    for (const TDbWall* wall : EntitiesOf<TDbWall>(walls.Ids())) {
        columns.Add(wall->GetStartColumnId());
        columns.Add(wall->GetEndColumnId());
    }
    TSearchSpaceFromWall search;
    search.InitStart(walls, columns);
    const TAecSpaceCell* outer = search.SearchSpaces();
    return outer ? outer->GeomCenterPoly2D() : TGGePoly2D();
}

// Null when the user cancels.
AcDbObjectId PlaceHousehold(const TGGePoly2D& outline, bool hasHole, const CHouseAreaDlg& dialog) {
    auto household = NewRoom({}, kAreaHousehold, outline.Center());
    household->SetPathPoly(outline);
    const bool placed = DragLabel(*household, outline.Center(), [&](const AcGePoint3d& point) {
        household->textPosition = point;
        dialog.ApplyTo(*household);
        if (hasHole && !household->name.Contains(L"含洞口")) household->name += L"(含洞口)";
    });
    return placed ? AddToMSpace(std::move(household)) : AcDbObjectId();
}

void LinkBalconies(const Rooms& rooms, AcDbObjectId household) {
    for (const TDbSpace* room : rooms) {
        if (room->areaType != kAreaBalcony) continue;
        if (const TAcDbObjectPtr<TDbSpace> balcony(room->objectId(), AcDb::kForWriteOnLockedLayer); balcony)
            balcony->SetHouseId(household);
    }
}

}  // namespace

void TApartArea() {
    CHouseAreaDlg dialog;
    if (!dialog.Create()) return;
    const TRBList filter = TRBList::Type(L"KYV_SPACE") && !TRBList::Layer(L"SPACE_HOUSE,SPACE_SHARE,SPACE_ALL");
    for (;;) {
        TPickEntSet picked;
        if (SelectEntities(L"\n请选择同属一套住宅的所有房间面积对象与阳台面积对象:", picked, filter) != RTNORM) return;
        const Rooms rooms = EntitiesOf<TDbSpace>(picked.Ids());
        const TPickEntSet walls = BoundingWalls(rooms);
        if (walls.empty()) return;
        const TGGePoly2D outline = HouseholdOutline(walls);
        if (outline.IsEmpty()) {
            acutPrintf(L"\n这些墙不能构成封闭的区域!");
            continue;
        }
        const bool hasHole = std::ranges::count(rooms, kAreaHole, &TSpaceData::areaType) > 0;
        const AcDbObjectId household = PlaceHousehold(outline, hasHole, dialog);
        if (!household) return;
        LinkBalconies(rooms, household);
        dialog.AdvanceNumber();
    }
}
