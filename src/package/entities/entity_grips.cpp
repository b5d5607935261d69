// How the package's objects answer the grips of a selection: walls stretch, openings slide along their walls, and
// rooms move their labels.
#include <algorithm>

#include "host/db/database.h"
#include "host/geometry/arc_through.h"
#include "package/entities/openings/opening.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/wall.h"

namespace {

bool Has(const std::vector<int>& indices, int index) {
    return std::ranges::find(indices, index) != indices.end();
}

// A grip is put down in plan: as with MOVE, an object keeps its elevation, a wall its base height and an opening its
// sill, whatever the height of the picked point.
AcGeVector3d Level(const AcGeVector3d& offset) {
    return {offset.x, offset.y, 0};
}

// After kWallStart and kWallEnd.
enum WallGrip { kWallMiddle = 2, kWallArcPoint = 3 };

// The stretch of the wall's base line, as distances along it, that both faces span once joined: an opening must not
// reach into a corner.
std::pair<double, double> UsableStretch(const TDbWall& wall) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    double from = 0;
    double to = base.GetLength();
    for (const TGGeCurveSegment& face : wall.GetSideCurve()) {
        from = std::max(from, base.PathDistance(face.StartPoint()));
        to = std::min(to, base.PathDistance(face.EndPoint()));
    }
    return {from, to};
}

// Whether each opening that lies in the wall alone would still lie clear of the stretched wall's joints: a stretch
// must not leave one standing beyond its ends or reaching into a corner. A dragged end keeps the joint it had, as the
// walls that share it move with it; the joints of the copy are not known until the walls rejoin. Those in two walls,
// such as corner windows, reach past the ends by design. The copy that a drag shows is in no database, and takes its
// openings from the wall's list alone.
bool HoldsItsOpenings(const TDbWall& wall, const TDbWall& stretched) {
    const auto [from, to] = UsableStretch(wall);
    const double usableTo = stretched.GetBaseCurve().GetLength() - (wall.GetBaseCurve().GetLength() - to);
    for (const TDbWallInsert* insert : EntitiesOf<TDbWallInsert>(wall.GetOpeningIdList())) {
        if (insert->HostWalls().size() != 1 || (wall.objectId() && !insert->SitsIn(wall.objectId()))) continue;
        const std::optional<WallCut> cut = insert->CutIn(stretched);
        if (cut && (cut->from < from - KyvGeLib::_DIST_SNAP || cut->to > usableTo + KyvGeLib::_DIST_SNAP)) return false;
    }
    return true;
}

}  // namespace

// ---- Walls.

std::vector<AcGePoint3d> TDbWall::getGripPoints() const {
    const TGGeCurveSegment& base = GetBaseCurve();
    if (base.IsCircle()) return {base.GetCenterPt()};
    std::vector<AcGePoint3d> grips{base.StartPoint(), base.EndPoint(), base.StartPoint().MidPoint(base.EndPoint())};
    if (base.IsArc()) grips.push_back(base.MidPoint());
    return grips;
}

std::optional<TGGeCurveSegment> TDbWall::StretchedBase(const std::vector<int>& indices, const AcGeVector3d& offset,
                                                       bool& refused) const {
    refused = false;
    const TGGeCurveSegment& base = GetBaseCurve();
    const bool whole =
        base.IsCircle() || Has(indices, kWallMiddle) || (Has(indices, kWallStart) && Has(indices, kWallEnd));
    if (whole) return std::nullopt;
    const AcGeVector3d level = Level(offset);
    const AcGePoint3d start = Has(indices, kWallStart) ? base.StartPoint() + level : base.StartPoint();
    const AcGePoint3d end = Has(indices, kWallEnd) ? base.EndPoint() + level : base.EndPoint();
    std::optional<TGGeCurveSegment> moved;
    if (Has(indices, kWallArcPoint) && base.IsArc())
        moved = ArcThrough(start, base.MidPoint() + level, end);
    else if (start.Distance2d(end) > KyvGeLib::_DIST_SNAP)
        moved = TGGeCurveSegment(start, end, base.GetBulge());
    refused = !moved || !(moved->GetLength() > KyvGeLib::_DIST_SNAP);
    if (refused) return std::nullopt;
    TDbWall trial(*this);
    trial.SetBaseCurve(*moved);
    refused = !trial.IsValid() || !HoldsItsOpenings(*this, trial);
    return refused ? std::nullopt : moved;
}

