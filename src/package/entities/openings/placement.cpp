/*
 * Finds where an opening can stand in a wall and ties it to that wall. Positions are distances
 * along the wall's base curve: the part between the joints is taken first, then columns and, where
 * asked for, the cuts of other inserts are subtracted from it. The lookup functions turn the
 * stretch around a picked point back into a curve, while CanInsertOpening tests the finished cut
 * against joints, heights and other cuts. InsertOpening then records the link on both sides, in
 * the opening and in the wall.
 */
#include "package/entities/openings/placement.h"

#include <algorithm>

#include "host/base/status.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"

namespace {

// Distances along a curve.
struct Stretch {
    double Length() const { return to - from; }
    bool Holds(double distance) const {
        // The tolerance counts outwards, so a distance on the very end of a stretch still belongs
        // to it, and two stretches that touch both hold the point between them.
        return distance >= from - KyvGeLib::_DIST_SNAP && distance <= to + KyvGeLib::_DIST_SNAP;
    }
    bool Fits(double width) const { return Length() >= width - KyvGeLib::_DIST_SNAP; }
    // The middle of a piece of that width, as near to the distance as fits.
    double Center(double distance, double width) const {
        // In a stretch from 0 to 3000, a width of 900 gives 450 for a distance of 200 and 2550 for
        // one of 2900. If the stretch is shorter than the width, the outer max wins and the piece
        // begins at from.
        return std::max(from + width / 2, std::min(distance, to - width / 2));
    }

    double from = 0;
    double to = 0;
};
using Stretches = std::vector<Stretch>;

// What is left of a stretch is the piece before the taken part and the piece after it. Taking 400
// to 600 from 0 to 1000 leaves 0 to 400 and 600 to 1000. If the taken part lies beyond the
// stretch, one piece is the whole stretch and the other has a negative length and is dropped. The
// order of the stretches is kept, and taken must not run backwards.
void Subtract(Stretches& free, const Stretch& taken) {
    Stretches rest;
    for (const Stretch& stretch : free) {
        for (const Stretch piece : {Stretch{stretch.from, std::min(stretch.to, taken.from)},
                                    Stretch{std::max(stretch.from, taken.to), stretch.to}})
            if (piece.Length() > KyvGeLib::_DIST_SNAP) rest.push_back(piece);
    }
    free = std::move(rest);
}

void SubtractColumns(Stretches& free, const TDbWall& wall) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    for (const TDbColumn* column : EntitiesOf<TDbColumn>(NeighbourIds(wall, wall.geomExtents()))) {
        const TGGePoly2D outline = column->GetPathPoly();
        std::vector<double> crossings;
        // The centre line and both faces are tried, because a column may stand against one side of
        // the wall. Straight lines are extended, so that a column over the end of the wall is
        // crossed on its far side too; the distances may then lie outside the wall, which does no
        // harm in Subtract.
        for (const auto& line :
             {wall.UntrimmedFace(kLeftSide), wall.OffsetGeomCenter(), wall.UntrimmedFace(kRightSide)})
            for (const AcGePoint3d& point : outline.Intersection(line.IsLine() ? line.Unbounded() : line))
                crossings.push_back(base.PathDistance(point));
        if (!crossings.empty()) Subtract(free, {std::ranges::min(crossings), std::ranges::max(crossings)});
    }
}

Stretch WholeOf(const TDbWall& wall) {
    return {0, wall.GetBaseCurve().GetLength()};
}

Stretch StretchOfFace(const TDbWall& wall, const TGGeCurveSegment& face) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    // A circle starts and ends in one point, so its two ends would give a stretch of no length.
    if (base.IsCircle()) return WholeOf(wall);
    return {base.PathDistance(face.StartPoint()), base.PathDistance(face.EndPoint())};
}

