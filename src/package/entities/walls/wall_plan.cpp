// A wall's plan: its body less what cuts it, and those of the edges that no like wall shares.
#include <algorithm>

#include "host/geometry/boolean.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall_joints.h"
#include "package/entities/walls/wall_patch.h"

namespace {

using Regions = std::vector<TGGeRegion2D>;

// How far beside an edge to look for what lies there, in units of the distance tolerance.
constexpr double kProbe = 20;

// A point in a hole is not covered, so the inside of a ring-shaped wall counts as outside.
bool Covers(const TGGeRegion2D& region, const AcGePoint3d& point) {
    return region.outline.Encloses(point) &&
           std::ranges::none_of(region.holes, [&](const TGGePoly2D& hole) { return hole.Encloses(point); });
}

std::vector<TGGeCurveSegment> Edges(const Regions& regions) {
    std::vector<TGGeCurveSegment> edges;
    for (const TGGeRegion2D& region : regions) {
        std::ranges::copy(region.outline.Segments(), std::back_inserter(edges));
        for (const TGGePoly2D& hole : region.holes)
            std::ranges::copy(hole.Segments(), std::back_inserter(edges));
    }
    return edges;
}

// The strip across the wall that a cut takes out, reaching `beyond` past the faces.
TGGePoly2D CutStrip(const TDbWall& wall, const WallCut& cut, double beyond) {
    // Distances from the base line to the two long edges of the strip. The sides serve as the
    // indices 0 and 1, hence `1 - cut.side` for the opposite one.
    double reach[2] = {wall.GetWidth(kLeftSide) + beyond, wall.GetWidth(kRightSide) + beyond};
    // A cut with a depth starts at the face on cut.side and stops within the wall. With 120 on
    // each side, a depth of 100 gives the far edge a reach of -20, short of the base line; a depth
    // of 200 gives 80 beyond it.
    if (cut.depth > 0) reach[1 - cut.side] = cut.depth - wall.GetWidth(cut.side);
    const TGGeCurveSegment span = wall.GetBaseCurve().SubCurve(cut.from, cut.to);
    // A positive distance lies to the left and a negative one to the right, so a negative reach
    // crosses back over the base line. Where an arc has no such parallel, the span itself stands
    // in.
    const TGGeCurveSegment left = span.Parallel(reach[kLeftSide]).value_or(span);
    const TGGeCurveSegment right = span.Parallel(-reach[kRightSide]).value_or(span);
    // Runs forward along the left and back along the right, so the bulge of the right edge changes
    // sign.
    TGGePoly2D strip = TGGePoly2D::FromNodes({{left.StartPoint(), left.GetBulge()},
                                              {left.EndPoint()},
                                              {right.EndPoint(), -right.GetBulge()},
                                              {right.StartPoint()}});
    strip.SetElevation(0);
    return strip;
}

// Cuts that do not show in plan, and those no longer than the snap distance, give no strip.
Regions CutStrips(const TDbWall& wall, double beyond) {
    Regions strips;
    for (const WallCut& cut : wall.Cuts())
        if (cut.cutsPlan && cut.to - cut.from > KyvGeLib::_DIST_SNAP) strips.emplace_back(CutStrip(wall, cut, beyond));
    return strips;
}

// A column that stands wholly above or below the wall does not touch its plan.
std::vector<const TDbColumn*> ColumnsIn(const TDbWall& wall, const AcDbExtents& box) {
    std::vector<const TDbColumn*> columns = EntitiesOf<TDbColumn>(NeighbourIds(wall, box));
    std::erase_if(columns, [&](const TDbColumn* column) {
        return !column->IsValid() ||
               !wall.SharesHeightWith(column->GetElevation(), column->GetElevation() + column->GetHeight());
    });
    return columns;
}

bool EndsAgainst(const TDbWall& wall, const TDbWall& other) {
    return std::ranges::count(wall.Joints().endsAgainst, other.objectId()) > 0;
}

// Which of two overlapping walls of different kinds is drawn there.
bool GivesWayTo(const TDbWall& wall, const TDbWall& other) {
    // If just one of the walls ends against the other, that one gives way. Otherwise rank decides:
    // a low wall yields to any that is not low, whatever the styles, and then the lower style
    // yields. Equal ranks give false both ways, and the two walls never both give way, which would
    // leave a gap.
    if (EndsAgainst(wall, other) != EndsAgainst(other, wall)) return EndsAgainst(wall, other);
    const auto rank = [](const TDbWall& w) { return std::pair(w.GetUsageFlag() != kUsageLow, w.GetStyle()); };
    return rank(other) > rank(wall);
}

// A full circle has no ends to join, so its body is a ring between its two faces. Which face is
// the outer one depends on the direction of the base line, so the areas decide. The hole runs
// counter-clockwise, which puts the outside of the wall on the left of its edges as well, as
// PiecesOutside needs.
TGGeRegion2D BodyRegion(const TDbWall& wall) {
    if (!wall.GetBaseCurve().IsCircle()) return wall.Joints().body;
    TGGePoly2D outer = wall.UntrimmedFace(kLeftSide).AsPoly2D();
    TGGePoly2D inner = wall.UntrimmedFace(kRightSide).AsPoly2D();
    if (inner.Area() > outer.Area()) std::swap(inner, outer);
    for (TGGePoly2D* ring : {&outer, &inner}) {
        ring->SetElevation(0);
        ring->MakeClockwise();
    }
    inner.Reverse();
    return {outer, {inner}};
}

// Both ends of the line must lie at the same end of the wall, measured along the base. On a base
// of 5000, a line across the end has both points at 5000, while a face running from 0 to 5000 does
// not qualify.
bool ClosesFreeEnd(const TDbWall& wall, const TGGeCurveSegment& line) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    for (const int end : {kWallStart, kWallEnd}) {
        const double along = end == kWallStart ? 0 : base.GetLength();
        const auto isThere = [&](const AcGePoint3d& p) {
            return std::abs(base.PathDistance(p) - along) <= KyvGeLib::_DIST_SNAP;
        };
        if (wall.IsTermAt(end) && isThere(line.StartPoint()) && isThere(line.EndPoint())) return true;
    }
    return false;
}

