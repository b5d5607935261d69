/*
 * Finds drawing objects that repeat or overlap one another and erases the surplus ones. Each
 * object is first reduced to a record of kind, layer and key geometry; the records are sorted so
 * that a possible duplicate comes after the one that stays, and each is then tested against the
 * last record kept. The layer rule travels in the global g_bDupSameLayer, which is set for the
 * length of one removal and read by both the sort and the tests. Separate tests compare pairs of
 * walls, columns and spaces directly, and DupPairs presents four lists of groups under one running
 * index.
 */
#include "module/convert/dup_records.h"

#include <algorithm>
#include <cmath>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/db/text.h"
#include "host/geometry/boolean.h"
#include "package/entities/annotation/text.h"
#include "package/entities/blocks/block_insert.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/opening.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"

namespace {

double Snap() {
    return KyvGeLib::_DIST_SNAP;
}

// Classes are compared exactly, so an object of a class derived from one of these, but not named
// here, gets kDupNone and no record.
int KindOf(AcDbObjectId id) {
    const AcRxClass* type = id.objectClass();
    if (!type) return kDupNone;
    if (type == AcDbText::desc() || type == AcDbMText::desc() || type == TDbText::desc() || type == TDbMText::desc())
        return kDupText;
    if (type == AcDbBlockReference::desc() || type == TDbBlockInsert::desc()) return kDupBlock;
    if (type == TDbWall::desc() || type == TDbCurtainWall::desc()) return kDupWall;
    if (type == TDbColumn::desc()) return kDupColumn;
    if (type == TDbOpening::desc() || type == TDbGroupOpening::desc()) return kDupOpening;
    if (type == TDbSpace::desc()) return kDupSpace;
    if (type == AcDbLine::desc()) return kDupLine;
    if (type == AcDbPolyline::desc() || type == AcDb2dPolyline::desc()) return kDupPolyline;
    if (type == AcDbArc::desc() || type == AcDbCircle::desc()) return kDupArc;
    return kDupNone;
}

bool SamePoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.isEqualTo(b, Snap());
}

// Points in order by x, then y, then z, those within the tolerance being equal.
bool PointAfter(const AcGePoint3d& a, const AcGePoint3d& b) {
    if (std::abs(a.x - b.x) >= Snap()) return a.x > b.x;
    if (std::abs(a.y - b.y) >= Snap()) return a.y > b.y;
    if (std::abs(a.z - b.z) >= Snap()) return a.z > b.z;
    return false;
}

// The order decides what survives, because the first of several duplicates is the one kept. Arcs
// with the same centre, radius and start come with the larger end angle first: of two that start
// at 0 and end at 2 and 1, the one ending at 2 leads and covers the other. Layers take part for
// polylines and arcs when the same layer is required, so that records of one layer stand together.
bool IsRecordAfter(const TEntity& a, const TEntity& b) {
    if (a.kind != b.kind) return a.kind > b.kind;
    if ((a.kind == kDupPolyline || a.kind == kDupArc) && g_bDupSameLayer && a.layerId != b.layerId)
        return b.layerId < a.layerId;
    if (!SamePoint(a.minPoint, b.minPoint)) return PointAfter(a.minPoint, b.minPoint);
    if (a.kind == kDupArc) {
        if (std::abs(a.radius - b.radius) >= Snap()) return a.radius > b.radius;
        if (std::abs(a.startAngle - b.startAngle) >= KyvGeLib::_angSnap) return a.startAngle > b.startAngle;
        if (std::abs(a.endAngle - b.endAngle) < KyvGeLib::_angSnap) return false;
        return b.endAngle > a.endAngle;
    }
    if (SamePoint(a.maxPoint, b.maxPoint)) return false;
    return PointAfter(a.maxPoint, b.maxPoint);
}

// The start angles are not compared, because the sort has already put the earlier start first.
// With 0 to 3 kept, an arc from 1 to 2 is covered and one from 1 to 4 is not. The centre is held
// in minPoint.
bool IsCoveredArc(const TEntity& current, const TEntity& kept) {
    return SamePoint(current.minPoint, kept.minPoint) && std::abs(current.radius - kept.radius) < Snap() &&
           (std::abs(current.endAngle - kept.endAngle) < KyvGeLib::_angSnap || kept.endAngle > current.endAngle) &&
           (!g_bDupSameLayer || current.layerId == kept.layerId);
}