// What the joints leave of both faces of the wall, along its base line.
Stretch BetweenJoints(const TDbWall& wall) {
    Stretch clear = WholeOf(wall);
    for (const TGGeCurveSegment& face : wall.GetSideCurve()) {
        const Stretch stretch = StretchOfFace(wall, face);
        // Keeps what both faces have in common. If one runs from 100 to 5000 and the other from 0
        // to 4800, 100 to 4800 is clear. The result can have a negative length when joints take up
        // the whole wall, which is why ClearStretches checks it.
        clear = {std::max(clear.from, stretch.from), std::min(clear.to, stretch.to)};
    }
    return clear;
}

// What joints and columns leave of the wall.
Stretches ClearStretches(const TDbWall& wall) {
    const Stretch clear = BetweenJoints(wall);
    Stretches free;
    if (clear.Length() > KyvGeLib::_DIST_SNAP) free.push_back(clear);
    SubtractColumns(free, wall);
    return free;
}

// The cuts of the wall's inserts of one class, but for one opening's.
template <class T = TDbWallInsert>
std::vector<WallCut> CutsOf(const TDbWall& wall, const TOpeningData* except = nullptr) {
    std::vector<WallCut> cuts;
    for (const T* insert : EntitiesOf<T>(wall.GetOpeningIdList())) {
        // Compares the TOpeningData part of the insert, since the excluded opening is known by
        // that class and not by T. Inserts that have no such part give null and are kept.
        if (except && dynamic_cast<const TOpeningData*>(insert) == except) continue;
        if (const std::optional<WallCut> cut = insert->CutIn(wall)) cuts.push_back(*cut);
    }
    return cuts;
}

// The solid pieces between the openings, with joints and columns taken off too. Heights play no
// part here: an opening high up in the wall interrupts a pier as well.
Stretches Piers(const TDbWall& wall) {
    Stretches free = ClearStretches(wall);
    for (const WallCut& cut : CutsOf(wall))
        Subtract(free, {cut.from, cut.to});
    return free;
}

// None means that the point lies on a joint, a column or whatever else was taken out of the
// stretches. Of two that touch at the point, the earlier one is returned.
std::optional<Stretch> StretchAt(const Stretches& stretches, const TDbWall& wall, const AcGePoint3d& point) {
    const double distance = wall.GetBaseCurve().PathDistance(point);
    for (const Stretch& stretch : stretches)
        if (stretch.Holds(distance)) return stretch;
    return std::nullopt;
}

std::optional<TGGeCurveSegment> SegmentAt(const Stretches& stretches, const TDbWall& wall, const AcGePoint3d& point) {
    const std::optional<Stretch> stretch = StretchAt(stretches, wall, point);
    if (!stretch) return std::nullopt;
    return wall.GetBaseCurve().SubCurve(stretch->from, stretch->to);
}

TGGePoly2D FrontOf(const WallCut& cut) {
    if (!cut.elevationOutline.IsEmpty()) return cut.elevationOutline;
    return TGGeRectAngle({cut.from, cut.bottom}, {cut.to, cut.top}).AsPoly2D();
}

bool Overlap(const WallCut& a, const WallCut& b, double thickness) {
    // The ranges along and up the wall are compared first, which spares most pairs the costlier
    // test of their shapes. Cuts that just touch don't overlap.
    if (std::min(a.to, b.to) - std::max(a.from, b.from) <= KyvGeLib::_DIST_SNAP) return false;
    if (std::min(a.top, b.top) - std::max(a.bottom, b.bottom) <= KyvGeLib::_DIST_SNAP) return false;
    // Two recesses from opposite sides can share a place if the wall is thick enough: depths of
    // 100 and 120 fit in 240. A cut with a depth of 0 gets no such exception.
    const bool backToBack = a.depth > 0 && b.depth > 0 && a.side != b.side && a.depth + b.depth <= thickness;
    // The outlines decide in the end, because shapes such as two circles can miss each other
    // though their boxes overlap.
    return !backToBack && FrontOf(a).IsRegionOverlap(FrontOf(b));
}