// The outline comes by value, so growing it leaves the column's or patch's own outline alone.
void AddGrown(Regions& regions, TGGePoly2D outline, double distance) {
    if (distance > 0) outline.Offset(distance);
    regions.emplace_back(outline);
}

}  // namespace

Regions SolidRegions(const TDbWall& wall) {
    const TGGeRegion2D body = BodyRegion(wall);
    // Fewer than two segments enclose no area, so there is nothing to cut from.
    if (body.outline.TotalSegments() < 2) return {};
    const AcDbExtents box = body.outline.GetExtend();

    // The strips run past the faces by a quarter of the width, 60 for a wall of 240, so that no
    // sliver is left where a strip's edge would fall on a face.
    Regions removed = CutStrips(wall, wall.GetWidth() / 4);
    for (const TDbColumn* column : ColumnsIn(wall, box))
        removed.emplace_back(column->GetOutline());
    for (const TDbWallPatch* patch : EntitiesOf<TDbWallPatch>(wall.GetPatchIdList()))
        if (patch->IsInward()) removed.emplace_back(patch->GetOutlinePoly());
    // Like walls are not subtracted: they overlap, and PlanWall hides the lines between them. An
    // unlike wall is taken out with its bare body, so its openings do not let this wall show
    // through, and two walls never ask for each other's solid regions in a circle.
    for (const TDbWall* other : JoinableNeighbours(wall, box))
        if (!AreLikeWalls(wall, *other) && GivesWayTo(wall, *other)) removed.push_back(BodyRegion(*other));
    return removed.empty() ? Regions{body} : CombineRegions({body}, removed, AcDb::kBoolSubtract);
}

// Each curve is split where it meets an edge of a cover, so a piece is wholly in or wholly out and
// one point can decide for all of it.
std::vector<TGGeCurveSegment> PiecesOutside(const std::vector<TGGeCurveSegment>& curves, const Regions& covers) {
    if (covers.empty()) return curves;
    const std::vector<TGGeCurveSegment> borders = Edges(covers);
    std::vector<TGGeCurveSegment> outside;
    for (const TGGeCurveSegment& curve : curves) {
        if (curve.GetLength() <= KyvGeLib::_DIST_SNAP) continue;
        const AcDbExtents box = curve.GetExtend().Grown(KyvGeLib::_DIST_SNAP);
        TSortedVertexList stops(curve);
        for (const TGGeCurveSegment& border : borders)
            if (box.Intersects2d(border.GetExtend()))
                for (const AcGePoint3d& point : curve.Intersection(border))
                    stops.Insert(point);

        bool continues = false;
        for (const TGGeCurveSegment& piece : stops.Pieces()) {
            const AcGePoint3d middle = piece.MidPoint();
            // Looks a little to the left of the piece instead of on it, where a shared edge would
            // be undecided. On a clockwise outline the left is the outside: the face where two
            // like walls touch has the other wall there and is hidden.
            const AcGePoint3d beside = middle + piece.Tangent(middle).Left() * (kProbe * KyvGeLib::_DIST_SNAP);
            const bool shown = std::ranges::none_of(covers, [&](const auto& cover) { return Covers(cover, beside); });
            // Joins neighbouring shown pieces again, so a line is not left broken where an edge
            // only touched it: stops at 0, 4 and 10 with nothing hidden give one line from 0 to
            // 10. A full circle is left in pieces, since joined up it would start and end at one
            // point.
            if (shown && continues && !curve.IsCircle())
                outside.back() = {outside.back().StartPoint(), piece.EndPoint(),
                                  outside.back().GetBulge() + piece.GetBulge()};
            else if (shown)
                outside.push_back(piece);
            continues = shown;
        }
    }
    return outside;
}