// Gives nothing for a polyline whose width varies along its length, and IsSamePolyline then takes
// it for no duplicate.
std::optional<double> ConstantWidth(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbFlatPolyline> polyline(id);
    if (!polyline || polyline->vertices.empty()) return std::nullopt;
    const double width = polyline->vertices.front().startWidth;
    for (const PolylineVertex& vertex : polyline->vertices)
        if (std::abs(vertex.startWidth - width) > Snap() || std::abs(vertex.endWidth - width) > Snap())
            return std::nullopt;
    return width;
}

// Closed when it ends where it starts, without repeated vertices, and clockwise when closed.
TGGePoly2D NormalizedPolygon(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbFlatPolyline> polyline(id);
    if (!polyline) return {};
    TGGePoly2D polygon = polyline->outline();
    if (polygon.Length() >= 2) {
        // The last vertex only repeats the first, so it is dropped and the closed flag takes its
        // place: a square drawn with five vertices becomes a closed one with four.
        if (SamePoint(polygon[0], polygon[polygon.Length() - 1])) {
            TGGePoly2D closed;
            for (int i = 0; i + 1 < polygon.Length(); ++i)
                closed.AppendNode(polygon[i], polygon.GetBulge(i));
            closed.SetClosed();
            polygon = closed;
        }
        polygon.Compress(true);
        // With one direction for closed outlines, SamePolygon need not try them backwards.
        if (polygon.IsClosed() && polygon.PathArea() > 0) polygon.Reverse();
    }
    return polygon;
}

// Vertex by vertex with its bulge; a closed one may start anywhere, an open one may run backwards. The bulge of the
// segment that leaves a vertex counts for every vertex of a closed outline, the closing one too.
bool SamePolygon(const TGGePoly2D& a, TGGePoly2D b) {
    const int n = a.Length();
    if (n < 1 || n != b.Length() || a.IsClosed() != b.IsClosed()) return false;
    if (!a.IsClosed() && n >= 2 && !SamePoint(a[0], b[0])) {
        // `b` is taken by value because it may be turned round here. The first vertices differ, so
        // the outlines can match only if the end of `b` lies on the start of `a`.
        if (!SamePoint(b[n - 1], a[0])) return false;
        b.Reverse();
    }
    const auto bulgeCounts = [&](int i) { return a.IsClosed() || i != n - 1; };
    const auto matches = [&](int i, int j) {
        return SamePoint(a[i], b[j]) &&
               (!bulgeCounts(i) || std::abs(a.GetBulge(i) - b.GetBulge(j)) <= KyvGeLib::_angSnap);
    };
    // The shift that brings the vertices of `b` into step with those of `a`. If a[0] matches b[3]
    // in an outline of four, a[1] is compared with b[0], since the index wraps at n. Open outlines
    // keep a shift of 0.
    int offset = 0;
    if (a.IsClosed()) {
        while (offset < n && !matches(0, offset))
            ++offset;
        if (offset == n) return false;
    }
    for (int i = 0; i < n; ++i)
        if (!matches(i, (i + offset) % n)) return false;
    return true;
}

bool IsSamePolyline(const TEntity& current, const TEntity& kept) {
    // The boxes are already in the records, so most unequal pairs drop out before a polyline has
    // to be opened.
    if (!SamePoint(current.minPoint, kept.minPoint) || !SamePoint(current.maxPoint, kept.maxPoint)) return false;
    const auto w1 = ConstantWidth(current.entity);
    const auto w2 = ConstantWidth(kept.entity);
    if (!w1 || !w2 || std::abs(*w1 - *w2) > Snap()) return false;
    if (!SamePolygon(NormalizedPolygon(current.entity), NormalizedPolygon(kept.entity))) return false;
    return !g_bDupSameLayer || current.layerId == kept.layerId;
}

CString DupText(AcDbObjectId id) {
    if (const TAcDbObjectPtr<AcDbText> text(id); text) return text->textString;
    if (const TAcDbObjectPtr<AcDbMText> text(id); text) return text->contents;
    if (const TAcDbObjectPtr<TDbText> text(id); text) return text->GetText();
    return {};
}

