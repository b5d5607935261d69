/*
 * Turns picked walls into the closed outline of one compartment. The wall search finds the loop,
 * each wall on it gives one piece, and ChainZonePieces strings the pieces together by nearest
 * ends, with OutlineBuilder making the corners. Redundant and crowded nodes are then dropped, and
 * columns on exterior faces are united with the result if wanted. The geometry is worked at z = 0,
 * and a node's bulge describes the segment that starts at it.
 */
#include "module/fire/zone_outline.h"

#include <functional>

#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "host/geometry/boolean.h"
#include "module/app/wall_set.h"
#include "package/entities/columns/column.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

namespace {

constexpr double kStraight = 1e-6;
constexpr double kTouching = 1e-6;
constexpr double kParallel = 1e-4;
constexpr double kMinPiece = 50;  // millimetres

bool IsStraight(double bulge) {
    return std::abs(bulge) < kStraight;
}

// Snaps a nearly straight face to exactly 0.
double ArcBulge(const TGGeCurveSegment& curve) {
    return IsStraight(curve.GetBulge()) ? 0 : curve.GetBulge();
}

// Where the line through a along da crosses the line through b along db; none for parallel lines.
std::optional<AcGePoint3d> CrossingOf(const AcGePoint3d& a, const AcGeVector3d& da, const AcGePoint3d& b,
                                      const AcGeVector3d& db) {
    // Both lines are unbounded, so the crossing may lie beyond the ends of the pieces, as it does
    // at most wall corners.
    const std::vector<AcGePoint3d> crossings = TGGeLine(a.WithZ(0), (a + da).WithZ(0))
                                                   .Unbounded()
                                                   .Intersection(TGGeLine(b.WithZ(0), (b + db).WithZ(0)).Unbounded());
    if (crossings.empty()) return std::nullopt;
    return crossings.front();
}

// Holds `insideZone` by reference, so the function must outlive the builder.
class OutlineBuilder {
public:
    explicit OutlineBuilder(const std::function<bool(const AcGePoint3d&)>& insideZone) : insideZone_(insideZone) {}

    TGGePoly2D outline{std::vector<AcGePoint3d>{}, false};

    void Append(const AcGePoint3d& point, double bulge) { outline.AppendNode(point.WithZ(0), bulge); }

    // The corner between the outline's last piece (from `previous` to `last`) and the next straight piece p0 to p1.
    void JoinCorner(AcGePoint3d p0, AcGePoint3d p1, AcGePoint3d last, AcGePoint3d previous, double bulge) {
        // Both directions point towards the corner: d1 backwards out of the next piece, d2
        // forwards out of the last one.
        const AcGeVector3d d1 = (p0 - p1).normal();
        const AcGeVector3d d2 = (last - previous).normal();
        const bool parallel = std::abs(d1.Cross2d(d2)) < kParallel;
        // After (0,0)-(1000,0), a piece from (1200,100) to (2000,100) gets its corner at (1200,0).
        // If that lies in a compartment, the step moves to the other end, (1000,100), which is
        // taken without a further test.
        if (parallel) {
            // A step between parallel walls: across at right angles.
            std::optional<AcGePoint3d> corner = CrossingOf(last, d2, p0, d1.Left());
            if (corner && insideZone_(*corner)) corner = CrossingOf(p0, d1, last, d2.Left());
            if (corner) Append(*corner, 0);
            Append(p0, bulge);
            return;
        }
        std::optional<AcGePoint3d> corner = CrossingOf(p0, d1, last, d2);
        // For (0,0)-(1000,0) and (1100,100)-(1100,1000) the corner is (1100,0). p0 is left out, as
        // it lies on the line from the corner to p1, which the caller appends; the old end
        // (1000,0) goes later as redundant.
        if (corner && !insideZone_(*corner)) return Append(*corner, 0);
        // The crossing would cut into a compartment already drawn: turn both directions by the angle between them.
        const double angle = std::atan2(d1.Cross2d(d2), d1.Dot2d(d2));
        // In the same example the angle is 90 degrees, so the lines become x = 1000 and y = 100
        // and the corner moves to (1000,100). p0 is then a real node and must be appended.
        corner = CrossingOf(last, d2.Rotated(angle), p0, d1.Rotated(angle));
        if (corner) Append(*corner, 0);
        Append(p0, bulge);
    }

private:
    const std::function<bool(const AcGePoint3d&)>& insideZone_;
};

// Removes node i when it lies on the straight line from the node before it to the next, or on that node.
bool IsRedundant(const TGGePoly2D& outline, int before, int node, int after) {
    const AcGeVector3d d1 = (outline[before] - outline[node]).normal();
    const AcGeVector3d d2 = (outline[before] - outline[after]).normal();
    if (d1.isZeroLength()) return true;
    // Both directions start at `before`, so a node that overshoots and turns back along the same
    // line goes too. Both segments must be straight, or an arc would be lost.
    return d1 == d2 && IsStraight(outline.GetBulge(before)) && IsStraight(outline.GetBulge(node));
}

void RemoveRedundantNodes(TGGePoly2D& outline) {
    auto& nodes = outline.Nodes();
    const auto erase = [&](int index) { nodes.erase(nodes.begin() + index); };
    // The first and last nodes have neighbours across the closing segment, so they are tested
    // apart from the loop. No step goes below two nodes.
    while (outline.Length() > 2 && IsRedundant(outline, outline.Length() - 1, 0, 1))
        erase(0);
    for (int i = 0; i < outline.Length() - 2;) {
        if (IsRedundant(outline, i, i + 1, i + 2)) {
            // `i` stays, so that the same node is tested against its new neighbour.
            erase(i + 1);
        } else {
            ++i;
        }
    }
    const int n = outline.Length();
    if (n > 2 && IsRedundant(outline, n - 2, n - 1, 0)) erase(n - 1);
    outline.SetClosed();
}

// Touches the curve, or lies across it.
bool ColumnTouches(const TDbColumn& column, const TGGeCurveSegment& curve) {
    return !column.GetOutline().Intersection(curve).empty();
}

}  // namespace