bool TDbWall::moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) {
    bool refused = false;
    const std::optional<TGGeCurveSegment> moved = StretchedBase(indices, offset, refused);
    if (refused) return false;
    if (!moved) return AcDbEntity::moveGripPointsAt(indices, Level(offset));
    assertWriteEnabled();
    SetBaseCurve(*moved);
    return true;
}

bool TDbWall::acceptsGripMove(const std::vector<int>& indices, const AcGeVector3d& offset) const {
    bool refused = false;
    StretchedBase(indices, offset, refused);
    return !refused;
}

// ---- Openings.

namespace {

enum OpeningGrip { kOpeningMiddle, kOpeningFirstJamb, kOpeningSecondJamb, kOpeningSide, kOpeningLabel };

// How far along the wall's base line the point's foot lies, kept where the opening still fits.
double FitAlong(const TDbWall& wall, const AcGePoint3d& point, double halfWidth) {
    const auto [from, to] = UsableStretch(wall);
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const double along = base.PathDistance(base.ProjectToMe(point));
    return halfWidth * 2 >= to - from ? (from + to) / 2 : std::clamp(along, from + halfWidth, to - halfWidth);
}

}  // namespace

bool TDbOpening::moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& picked) {
    const AcGeVector3d offset = Level(picked);
    if (indices.size() != 1) return AcDbEntity::moveGripPointsAt(indices, offset);
    const std::vector<AcGePoint3d> grips = getGripPoints();
    const int grip = indices.front();
    if (grip < 0 || grip >= std::ssize(grips)) return false;
    const AcGePoint3d target = grips[grip] + offset;
    if (grip == kOpeningLabel) {
        assertWriteEnabled();
        labelPos = GetLabelPos() + offset;
        return true;
    }
    const TAcDbObjectPtr<TDbWall> wall(Has(OpeningFlag::Lone) ? AcDbObjectId() : wallId);
    if (!wall) return grip == kOpeningMiddle && AcDbEntity::moveGripPointsAt(indices, offset);
    const TGGeCurveSegment& base = wall->GetBaseCurve();
    if (grip == kOpeningSide) {
        const AcGeVector3d along = AcGeVector3d::FromAngle(direction);
        const bool toLeft = along.Cross2d(target - position) > 0;
        if (toLeft == OpensToLeft()) return true;
        assertWriteEnabled();
        FlipSide(FlipDirection::InsideOutside);
        return true;
    }
    double from = base.PathDistance(base.ProjectToMe(position)) - GetWidth() / 2;
    double to = from + GetWidth();
    if (grip == kOpeningMiddle) {
        const double middle = FitAlong(*wall, target, GetWidth() / 2);
        from = middle - GetWidth() / 2;
        to = middle + GetWidth() / 2;
    } else {
        // A jamb is ahead of the middle in the opening's own direction, which may run against the wall's.
        const auto [first, last] = UsableStretch(*wall);
        const double jamb = std::clamp(base.PathDistance(base.ProjectToMe(target)), first, last);
        const bool isNear = grips[grip].Distance2d(base.PointAt(from)) < grips[grip].Distance2d(base.PointAt(to));
        (isNear ? from : to) = jamb;
        if (to < from) std::swap(from, to);
    }
    const double width = to - from;
    if (!(width > KyvGeLib::_DIST_SNAP)) return false;
    assertWriteEnabled();
    if (!SetWidth(width)) return false;
    const AcGePoint3d moved = base.PointAt((from + to) / 2).WithZ(position.z);
    if (labelPos) *labelPos += moved - position;
    position = moved;
    FitToWall(*wall);
    return true;
}

// ---- Rooms.

bool TDbSpace::moveGripPointsAt(const std::vector<int>& /*indices*/, const AcGeVector3d& offset) {
    assertWriteEnabled();
    textPosition += Level(offset);
    return true;
}