bool IsSameText(const TEntity& current, const TEntity& kept) {
    return SamePoint(current.minPoint, kept.minPoint) && SamePoint(current.maxPoint, kept.maxPoint) &&
           DupText(current.entity) == DupText(kept.entity);
}

CString BlockNameText(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbBlockReference> reference(id);
    return reference ? SymbolName(reference->blockTableRecord) : CString();
}

// Block names are compared without regard to case, as symbol names are in AutoCAD.
bool IsSameBlock(const TEntity& current, const TEntity& kept) {
    return SamePoint(current.minPoint, kept.minPoint) && SamePoint(current.maxPoint, kept.maxPoint) &&
           BlockNameText(current.entity).CompareNoCase(BlockNameText(kept.entity)) == 0;
}

double AreaOf(const std::vector<TGGePoly2D>& pieces) {
    double area = 0;
    for (const TGGePoly2D& piece : pieces)
        area += piece.Area();
    return area;
}

// Outlines that merely touch share no area and do not count, nor does a sliver below the square of
// the tolerance. Two vertices are enough for an outline, because two arcs can enclose an area.
bool PolygonsOverlap(const TGGePoly2D& a, const TGGePoly2D& b) {
    if (a.Length() < 2 || b.Length() < 2) return false;
    return AreaOf(KyvExport2::PolyBoolOper(a, b, AcDb::kBoolIntersect)) > Snap() * Snap();
}

// Works on the boxes in plan. It serves as a first test before the real outlines are fetched.
bool ExtentsOverlap(const TEntity& a, const TEntity& b) {
    return PolygonsOverlap(TGGeRectAngle(AcDbExtents(a.minPoint, a.maxPoint)).AsPoly2D(),
                           TGGeRectAngle(AcDbExtents(b.minPoint, b.maxPoint)).AsPoly2D());
}

bool IsColumnOverlap(const TEntity& current, const TEntity& kept) {
    return ExtentsOverlap(current, kept) && PolygonsOverlap(OutlineOf(current.entity), OutlineOf(kept.entity));
}

// Openings over one another in plan overlap only if their heights do too. With a sill at 900 and a
// height of 1500 the lower one ends at 2400, so another with its sill at 2400 is no overlap. Equal
// sills overlap whatever the heights.
bool IsOpeningOverlap(const TEntity& current, const TEntity& kept) {
    if (!ExtentsOverlap(current, kept) || !PolygonsOverlap(OutlineOf(current.entity), OutlineOf(kept.entity)))
        return false;
    const TAcDbObjectPtr<TDbOpening> a(current.entity);
    const TAcDbObjectPtr<TDbOpening> b(kept.entity);
    if (!a || !b) return false;
    const double b1 = a->GetSill(), b2 = b->GetSill();
    if (b1 < b2) return b1 + a->GetHeight() > b2;
    if (b2 < b1) return b2 + b->GetHeight() > b1;
    return true;
}

// Two spaces compare only within a common group. A building outline lies over its rooms by nature,
// and so does a household, so those pairs are not duplicates. Shared areas belong to two groups
// and compare with households as well as rooms.
bool IsSpaceCategoryCompatible(int a, int b) {
    const auto both = [&](std::initializer_list<int> group) {
        return std::ranges::find(group, a) != group.end() && std::ranges::find(group, b) != group.end();
    };
    return both({kAreaBuilding}) || both({kAreaHousehold, kAreaShared}) ||
           both({kAreaShared, kAreaRoom, kAreaHole, kAreaBalcony});
}

bool IsSpaceOverlap(const TEntity& current, const TEntity& kept) {
    const TAcDbObjectPtr<TDbSpace> a(current.entity);
    const TAcDbObjectPtr<TDbSpace> b(kept.entity);
    return a && b && IsSpaceCategoryCompatible(a->areaType, b->areaType) &&
           PolygonsOverlap(a->GetPathPoly(), b->GetPathPoly());
}

// Ends as near as wall ends that count as meeting.
bool ShareEndPoint(const TGGeCurveSegment& a, const TGGeCurveSegment& b) {
    // The precision setting is scaled to the unit of the drawing.
    const double near = g_nDistPrec * DocGetUnitFactor();
    for (const AcGePoint3d& p : {a.StartPoint(), a.EndPoint()})
        for (const AcGePoint3d& q : {b.StartPoint(), b.EndPoint()})
            if (p.Distance2d(q) < near) return true;
    return false;
}

