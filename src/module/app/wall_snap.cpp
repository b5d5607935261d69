/*
 * Pulls a jig's cursor to nearby walls and axes and tells which kind of snap it made. Kinds are
 * tried in a fixed order: wall ends, axis crossings, wall curves, then axes; the first hit ends
 * the search, however near a later kind may be. A try that fails leaves the point as it was, so
 * the next one starts from the same cursor. Axis curves are gathered by drawing entities into a
 * sink that keeps single segments on axis layers.
 */
#include "module/app/wall_snap.h"

#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

constexpr double kSquareSnapAngle = ToRadians(5);

// The nearest of the points offered, each taken at the cursor's height.
class Nearest {
public:
    Nearest(const AcGePoint3d& cursor, double reach) : cursor_(cursor), distance_(reach) {}

    // The stored distance starts as the reach and shrinks to the best one so far. With a reach of
    // 10, offers at 12, 8 and 9 leave the one at 8; an equal distance replaces the earlier point.
    bool Offer(const AcGePoint3d& point) {
        if (point.Distance2d(cursor_) > distance_) return false;
        distance_ = point.Distance2d(cursor_);
        best_ = point.WithZ(cursor_.z);
        return true;
    }

    bool MoveTo(AcGePoint3d& point) const {
        if (best_) point = *best_;
        return best_.has_value();
    }

private:
    AcGePoint3d cursor_;
    double distance_;
    std::optional<AcGePoint3d> best_;
};

std::vector<const TDbWall*> WallsIn(const AcDbExtents& box) {
    return EntitiesOf<TDbWall>(KyvExport::GetSafeSelection(box, L"KYV_WALL,KYV_CURTAIN_WALL").Ids());
}

// A curve wholly inside the box crosses none of its edges; the test of its start point catches
// that case.
bool Touches(const TGGeCurveSegment& curve, const AcDbExtents& box) {
    return box.Contains2d(curve.StartPoint()) || !TGGeRectAngle(box).AsPoly2D().Intersection(curve).empty();
}

bool SnapToWallEnds(const std::vector<const TDbWall*>& walls, const TGGeRectAngle& box, AcGePoint3d& point) {
    Nearest nearest(point, box.Width());
    for (const TDbWall* wall : walls)
        for (const int end : {kWallStart, kWallEnd})
            if (box.Contains(wall->EndPointAt(end))) nearest.Offer(wall->EndPointAt(end));
    return nearest.MoveTo(point);
}

// Each pair is crossed once and no axis with itself. Only the reach limits a crossing, so it may
// lie outside the box the axes were found in.
bool SnapToAxisIntersection(const std::vector<TGGeCurveSegment>& axes, double reach, AcGePoint3d& point) {
    Nearest nearest(point, reach);
    for (size_t i = 0; i < axes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            for (const AcGePoint3d& crossing : axes[i].Intersection(axes[j]))
                nearest.Offer(crossing);
    return nearest.MoveTo(point);
}

// A curve to snap to, and the one on which the perpendicular from the base point ends.
struct SnapCurve {
    TGGeCurveSegment curve;
    TGGeCurveSegment axis;
};

SnapKind SnapToNearest(const std::vector<SnapCurve>& curves, double reach, const AcGePoint3d* base, AcGePoint3d& point,
                       SnapKind plain, SnapKind square) {
    // MoveTo overwrites the point, while the angle below needs the place where the cursor was.
    const AcGePoint3d cursor = point;
    Nearest nearest(cursor, reach);
    const TGGeCurveSegment* axis = nullptr;
    for (const SnapCurve& candidate : curves)
        if (nearest.Offer(candidate.curve.ClosestPoint(cursor))) axis = &candidate.axis;
    if (!nearest.MoveTo(point)) return SnapKind::None;
    if (!base || axis->OnWhichSide(*base) == kOnCurve) return plain;

    const AcGePoint3d foot = axis->ProjectToMe(*base);
    // The turn is seen from the base point. With the base at (0,0) and an axis along y = 100 the
    // foot is (0,100): a cursor at (5,98) is about 2.9 degrees off and jumps to the foot, one at
    // (10,98) is about 5.8 degrees off and keeps its nearest point.
    const double turn = AbsAngleDiff(acutAngle(*base, foot) - acutAngle(*base, cursor));
    if (axis->HitTest2d(foot) != CurveHit::Between || turn >= kSquareSnapAngle) return plain;
    point = foot.WithZ(cursor.z);
    return square;
}

}  // namespace

