#include "package/services/drawing.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/paper_space.h"
#include "host/geometry/noding.h"
#include "package/services/layers.h"

namespace {

AcDbObjectId AddOnLayer(std::unique_ptr<AcDbEntity> entity, const CString& layer) {
    if (entity && !layer.IsEmpty()) entity->setLayer(InitLayer(layer));
    return KyvExport::AddToModelSpace(std::move(entity));
}

// Both run the same way along one carrier. Nothing unless the follower starts on the lead, before its end.
std::optional<TGGeCurveSegment> ExtendOver(const TGGeCurveSegment& lead, const TGGeCurveSegment& follower) {
    const double tolerance = KyvGeLib::_DIST_SNAP;
    const double start = lead.PathDistance(follower.StartPoint());
    if (start < -tolerance || start > lead.GetLength() - tolerance) return std::nullopt;
    const double length = std::max(lead.GetLength(), start + follower.GetLength());
    if (lead.IsArc() && length > kTwoPi * lead.GetRadius() - tolerance)
        return TGGeCircle(lead.GetCenterPt(), lead.GetRadius());
    return lead.SubCurve(0, length);
}

// The one curve that covers both, when they share a stretch. Curves that only meet end to end stay two.
std::optional<TGGeCurveSegment> JoinOverlapping(const TGGeCurveSegment& first, TGGeCurveSegment second) {
    if (!first.SharesCarrier(second)) return std::nullopt;
    if (first.IsCircle()) return first;
    if (second.IsCircle()) return second;
    if (first.Tangent(second.StartPoint()).Dot2d(second.Tangent(second.StartPoint())) < 0) second.Reverse();

    const auto joined = ExtendOver(first, second);
    return joined ? joined : ExtendOver(second, first);
}

// A piece of a curve between two meetings. A loose end meets nothing.
struct Piece {
    TGGeCurveSegment curve;
    bool looseStart = false;
    bool looseEnd = false;

    TGGeCurveSegment Reaching(double reach) const {
        return curve.SubCurve(looseStart ? -reach : 0, curve.GetLength() + (looseEnd ? reach : 0));
    }
};

// Without the stubs, shorter than `reach`, by which curves run past a meeting.
std::vector<Piece> TrimmedPieces(const std::vector<TGGeCurveSegment>& curves, double reach) {
    const NodedCurves noded = NodeCurves(curves, KyvGeLib::_DIST_SNAP);
    std::vector<int> degree(noded.vertices.size());
    for (const PlanarArrangement::Edge& edge : noded.edges) {
        ++degree[edge.from];
        ++degree[edge.to];
    }
    std::vector<Piece> pieces;
    for (const PlanarArrangement::Edge& edge : noded.edges) {
        const auto [fewer, more] = std::minmax(degree[edge.from], degree[edge.to]);
        const bool isStub = fewer == 1 && more > 2 && edge.curve.GetLength() < reach;
        if (!isStub) pieces.push_back({edge.curve, degree[edge.from] == 1, degree[edge.to] == 1});
    }
    return pieces;
}

// How far a piece must go on along its tail to meet another one, which may have to go on as well; 0 when it meets none.
double GapAlong(const TGGeCurveSegment& tail, const Piece& own, const std::vector<Piece>& pieces,
                const BoxTree& boxes) {
    std::optional<double> gap;
    for (const BoxTree::Key key : boxes.Query(tail.GetExtend())) {
        const Piece& other = pieces[key];
        if (&other == &own) continue;
        const double reach = other.curve.SharesCarrier(own.curve) ? 0 : tail.GetLength();
        for (const AcGePoint3d& meeting : tail.Intersection(other.Reaching(reach)))
            gap = std::min(gap.value_or(tail.GetLength()), tail.PathDistance(meeting));
    }
    return gap.value_or(0);
}

void CloseGaps(std::vector<Piece>& pieces, double reach) {
    std::vector<BoxTree::Item> items;
    for (const Piece& piece : pieces)
        items.push_back({piece.curve.GetExtend().Grown(2 * reach), items.size()});
    const BoxTree boxes(items);
    for (Piece& piece : pieces) {
        const TGGeCurveSegment curve = piece.curve;
        const double length = curve.GetLength();
        const double before = piece.looseStart ? GapAlong(curve.SubCurve(0, -reach), piece, pieces, boxes) : 0;
        const double after =
            piece.looseEnd ? GapAlong(curve.SubCurve(length, length + reach), piece, pieces, boxes) : 0;
        if (before > 0 || after > 0) piece.curve = curve.SubCurve(-before, length + after);
        piece.looseStart = piece.looseEnd = false;
    }
}

std::vector<TGGeCurveSegment> CurvesOf(const std::vector<Piece>& pieces) {
    std::vector<TGGeCurveSegment> curves;
    for (const Piece& piece : pieces)
        curves.push_back(piece.curve);
    return curves;
}

}  // namespace

