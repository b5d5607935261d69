/*
 * Turns outlines, curve segments and points into paths, and paths back into segments, chord points
 * or upright faces. A path vertex carries the signed sweep, in radians, of the arc that leads to
 * the next vertex. SegmentCount and IsArc decide how many segments a path has and which of them
 * bend. PlaneMap works out where a matrix takes a plane, and its inPlane then serves for
 * coordinates that are kept in that plane.
 */
#include "host/db/plane.h"

#include "host/geometry/poly2d.h"

namespace {

// Tiny angles give huge radii, with which no arithmetic is sound.
bool IsArc(const PathVertex& from, const PathVertex& to) {
    return std::abs(from.angle) > 1e-9 && from.point.Distance2d(to.point) > 0;
}

// An open path of 4 vertices has 3 segments, a closed one 4. The test for fewer than two also
// keeps the unsigned subtraction from wrapping on an empty path.
std::size_t SegmentCount(const Path& path, bool closed) {
    return path.size() < 2 ? 0 : path.size() - (closed ? 0 : 1);
}

}  // namespace

Path ToPath(const TGGePoly2D& outline, double z) {
    Path path;
    path.reserve(outline.Length());
    for (const PolyNode& node : outline.Nodes())
        path.push_back({node.point.WithZ(z), node.bulge});
    return path;
}

Path ToPath(const TGGeCurveSegment& curve) {
    // A full circle ends where it starts, and IsArc takes no arc between equal points, so it is
    // split at its middle: a sweep of 2π becomes two of π.
    if (!curve.IsCircle()) return {{curve.StartPoint(), curve.GetBulge()}, {curve.EndPoint()}};
    const double half = curve.GetBulge() / 2;
    return {{curve.StartPoint(), half}, {curve.MidPoint(), half}, {curve.EndPoint()}};
}

Path ToPath(const std::vector<AcGePoint3d>& points) {
    Path path;
    path.reserve(points.size());
    for (const AcGePoint3d& point : points)
        path.push_back({point});
    return path;
}

std::vector<Path> ToLoops(const TGGeRegion2D& region, double z) {
    std::vector<Path> loops{ToPath(region.outline, z)};
    for (const TGGePoly2D& hole : region.holes)
        loops.push_back(ToPath(hole, z));
    return loops;
}

TGGePoly2D ToPoly2D(const Path& path, bool closed) {
    TGGePoly2D outline;
    for (const PathVertex& vertex : path)
        outline.AppendNode(vertex.point, vertex.angle);
    outline.SetClosed(closed);
    return outline;
}

std::vector<TGGeCurveSegment> ToSegments(const Path& path, bool closed) {
    std::vector<TGGeCurveSegment> segments;
    for (std::size_t i = 0; i < SegmentCount(path, closed); ++i) {
        const PathVertex& to = path[(i + 1) % path.size()];
        // Repeated points give no segment, so the result can be shorter than the path. The
        // distance is spatial: an upright segment stays, as a straight one, since IsArc measures
        // in plan.
        if (path[i].point.distanceTo(to.point) == 0) continue;
        segments.emplace_back(path[i].point, to.point, IsArc(path[i], to) ? path[i].angle : 0);
    }
    return segments;
}

std::vector<AcGePoint3d> PathPoints(const Path& path, bool closed, double stepAngle) {
    std::vector<AcGePoint3d> points;
    for (std::size_t i = 0; i < path.size(); ++i) {
        points.push_back(path[i].point);
        const PathVertex& to = path[(i + 1) % path.size()];
        if (i >= SegmentCount(path, closed) || !IsArc(path[i], to)) continue;
        // A sweep of 1 with a step of 0.3 gives 4 chords, so 3 points are put between the arc's
        // ends. A closed path does not repeat its first point at the end.
        const int chords = int(std::ceil(std::min(std::abs(path[i].angle), kTwoPi) / stepAngle));
        const TGGeCurveSegment arc(path[i].point, to.point, path[i].angle);
        for (int k = 1; k < chords; ++k)
            points.push_back(arc.PointAt(arc.GetLength() * k / chords));
    }
    return points;
}

