/*
 * Reshapes rooms by Boolean operations on their floors, each floor being an outline with its
 * holes. The public functions open the room for writing, compute the resulting pieces and test
 * them before they write anything. Results reach a room through SetFloor, and further pieces
 * become clones through AddCopies. A room that cannot be opened changes nothing.
 */
#include "module/rooms/boundary/room_shaping.h"

#include <algorithm>
#include <span>

#include "host/geometry/arrangement.h"
#include "host/geometry/boolean.h"
#include "module/rooms/new_room.h"

namespace {

using RoomPtr = TAcDbObjectPtr<TDbSpace>;

TGGeRegion2D FloorOf(const TDbSpace& room) {
    return {room.GetPathPoly(), room.GetHoles()};
}

std::vector<TGGeRegion2D> Combine(const TDbSpace& room, const TGGeRegion2D& region, AcDb::BoolOperType operation) {
    return CombineRegions({FloorOf(room)}, {region}, operation);
}

// Outline, holes and label change together, since the old label position may lie outside the new
// floor. The label takes the height of the first outline node, so the outline must not be empty.
void SetFloor(TDbSpace& room, const TGGeRegion2D& floor) {
    room.SetPathPoly(floor.outline);
    room.SetHoles(floor.holes);
    room.textPosition = LabelPosition(floor.outline, floor.holes).WithZ(floor.outline[0].z);
}

void AddCopies(const TDbSpace& room, std::span<const TGGeRegion2D> floors) {
    for (const TGGeRegion2D& floor : floors) {
        std::unique_ptr<TDbSpace> copy = room.clone();
        SetFloor(*copy, floor);
        AddToMSpace(std::move(copy));
    }
}

// Exactly one resulting region is required. Floors that lie apart give two, and the room is then
// left as it was.
bool Unite(TDbSpace& room, const TGGeRegion2D& region) {
    const std::vector<TGGeRegion2D> united = Combine(room, region, AcDb::kBoolUnite);
    if (united.size() != 1) return false;
    SetFloor(room, united.front());
    return true;
}

size_t CountCrossings(const TGGePoly2D& outline, const TGGePoly2D& line) {
    size_t count = 0;
    for (const TGGeCurveSegment& segment : line.Segments())
        count += outline.Intersection(segment).size();
    return count;
}

// Erases the candidates that it absorbs and drops them from the list. True when one of them lay not inside the room.
bool Absorb(AcDbObjectId id, AcDbObjectIdArray& candidates) {
    const RoomPtr room(id, AcDb::kForWrite);
    bool tried = false;
    for (auto next = candidates.begin(); room && next != candidates.end();) {
        // Each candidate is opened anew, so one that cannot be opened is passed over and stays in
        // the list.
        const RoomPtr other(*next);
        const bool eligible =
            other && !other->isOnLockedLayer() && !room->GetPathPoly().IsRegionInclude(other->GetPathPoly());
        tried |= eligible;
        if (eligible && Unite(*room, FloorOf(*other))) {
            for (const TGGePoly2D& cutout : other->GetCutouts())
                room->AddCutout(cutout);
            other->erase();
            candidates.erase(next);
            // Erasing invalidates the iterator as well. With candidates C and B, where C touches
            // only B, C fails at first, B is absorbed, and the new pass then takes C.
            next = candidates.begin();  // the grown outline may meet one that was passed over
        } else {
            ++next;
        }
    }
    return tried;
}

// A region that crosses itself has no inside that a user could mean.
bool IsUsable(const TGGePoly2D& region) {
    return region.Area() > 0 && !region.IsSelfIntersecting();
}

}  // namespace

bool EnlargeSpace(AcDbObjectId id, const TGGePoly2D& region) {
    const RoomPtr room(id, AcDb::kForWrite);
    return room && IsUsable(region) && !region.IsRegionInclude(room->GetPathPoly()) && Unite(*room, region);
}

bool ReduceSpace(AcDbObjectId id, const TGGePoly2D& region) {
    const RoomPtr room(id, AcDb::kForWrite);
    // An empty intersection means that the region has nothing to take from the room.
    if (!room || !IsUsable(region) || Combine(*room, region, AcDb::kBoolIntersect).empty()) return false;
    const std::vector<TGGeRegion2D> pieces = Combine(*room, region, AcDb::kBoolSubtract);
    if (pieces.empty()) return false;
    // The cutout is recorded before the copies are made, so the clones carry it too. With three
    // pieces, two clones are added and the room keeps the first piece.
    room->AddCutout(region);
    AddCopies(*room, std::span(pieces).subspan(1));
    SetFloor(*room, pieces.front());
    return true;
}

bool SplitSpace(AcDbObjectId id, const TGGePoly2D& line) {
    const RoomPtr room(id, AcDb::kForWrite);
    // The line has to enter and leave the outline; this cheap test comes before the arrangement is
    // built.
    if (!room || CountCrossings(room->GetPathPoly(), line) < 2) return false;

    std::vector<TGGeCurveSegment> curves = line.Segments();
    std::ranges::copy(room->GetPathPoly().Segments(), std::back_inserter(curves));
    const PlanarArrangement cut(curves);
    std::vector<TGGeRegion2D> pieces;
    // The outer face is skipped. Intersecting each remaining face with the floor takes the room's
    // holes out again and drops faces that the line encloses outside the room.
    for (int face = PlanarArrangement::kOuterFace + 1; face < std::ssize(cut.Faces()); ++face)
        std::ranges::move(Combine(*room, cut.FaceRegion(face), AcDb::kBoolIntersect), std::back_inserter(pieces));
    if (pieces.size() < 2) return false;
    // The copies are cloned from the room, so it can be erased only after them.
    AddCopies(*room, pieces);
    return room->erase();
}

// The front room is taken off the list and absorbs what it can from the rest; absorbed rooms leave
// the list, so they never get a turn of their own.
bool MergeSpaces(const SelectionSet& rooms) {
    AcDbObjectIdArray later = rooms.Ids();
    bool tried = false;
    while (later.size() > 1) {
        const AcDbObjectId room = later.front();
        later.erase(later.begin());
        tried |= Absorb(room, later);
    }
    return tried;
}

bool MergeSpacesToReference(AcDbObjectId reference, const SelectionSet& others) {
    AcDbObjectIdArray left = others.Ids();
    // The reference may have been selected again among the others and must not be merged with
    // itself.
    std::erase(left, reference);
    Absorb(reference, left);
    return left.empty();
}
