// TApartArea: the outline of a household along the middles of its outer walls.
#include <algorithm>

#include "host/editor/prompts.h"
#include "module/app/wall_picks.h"
#include "module/rooms/new_room.h"
#include "module/rooms/query/commands.h"
#include "module/rooms/query/house_area_dlg.h"
#include "module/rooms/query/label_jig.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

namespace {

using Rooms = std::vector<const TDbSpace*>;

// The walls found round the rooms when they were searched, and those that stand along their sides now, such as the
// pieces of a wall split since.
TPickEntSet BoundingWalls(const Rooms& rooms) {
    constexpr double kBeyondFace = 10;  // millimetres
    constexpr int kChordsPerArc = 30;
    TPickEntSet walls;
    for (const TDbSpace* room : rooms) {
        walls.Add(TPickEntSet(room->GetWallIds()));
        TGGePoly2D beyondFaces = room->GetPathPoly();
        beyondFaces.MakeClockwise();
        if (beyondFaces.Offset(kBeyondFace * DocGetUnitFactor()))
            walls.Add(SelectInPolygon(AreaMode::Crossing, beyondFaces.MapToPolygon(kChordsPerArc), AnyWallFilter()));
    }
    return walls;
}

// One outline for each group of walls that hang together, largest first; none when the walls enclose nothing.
std::vector<TGGePoly2D> HouseholdOutlines(const TPickEntSet& walls) {
    TPickEntSet columns;
    for (const TDbWall* wall : EntitiesOf<TDbWall>(walls.Ids())) {
        columns.Add(wall->GetStartColumnId());
        columns.Add(wall->GetEndColumnId());
    }
    TSearchSpaceFromWall search;
    search.InitStart(walls, columns);
    std::vector<TGGePoly2D> outlines;
    if (!search.SearchSpaces()) return outlines;
    for (const TAecSpaceCell& cell : search.Cells())
        if (cell.IsBuilding())
            if (TGGePoly2D outline = cell.GeomCenterPoly2D(); outline.Area() > KyvGeLib::g_fZero)
                outlines.push_back(std::move(outline));
    std::ranges::stable_sort(outlines, std::greater(), &TGGePoly2D::Area);
    return outlines;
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
        const std::vector<TGGePoly2D> outlines = HouseholdOutlines(walls);
        if (outlines.empty()) {
            acutPrintf(L"\n这些墙不能构成封闭的区域!");
            continue;
        }
        // A household apart in several places has a room of the same number in each; the areas count them as one.
        const bool hasHole = std::ranges::count(rooms, kAreaHole, &TSpaceData::areaType) > 0;
        std::vector<AcDbObjectId> parts;
        for (const TGGePoly2D& outline : outlines) {
            const AcDbObjectId part = PlaceHousehold(outline, hasHole, dialog);
            if (part.isNull()) {
                for (const AcDbObjectId placed : parts)
                    acdbEntDel(placed);
                return;
            }
            parts.push_back(part);
        }
        LinkBalconies(rooms, parts.front());
        dialog.AdvanceNumber();
    }
}
