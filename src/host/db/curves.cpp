/*
 * Draws, lists, transforms and breaks up the plain curves. Flat entities are drawn in the
 * coordinates of their own plane: EnterPlane comes first, then the path is built and handed to
 * DrawExtruded. A transform builds a PlaneMap from the old normal, moves points, sizes and angles
 * with it, and calls ApplyTo last. Polylines keep bulges as tangents and turn them into included
 * angles whenever they become a path.
 */
#include "host/db/curves.h"

#include <algorithm>

#include "host/db/fields.h"
#include "host/db/plane.h"
#include "host/geometry/poly2d.h"

namespace {

void ExtrusionFields(FieldVisitor& fields, Extrusion& extrusion) {
    fields("normal", extrusion.normal);
    fields("thickness", extrusion.thickness);
}

// The result is in plane coordinates: Draw uses it after entering the plane, while path() still
// has to take it to the world.
Path PathInPlane(const AcDbFlatPolyline& polyline) {
    Path path;
    path.reserve(polyline.vertices.size());
    for (const PolylineVertex& v : polyline.vertices)
        path.push_back({{v.x, v.y, polyline.elevation}, TangentToBulge(v.bulge)});
    return path;
}

// The outline of a segment whose width changes along it.
Path TaperedOutline(const TGGeCurveSegment& segment, double startWidth, double endWidth) {
    const auto points = PathPoints(ToPath(segment), false);
    // The left side fills the outline from the front and the right side from the back, so the ring
    // closes without crossing itself. With three points, point 0 gives corners 0 and 5, and widths
    // 2 to 4 become 2, 3 and 4.
    Path outline(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double width = std::lerp(startWidth, endWidth, double(i) / double(points.size() - 1));
        const AcGeVector3d side = segment.Tangent(points[i]).Left() * (width / 2);
        outline[i].point = points[i] + side;
        outline[outline.size() - 1 - i].point = points[i] - side;
    }
    return outline;
}

}  // namespace

// ---- Point

void AcDbPoint::Draw(DrawSink& sink) const {
    sink.Point(position);
}

void AcDbPoint::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("position", position);
}

void AcDbPoint::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    position.transformBy(matrix);
}

// ---- Line

void AcDbLine::Draw(DrawSink& sink) const {
    if (sink.IsPlan() || thickness == 0) return sink.Line(start, end);
    // The two raised corners follow in reverse order, so that the face runs round its edge instead
    // of crossing in the middle.
    sink.Face({start, end, end + normal * thickness, start + normal * thickness});
}

void AcDbLine::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("start", start);
    fields("end", end);
    ExtrusionFields(fields, *this);
}

void AcDbLine::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    start.transformBy(matrix);
    end.transformBy(matrix);
    PlaneMap(normal, matrix).ApplyTo(*this);
}

AcDbExtents AcDbLine::geomExtents() const {
    // The box spans the two ends alone; the thickness does not enter into it.
    return {start, end};
}

std::vector<TGGeCurveSegment> AcDbLine::segments() const {
    return {TGGeCurveSegment(start, end)};
}

// ---- Circle

void AcDbCircle::Draw(DrawSink& sink) const {
    DrawExtruded(sink, CirclePath(EnterPlane(sink, normal, center), radius), true, thickness);
}

void AcDbCircle::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("center", center);
    fields("radius", radius);
    ExtrusionFields(fields, *this);
}

void AcDbCircle::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // Built before anything changes, because it needs the plane the circle lies in now.
    const PlaneMap map(normal, matrix);
    center.transformBy(matrix);
    radius *= map.scale;
    map.ApplyTo(*this);
}

std::vector<TGGeCurveSegment> AcDbCircle::segments() const {
    // A normal pointing straight down counts as level too, since just its x and y are measured. A
    // tilted circle takes the general segments of the base class.
    const bool isLevel = normal.Length2d() < KyvGeLib::g_fZero;
    return isLevel ? std::vector<TGGeCurveSegment>{TGGeCircle(center, radius)} : AcDbEntity::segments();
}

// ---- Arc

void AcDbArc::Draw(DrawSink& sink) const {
    DrawExtruded(sink, ArcPath(EnterPlane(sink, normal, center), radius, startAngle, endAngle), false, thickness);
}

void AcDbArc::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("center", center);
    fields("radius", radius);
    fields("startAngle", startAngle);
    fields("endAngle", endAngle);
    ExtrusionFields(fields, *this);
}

void AcDbArc::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const PlaneMap map(normal, matrix);
    center.transformBy(matrix);
    radius *= map.scale;
    startAngle = map.inPlane.MapAngle(startAngle);
    endAngle = map.inPlane.MapAngle(endAngle);
    // A mirror reverses the direction of travel, but an arc runs anticlockwise: 0 to 90 degrees
    // mirrored in the y axis becomes 180 to 90, and the swap makes that 90 to 180.
    if (map.mirrored) std::swap(startAngle, endAngle);
    map.ApplyTo(*this);
}

