// TCutDrawing: copies the piece of the drawing inside a boundary to another place, trims the copied curves at the
// boundary, cuts the copied dimensions down to it and frames the piece.
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/geometry/poly_clip.h"
#include "host/geometry/relation.h"
#include "module/app/coordinates.h"
#include "module/convert/commands.h"
#include "package/entities/annotation/axis_label_set.h"
#include "package/entities/annotation/dimension2.h"
#include "package/entities/annotation/symb_cut.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// The boundary is offset by this much before dimension points are tested against it, so dimensions
// are cut at another line than curves.
constexpr double kDimensionMargin = 50.0;

// Two corners, P and the corners of a polygon, or S and a closed polyline. The first vertex is the base point. In
// world coordinates.
std::optional<TGGePoly2D> GetClipBoundary1() {
    acedInitGet(0, L"P S");
    AcGePoint3d corner;
    const int first = acedGetPoint(nullptr, L"\n矩形的第一个角点或 [多边形(P)/选择闭合多段线(S)]<退出>:", corner);
    if (first == RTNORM) {
        AcGePoint3d opposite;
        if (KyvExport2::GetCornerPoint(corner, opposite) != RTNORM) return std::nullopt;
        const AcGePoint3d a = UcsToWcs(corner);
        const AcGePoint3d c = UcsToWcs(opposite);
        return TGGePoly2D({a, {c.x, a.y}, c, {a.x, c.y}}, true);
    }
    // Enter and cancel come back as neither a point nor a keyword and end the command.
    if (first != RTKWORD) return std::nullopt;
    if (acedGetInput() == L"S") {
        AcDbObjectId picked;
        if (SelectEntity(L"\n选择闭合多段线<退出>:", picked, TRBList::Type(L"LWPOLYLINE")) != RTNORM)
            return std::nullopt;
        const TAcDbObjectPtr<AcDbPolyline> polyline(picked);
        // An open polyline has no inside to cut out.
        if (!polyline || !polyline->isClosed()) return std::nullopt;
        return polyline->outline();
    }
    std::vector<AcGePoint3d> points;
    AcGePoint3d point;
    // acedGetPoint takes its base point and gives its answer in UCS coordinates, so the points
    // stay in that system until the polygon is complete. The loop ends on any answer that is not a
    // point.
    while (acedGetPoint(points.empty() ? nullptr : &points.back(), L"\n多边形的下一点<结束>:", point) == RTNORM)
        points.push_back(point);
    if (points.size() < 3) return std::nullopt;
    TGGePoly2D polygon;
    for (const AcGePoint3d& p : points)
        polygon.AppendNode(UcsToWcs(p).WithZ(0));
    polygon.SetClosed();
    return polygon;
}

void CutDimension(AcDbObjectId id, const TGGePoly2D& probe) {
    TAcDbObjectPtr<TDbDimension2> dimension(id, AcDb::kForWrite);
    if (!dimension) return;
    // Any relation other than kOutside, such as a point on the edge, keeps the segment.
    for (const AcGePoint3d& point : dimension->GetPolySegOnDimLine())
        if (GetPointPolyRelation(point, probe) == kOutside) dimension->FindAndRemoveSegment(point);
    if (dimension->GetSegmentNum() == 0) dimension->erase();
}

// What lies beyond the boundary goes; the pieces inside keep the curve's looks.
void TrimCurve(AcDbObjectId id, const TGGePoly2D& boundary) {
    const TAcDbObjectPtr<AcDbCurve> curve(id, AcDb::kForWrite);
    if (!curve) return;
    std::vector<TGGeCurveSegment> inside, outside;
    KyvExport2::PolyClip(curve->segments(), boundary, inside, outside);
    // A curve wholly inside stays the copied object itself, so a polyline is not broken up without
    // need. One that is cut comes back as a separate entity for each inside piece, and one with no
    // inside piece is just erased.
    if (outside.empty()) return;
    for (const TGGeCurveSegment& piece : inside) {
        std::unique_ptr<AcDbCurve> kept = AsAcDbCurve(piece);
        kept->setPropertiesFrom(curve.get());
        AddToMSpace(std::move(kept));
    }
    curve->erase();
}

