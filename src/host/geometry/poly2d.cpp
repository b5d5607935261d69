/*
 * Stores paths of lines and arcs as a list of vertices with a closed flag, and measures, edits and
 * queries them. Nth joins a vertex to its successor as a curve segment, and lengths, distances,
 * intersections and hit tests run over those segments. PathArea and Encloses work on the polygon
 * of chords instead, then correct it by the cap between each arc and its chord. Compress drops
 * repeated vertices and may set the closed flag; FromSegments and IsSelfIntersecting depend on it,
 * while FromNodes and AppendNode store what they get unchecked.
 */
#include "host/geometry/poly2d.h"

#include <algorithm>

#include "host/geometry/box_tree.h"

using KyvGeLib::_DIST_SNAP;

namespace {

// The signed area between an arc and its chord.
double CapArea(const AcGePoint3d& start, const AcGePoint3d& end, double bulge) {
    // A half circle of radius 1 run anticlockwise has bulge π and gives (π - 0) / 2, about 1.57;
    // run clockwise, it gives the same size below zero.
    if (bulge == 0) return 0;
    const TGGeCurveSegment arc(start, end, bulge);
    return arc.GetRadius() * arc.GetRadius() * (bulge - std::sin(bulge)) / 2;
}

// A point on the line counts as lying a little to the east, then a little to the north, so it always has a side.
bool IsLeftOfChord(const AcGePoint3d& point, const AcGePoint3d& start, const AcGePoint3d& end) {
    const AcGeVector3d chord = end - start;
    const double side = chord.Cross2d(point - start);
    // For a point on the line, the fallback is the sign that a tiny step east gives, or a step
    // north when the chord runs level. Encloses needs this answer to agree for both segments at a
    // shared vertex.
    if (side != 0) return side > 0;
    return chord.y != 0 ? chord.y < 0 : chord.x > 0;
}

// True when the segment from the second node to the end only continues the one from the first.
bool GoesOn(const PolyNode& first, const PolyNode& second, const AcGePoint3d& end) {
    const TGGeCurveSegment in(first.point, second.point, first.bulge);
    const TGGeCurveSegment out(second.point, end, second.bulge);
    if (in.IsLine() && out.IsLine()) return TGGeLine(first.point, end).HitTest2d(second.point) == CurveHit::Between;
    // Arcs must turn the same way to be joined. When the end is back at the first point the sum
    // would be a whole circle, which has to stay two halves.
    if (in.GetBulge() * out.GetBulge() <= 0 || first.point.IsEqual2d(end)) return false;
    // Included angles of one circle add up: 0.5 followed by 0.7 makes one arc of 1.2. The
    // midpoints are tested as well, because arcs of different circles can share the joint.
    const TGGeCurveSegment joined(first.point, end, first.bulge + second.bulge);
    return joined.IsArc() && joined.Contains(second.point) && joined.Contains(in.MidPoint()) &&
           joined.Contains(out.MidPoint());
}

// A closed path may also go on through its first vertex.
void MergeAtSeam(std::vector<PolyNode>& nodes) {
    if (nodes.size() <= 2 || !GoesOn(nodes.back(), nodes[0], nodes[1].point)) return;
    // The last node now spans both segments, so the path starts at what was its second vertex.
    nodes.back().bulge += nodes[0].bulge;
    nodes.erase(nodes.begin());
}

std::vector<PolyNode> WithoutStraightVertices(const std::vector<PolyNode>& nodes, bool closed) {
    std::vector<PolyNode> kept;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const bool hasNext = closed || i + 1 < nodes.size();
        // The comparison starts from the last vertex kept, not from the previous one, so a run of
        // several straight vertices folds into one segment. The last vertex of an open path has no
        // next one and stays.
        if (!kept.empty() && hasNext && GoesOn(kept.back(), nodes[i], nodes[(i + 1) % nodes.size()].point))
            kept.back().bulge += nodes[i].bulge;
        else
            kept.push_back(nodes[i]);
    }
    if (closed) MergeAtSeam(kept);
    return kept;
}

}  // namespace