bool AtAnEnd(CurveHit hit) {
    return hit == CurveHit::AtStart || hit == CurveHit::AtEnd;
}

// The cross product of the unit directions is the sine of the angle between them, so lines running
// opposite ways count as parallel, and so do lines with a distance between them. Arcs need a
// common centre but not a common radius. A line and an arc never pass.
bool AxesParallelOrConcentric(const TGGeCurveSegment& a, const TGGeCurveSegment& b) {
    if (a.IsLine() && b.IsLine()) {
        const AcGeVector3d u = (a.EndPoint() - a.StartPoint()).normal();
        const AcGeVector3d v = (b.EndPoint() - b.StartPoint()).normal();
        return std::abs(u.x * v.y - u.y * v.x) < 1e-9;
    }
    return !a.IsLine() && !b.IsLine() && a.GetCenterPt().Distance2d(b.GetCenterPt()) < Snap();
}

// Whether the two axes, as chords, lie on one another.
bool AxesOverlap(const TGGeCurveSegment& axis1, const TGGeCurveSegment& axis2) {
    if (!AxesParallelOrConcentric(axis1, axis2)) return false;
    const TGGeLine l1(axis1.StartPoint(), axis1.EndPoint());
    const TGGeLine l2(axis2.StartPoint(), axis2.EndPoint());
    const CurveHit s2 = l1.HitTest2d(axis2.StartPoint()), e2 = l1.HitTest2d(axis2.EndPoint());
    const CurveHit s1 = l2.HitTest2d(axis1.StartPoint()), e1 = l2.HitTest2d(axis1.EndPoint());
    // Both ends coincide, in the same or the opposite direction.
    if ((s2 == CurveHit::AtStart && e2 == CurveHit::AtEnd) || (s2 == CurveHit::AtEnd && e2 == CurveHit::AtStart))
        return true;
    // A single common end counts as walls meeting there.
    if (AtAnEnd(s2) || AtAnEnd(e2)) return false;
    // Both axes are tested because either may be the shorter. With 0 to 10 and 4 to 6 on one line,
    // the ends of the second lie between those of the first; the other way round, only s1 and e1
    // show it.
    for (const CurveHit hit : {s2, e2, s1, e1})
        if (hit == CurveHit::Between) return true;
    return !l1.Intersection(l2).empty();
}

// The overlap lies outside the columns that both walls end in.
bool WallsOverlapBeyondColumns(const TDbWall& wall1, const TDbWall& wall2) {
    const TGGePoly2D o1 = wall1.GetOutlinePoly();
    const TGGePoly2D o2 = wall2.GetOutlinePoly();
    const std::vector<TGGePoly2D> pieces = KyvExport2::PolyBoolOper(o1, o2, AcDb::kBoolIntersect);
    if (AreaOf(pieces) <= Snap() * Snap()) return false;
    std::vector<TGGePoly2D> shared;
    // Walls without an end column have null ids, which would otherwise compare equal and pass for
    // a shared column.
    for (const AcDbObjectId column : {wall1.GetStartColumnId(), wall1.GetEndColumnId()})
        if (!column.isNull() && (column == wall2.GetStartColumnId() || column == wall2.GetEndColumnId()))
            if (const TAcDbObjectPtr<TDbColumn> c(column); c) shared.push_back(c->GetOutline());
    // Without a shared column nothing can excuse the common area.
    if (shared.empty()) return true;
    std::vector<TGGePoly2D> rest = pieces;
    for (const TGGePoly2D& column : shared) {
        // Each column is subtracted from what the columns before it have left, and a piece may
        // fall apart into several.
        std::vector<TGGePoly2D> next;
        for (const TGGePoly2D& piece : rest)
            for (const TGGePoly2D& left : KyvExport2::PolyBoolOper(piece, column, AcDb::kBoolSubtract))
                next.push_back(left);
        rest = std::move(next);
    }
    return AreaOf(rest) > Snap() * Snap();
}