AcDbObjectId Make(const TGGeCurveSegment& curve, const CString& layer) {
    return AddOnLayer(AsAcDbCurve(curve), layer);
}

AcDbObjectId Make(const TGGePoly2D& path, const CString& layer) {
    return path.IsEmpty() ? AcDbObjectId() : AddOnLayer(KyvExport2::PolyConvert(path), layer);
}

TGGePoly2D PathOfCurve(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbCurve> curve(id);
    return curve ? TGGePoly2D::FromSegments(curve->segments()) : TGGePoly2D();
}

std::vector<TGGeCurveSegment> SegmentsOf(const SelectionSet& set) {
    std::vector<TGGeCurveSegment> segments;
    for (const AcDbObjectId id : set)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity)
            std::ranges::copy(entity->segments(), std::back_inserter(segments));
    return segments;
}

AcDbObjectId KyvExport::AddToModelSpace(std::unique_ptr<AcDbEntity> entity) {
    return entity && acdbCurDwg() ? acdbCurDwg()->append(std::move(entity)) : AcDbObjectId();
}

AcDbObjectId KyvExport::AddToCurrentSpace(std::unique_ptr<AcDbEntity> entity) {
    return entity && acdbCurDwg() ? acdbCurDwg()->append(std::move(entity), CurrentSpaceId()) : AcDbObjectId();
}

// A sweep from left to right: only the curves that reach the sweep line can overlap the next one.
std::vector<TGGeCurveSegment> KyvExport::HandleCurveDup(std::vector<TGGeCurveSegment> curves) {
    return SweepOverlapping(
        std::move(curves), [](const TGGeCurveSegment& curve) { return curve.GetExtend().minPoint().x; },
        [](const TGGeCurveSegment& curve) { return curve.GetExtend().maxPoint().x; },
        [](const TGGeCurveSegment& earlier, TGGeCurveSegment& curve) {
            const auto joined = JoinOverlapping(earlier, curve);
            if (joined) curve = *joined;
            return joined.has_value();
        });
}

namespace {

struct DupLine {
    AcDbObjectId id;
    TGGeCurveSegment curve;
    bool moved = false;
    AcDbExtents box;  // of the curve, grown by the tolerance