void RemoveCloseNodes(TGGePoly2D& outline, double spacing) {
    auto& nodes = outline.Nodes();
    for (std::size_t i = 0; i + 1 < nodes.size();) {
        if (nodes[i].point.Distance2d(nodes[i + 1].point) < spacing) {
            // The earlier node goes and the later one is compared next: with a spacing of 50,
            // nodes at 0, 30 and 60 on a line shrink to the one at 60.
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (nodes.size() > 1 && nodes.back().point.Distance2d(nodes.front().point) < spacing) nodes.pop_back();
}

ZonePiece ZonePieceOfWall(const TDbWall& wall) {
    const WallSides sides = wall.GetSideCurve();
    // The left side wins when both are external.
    for (const int side : {kLeftSide, kRightSide}) {
        if (!wall.IsExternal(side)) continue;
        const TGGeCurveSegment& face = sides[side];
        return {face.StartPoint().WithZ(0), face.EndPoint().WithZ(0), ArcBulge(face)};
    }
    // The midpoints and the mean bulge give the centre arc; concentric faces sweep the same angle
    // and so have equal bulges. If either face is straight, the centre line is used without a
    // bulge.
    if (!IsStraight(sides[0].GetBulge()) && !IsStraight(sides[1].GetBulge()))
        return {sides[0].StartPoint().MidPoint(sides[1].StartPoint()).WithZ(0),
                sides[0].EndPoint().MidPoint(sides[1].EndPoint()).WithZ(0),
                (sides[0].GetBulge() + sides[1].GetBulge()) / 2};
    const TGGeCurveSegment center = wall.OffsetGeomCenter();
    return {center.StartPoint().WithZ(0), center.EndPoint().WithZ(0), 0};
}

std::optional<TGGePoly2D> ChainZonePieces(std::vector<ZonePiece> pieces, double unitFactor,
                                          const std::function<bool(const AcGePoint3d&)>& insideZone) {
    // 50 in a drawing in millimetres, with a factor of 1.
    const double shortest = kMinPiece * unitFactor;
    std::erase_if(pieces, [&](const ZonePiece& piece) { return piece.start.Distance2d(piece.end) < shortest; });
    if (pieces.empty()) return std::nullopt;

    OutlineBuilder builder(insideZone);
    TGGePoly2D& outline = builder.outline;
    // The first piece sets the direction of travel; later ones are turned to follow it.
    builder.Append(pieces.front().start, pieces.front().bulge);
    builder.Append(pieces.front().end, 0);
    AcGePoint3d current = pieces.front().end;
    pieces.erase(pieces.begin());
    while (!pieces.empty()) {
        std::size_t nearest = 0;
        bool atStart = true;
        double best = pieces.front().start.Distance2d(current);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (const bool start : {true, false}) {
                const double distance = (start ? pieces[i].start : pieces[i].end).Distance2d(current);
                // Strictly nearer, so on a tie the earlier piece and its start win.
                if (distance < best) {
                    best = distance;
                    nearest = i;
                    atStart = start;
                }
            }
        }
        ZonePiece piece = pieces[nearest];
        // Travelled backwards, an arc bends to the other side, hence the negated bulge.
        if (!atStart) piece = {piece.end, piece.start, -piece.bulge};
        const int last = outline.Length() - 1;
        if (best < kTouching) {
            // The last node is already this piece's start and only needs its bulge.
            outline.SetBulge(last, piece.bulge);
        } else if (IsStraight(piece.bulge) && last >= 1 && IsStraight(outline.GetBulge(last - 1))) {
            builder.JoinCorner(piece.start, piece.end, outline[last], outline[last - 1], piece.bulge);
        } else {
            // Beside an arc no lines are crossed: the last node keeps its bulge of 0, and a
            // straight link bridges the gap.
            builder.Append(piece.start, piece.bulge);
        }
        builder.Append(piece.end, 0);
        current = piece.end;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(nearest));
    }

    const int n = outline.Length();
    if (n >= 2 && !outline[0].IsEqual2d(outline[n - 1])) {
        // The closing corner comes last; the first node, now on its line, goes with the redundant ones.
        if (IsStraight(outline.GetBulge(0)) && IsStraight(outline.GetBulge(n - 2)))
            builder.JoinCorner(outline[0], outline[1], outline[n - 1], outline[n - 2], 0);
    }
    outline.SetClosed();
    // The first node may stand at the end again, either because the last piece closed the loop or
    // because JoinCorner appended it as p0.
    if (outline.Length() > 1 && outline[0].IsEqual2d(outline[outline.Length() - 1])) outline.Nodes().pop_back();
    RemoveRedundantNodes(outline);
    // Needed although short pieces are gone, since corners can fall close to other nodes.
    RemoveCloseNodes(outline, shortest);
    // A single piece ends here, as it cannot enclose anything.
    if (outline.Length() < 3) return std::nullopt;
    return outline;
}