// The lines and arcs on the axis layers among the entities and in the blocks that they place, near the box.
void CollectAxes(const AcDbObjectIdArray& ids, const AcDbExtents& box, const AcGeMatrix3d& toWorld, int levels,
                 std::vector<TGGeCurveSegment>& axes) {
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(ids)) {
        // Each step into a block uses up one level, which bounds the recursion. The box is taken
        // into the block's coordinates for the blocks inside it, and the transforms are multiplied
        // so that the innermost applies first.
        if (const auto* reference = AcDbBlockReference::cast(entity); reference && levels > 0) {
            AcDbExtents inner = box;
            inner.transformBy(reference->blockTransform().inverse());
            CollectAxes(reference->contentsNear(box), inner, toWorld * reference->blockTransform(), levels - 1, axes);
        } else if (AcDbCurve::cast(entity) && !TEntityBase::Cast(entity) && entity->layer().EqualsNoCase(LAY_AXIS)) {
            // Works on a copy of the segment, because the transform must not touch the entity in
            // the drawing.
            for (TGGeCurveSegment axis : entity->segments()) {
                axis.TransformBy(toWorld);
                axes.push_back(axis);
            }
        }
    }
}

}  // namespace

std::vector<double> AxisCrossings(const TDbWall& wall, bool radialOnly) {
    constexpr int kDeepestBlock = 8;
    const AcDbExtents box = wall.geomExtents();
    std::vector<TGGeCurveSegment> axes;
    CollectAxes(NeighbourIds(wall, box), box, {}, kDeepestBlock, axes);

    // A wall often ends on the face of another, a little short of that one's axis.
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    // On a curved wall this leaves the straight axes whose line goes through the wall's centre. A
    // straight wall has no centre, so the filter doesn't apply to it.
    if (radialOnly && !base.IsLine())
        std::erase_if(axes, [&base](const TGGeCurveSegment& axis) {
            return !axis.IsLine() || axis.OnWhichSide(base.GetCenterPt()) != kOnCurve;
        });
    // Lets crossings lie up to one wall width beyond either end: for a wall of 3000 by 240, from
    // -240 to 3240. Callers must expect negative distances, and the result is in no particular
    // order.
    const Stretch reach{-wall.GetWidth(), base.GetLength() + wall.GetWidth()};
    std::vector<double> crossings;
    for (const TGGeCurveSegment& axis : axes)
        for (const AcGePoint3d& point : base.Unbounded().Intersection(axis))
            if (reach.Holds(base.PathDistance(point))) crossings.push_back(base.PathDistance(point));
    return crossings;
}

// Gives the nearest place to the point where the width fits between joints and columns; other
// openings are not looked at, which is left to CanInsertOpening. With clear stretches 0 to 1000
// and 1500 to 4000, a width of 900 and a point at 1300, the centres are 550 and 1950, and 1950 is
// nearer.
std::optional<AcGePoint3d> GetOpeningLocation(const TDbWall& wall, const AcGePoint3d& point, OpeningKind kind,
                                              double width) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    if (!WholeOf(wall).Fits(width) || (kind == OpeningKind::ArcWindow && base.IsLine())) return std::nullopt;
    const double wanted = base.PathDistance(point);
    std::vector<double> centers;
    for (const Stretch& stretch : ClearStretches(wall))
        if (stretch.Fits(width)) centers.push_back(stretch.Center(wanted, width));
    // With no clear stretch wide enough, the place is chosen as if the wall had neither joints nor
    // columns.
    if (centers.empty()) centers.push_back(WholeOf(wall).Center(wanted, width));
    const double nearest = std::ranges::min(centers, {}, [wanted](double center) { return std::abs(center - wanted); });
    return base.PointAt(nearest).WithZ(point.z);
}

bool FitsBetweenJoints(const TDbWall& wall, const WallCut& cut) {
    const Stretch clear = BetweenJoints(wall);
    return clear.Holds(cut.from) && clear.Holds(cut.to);
}

