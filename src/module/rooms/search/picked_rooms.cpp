/*
 * Sorts the rooms out of a selection, finds them again by where their labels lie, and clears them
 * away for a new room. The constructor files each ordinary room by its label point, and the two
 * Labelled methods then return those that belong to an outline. The remaining functions work
 * without that state: they erase rooms, and frame a building in the view while the user picks a
 * place for its label.
 */
#include "module/rooms/search/picked_rooms.h"

#include <algorithm>

#include "host/editor/graphics.h"
#include "host/editor/view.h"
#include "host/geometry/relation.h"
#include "module/app/coordinates.h"
#include "module/rooms/new_room.h"
#include "package/services/prompting.h"

PickedRooms::PickedRooms(TPickEntSet& selection) {
    TPickEntSet others;
    for (const AcDbObjectId id : selection) {
        const TAcDbObjectPtr<TDbSpace> room(id);
        if (!room) {
            others.Add(id);
        } else if (room->areaType == kAreaBalcony) {
            balconyRooms_.Add(id);
        } else if (room->areaType != kAreaHousehold) {
            // The key is the size before the room is added, which is the index the room gets in
            // rooms_: the first has key 0. The two lines must keep this order.
            labels_.Insert({room->textPosition, room->textPosition}, rooms_.size());
            rooms_.Add(id);
        }
    }
    selection = std::move(others);
}

TPickEntSet PickedRooms::LabelledIn(const TGGePoly2D& outline, const std::vector<TGGePoly2D>& holes) const {
    TPickEntSet found;
    // The tree only narrows the search to the outline's box; the exact test against the polygon
    // follows. A label on the border counts as not inside.
    for (const BoxTree::Key key : labels_.Query(outline.GetExtend())) {
        const TAcDbObjectPtr<TDbSpace> room(rooms_[key]);
        const auto holdsLabel = [&](const TGGePoly2D& poly) {
            return GetPointPolyRelation(room->textPosition, poly) == kInside;
        };
        if (room && holdsLabel(outline) && std::ranges::none_of(holes, holdsLabel)) found.Add(rooms_[key]);
    }
    return found;
}

TPickEntSet PickedRooms::LabelledOutside(const TGGePoly2D& outline) const {
    TPickEntSet found;
    // A box query cannot find what lies outside, so every room is tested.
    for (const AcDbObjectId id : rooms_)
        if (const TAcDbObjectPtr<TDbSpace> room(id);
            room && GetPointPolyRelation(room->textPosition, outline) == kOutside)
            found.Add(id);
    return found;
}

bool CanEraseForNewRoom(const TPickEntSet& rooms) {
    // An empty set passes, so a place without old rooms is free for a new one.
    return std::ranges::none_of(EntitiesOf<TDbSpace>(rooms.Ids()), &TDbSpace::isOnLockedLayer);
}

bool EraseForNewRoom(const TPickEntSet& rooms) {
    if (!CanEraseForNewRoom(rooms)) return false;
    EraseEntities(rooms);
    return true;
}

void ZoomToBuilding(const TGGePoly2D& outline) {
    constexpr double kShare = 0.7;
    KyvExport::ArxZoom(outline.GetExtend());
    // A larger view height shows more of the drawing: a building that needs a height of 70 is
    // shown at 100.
    CurrentView().height /= kShare;
    acedRedraw();
}

std::optional<AcGePoint3d> AskOutsideLabel(const CString& what, const TGGePoly2D& outline, const TGGePoly2D& shown) {
    const View before = CurrentView();
    ZoomToBuilding(outline);
    ShowTemporaryOutline(shown);
    std::optional<AcGePoint3d> label;
    AcGePoint3d point;
    // Asks again until a point lies strictly outside; any answer but a point ends the loop with no
    // label. The view is put back either way.
    while (!label && acedGetPoint(nullptr, L"\n请点取" + what + L"的标注位置<退出>: ", point) == RTNORM) {
        point = UcsToWcs(point).WithZ(0);
        if (GetPointPolyRelation(point, outline) == kOutside)
            label = point;
        else
            acutPrintf(L"\n请在空间区域内部点取!");
    }
    CurrentView() = before;
    acedRedraw();
    return label;
}