AcGePoint3d TADSGePointList::Center() const {
    if (empty()) return {};
    AcGeVector3d sum;
    for (const AcGePoint3d& point : *this)
        sum += point - front();
    // Summing offsets from the first point keeps the sums small when the coordinates are large.
    return front() + sum / static_cast<double>(size());
}

AcDbExtents TADSGePointList::GetExtend() const {
    AcDbExtents box;
    for (const AcGePoint3d& point : *this)
        box.addPoint(point);
    return box;
}

void TADSGePointList::SetElevation(double z) {
    for (AcGePoint3d& point : *this)
        point.z = z;
}

void TADSGePointList::TransformBy(const AcGeMatrix3d& matrix) {
    for (AcGePoint3d& point : *this)
        point.transformBy(matrix);
}

TGGePoly2D::TGGePoly2D(const std::vector<AcGePoint3d>& points, bool closed) : closed_(closed) {
    for (const AcGePoint3d& point : points)
        AppendNode(point);
}

TGGePoly2D TGGePoly2D::FromNodes(std::vector<PolyNode> nodes, bool closed) {
    TGGePoly2D path;
    path.nodes_ = std::move(nodes);
    path.closed_ = closed;
    return path;
}

TGGePoly2D TGGePoly2D::FromSegments(const std::vector<TGGeCurveSegment>& segments) {
    TGGePoly2D path;
    for (const TGGeCurveSegment& segment : segments)
        path.AppendSegment(segment);
    // Drops the end vertex that repeats the start, and closes the path by it. Without this a
    // circle would stay three nodes long.
    path.Compress(false);
    return path;
}

TADSGePointList TGGePoly2D::Points() const {
    TADSGePointList points;
    points.reserve(nodes_.size());
    for (const PolyNode& node : nodes_)
        points.push_back(node.point);
    return points;
}

TGGeCurveSegment TGGePoly2D::Nth(int index) const {
    return {nodes_[index].point, nodes_[(index + 1) % Length()].point, nodes_[index].bulge};
}

std::vector<TGGeCurveSegment> TGGePoly2D::Segments() const {
    std::vector<TGGeCurveSegment> segments;
    segments.reserve(TotalSegments());
    for (int i = 0; i < TotalSegments(); ++i)
        segments.push_back(Nth(i));
    return segments;
}

bool TGGePoly2D::HasArcSegment() const {
    return !std::ranges::all_of(Segments(), &TGGeCurveSegment::IsLine);
}

void TGGePoly2D::AppendSegment(const TGGeCurveSegment& segment) {
    // The last vertex may carry an angle with no segment after it; it is cleared so that a link to
    // a segment starting elsewhere is straight.
    if (!IsEmpty()) nodes_.back().bulge = 0;
    if (IsEmpty() || !nodes_.back().point.IsEqual2d(segment.StartPoint())) AppendNode(segment.StartPoint());
    // The last node is now the segment's start, whether it was just added or already there. A
    // circle of 2π becomes two arcs of π, through its midpoint.
    nodes_.back().bulge = segment.GetBulge() / (segment.IsCircle() ? 2 : 1);
    if (segment.IsCircle()) AppendNode(segment.MidPoint(), segment.GetBulge() / 2);
    AppendNode(segment.EndPoint());
}

double TGGePoly2D::GetLength() const {
    double length = 0;
    for (int i = 0; i < TotalSegments(); ++i)
        length += Nth(i).GetLength();
    return length;
}

double TGGePoly2D::PathArea() const {
    double area = 0;
    // An open path needs no closing term: the line back to the first vertex passes through the
    // origin of the measurement and sweeps no area. A unit square from its lower left corner gives
    // 0 + 0.5 + 0.5 + 0 = 1.
    for (int i = 0; i < TotalSegments(); ++i) {
        const AcGePoint3d& start = nodes_[i].point;
        const AcGePoint3d& end = nodes_[(i + 1) % Length()].point;
        // Measured from the first vertex, so that site coordinates lose no digits.
        area += (start - nodes_[0].point).Cross2d(end - start) / 2 + CapArea(start, end, nodes_[i].bulge);
    }
    return area;
}