// The opening's own cut is left out of the comparison, so one that is already in the wall can be
// tested at a new place.
bool CanInsertOpening(const TDbWall& wall, const TOpeningData& opening) {
    const WallCut cut = opening.GetCut(wall);
    if (!FitsBetweenJoints(wall, cut)) return false;
    // The same range type serves for heights here, with the same tolerance at foot and top.
    const Stretch heights{wall.GetElevation(), wall.GetTop()};
    if (wall.Has3D() && (!heights.Holds(cut.bottom) || !heights.Holds(cut.top))) return false;
    return std::ranges::none_of(CutsOf(wall, &opening),
                                [&](const WallCut& other) { return Overlap(cut, other, wall.GetWidth()); });
}

void InsertOpening(TDbWall& wall, TDbOpening& opening) {
    opening.wallId = wall.objectId();
    opening.direction = wall.GetBaseCurve().Direction(opening.position);
    // Saved and put back around FitToWall, so that fitting the opening doesn't cost the label its
    // place.
    const std::optional<AcGePoint3d> labelPos = opening.labelPos;
    opening.FitToWall(wall);
    opening.labelPos = labelPos;
    opening.InitHardPointerId();
    wall.AddOpeningId(opening.objectId());
}

AcDbObjectId AddOpeningToWall(AcDbObjectId wallId, std::unique_ptr<TDbOpening> opening) {
    const TAcDbObjectPtr<TDbWall> wall(wallId, AcDb::kForWrite);
    if (!wall) return {};
    // Set before the opening enters the database, so it already names its wall there. The pointer
    // is given away in the next statement, so the opening is reached through its id from then on.
    opening->wallId = wallId;
    const AcDbObjectId id = AddToMSpace(std::move(opening));
    if (const TAcDbObjectPtr<TDbOpening> added(id, AcDb::kForWriteOnLockedLayer); added) InsertOpening(*wall, *added);
    return id;
}

std::optional<TGGeCurveSegment> GetSubSegmentAt(const TDbWall& wall, const AcGePoint3d& point) {
    return SegmentAt(ClearStretches(wall), wall, point);
}

std::optional<TGGeCurveSegment> GetSubSegmentOnSideAt(const TDbWall& wall, const AcGePoint3d& point) {
    // The side is judged from the middle of the wall's thickness, not from the base line, which
    // need not lie there.
    const int side = wall.OffsetGeomCenter().SignedDistance(point) < 0 ? kRightSide : kLeftSide;
    Stretches free{StretchOfFace(wall, wall.GetSideCurve()[side])};
    SubtractColumns(free, wall);
    // Ordinary openings don't interrupt the side; corner windows do.
    for (const WallCut& cut : CutsOf<TDbCornerWin>(wall))
        Subtract(free, {cut.from, cut.to});
    const std::optional<TGGeCurveSegment> piece = SegmentAt(free, wall, point);
    // The stretch was measured on the base line, so it is moved out to the face on the picked
    // side, to the left with a positive distance and to the right with a negative one.
    return piece ? piece->Parallel(side == kLeftSide ? wall.GetWidth(side) : -wall.GetWidth(side)) : std::nullopt;
}

std::optional<TGGeCurveSegment> GetSubSegmentByPierAt(const TDbWall& wall, const AcGePoint3d& point) {
    return SegmentAt(Piers(wall), wall, point);
}

std::optional<TGGeCurveSegment> GetSubSegmentByAxisAt(const TDbWall& wall, const AcGePoint3d& point) {
    const double distance = wall.GetBaseCurve().PathDistance(point);
    if (!WholeOf(wall).Holds(distance)) return std::nullopt;
    std::vector<double> before;
    std::vector<double> after;
    for (const double crossing : AxisCrossings(wall))
        (crossing <= distance ? before : after).push_back(crossing);
    // The segment can reach past the wall: with crossings at -120 and 3000, a point at 1000 gives
    // -120 to 3000.
    const Stretch between{before.empty() ? 0 : std::ranges::max(before),
                          after.empty() ? WholeOf(wall).to : std::ranges::min(after)};
    if (between.Length() < KyvGeLib::_DIST_SNAP) return std::nullopt;
    return wall.GetBaseCurve().SubCurve(between.from, between.to);
}