// Each axis that runs through the boundary once takes along, of every label set at its ends, just its own label on the
// piece inside, moved with the copy.
std::vector<std::unique_ptr<TDbAxisLabelSet>> AxisLabelCopies(const TPickEntSet& picked, const TGGePoly2D& outline,
                                                              const AcGeMatrix3d& move) {
    std::vector<std::unique_ptr<TDbAxisLabelSet>> copies;
    const double box = PickBoxRadius();
    const AcGeVector3d corner(box, box, 0);
    const TRBList labels = TRBList::Type(TDbAxisLabelSet::kDxfName);
    for (const AcDbObjectId id :
         BaseFilter(picked, TRBList::Type(L"LINE,ARC") && LiteralLayerFilter(TWCStringList{LAY_AXIS.Name()}))) {
        const TAcDbObjectPtr<AcDbCurve> axis(id);
        if (!axis || axis->segments().size() != 1) continue;
        const TGGeCurveSegment s = axis->segments().front();
        std::vector<TGGeCurveSegment> inside, outside;
        KyvExport2::PolyClip({s}, outline, inside, outside);
        // An axis that misses the outline has no inside piece, and one that enters a concave
        // outline twice has two. Both go without a label.
        if (inside.size() != 1) continue;
        // The search goes around the ends of the whole axis, because the labels sit there and not
        // where the boundary cuts it.
        for (const AcGePoint3d& end : {s.StartPoint(), s.EndPoint()}) {
            for (const AcDbObjectId labelId : SelectInBox(AreaMode::Crossing, end - corner, end + corner, labels)) {
                const TAcDbObjectPtr<TDbAxisLabelSet> set(labelId);
                if (!set) continue;
                const int index = set->HitLabel(s);
                if (index < 0 || index >= set->GetAxisNum()) continue;
                TGGeCurveSegment piece = inside.front();
                // The remainder brings the difference between -π and π, so directions of 0 and 2π
                // count as equal. A piece that runs against the axis, say at π where the axis runs
                // at 0, is reversed so that the label stays at its own end.
                const double turn = set->GetAxis(index).Direction(piece.StartPoint()) - piece.Direction();
                if (std::abs(std::remainder(turn, 2 * M_PI)) > 0.001) piece.Reverse();
                std::unique_ptr<TDbAxisLabelSet> copy = set->clone();
                // Going from the back keeps the lower indexes valid. With five labels and index 2,
                // this loop removes 4 and 3, and the next one takes the first label twice, which
                // leaves the one that was hit.
                for (int i = copy->GetAxisNum() - 1; i > index; --i)
                    copy->RemoveLabel(i, 0);
                while (copy->GetAxisNum() > 1)
                    copy->RemoveLabel(0, 0);
                // The piece still lies at the source, so it has to go in before the copy is moved.
                copy->SetFirstAxis(piece);
                copy->transformBy(move);
                copies.push_back(std::move(copy));
            }
        }
    }
    return copies;
}

bool IsPlainCurve(AcDbObjectId id) {
    return IsKindOf<AcDbLine>(id) || IsKindOf<AcDbArc>(id) || IsKindOf<AcDbCircle>(id) ||
           IsKindOf<AcDbFlatPolyline>(id);
}

}  // namespace

void TCutDrawing() {
    const std::optional<TGGePoly2D> outline = GetClipBoundary1();
    if (!outline) return;
    const AcGePoint3d base = (*outline)[0];
    std::vector<AcGePoint3d> polygon;
    // The selection takes plain points, so arcs in the outline become chords here. The trims
    // further down use the outline itself.
    for (const AcGePoint3d& p : outline->MapToPolygon(30))
        polygon.push_back(p);
    TPickEntSet picked = SelectInPolygon(AreaMode::Crossing, polygon);
    if (picked.empty()) return;
    // A label set is not copied whole. AxisLabelCopies supplies copies reduced to one label
    // instead.
    picked.Remove(BaseFilter(picked, TRBList::Type(TDbAxisLabelSet::kDxfName)));

    // The destination and the trims take no object snap.
    const TPushAcadVar snaps(L"OSMODE", 0);
    AcGePoint3d destination;
    const AcGePoint3d ucsBase = WcsToUcs(base);
    if (acedGetPoint(&ucsBase, L"\n请点取插入位置：", destination) != RTNORM) return;
    destination = UcsToWcs(destination);
    // A move of no length would put the copy on top of its source.
    if (destination.IsEqual2d(base)) return;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(destination - base);
    std::vector<std::unique_ptr<TDbAxisLabelSet>> labels = AxisLabelCopies(picked, *outline, move);
    // Stands just before the deep copy and is read before the labels are added, so `copies` does
    // not take in the labels.
    const NewEntities added;
    DeepCopy(picked.Ids(), acdbCurDwg()->modelSpaceId(), move);
    const TPickEntSet copies = added.Collect();
    for (std::unique_ptr<TDbAxisLabelSet>& label : labels)
        AddToMSpace(std::move(label));

    TGGePoly2D moved = *outline;
    moved.TransformBy(move);
    // The outline gets one direction, however it was drawn, so that the sign of the offset means
    // the same side each time.
    if (moved.PathArea() > 0) moved.Reverse();
    TGGePoly2D probe = moved;
    if (!probe.Offset(kDimensionMargin)) {
        EraseEntities(copies);
        acutPrintf(L"\n边界无法偏移，没有切割图形!");
        return;
    }
    // The pieces that TrimCurve adds are not in `copies`, so they are not visited again. Entities
    // that are neither dimensions nor plain curves, such as texts, stay whole even where they
    // cross the boundary.
    for (const AcDbObjectId id : copies) {
        if (IsKindOf<TDbDimension2>(id))
            CutDimension(id, probe);
        else if (IsPlainCurve(id))
            TrimCurve(id, moved);
    }
    auto frame = std::make_unique<TDbSymbCut>();
    frame->SetOutline(moved);
    AddToMSpace(std::move(frame));
}
