/*
 * Turns an open path between walls into a closed outline, and traces or widens paths along wall
 * faces. The clip searches the regions formed by the path, wall sides and column edges, takes the
 * smallest one at the path, and splits its outline at the path's ends to find the run along the
 * walls. With nothing selected, the path is closed by its chord instead. Results come back through
 * reference parameters, which count only when the call reports success.
 */
#include "module/accessories/outline_clip.h"

#include "host/editor/graphics.h"
#include "host/geometry/path_split.h"
#include "module/app/coordinates.h"
#include "module/app/wall_set.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/topology/curve_regions.h"
#include "package/topology/wall_face_path.h"

namespace {

constexpr double kLeastArea = 1e-6;

// Anything in the set that is neither a wall nor a column adds no curve.
std::vector<TGGeCurveSegment> FacesAndOutlines(const TPickEntSet& adjacent) {
    std::vector<TGGeCurveSegment> curves;
    for (const AcDbObjectId id : adjacent) {
        if (const TAcDbObjectPtr<TDbWall> wall(id); wall) {
            for (const TGGeCurveSegment& side : wall->GetSideCurve())
                curves.push_back(side);
        } else if (const TAcDbObjectPtr<TDbColumn> column(id); column) {
            for (const TGGeCurveSegment& edge : column->GetOutline().Segments())
                curves.push_back(edge);
        }
    }
    return curves;
}

}  // namespace

int CloseOutlineAgainstStraightWall(const TGGePoly2D& path, TGGePoly2D& wallPart, TGGePoly2D& outline) {
    if (KyvExport::YesNoQuestion(L"\n是否认为两端点接邻一段直墙", true) != 1) return RTERROR;
    outline = path;
    outline.SetClosed();
    // PathArea carries a sign, and a positive one means anticlockwise, so the outline is turned to
    // run clockwise.
    if (outline.PathArea() > 0) outline.Reverse();
    // A path whose points all lie on one line encloses nothing and is refused here.
    if (outline.Area() < kLeastArea) return RTERROR;
    // The chord runs from the path's end back to its start.
    wallPart = TGGePoly2D({path.Nodes().back().point, path.Nodes().front().point}, false);
    return RTNORM;
}