bool IsWallOverlap(const TEntity& current, const TEntity& kept) {
    const TAcDbObjectPtr<TDbWall> wall1(current.entity);
    const TAcDbObjectPtr<TDbWall> wall2(kept.entity);
    if (!wall1 || !wall2) return false;
    const TGGeCurveSegment& axis1 = wall1->GetBaseCurve();
    const TGGeCurveSegment& axis2 = wall2->GetBaseCurve();
    // Walls that stand on one another only touch, whatever their axes do.
    if (g_bCheckWallDup3D) {
        // A wall at elevation 0 with a height of 3000 and one that starts at 3000 do not overlap,
        // because an equal top and bottom counts as apart.
        const double e1 = wall1->GetElevation(), e2 = wall2->GetElevation();
        if ((e2 > e1 && e1 + wall1->GetHeight() <= e2) || (e1 > e2 && e2 + wall2->GetHeight() <= e1)) return false;
    }
    // The axes can still lie on one another when the outlines do not overlap: two walls on the
    // same axis, one with all its width on the left and the other on the right, only touch along
    // it.
    if (!ExtentsOverlap(current, kept) || !PolygonsOverlap(wall1->GetOutlinePoly(), wall2->GetOutlinePoly()))
        return AxesOverlap(axis1, axis2);
    // Walls that meet at a corner overlap there by their widths, which is no duplicate.
    if (axis1.Intersection(axis2).size() == 1 && ShareEndPoint(axis1, axis2)) return false;
    const TGGeLine l1(axis1.StartPoint(), axis1.EndPoint());
    const TGGeLine l2(axis2.StartPoint(), axis2.EndPoint());
    const CurveHit s2 = l1.HitTest2d(axis2.StartPoint()), e2 = l1.HitTest2d(axis2.EndPoint());
    if ((s2 == CurveHit::AtStart && e2 == CurveHit::AtEnd) || (s2 == CurveHit::AtEnd && e2 == CurveHit::AtStart))
        return true;
    const CurveHit s1 = l2.HitTest2d(axis1.StartPoint()), e1 = l2.HitTest2d(axis1.EndPoint());
    const bool anyBetween =
        std::ranges::any_of(std::array{s2, e2, s1, e1}, [](CurveHit h) { return h == CurveHit::Between; });
    // The walls meet end to end and neither runs along the other, so the common area belongs to
    // the joint.
    if ((AtAnEnd(s2) || AtAnEnd(e2)) && !anyBetween) return false;
    return WallsOverlapBeyondColumns(*wall1, *wall2);
}

bool SameRegion(const TGGePoly2D& a, const TGGePoly2D& b) {
    // A region needs at least three vertices here, while PolygonsOverlap accepts two.
    if (a.Length() <= 2 || b.Length() <= 2) return false;
    const std::vector<TGGePoly2D> united = KyvSubExport::Union(a, b);
    const double u = united.empty() ? 0 : united.front().Area();
    return std::abs(a.Area() + b.Area() - 2 * u) < Snap() * Snap();
}

}  // namespace

// The wall is tried first so that it gives its full outline and not the path that the general
// branch reads. An object that fits neither gives an empty outline, which PolygonsOverlap counts
// as no overlap.
TGGePoly2D OutlineOf(AcDbObjectId id) {
    if (const TAcDbObjectPtr<TDbWall> wall(id); wall) return wall->GetOutlinePoly();
    if (const TAcDbObjectPtr<TDbEntity> entity(id); entity) {
        TGGePoly2D outline = entity->GetPathPoly();
        outline.SetClosed();
        return outline;
    }
    return {};
}

// An object that cannot be opened or has no kind leaves the record with its default values. For
// arcs and circles both points hold the centre, and the angles are arranged so that the start lies
// before the end.
TEntity::TEntity(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbEntity> object(id);
    if (!object) return;
    const int found = KindOf(id);
    if (found == kDupNone) return;
    kind = found;
    entity = id;
    layerId = object->layerId();
    if (found == kDupArc) {
        if (const auto* arc = AcDbArc::cast(object.get())) {
            minPoint = maxPoint = arc->center;
            radius = arc->radius;
            startAngle = arc->startAngle;
            endAngle = arc->endAngle;
            // An arc that ends within the tolerance of a whole turn past its start is a circle, whichever way its
            // angles are written.
            const double sweep = endAngle > startAngle ? endAngle - startAngle : endAngle - startAngle + kTwoPi;
            if (std::abs(sweep - kTwoPi) < KyvGeLib::_angSnap) {
                // The widest range in use, from -2π to 2π. It sorts a circle before the arcs with
                // its centre and radius and lets IsCoveredArc find them covered.
                startAngle = -kTwoPi;
                endAngle = kTwoPi;
            } else if (startAngle > endAngle) {
                // An arc over angle 0 gets a negative start: 5.5 to 1 becomes about -0.78 to 1, so
                // plain comparisons of the angles work.
                startAngle -= kTwoPi;
            }
        } else if (const auto* circle = AcDbCircle::cast(object.get())) {
            minPoint = maxPoint = circle->center;
            radius = circle->radius;
            startAngle = -kTwoPi;
            endAngle = kTwoPi;
        }
        // The box must not be read for arcs, as it would overwrite the centre.
        return;
    }
    const AcDbExtents box = object->geomExtents();
    minPoint = box.minPoint();
    maxPoint = box.maxPoint();
}