WallPlan PlanWall(const TDbWall& wall) {
    // A virtual wall takes part in the drawing without any plan.
    if (!wall.IsValid() || wall.GetUsageFlag() == kUsageVirtual) return {};
    WallPlan plan{wall.PlanRegions()};

    Regions covers;
    // Grown by the probe distance, so that walls and columns which merely touch this one are found
    // too.
    const AcDbExtents box = wall.Joints().body.GetExtend().Grown(kProbe * KyvGeLib::_DIST_SNAP);
    // Only like walls hide an edge. Against another kind the line stays, to mark the change of
    // material.
    for (const TDbWall* other : JoinableNeighbours(wall, box))
        if (AreLikeWalls(wall, *other) && box.Intersects2d(other->Joints().body.GetExtend()))
            std::ranges::copy(other->PlanRegions(), std::back_inserter(covers));
    // An outward patch draws its own outline, so the wall leaves out the line between them. Inward
    // ones need no cover; SolidRegions subtracts them.
    for (const TDbWallPatch* patch : EntitiesOf<TDbWallPatch>(wall.GetPatchIdList()))
        if (!patch->IsInward()) covers.emplace_back(patch->GetOutlinePoly());
    // A column draws the line between itself and the wall.
    for (const TDbColumn* column : ColumnsIn(wall, box))
        covers.emplace_back(column->GetOutline());

    plan.lines = PiecesOutside(Edges(plan.regions), covers);
    // Done after the joining, when the only lines left across an end are those that no cover
    // hides.
    if (wall.GetWallFlag() & kWallOpenEnds)
        std::erase_if(plan.lines, [&](const TGGeCurveSegment& line) { return ClosesFreeEnd(wall, line); });
    return plan;
}

std::vector<TGGeCurveSegment> InsulationLines(const TDbWall& wall) {
    // The thicker side sets the reach for both, as one strip has to break the lines on either
    // side.
    const double thickness = std::max(wall.InsulationOn(kLeftSide), wall.InsulationOn(kRightSide));
    if (thickness <= 0 || !wall.IsValid()) return {};
    // The line runs one thickness outside the face. Strips that reach two thicknesses, 160 for
    // insulation of 80, are sure to cross it.
    Regions covers = CutStrips(wall, 2 * thickness);
    // Columns and patches count with their own insulation, so the wall's line stops where theirs
    // begins.
    for (const TDbColumn* column : ColumnsIn(wall, wall.geomExtents()))
        AddGrown(covers, column->GetOutline(), column->InsulationThickness());
    for (const TDbWallPatch* patch : EntitiesOf<TDbWallPatch>(wall.GetPatchIdList()))
        if (!patch->IsInward()) AddGrown(covers, patch->GetOutlinePoly(), patch->InsulationThickness());
    return PiecesOutside(JoinedInsulation(wall), covers);
}

std::vector<TGGeCurveSegment> InsulationRound(TGGePoly2D outline, double thickness,
                                              const std::vector<const TDbWall*>& walls) {
    // The outline is offset in place on the local copy; when that fails there is no line to draw.
    if (!outline.Offset(thickness)) return {};
    Regions covers;
    for (const TDbWall* wall : walls) {
        // Widens a copy, so the wall itself stays as it is. A side of 120 with insulation of 80
        // becomes 200, and the line round the column or patch stops at the outside of the wall's
        // insulation.
        const std::unique_ptr<TDbWall> clad = wall->CopyOnto(wall->GetBaseCurve());
        for (const int side : {kLeftSide, kRightSide})
            clad->SetWidth(side, wall->GetWidth(side) + wall->InsulationOn(side));
        covers.push_back(BodyRegion(*clad));
    }
    return PiecesOutside(outline.Segments(), covers);
}