SnapKind SnapJigPoint(AcGePoint3d& point, const AcGePoint3d* base) {
    const double aperture = ApertureRadius();
    if (aperture < KyvGeLib::g_fZero) return SnapKind::None;
    const TGGeRectAngle box(point, 2 * aperture, 2 * aperture);

    const std::vector<const TDbWall*> walls = WallsIn(box);
    if (SnapToWallEnds(walls, box, point)) return SnapKind::WallEnd;
    const std::vector<TGGeCurveSegment> axes = AxisCurvesIn(box);
    if (SnapToAxisIntersection(axes, box.Width(), point)) return SnapKind::AxisCrossing;

    std::vector<SnapCurve> curves;
    for (const TDbWall* wall : walls) {
        // A face is paired with the base line, so a square snap made near a face ends on the base
        // line, not on the face.
        for (const TGGeCurveSegment& face : wall->GetSideCurve())
            curves.push_back({face, wall->GetBaseCurve()});
        curves.push_back({wall->GetBaseCurve(), wall->GetBaseCurve()});
    }
    const SnapKind kind = SnapToNearest(curves, aperture, base, point, SnapKind::OnWall, SnapKind::SquareToWall);
    if (kind != SnapKind::None) return kind;

    curves.clear();
    for (const TGGeCurveSegment& axis : axes)
        curves.push_back({axis, axis});
    return SnapToNearest(curves, box.Width(), base, point, SnapKind::OnAxis, SnapKind::SquareToAxis);
}

int SnapKindToOsnapMode(SnapKind kind) {
    switch (kind) {
        case SnapKind::WallEnd:
            return kOsnapEnd;
        case SnapKind::AxisCrossing:
            return kOsnapIntersection;
        case SnapKind::OnWall:
        case SnapKind::OnAxis:
            return kOsnapNearest;
        case SnapKind::SquareToWall:
        case SnapKind::SquareToAxis:
            return kOsnapPerpendicular;
        case SnapKind::None:
            break;
    }
    return 0;
}

bool IsPointOnWall(const AcGePoint3d& point) {
    // A single point has no size, so its box is grown by the tolerance before the query; the base
    // line test then decides.
    const AcDbObjectIdArray near = acdbCurDwg()->query(AcDbExtents(point, point).Grown(KyvGeLib::_DIST_SNAP));
    return std::ranges::any_of(EntitiesOf<TDbWall>(near),
                               [&](const TDbWall* wall) { return wall->GetBaseCurve().Contains(point); });
}

std::vector<TGGeCurveSegment> AxisCurvesOf(const AcDbEntity& entity, const AcDbExtents& box) {
    const CString layer = LAY_AXIS;
    // With L for the axis layer, this matches L itself, a dependent PLAN|L and a bound PLAN$0$L.
    const CString layers = layer + L",*|" + layer + L",*$" + layer;
    std::vector<TGGeCurveSegment> axes;
    DrawSink sink({}, [&](const Primitive& piece) {
        const bool oneCurve = piece.kind == Primitive::Kind::Path && piece.path.size() == 2;
        if (!oneCurve || !MatchesWildcards(SymbolName(piece.traits.layer), layers)) return;
        TGGeCurveSegment axis = ToSegments(piece.path, piece.closed).front();
        // Only the first segment of the path was kept, so a closed arc is widened to its whole
        // circle or the rest would be missed.
        if (piece.closed && axis.IsArc()) axis = TGGeCircle(axis.GetCenterPt(), axis.GetRadius());
        // Axes drawn at different heights must still cross in plan.
        axis.SetElevation(0);
        if (Touches(axis, box)) axes.push_back(axis);
    });
    const auto* reference = AcDbBlockReference::cast(&entity);
    if (!reference) {
        sink.Entity(entity);
        return axes;
    }
    // A reference may hold a whole plan: look only at the part of it that is near.
    sink.SetLayer(reference->layerId());
    // Members lie in block coordinates; the transform brings them into the world, where Touches
    // compares them with the box.
    sink.Transform(reference->blockTransform());
    for (const AcDbEntity* member : EntitiesOf<AcDbEntity>(reference->contentsNear(box)))
        sink.Member(*member);
    return axes;
}

std::vector<TGGeCurveSegment> AxisCurvesIn(const AcDbExtents& box) {
    std::vector<TGGeCurveSegment> axes;
    // No layer is asked for here: an insert on some other layer may hold axes, and AxisCurvesOf
    // judges each piece by its own layer.
    const TPickEntSet near = KyvExport::GetSafeSelection(box, L"LINE,ARC,CIRCLE,INSERT");
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(near.Ids()))
        std::ranges::copy(AxisCurvesOf(*entity, box), std::back_inserter(axes));
    return axes;
}

std::optional<AcGePoint3d> FindAxisPointInBox(const TGGeCurveSegment& segment, const AcDbExtents& box) {
    const std::vector<TGGeCurveSegment> axes = AxisCurvesIn(box);
    if (axes.empty()) return std::nullopt;
    const std::vector<AcGePoint3d> points = axes.front().Intersection(axes.size() > 1 ? axes[1] : segment);
    if (points.empty()) return std::nullopt;
    return points.front();
}