// `kept` is the record that comes first in the sort order. For arcs the two cannot be swapped,
// since the test asks whether `kept` covers `current`.
bool IsDuplicateRecord(const TEntity& current, const TEntity& kept) {
    if (current.kind != kept.kind) return false;
    switch (current.kind) {
        case kDupText:
            return IsSameText(current, kept);
        case kDupBlock:
            return IsSameBlock(current, kept);
        case kDupPolyline:
            return IsSamePolyline(current, kept);
        case kDupArc:
            return IsCoveredArc(current, kept);
        case kDupWall:
            return IsWallOverlap(current, kept);
        case kDupColumn:
            return IsColumnOverlap(current, kept);
        case kDupOpening:
            return IsOpeningOverlap(current, kept);
        case kDupSpace:
            return IsSpaceOverlap(current, kept);
        default:
            return true;
    }
}

// Returns how many entities were erased and leaves the kept records, in sorted order, in
// `records`. An empty list is left alone.
unsigned RemoveDuplicateRecords(std::vector<TEntity>& records, bool sameLayer) {
    if (records.empty()) return 0;
    // Has to be set before the sort, which reads it through IsRecordAfter.
    g_bDupSameLayer = sameLayer;
    std::ranges::stable_sort(records, [](const TEntity& x, const TEntity& y) { return IsRecordAfter(y, x); });
    if (records.front().kind == kDupArc) {
        // An arc in the last turn before 2π moves a turn down, beside an arc over angle 0 that may cover it.
        for (std::size_t w = 0; w < records.size(); ++w) {
            const TEntity& crossing = records[w];
            // Only a start below 0 marks an arc over angle 0 or a circle, and only these can cover
            // an arc written a turn higher.
            if (crossing.startAngle >= -KyvGeLib::_angSnap) continue;
            std::size_t x = w + 1;
            bool changed = false;
            for (; x < records.size(); ++x) {
                TEntity& other = records[x];
                if (!SamePoint(other.minPoint, crossing.minPoint) ||
                    std::abs(other.radius - crossing.radius) >= Snap() ||
                    (g_bDupSameLayer && other.layerId != crossing.layerId))
                    break;
                if (other.startAngle >= -Snap() && other.startAngle <= 0) continue;
                // Beside an arc from -0.5 to 0.5, one from 6.0 to 6.2 moves to about -0.28 to
                // -0.08 and is then seen as covered. One that starts at 5.0 would come to -1.28,
                // before the covering arc, and stays as it is.
                const double lowered = other.startAngle - kTwoPi;
                if (std::abs(lowered - crossing.startAngle) < KyvGeLib::_angSnap || lowered > crossing.startAngle) {
                    other.startAngle -= kTwoPi;
                    other.endAngle -= kTwoPi;
                    changed = true;
                }
            }
            // The moved starts have changed the order, but only within this run of equal centre
            // and radius, which ends before x.
            if (changed)
                std::stable_sort(records.begin() + w, records.begin() + x,
                                 [](const TEntity& a, const TEntity& b) { return IsRecordAfter(b, a); });
        }
    }
    std::vector<TEntity> kept{records.front()};
    std::vector<TEntity> duplicates;
    // Comparing with the last kept record is enough for arcs. Within one centre and radius the
    // starts rise, and an arc is kept only if it ends beyond the one before, so the last one
    // reaches furthest.
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (IsDuplicateRecord(records[i], kept.back()))
            duplicates.push_back(records[i]);
        else
            kept.push_back(records[i]);
    }
    unsigned erased = 0;
    // A duplicate that cannot be opened for writing is not counted, yet it leaves the list all the
    // same.
    for (const TEntity& duplicate : duplicates)
        if (TAcDbObjectPtr<AcDbEntity> entity(duplicate.entity, AcDb::kForWrite); entity && entity->erase()) ++erased;
    records = std::move(kept);
    // Outside a removal the tests disregard layers, so a later direct call of IsDuplicateRecord
    // must not find the flag still set.
    g_bDupSameLayer = false;
    return erased;
}

