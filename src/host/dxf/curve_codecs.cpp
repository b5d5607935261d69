// Points, lines, arcs, polylines, ellipses and splines.
#include "host/db/curves.h"

#include "host/dxf/codec.h"

namespace dxf {
namespace {

constexpr int kContinuousLinetype = 128;  // of a polyline
enum VertexFlag { kSplineFrame = 16, k3dVertex = 32 };
enum SplineFlag { kPeriodic = 2, kRational = 4 };

// Callers that convert points from the entity's plane must call this first, because the conversion
// needs the normal.
void ReadExtrusion(Extrusion& entity, Groups in) {
    entity.normal = in.Normal();
    entity.thickness = in.Real(39);
}

// Takes the position alone. The codec lists just code 10, so other groups of a point's record do
// not count as replaced by WritePoint.
void ReadPoint(AcDbPoint& point, const Source& in) {
    point.position = in.Point(10);
}

void WritePoint(const AcDbPoint& point, Target& to) {
    to.out.Raw(kSubclass, "AcDbPoint");
    to.out.Point(10, point.position);
}

// Both ends are in world coordinates even when the normal is tilted, so they are not converted as
// a circle's centre is.
void ReadLine(AcDbLine& line, const Source& in) {
    ReadExtrusion(line, in);
    line.start = in.Point(10);
    line.end = in.Point(11);
}

void WriteLine(const AcDbLine& line, Target& to) {
    to.out.Raw(kSubclass, "AcDbLine");
    WriteThickness(to.out, line.thickness);
    to.out.Point(10, line.start);
    to.out.Point(11, line.end);
    WriteNormal(to.out, line.normal);
}

template <class Round>
void ReadCircle(Round& circle, const Source& in) {
    ReadExtrusion(circle, in);
    // The file gives the centre in the entity's plane, the object holds it in the world. With the
    // normal (0, 0, -1), a centre of (5, 2) in the file becomes (-5, 2).
    circle.center = ToWorld(in.Point(10), circle.normal);
    circle.radius = in.Real(40);
}

template <class Round>
void WriteCircle(const Round& circle, Target& to) {
    to.out.Raw(kSubclass, "AcDbCircle");
    WriteThickness(to.out, circle.thickness);
    to.out.Point(10, ToPlane(circle.center, circle.normal));
    to.out.Real(40, circle.radius);
    WriteNormal(to.out, circle.normal);
}

// The angles are measured in the entity's plane on both sides, so they change unit but not
// direction.
void ReadArc(AcDbArc& arc, const Source& in) {
    ReadCircle(arc, in);
    arc.startAngle = ReadAngle(in, 50);
    arc.endAngle = ReadAngle(in, 51);
}

void WriteArc(const AcDbArc& arc, Target& to) {
    WriteCircle(arc, to);
    to.out.Raw(kSubclass, "AcDbArc");
    WriteAngle(to.out, 50, arc.startAngle);
    WriteAngle(to.out, 51, arc.endAngle);
}

// Widths go out as a pair: 0 and 2 write both 40 and 41. Leaving out two zeros works because
// neither polyline writer emits a width for the whole polyline, which the readers would otherwise
// give to such a vertex.
void WriteVertexShape(const PolylineVertex& vertex, GroupWriter& out) {
    if (vertex.startWidth != 0 || vertex.endWidth != 0) {
        out.Real(40, vertex.startWidth);
        out.Real(41, vertex.endWidth);
    }
    if (vertex.bulge != 0) out.Real(42, vertex.bulge);
}

// The model does not hold the line type bit, so it is carried over from the record as read. Kept
// flags of 129 with a polyline that has since been opened give 128.
int FlatFlags(const AcDbFlatPolyline& polyline, Groups kept) {
    return (polyline.closed ? kClosed : 0) | (kept.Int(kFlags) & kContinuousLinetype);
}

void ReadLightPolyline(AcDbPolyline& polyline, const Source& in) {
    ReadExtrusion(polyline, in);
    polyline.elevation = in.Real(38);
    polyline.closed = in.Int(kFlags) & kClosed;
    // A width for the whole polyline, if not 0, goes to both ends of each segment, and the
    // vertices' own 40 and 41 are then ignored.
    const double width = in.Real(43);
    for (const Group& group : in.From(10)) {
        if (group.code == 10) polyline.vertices.push_back({group.Real(), 0, 0, width, width});
        // Relies on the walk starting at the first 10, which has just added a vertex; back() on an
        // empty list would be undefined.
        PolylineVertex& vertex = polyline.vertices.back();
        if (group.code == 20) vertex.y = group.Real();
        if (group.code == 40 && width == 0) vertex.startWidth = group.Real();
        if (group.code == 41 && width == 0) vertex.endWidth = group.Real();
        if (group.code == 42) vertex.bulge = group.Real();
    }
}

// A constant width that was read from 43 comes out as 40 and 41 at each vertex.
void WriteLightPolyline(const AcDbPolyline& polyline, Target& to) {
    to.out.Raw(kSubclass, "AcDbPolyline");
    to.out.Int(90, std::ssize(polyline.vertices));
    to.out.Int(kFlags, FlatFlags(polyline, to.kept));
    if (polyline.elevation != 0) to.out.Real(38, polyline.elevation);
    WriteThickness(to.out, polyline.thickness);
    for (const PolylineVertex& vertex : polyline.vertices) {
        to.out.Point2d(10, vertex.x, vertex.y);
        WriteVertexShape(vertex, to.out);
    }
    WriteNormal(to.out, polyline.normal);
}

// The frame of a spline-fitted polyline is not part of its curve.
std::vector<Groups> CurveVertices(const Source& in) {
    std::vector<Groups> vertices;
    for (const Record& record : in.followers)
        if (record.Type() == "VERTEX" && !(record.Body().Int(kFlags) & kSplineFrame)) vertices.push_back(record.Body());
    return vertices;
}

void Read2dPolyline(AcDb2dPolyline& polyline, const Source& in) {
    ReadExtrusion(polyline, in);
    polyline.elevation = in.Real(30, in.Real(38));
    polyline.closed = in.Int(kFlags) & kClosed;
    // A vertex without widths takes those of the polyline: with 40 at 2 there, a missing 40 means
    // 2, but a 40 of 0 stays 0. The vertex's z is not read, since the elevation is the polyline's.
    for (const Groups vertex : CurveVertices(in))
        polyline.vertices.push_back({vertex.Real(10), vertex.Real(20), vertex.Real(42), vertex.Real(40, in.Real(40)),
                                     vertex.Real(41, in.Real(41))});
}

void Write2dPolyline(const AcDb2dPolyline& polyline, Target& to) {
    to.out.Listed("100|AcDb2dPolyline|66|1");
    to.out.Point(10, {0, 0, polyline.elevation});
    WriteThickness(to.out, polyline.thickness);
    to.out.Int(kFlags, FlatFlags(polyline, to.kept));
    WriteNormal(to.out, polyline.normal);
    // Vertices are records of their own in the file, so each body is built apart and handed over
    // in `to.vertices`, in drawing order.
    for (const PolylineVertex& vertex : polyline.vertices) {
        GroupWriter out;
        out.Listed("100|AcDbVertex|100|AcDb2dVertex");
        out.Point(10, {vertex.x, vertex.y, polyline.elevation});
        WriteVertexShape(vertex, out);
        to.vertices.push_back(std::move(out.text));
    }
}

void Read3dPolyline(AcDb3dPolyline& polyline, const Source& in) {
    polyline.closed = in.Int(kFlags) & kClosed;
    for (const Groups vertex : CurveVertices(in))
        polyline.vertices.push_back(vertex.Point(10));
}

void Write3dPolyline(const AcDb3dPolyline& polyline, Target& to) {
    to.out.Listed("100|AcDb3dPolyline|66|1");
    to.out.Point(10, {});
    // CodecOfEntity picks the class by the 3D bit; without it this polyline would be read back as
    // a flat one.
    to.out.Int(kFlags, k3dPolyline | (polyline.closed ? kClosed : 0));
    for (const AcGePoint3d& vertex : polyline.vertices) {
        GroupWriter out;
        out.Listed("100|AcDbVertex|100|AcDb3dPolylineVertex");
        out.Point(10, vertex);
        out.Int(kFlags, k3dVertex);
        to.vertices.push_back(std::move(out.text));
    }
}

void ReadEllipse(AcDbEllipse& ellipse, const Source& in) {
    ellipse.center = in.Point(10);
    ellipse.majorAxis = in.Vector(11, AcGeVector3d::kXAxis);
    ellipse.normal = in.Normal();
    ellipse.radiusRatio = in.Real(40, 1);
    // The parameters are in radians in the file too, so ReadAngle would be wrong here. Without
    // them the ellipse is whole.
    ellipse.startParam = in.Real(41);
    ellipse.endParam = in.Real(42, kTwoPi);
}

void WriteEllipse(const AcDbEllipse& ellipse, Target& to) {
    to.out.Raw(kSubclass, "AcDbEllipse");
    to.out.Point(10, ellipse.center);
    to.out.Vector(11, ellipse.majorAxis);
    WriteNormal(to.out, ellipse.normal);
    to.out.Real(40, ellipse.radiusRatio);
    to.out.Real(41, ellipse.startParam);
    // Equal parameters stand for a whole ellipse, so 0 and 0 are written as 0 and a full turn, not
    // as an arc of no length.
    to.out.Real(42, ellipse.endParam + (ellipse.endParam == ellipse.startParam ? kTwoPi : 0));
}

void ReadSpline(AcDbSpline& spline, const Source& in) {
    spline.closed = in.Int(kFlags) & kClosed;
    spline.degree = in.Int(71, 3);
    spline.knots = ReadReals(in, 40);
    spline.weights = ReadReals(in, 41);
    spline.controlPoints = ReadPoints(in, 10);
    spline.fitPoints = ReadPoints(in, 11);
    // Weights count only if there is one for each control point: three weights for four points are
    // dropped. Empty weights mean a spline that is not rational.
    if (spline.weights.size() != spline.controlPoints.size()) spline.weights.clear();
}

void WriteSpline(const AcDbSpline& spline, Target& to) {
    to.out.Raw(kSubclass, "AcDbSpline");
    // The model does not hold the periodic bit, so it comes from the record as read. A closed,
    // weighted spline whose record had it gets 1 + 4 + 2 = 7.
    to.out.Int(kFlags, (spline.closed ? kClosed : 0) | (spline.weights.empty() ? 0 : kRational) |
                           (to.kept.Int(kFlags) & kPeriodic));
    to.out.Int(71, spline.degree);
    to.out.Int(72, std::ssize(spline.knots));
    to.out.Int(73, std::ssize(spline.controlPoints));
    to.out.Int(74, std::ssize(spline.fitPoints));
    for (const double knot : spline.knots)
        to.out.Real(40, knot);
    for (const double weight : spline.weights)
        to.out.Real(41, weight);
    for (const AcGePoint3d& point : spline.controlPoints)
        to.out.Point(10, point);
    for (const AcGePoint3d& point : spline.fitPoints)
        to.out.Point(11, point);
}

}  // namespace

std::vector<Codec> CurveCodecs() {
    constexpr bool kExact = true;
    // The lists name the groups that each writer replaces, so a code that a writer starts to emit
    // must join its list. An empty list claims the whole record. The polylines and the spline are
    // not marked exact, and WriteLightPolyline, Write2dPolyline and WriteSpline need the kept
    // flags. The two POLYLINE entries are told apart by class, not by type.
    return {
        MakeCodec("LINE", ReadLine, WriteLine, {10, 11, 39, 210}, kExact),
        MakeCodec("ARC", ReadArc, WriteArc, {10, 39, 40, 50, 51, 210}, kExact),
        MakeCodec("CIRCLE", ReadCircle<AcDbCircle>, WriteCircle<AcDbCircle>, {10, 39, 40, 210}, kExact),
        MakeCodec("POINT", ReadPoint, WritePoint, {10}, kExact),
        MakeCodec("ELLIPSE", ReadEllipse, WriteEllipse, {10, 11, 40, 41, 42, 210}, kExact),
        MakeCodec("LWPOLYLINE", ReadLightPolyline, WriteLightPolyline, {}),
        MakeCodec("POLYLINE", Read2dPolyline, Write2dPolyline, {}),
        MakeCodec("POLYLINE", Read3dPolyline, Write3dPolyline, {}),
        MakeCodec("SPLINE", ReadSpline, WriteSpline, {}),
    };
}

}  // namespace dxf