// The parts of the pier before, under and after the opening. In a pier from 1000 to 4000, a width
// of 900 and a point at 1200 give a first part of no length, then 1000 to 1900 and 1900 to 4000.
std::optional<std::array<TGGeCurveSegment, 3>> GetKey3Seg(const TDbWall& wall, const AcGePoint3d& point, double width) {
    const std::optional<Stretch> pier = StretchAt(Piers(wall), wall, point);
    if (!pier || !pier->Fits(width)) return std::nullopt;
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const double first = pier->Center(base.PathDistance(point), width) - width / 2;
    return std::array{base.SubCurve(pier->from, first), base.SubCurve(first, first + width),
                      base.SubCurve(first + width, pier->to)};
}

// Works out how many openings to spread evenly between two axes. The incoming divisions is the
// default offered to the user, and the three outputs are written only on success.
int GetIsoParameters(const TDbWall& wall, double totalWidth, const AcGePoint3d& point, TGGeCurveSegment& segment,
                     int& divisions, double& divisionLength) {
    const std::optional<TGGeCurveSegment> between = GetSubSegmentByAxisAt(wall, point);
    if (!between || totalWidth < KyvGeLib::_DIST_SNAP) return RTERROR;
    // The tolerance keeps a length a hair under 3600 from giving 3 instead of 4 openings of 900
    // when the fraction is cut off. At least one is allowed, even if it is wider than the segment.
    const int most = std::max(1, static_cast<int>((between->GetLength() + KyvGeLib::_DIST_SNAP) / totalWidth));
    int count = std::clamp(divisions, 1, most);
    // With room for a single opening there is nothing to ask.
    if (most > 1) {
        acedInitGet(RSG_NOZERO | RSG_NONEG);
        const int status = acedGetInt(Format(L"\n门窗个数(1~%d)<%d>:", most, count), count);
        // Enter gives RTNONE and keeps the default shown in the prompt, so it counts as an answer.
        if (status != RTNORM && status != RTNONE) return RTCAN;
    }
    segment = *between;
    divisions = count;
    divisionLength = between->GetLength() / count;
    return RTNORM;
}

// The near end of the free room beside this opening, or the far end if before is false. For an
// opening from 1000 to 1900 in a wall of 5000, with others at 200 to 800 and 2500 to 3400, these
// are 800 and 2500.
std::optional<AcGePoint3d> TDbOpening::GetNeighbourPoint(bool before) const {
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    if (!wall) return std::nullopt;
    const WallCut own = GetCut(*wall);
    // An opening that stands on a joint or a column is in no clear stretch, and the whole wall is
    // used for it.
    Stretch room = StretchAt(ClearStretches(*wall), *wall, position).value_or(WholeOf(*wall));
    for (const WallCut& cut : CutsOf(*wall, this)) {
        // A cut counts as a neighbour if it lies wholly on one side. One that overlaps this
        // opening along the wall, such as a window above it, moves neither end.
        if (cut.to <= own.from + KyvGeLib::_DIST_SNAP) room.from = std::max(room.from, cut.to);
        if (cut.from >= own.to - KyvGeLib::_DIST_SNAP) room.to = std::min(room.to, cut.from);
    }
    return wall->GetBaseCurve().PointAt(before ? room.from : room.to);
}

bool TDbOpening::AttachToWalls(const AcDbObjectIdArray& walls) {
    for (const TDbWall* candidate : EntitiesOf<TDbWall>(walls)) {
        // The position has to lie within the wall's thickness, measured from the middle, for the
        // opening to belong to it.
        if (candidate->OffsetGeomCenter().Distance2d(position) > candidate->GetWidth() / 2 + KyvGeLib::_DIST_SNAP)
            continue;
        // The candidate was opened for reading, so it is opened again for writing. A wall that
        // can't be is passed over, and the search goes on.
        const TAcDbObjectPtr<TDbWall> wall(candidate->objectId(), AcDb::kForWrite);
        if (!wall) continue;
        assertWriteEnabled();
        // Fitted before InsertOpening, which takes the direction from the position and on a curved
        // wall needs the fitted one.
        FitToWall(*wall);
        InsertOpening(*wall, *this);
        return true;
    }
    return false;
}