// The start is compared with the start and the end with the end, so a wall drawn the other way
// round is not identical. The widths are compared side by side for the same reason, as left and
// right depend on the direction.
bool IsIdenticalWall(AcDbObjectId a, AcDbObjectId b) {
    const TAcDbObjectPtr<TDbWall> w1(a);
    const TAcDbObjectPtr<TDbWall> w2(b);
    if (!w1 || !w2) return false;
    const TGGeCurveSegment& c1 = w1->GetBaseCurve();
    const TGGeCurveSegment& c2 = w2->GetBaseCurve();
    return c1.StartPoint().Distance2d(c2.StartPoint()) < Snap() && c1.EndPoint().Distance2d(c2.EndPoint()) < Snap() &&
           std::abs(w1->GetWidth(kLeftSide) - w2->GetWidth(kLeftSide)) < Snap() &&
           std::abs(w1->GetWidth(kRightSide) - w2->GetWidth(kRightSide)) < Snap() &&
           std::abs(c1.GetBulge() - c2.GetBulge()) < KyvGeLib::_angSnap &&
           std::abs(w1->GetElevation() - w2->GetElevation()) < Snap() &&
           std::abs(w1->GetHeight() - w2->GetHeight()) < Snap();
}

bool IsIdenticalColumn(AcDbObjectId a, AcDbObjectId b) {
    const TAcDbObjectPtr<TDbColumn> c1(a);
    const TAcDbObjectPtr<TDbColumn> c2(b);
    return c1 && c2 && SameRegion(c1->GetOutline(), c2->GetOutline());
}

bool IsIdenticalSpace(AcDbObjectId a, AcDbObjectId b) {
    const TAcDbObjectPtr<TDbSpace> s1(a);
    const TAcDbObjectPtr<TDbSpace> s2(b);
    return s1 && s2 && SameRegion(s1->GetPathPoly(), s2->GetPathPoly());
}

// Parallel axes pass at any distance from one another; it does not take a common line.
bool IsWallAxisAligned(AcDbObjectId a, AcDbObjectId b) {
    const TAcDbObjectPtr<TDbWall> w1(a);
    const TAcDbObjectPtr<TDbWall> w2(b);
    return w1 && w2 && AxesParallelOrConcentric(w1->GetBaseCurve(), w2->GetBaseCurve());
}

int DupPairs::Count() const {
    return static_cast<int>(walls.size() + openings.size() + columns.size() + spaces.size());
}

// The index runs through walls, openings, columns and spaces in turn. With three walls and two
// openings, index 4 becomes 4 - 3 = 1, the second opening. An index out of range gives an empty
// group.
TGroup DupPairs::At(int index) const {
    if (index < 0) return {};
    for (const std::vector<TGroup>* list : {&walls, &openings, &columns, &spaces}) {
        if (index < static_cast<int>(list->size())) return (*list)[index];
        index -= static_cast<int>(list->size());
    }
    return {};
}

// Walks the lists in the same order as At, so that one index means the same group in both. The
// groups behind the removed one move down by one, so several removals must run from the highest
// index.
void DupPairs::RemoveAt(int index) {
    if (index < 0) return;
    for (std::vector<TGroup>* list : {&walls, &openings, &columns, &spaces}) {
        if (index < static_cast<int>(list->size())) {
            list->erase(list->begin() + index);
            return;
        }
        index -= static_cast<int>(list->size());
    }
}

// Gives the list itself, so changes by the caller take effect here. Any kind other than wall,
// opening or column leads to the spaces.
std::vector<TGroup>& DupPairs::Of(int kind) {
    switch (kind) {
        case kDupWall:
            return walls;
        case kDupOpening:
            return openings;
        case kDupColumn:
            return columns;
        default:
            return spaces;
    }
}

void DupPairs::Clear() {
    walls.clear();
    openings.clear();
    columns.clear();
    spaces.clear();
}