AcDbExtents TGGePoly2D::GetExtend() const {
    AcDbExtents box;
    for (int i = 0; i < Length(); ++i) {
        box.addPoint(nodes_[i].point);
        // An arc can reach beyond both of its ends. The index test passes over an angle on the
        // last vertex of an open path.
        if (nodes_[i].bulge != 0 && i < TotalSegments()) box.addExt(Nth(i).GetExtend());
    }
    return box;
}

void TGGePoly2D::SetElevation(double z) {
    for (PolyNode& node : nodes_)
        node.point.z = z;
}

void TGGePoly2D::TransformBy(const AcGeMatrix3d& matrix) {
    const bool mirrors = matrix.MirrorsPlan();
    for (PolyNode& node : nodes_) {
        node.point.transformBy(matrix);
        // Mirroring swaps the turning direction. The size of the angle is kept, so arcs fit only
        // under matrices that leave circles circular in plan.
        if (mirrors && node.bulge != 0) node.bulge = -node.bulge;
    }
}

void TGGePoly2D::Reverse() {
    if (IsEmpty()) return;
    // The repeated first vertex ends up in front after the reversal, and the copy at the back is
    // removed below.
    if (closed_) nodes_.push_back(nodes_.front());
    std::ranges::reverse(nodes_);
    // A segment's angle sits on its start vertex, so after the reversal it must move one place
    // over and change sign. Closed A(a), B(b), C(c) becomes A(-c), C(-b), B(-a). The loop must run
    // upwards, since it reads the next node before changing it.
    for (int i = 0; i < Length(); ++i)
        nodes_[i].bulge = i + 1 < Length() ? 0 - nodes_[i + 1].bulge : 0;
    if (closed_) nodes_.pop_back();
}

void TGGePoly2D::MakeClockwise() {
    if (PathArea() > 0) Reverse();
}

void TGGePoly2D::Compress(bool mergeSegments) {
    std::vector<PolyNode> kept;
    for (const PolyNode& node : nodes_) {
        // Of two equal vertices the later angle wins, as it belongs to the segment that really
        // leaves the place.
        if (!kept.empty() && kept.back().point.IsEqual2d(node.point))
            kept.back().bulge = node.bulge;
        else
            kept.push_back(node);
    }
    if (kept.size() > 2 && kept.back().point.IsEqual2d(kept.front().point)) {
        kept.pop_back();
        closed_ = true;
    }
    nodes_ = mergeSegments ? WithoutStraightVertices(kept, closed_) : std::move(kept);
}

TGGePoly2D TGGePoly2D::Disperse(int chordsPerArc) const {
    TGGePoly2D chords({}, closed_);
    for (int i = 0; i < Length(); ++i) {
        chords.AppendNode(nodes_[i].point);
        if (nodes_[i].bulge == 0 || i >= TotalSegments()) continue;
        const std::vector<AcGePoint3d> points = Nth(i).AsFence(chordsPerArc);
        // The first and last fence points are vertices, which the outer loop adds itself.
        for (std::size_t k = 1; k + 1 < points.size(); ++k)
            chords.AppendNode(points[k]);
    }
    return chords;
}

TADSGePointList TGGePoly2D::Fence(int chordsPerArc) const {
    TADSGePointList points = MapToPolygon(chordsPerArc);
    if (closed_ && !IsEmpty()) points.push_back(nodes_[0].point);
    return points;
}

int TGGePoly2D::NearestSegment(const AcGePoint3d& point) const {
    int nearest = -1;
    double least = 0;
    for (int i = 0; i < TotalSegments(); ++i) {
        const double distance = Nth(i).Distance2d(point);
        // On equal distances the lower index stays.
        if (nearest >= 0 && distance >= least) continue;
        nearest = i;
        least = distance;
    }
    return nearest;
}

AcGePoint3d TGGePoly2D::ClosestPoint(const AcGePoint3d& point) const {
    const int nearest = NearestSegment(point);
    if (nearest >= 0) return Nth(nearest).ClosestPoint(point);
    return IsEmpty() ? AcGePoint3d() : nodes_[0].point;
}

bool TGGePoly2D::HitTestOnCurve(const AcGePoint3d& point, double tolerance) const {
    for (int i = 0; i < TotalSegments(); ++i)
        if (Nth(i).Contains(point, tolerance)) return true;
    return false;
}