PlaneMap::PlaneMap(const AcGeVector3d& oldNormal, const AcGeMatrix3d& matrix) {
    const AcGeMatrix3d toWorld = matrix * AcGeMatrix3d::planeToWorld(oldNormal);
    normal = toWorld.XAxis().normal().crossProduct(toWorld.YAxis().normal()).normal();
    if (normal.isZeroLength()) normal = oldNormal;
    // A mirror in x turns the cross product to (0, 0, -1) while the old normal still maps to +z,
    // so the normal is flipped back and `mirrored` records the turn.
    if (normal.dotProduct(toWorld.ZAxis()) < 0) normal = -normal;
    // Replaces a normal that merely compares equal, such as (-0, -0, 1) after the flip, by the
    // constant itself.
    if (normal == AcGeVector3d::kZAxis) normal = AcGeVector3d::kZAxis;
    inPlane = AcGeMatrix3d::worldToPlane(normal) * toWorld;
    mirrored = inPlane.MirrorsPlan();
    scale = inPlane.scale();
}

void PlaneMap::ApplyTo(Extrusion& extrusion) const {
    extrusion.normal = normal;
    // Only the part along the new normal counts: a uniform scale of 2 doubles the thickness, and a
    // sideways shear leaves it alone.
    extrusion.thickness *= inPlane.ZAxis().z;
}

AcGePoint3d EnterPlane(DrawSink& sink, const AcGeVector3d& normal, const AcGePoint3d& point) {
    if (normal == AcGeVector3d::kZAxis) return point;
    // The sink stays in plane coordinates after this call, so what follows must be given in them.
    sink.Transform(AcGeMatrix3d::planeToWorld(normal));
    return AcGeMatrix3d::worldToPlane(normal) * point;
}

void DrawExtruded(DrawSink& sink, const Path& path, bool closed, double thickness, double width) {
    if (sink.IsPlan() || thickness == 0) return sink.Polyline(path, closed, width);
    DrawSides(sink, path, closed, thickness);
}

void DrawSides(DrawSink& sink, const Path& path, bool closed, double height) {
    enum Edge : unsigned { kAtEnd = 1 << 1, kAtStart = 1 << 3 };
    const AcGeVector3d up(0, 0, height);
    for (std::size_t i = 0; i < SegmentCount(path, closed); ++i) {
        // Each segment is expanded by itself, so the uprights where two segments meet stay
        // visible.
        const auto points = PathPoints({path[i], path[(i + 1) % path.size()]}, false, kFacetAngle);
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            // Bit n hides the edge that starts at corner n: 1 and 3 are the uprights. An arc of
            // three chords gets the masks 2, 10 and 8, which leaves just its outer uprights.
            const unsigned hidden = (k > 0 ? kAtStart : 0u) | (k + 2 < points.size() ? kAtEnd : 0u);
            sink.Face({points[k], points[k + 1], points[k + 1] + up, points[k] + up}, hidden);
        }
    }
}

Path ArcPath(const AcGePoint3d& center, double radius, double startAngle, double endAngle) {
    const double sweep = WrapAngle(endAngle - startAngle);
    const AcGePoint3d start = center.Polar(startAngle, radius);
    constexpr double kNoGap = 1e-9;
    if (sweep > kNoGap && sweep < kTwoPi - kNoGap) return {{start, sweep}, {center.Polar(endAngle, radius)}};
    return {{start, kPi}, {center.Polar(startAngle + kPi, radius), kPi}, {start}};
}

Path CirclePath(const AcGePoint3d& center, double radius) {
    // Two half circles that meet only if the path is drawn closed: the second angle bends the
    // closing segment.
    return {{center + AcGeVector3d(radius, 0), kPi}, {center - AcGeVector3d(radius, 0), kPi}};
}

Path TransformedPath(const Path& path, bool closed, const AcGeMatrix3d& matrix) {
    // `closed` matters here, as the closing segment may be an arc that needs chords too.
    Path placed = matrix.KeepsPlanCircles() ? path : ToPath(PathPoints(path, closed));
    const double turn = matrix.MirrorsPlan() ? -1 : 1;
    for (PathVertex& vertex : placed)
        vertex = {matrix * vertex.point, vertex.angle * turn};
    return placed;
}

TextRun TransformedRun(const TextRun& run, const AcGeMatrix3d& matrix) {
    const AcGeVector3d direction = AcGeVector3d::FromAngle(run.rotation);
    const AcGeVector3d along = matrix * direction;
    const double stretch = along.Length2d();
    // The height that one unit of text height gets, square to the new baseline, and negative when
    // the run is turned over. Doubling x alone gives a stretch of 2 and a rise of 1 for level
    // text: the height stays and the width factor doubles.
    const double rise = stretch > 0 ? along.Cross2d(matrix * direction.Left()) / stretch : 0;
    TextRun placed = run;
    placed.origin = matrix * run.origin;
    placed.rotation = along.Angle();
    placed.height *= std::abs(rise);
    if (rise != 0) placed.widthFactor *= stretch / std::abs(rise);
    placed.mirrored = run.mirrored != (rise < 0);
    return placed;
}