    DupLine(AcDbObjectId id, const TGGeCurveSegment& curve, bool moved = false)
        : id(id), curve(curve), moved(moved), box(curve.GetExtend().Grown(KyvGeLib::_DIST_SNAP)) {}
    // Lines that share a stretch have boxes that meet.
    bool MayMeet(const DupLine& other) const {
        return box.minPoint().y <= other.box.maxPoint().y && other.box.minPoint().y <= box.maxPoint().y;
    }
};

bool LooksAlike(AcDbObjectId a, AcDbObjectId b) {
    const TAcDbObjectPtr<AcDbEntity> first(a);
    const TAcDbObjectPtr<AcDbEntity> second(b);
    return first && second && first->layerId() == second->layerId() && first->color() == second->color() &&
           first->linetypeId() == second->linetypeId() && first->lineWeight() == second->lineWeight();
}

// A line, or an arc or a circle in the plane of the drawing, as the one curve that it is.
std::optional<TGGeCurveSegment> DupCurveOf(AcDbObjectId id) {
    if (const TAcDbObjectPtr<AcDbLine> line(id); line) return TGGeCurveSegment(line->start, line->end);
    const TAcDbObjectPtr<AcDbCurve> curve(id);
    const Extrusion* round = dynamic_cast<const AcDbArc*>(curve.get());
    if (!round) round = dynamic_cast<const AcDbCircle*>(curve.get());
    if (!round || (round->normal.normal() - AcGeVector3d::kZAxis).length() > KyvGeLib::g_fZero) return std::nullopt;
    const std::vector<TGGeCurveSegment> segments = curve->segments();
    return segments.size() == 1 ? std::optional(segments.front()) : std::nullopt;
}

// Gives a curve that took in another one its new course: a line keeps its entity, an arc that has grown is made
// anew, with the same properties, since it may have closed into a circle.
AcDbObjectId Reshape(AcDbObjectId id, const TGGeCurveSegment& course) {
    if (TAcDbObjectPtr<AcDbLine> line(id, AcDb::kForWrite); line) {
        line->start = course.StartPoint();
        line->end = course.EndPoint();
        return id;
    }
    const TAcDbObjectPtr<AcDbEntity> old(id);
    if (!old) return id;
    std::unique_ptr<AcDbCurve> made = MakeCurveEntity(course);
    made->setPropertiesFrom(old.get());
    const AcDbObjectId owner = old->ownerId();
    acdbEntDel(id);
    return acdbCurDwg()->append(std::move(made), owner);
}

}  // namespace

void KyvExport::HandleCurveDup(SelectionSet& lines, const std::function<bool()>& stop) {
    bool stopped = false;
    const auto stopping = [&] { return stopped || (stopped = stop && stop()); };
    std::vector<DupLine> items;
    for (const AcDbObjectId id : lines) {
        if (stopping()) return;  // nothing changed yet: the set stays as it was
        if (const std::optional<TGGeCurveSegment> curve = DupCurveOf(id)) items.push_back({id, *curve});
    }
    const auto length = [](const TGGeCurveSegment& curve) { return curve.GetLength(); };
    const std::vector<DupLine> kept = SweepOverlapping(
        std::move(items), [](const DupLine& line) { return line.box.minPoint().x; },
        [](const DupLine& line) { return line.box.maxPoint().x; },
        [&](const DupLine& earlier, DupLine& line) {
            if (!earlier.MayMeet(line) || stopping()) return false;
            const auto joined = JoinOverlapping(earlier.curve, line.curve);
            if (!joined) return false;
            if (std::abs(length(*joined) - length(earlier.curve)) < KyvGeLib::_DIST_SNAP) {
                acdbEntDel(line.id);  // it lies on the earlier one
                line = earlier;
                return true;
            }
            if (std::abs(length(*joined) - length(line.curve)) < KyvGeLib::_DIST_SNAP) {
                acdbEntDel(earlier.id);
                return true;
            }
            if (!LooksAlike(earlier.id, line.id)) return false;
            acdbEntDel(line.id);
            line = {earlier.id, *joined, true};
            return true;
        });
    lines.Clear();
    for (const DupLine& line : kept)
        lines.Add(line.moved ? Reshape(line.id, line.curve) : line.id);
}

std::unique_ptr<AcDbPolyline> KyvExport2::PolyConvert(const TGGePoly2D& path) {
    return std::make_unique<AcDbPolyline>(path, path.IsClosed(), path.IsEmpty() ? 0 : path[0].z);
}

std::vector<TGGeCurveSegment> KyvExport2::HandleCurveInters(const std::vector<TGGeCurveSegment>& curves,
                                                            double tolerance) {
    std::vector<Piece> pieces = TrimmedPieces(curves, tolerance);
    CloseGaps(pieces, tolerance);
    return CurvesOf(TrimmedPieces(CurvesOf(pieces), tolerance));
}