bool TGGePoly2D::Encloses(const AcGePoint3d& point) const {
    // Counts the chords that a ray to the east crosses; the cap of each arc then adds to the polygon or cuts from it.
    bool inside = false;
    for (int i = 0; i < Length(); ++i) {
        const AcGePoint3d& start = nodes_[i].point;
        const AcGePoint3d& end = nodes_[(i + 1) % Length()].point;
        const bool left = IsLeftOfChord(point, start, end);
        // A vertex level with the point counts as below it, so a ray through a vertex shared by
        // two rising chords is counted once.
        if ((start.y > point.y) != (end.y > point.y) && left == (end.y > start.y)) inside = !inside;
        if (nodes_[i].bulge == 0 || i >= TotalSegments()) continue;
        const TGGeCurveSegment arc = Nth(i);
        // The cap of a clockwise arc lies left of its chord, that of an anticlockwise arc right of
        // it. A point on that side and within the circle is in the cap, which flips the answer.
        if (left == (arc.GetBulge() < 0) && point.Distance2d(arc.GetCenterPt()) < arc.GetRadius()) inside = !inside;
    }
    return inside;
}

std::vector<AcGePoint3d> TGGePoly2D::Intersection(const TGGeCurveSegment& curve) const {
    std::vector<AcGePoint3d> points;
    // A curve through a vertex is reported by both segments there, hence the search before adding.
    for (int i = 0; i < TotalSegments(); ++i)
        for (const AcGePoint3d& point : curve.Intersection(Nth(i)))
            if (std::ranges::find(points, point) == points.end()) points.push_back(point);
    std::ranges::sort(points, {}, [&](const AcGePoint3d& point) { return curve.PathDistance(point); });
    return points;
}

bool TGGePoly2D::IsSelfIntersecting() const {
    TGGePoly2D path = *this;
    // Repeated vertices would give segments of no length, and the joint tests below expect
    // neighbours to be real neighbours.
    path.Compress(false);
    const std::vector<TGGeCurveSegment> segments = path.Segments();
    std::vector<BoxTree::Item> boxes;
    for (const TGGeCurveSegment& segment : segments)
        boxes.push_back({segment.GetExtend(), boxes.size()});
    const BoxTree tree(boxes);

    const auto meetApartFromJoints = [&](std::size_t i, std::size_t k) {
        const bool follows = k == i + 1;
        // In a closed path of two segments both flags hold, so both shared vertices are allowed.
        const bool closes = path.closed_ && i == 0 && k + 1 == segments.size();
        for (const AcGePoint3d& point : segments[i].Intersection(segments[k])) {
            if (follows && point.IsEqual2d(segments[i].EndPoint())) continue;
            if (!closes || !point.IsEqual2d(segments[i].StartPoint())) return true;
        }
        // Finds a segment lying on the other: from (0,0) to (10,0) and back to (4,0), the second
        // midpoint (7,0) is between the first one's ends.
        return segments[i].HitTest2d(segments[k].MidPoint()) == CurveHit::Between;
    };
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (const BoxTree::Key k : tree.Query(boxes[i].box.Grown(_DIST_SNAP)))
            if (k > i && meetApartFromJoints(i, k)) return true;
    return false;
}

double TGGeRegion2D::Area() const {
    double area = outline.Area();
    // Area is unsigned, so the direction of a hole does not matter.
    for (const TGGePoly2D& hole : holes)
        area -= hole.Area();
    return area;
}

TGGeRectAngle::TGGeRectAngle(const AcGePoint3d& center, double width, double height)
    : AcDbExtents(center - AcGeVector3d(width / 2, height / 2), center + AcGeVector3d(width / 2, height / 2)) {}

TGGePoly2D TGGeRectAngle::AsPoly2D() const {
    if (IsEmpty()) return {};
    const AcGePoint3d& low = minPoint();
    const AcGePoint3d& high = maxPoint();
    // All four corners take the lower z of the box.
    return TGGePoly2D({low, {high.x, low.y, low.z}, {high.x, high.y, low.z}, {low.x, high.y, low.z}});
}