bool IsPointInAnyFireZone(const AcGePoint3d& point) {
    const AcDbDatabase* drawing = acdbCurDwg();
    if (!drawing) return false;
    for (const TDbFireZone* zone : EntitiesOf<TDbFireZone>(drawing->query({point, point}, drawing->modelSpaceId()))) {
        if (!zone->isVisible()) continue;
        const TAcDbObjectPtr<AcDbLayerTableRecord> layer(zone->layerId());
        if (layer && !layer->isShown()) continue;
        const TGGePoly2D outline = zone->GetPathPoly();
        // A point on the boundary counts as outside, so a corner may lie on a neighbour's edge.
        if (outline.Encloses(point) && !outline.HitTestOnCurve(point)) return true;
    }
    return false;
}

bool GetFireZoneOutlineFromWalls(TGGePoly2D& outline, const std::function<bool()>& ignoreColumns) {
    TPickEntSet walls;
    if (SelectEntities(L"\n请选择属于同一防火分区的墙体<退出>:", walls, TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL")) !=
        RTNORM)
        return false;
    PrepareWallSetForSpaceSearch(walls);
    TSearchSpaceFromWall search;
    if (!StartWallSearch(search, walls)) return false;
    const TAecSpaceCell* loop = nullptr;
    try {
        loop = search.SearchSpaces();
    } catch (const TSearchException&) {
        acutPrintf(L"\n发生例外情况!");
        return false;
    }
    if (!loop) {
        acutPrintf(L"\n找不到闭合的墙!");
        return false;
    }
    // A wall that sticks out of the loop, such as the rest of a neighbouring room's wall caught by the window, has the
    // loop's outside on both of its sides: it adds no piece.
    AcDbObjectIdArray onLoop;
    for (const TSearchWall& wall : search.Walls())
        if ((wall.cell[kLeftSide] == loop) != (wall.cell[kRightSide] == loop)) onLoop.push_back(wall.id);

    std::vector<ZonePiece> pieces;
    std::vector<AcDbObjectId> onFaces;
    std::vector<AcDbObjectId> onInterior;
    // Going through the picked ids gives a wall one piece even if `onLoop` lists its id twice.
    for (const AcDbObjectId id : walls.Ids()) {
        if (std::ranges::find(onLoop, id) == onLoop.end()) continue;
        const TAcDbObjectPtr<TDbWall> wall(id);
        if (!wall) continue;
        pieces.push_back(ZonePieceOfWall(*wall));
        const bool exterior = wall->IsExternal(kLeftSide) || wall->IsExternal(kRightSide);
        const WallSides sides = wall->GetSideCurve();
        // The face that the piece runs on; an interior wall is tested along its left side.
        const TGGeCurveSegment& tested =
            sides[!wall->IsExternal(kLeftSide) && wall->IsExternal(kRightSide) ? kRightSide : kLeftSide];
        // A column that touches the face touches the wall's box.
        for (const TDbColumn* column : EntitiesOf<TDbColumn>(NeighbourIds(*wall, wall->geomExtents())))
            if (ColumnTouches(*column, tested)) (exterior ? onFaces : onInterior).push_back(column->objectId());
    }
    const double unitFactor = DocGetUnitFactor();
    auto chained = ChainZonePieces(pieces, unitFactor, IsPointInAnyFireZone);
    // Columns come after this, as they need a closed outline to be united with.
    if (!chained) return false;

    // A column that stands on an exterior face alone widens the compartment by what sticks out.
    if (!ignoreColumns()) {
        for (const AcDbObjectId columnId : onFaces) {
            // A column that also touches an interior wall is skipped, since it could carry the
            // outline past the centre line into the neighbour.
            if (std::ranges::find(onInterior, columnId) != onInterior.end()) continue;
            const TAcDbObjectPtr<TDbColumn> column(columnId);
            if (!column) continue;
            const std::vector<TGGePoly2D> united = KyvSubExport::Union(*chained, column->GetOutline());
            // An empty union keeps the outline as it was. A column listed by two walls is united
            // twice, which adds nothing.
            if (!united.empty()) chained = united.front();
        }
        chained->SetElevation(0);
    }
    // Written only on success; every false return leaves the caller's outline alone.
    outline = *chained;
    return true;
}