int ClipOutlineByAdjacentWalls(const TGGePoly2D& path, TGGePoly2D& wallPart, TGGePoly2D& outline) {
    if (path.TotalSegments() < 1) return RTERROR;
    acedSSSetFirst({});
    TPickEntSet adjacent;
    const int selected = SelectEntities(L"\n请选择邻接的墙(或门窗)和柱:", adjacent,
                                        TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING,KYV_COLUMN"));
    if (selected != RTNORM) return CloseOutlineAgainstStraightWall(path, wallPart, outline);
    PrepareWallSetForSpaceSearch(adjacent);

    std::vector<TGGeCurveSegment> curves = path.Segments();
    for (const TGGeCurveSegment& curve : FacesAndOutlines(adjacent))
        curves.push_back(curve);
    // The middle of the first segment is on the drawn path and away from its ends, so it serves
    // twice: to find the regions beside the path, and later to tell the path from the wall run.
    const AcGePoint3d seed = path.Nth(0).MidPoint().WithZ(0);

    TSearchRegionFromCurve search;
    std::vector<TGGeRegion2D> regions;
    try {
        search.InitStart(curves);
        if (search.SerachTwoRegion(search.HitTest(seed), regions) != RTNORM) return RTERROR;
    } catch (const std::exception&) {
        acutPrintf(L"\n发生例外情况!");
        return RTERROR;
    }
    // The path divides a larger space, and the smaller part is the one cut off: of 2 and 18 square
    // metres, 2 is taken.
    const TGGeRegion2D* smallest = &regions.front();
    for (const TGGeRegion2D& region : regions)
        if (region.outline.Area() <= smallest->outline.Area()) smallest = &region;
    outline = smallest->outline;
    outline.Compress(true);
    if (outline.PathArea() > 0) outline.Reverse();

    TGGePoly2D first;
    TGGePoly2D second;
    if (KyvExport2::SplitPoly2D(outline, path.Nodes().front().point.WithZ(0), path.Nodes().back().point.WithZ(0), first,
                                second) != RTNORM)
        return RTERROR;
    // Of the two runs, the one holding the seed is the drawn path, so the other lies along the
    // walls.
    wallPart = first.HitTestOnCurve(seed) ? second : first;
    return RTNORM;
}

namespace {

constexpr wchar_t kWallTypes[] = L"KYV_WALL,KYV_CURTAIN_WALL";

}  // namespace

AcDbObjectId WallAt(const AcGePoint3d& point, const TPickEntSet& adjacent) {
    // The wall found in the drawing may lie outside the selection. Then a selected wall that
    // encloses the point, or has its outline within 1 of it, is preferred, and the first find is
    // the last resort.
    const AcDbObjectId any = GetEntFromPt(point, kWallTypes);
    if (adjacent.Contains(any)) return any;
    for (const TDbWall* wall : EntitiesOf<TDbWall>(adjacent.Ids()))
        if (wall->GetOutlinePoly().Encloses(point.WithZ(0)) || wall->GetOutlinePoly().HitTestOnCurve(point.WithZ(0), 1))
            return wall->objectId();
    return any;
}

bool GetWallSidePath(AcGePoint3d& first, AcGePoint3d& second, const TPickEntSet& adjacent, TGGePoly2D& path) {
    first.z = 0;
    second.z = 0;
    const TAcDbObjectPtr<TDbWall> from(WallAt(first, adjacent));
    const TAcDbObjectPtr<TDbWall> to(WallAt(second, adjacent));
    if (!from || !to) return false;
    const int side = from->GetBaseCurve().OnWhichSide(first);
    // A point on the base line itself belongs to neither face, so no path can be started from it.
    if (side != kLeftSide && side != kRightSide) return false;
    std::vector<const TDbWall*> walls = EntitiesOf<TDbWall>(adjacent.Ids());
    // The search needs both end walls even if they were not selected. Comparing ids keeps a wall
    // from entering twice, also when both points are on the same one.
    for (const TDbWall* wall : {from.get(), to.get()})
        if (std::ranges::none_of(walls, [&](const TDbWall* other) { return other->objectId() == wall->objectId(); }))
            walls.push_back(wall);
    return SearchPathW(walls, *from, side, first, *to, second, path) == RTNORM;
}

TGGePoly2D OutlineAlongWall(const TGGePoly2D& path, const AcGePoint3d& first, const TGGeCurveSegment& wallBase,
                            double width) {
    const int side = wallBase.OnWhichSide(first);
    const TGGeCurveSegment start = path.Nth(0);
    // Tries a point `width` to the left of the first segment. With the base line on the x axis and
    // a path at y 100 running towards +x, a width of 500 gives y 600: same side and farther off,
    // so the offset goes left. Running towards -x it gives y -400, so it goes right.
    const AcGePoint3d leftOfPath = start.MidPoint() + start.Tangent(start.MidPoint()).Left() * width;
    const bool leftIsAway = wallBase.OnWhichSide(leftOfPath) == side &&
                            std::abs(wallBase.SignedDistance(leftOfPath)) > std::abs(wallBase.SignedDistance(first));
    TGGePoly2D offset = path;
    offset.QuickOffset(leftIsAway ? width : -width);
    TGGePoly2D ring = path;
    // Makes the end that joins the path to its moved copy straight.
    ring.Nodes().back().bulge = 0;
    offset.Reverse();
    for (const PolyNode& node : offset.Nodes())
        ring.AppendNode(node.point, node.bulge);
    ring.SetClosed();
    return ring;
}

void ShowEdge(const TGGeCurveSegment& edge, int color, bool dashed) {
    // A line needs one piece, while an arc is drawn as a chain of short chords.
    const std::vector<AcGePoint3d> points = edge.AsFence(edge.IsLine() ? 1 : 24);
    for (std::size_t i = 1; i < points.size(); ++i)
        acedGrDraw(points[i - 1], points[i], color, dashed);
}