std::unique_ptr<AcDbCurve> MakeCurveEntity(const TGGeCurveSegment& curve) {
    // The results keep the default normal and no thickness; the caller gives them their other
    // properties, as explode() does.
    if (curve.IsLine()) return std::make_unique<AcDbLine>(curve.StartPoint(), curve.EndPoint());
    if (curve.IsCircle()) return std::make_unique<AcDbCircle>(curve.GetCenterPt(), curve.GetRadius());
    return std::make_unique<AcDbArc>(curve.GetCenterPt(), curve.GetRadius(), curve.StartAngle(), curve.EndAngle());
}

// ---- Polylines

void PolylineVertex::Fields(FieldVisitor& fields) {
    fields("x", x);
    fields("y", y);
    fields("bulge", bulge);
    fields("startWidth", startWidth);
    fields("endWidth", endWidth);
}

void AcDbFlatPolyline::Draw(DrawSink& sink) const {
    // Without a vertex there is no front() to read and no last one to step back from.
    if (vertices.empty()) return;
    EnterPlane(sink, normal);
    const Path line = PathInPlane(*this);
    if (line.size() == 1) return sink.Point(line.front().point);
    const double width = vertices.front().startWidth;
    // The last vertex of an open polyline starts no segment, so its widths are not looked at. With
    // three vertices, open, the first two count.
    const auto end = vertices.end() - (closed ? 0 : 1);
    const bool even =
        std::all_of(vertices.begin(), end, [&](auto& v) { return v.startWidth == width && v.endWidth == width; });
    // One width throughout can be drawn in a single call. Otherwise this draws the bare line, and
    // the loop below fills each segment that has a width.
    DrawExtruded(sink, line, closed, thickness, even ? width : 0);
    if (even) return;
    for (auto vertex = vertices.begin(); vertex != end; ++vertex) {
        if (vertex->startWidth == 0 && vertex->endWidth == 0) continue;
        // The remainder leads the last segment of a closed polyline back to vertex 0.
        const std::size_t i = vertex - vertices.begin();
        for (const auto& segment : ToSegments({line[i], line[(i + 1) % line.size()]}, false))
            sink.Fill({TaperedOutline(segment, vertex->startWidth, vertex->endWidth)});
    }
}

void AcDbFlatPolyline::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("vertices", vertices);
    fields("elevation", elevation);
    fields("closed", closed);
    ExtrusionFields(fields, *this);
    std::vector<std::array<double, 3>> triples;
    for (const PathVertex& vertex : path())
        triples.push_back({vertex.point.x, vertex.point.y, vertex.angle});
    // Calculated from the vertices on each visit, in world coordinates, and so passed as derived
    // and not as a field of its own.
    fields.Derived("outline", std::move(triples));
}

void AcDbFlatPolyline::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const PlaneMap map(normal, matrix);
    for (PolylineVertex& v : vertices) {
        // Each vertex needs the old elevation to be mapped, so the new one is set after the loop.
        // A mirror turns the bulges round; scaling leaves them alone, as they are tangents of
        // angles.
        const AcGePoint3d point = map.inPlane * AcGePoint3d(v.x, v.y, elevation);
        v = {point.x, point.y, map.mirrored ? -v.bulge : v.bulge, v.startWidth * map.scale, v.endWidth * map.scale};
    }
    elevation = (map.inPlane * AcGePoint3d(0, 0, elevation)).z;
    map.ApplyTo(*this);
}

EntityList AcDbFlatPolyline::explode() const {
    EntityList parts;
    // The parts come in the order of the segments, each with the properties of this polyline.
    for (const auto& segment : segments()) {
        parts.push_back(MakeCurveEntity(segment));
        parts.back()->setPropertiesFrom(this);
    }
    return parts;
}

Path AcDbFlatPolyline::path() const {
    // The default plane is the world's, so the path can go out without a transformation.
    if (normal == AcGeVector3d::kZAxis) return PathInPlane(*this);
    return TransformedPath(PathInPlane(*this), closed, AcGeMatrix3d::planeToWorld(normal));
}

void AcDbFlatPolyline::setPath(const Path& path, bool close) {
    assertWriteEnabled();
    vertices.clear();
    // The new vertices start with zero widths, so setConstantWidth has to come after setPath. The
    // thickness is kept.
    for (const PathVertex& vertex : path)
        vertices.push_back({vertex.point.x, vertex.point.y, BulgeToTangent(vertex.angle)});
    normal = AcGeVector3d::kZAxis;
    elevation = path.empty() ? 0 : path.front().point.z;
    closed = close;
}

TGGePoly2D AcDbFlatPolyline::outline() const {
    return ToPoly2D(path(), closed);
}

// Widths belong to the vertices: one added later does not take this width over.
void AcDbFlatPolyline::setConstantWidth(double width) {
    assertWriteEnabled();
    for (PolylineVertex& vertex : vertices)
        vertex.startWidth = vertex.endWidth = width;
}

AcDbPolyline::AcDbPolyline(const TGGePoly2D& shape, bool close, double z) {
    setPath(ToPath(shape, z), close);
}

void AcDb3dPolyline::Draw(DrawSink& sink) const {
    // The vertices are world points already, so there is no plane to enter.
    sink.Polyline(vertices, closed);
}

void AcDb3dPolyline::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("vertices", vertices);
    fields("closed", closed);
}

void AcDb3dPolyline::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    for (AcGePoint3d& vertex : vertices)
        vertex.transformBy(matrix);
}
