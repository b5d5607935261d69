// Hatches, solids, faces and meshes.
#include <algorithm>
#include <utility>

#include "host/db/surfaces.h"
#include "host/dxf/codec.h"

namespace dxf {
namespace {

// Bits of group 92, which opens a loop in the file. The polyline bit decides in ReadLoop whether
// vertices or edges follow.
enum LoopFlag { kExternalLoop = 1, kPolylineLoop = 2 };
enum EdgeKind { kLineEdge = 1, kArcEdge, kEllipseEdge, kSplineEdge };
enum VertexFlag { kMeshVertex = 64, kOfPolyFace = 128 };

// The runs that each start with a group of that code.
std::vector<Groups> Runs(Groups groups, int code) {
    // Each run counts its first group separately and looks for the next such code after it, so no
    // run is empty and the loop ends. Codes 92, 93, 10, 92, 93 split at 92 give runs of three and
    // two groups. Groups before the first match belong to no run.
    std::vector<Groups> runs;
    for (Groups rest = groups.From(code); !rest.empty(); rest = rest.subspan(runs.back().size()))
        runs.push_back(rest.first(1 + Groups(rest.subspan(1)).Before(code).size()));
    return runs;
}

// A clockwise edge holds its angles mirrored.
struct Sweep {
    // Equal start and end angles, as 0 and 360 degrees, leave a sweep of almost nothing, which
    // here means the full turn.
    explicit Sweep(Groups edge) : start(ReadAngle(edge, 50)), angle(WrapAngle(ReadAngle(edge, 51) - start)) {
        constexpr double kNoAngle = 1e-9;
        if (angle < kNoAngle) angle = kTwoPi;
        // Group 73 is 1, or missing, for a counter-clockwise edge. A clockwise one from 0 to 90
        // degrees becomes a start of 0 and a sweep of -90.
        if (edge.Int(73, 1) != 0) return;
        start = -start;
        angle = -angle;
    }

    // Must stay declared before the sweep, whose initializer subtracts it.
    double start;
    double angle;
};

// A path vertex carries the angle of the arc that leads to the next vertex, so the last point has
// none. More than half a turn is split in two: 270 degrees become two arcs of 135. A full circle
// in one piece would start and end at the same point, and its bulge, the tangent of a quarter of
// 360 degrees, would have no finite value.
Path ArcEdge(Groups edge) {
    const Sweep sweep(edge);
    const auto at = [&](double share) {
        return edge.Point(10).Polar(sweep.start + sweep.angle * share, edge.Real(40));
    };
    if (std::abs(sweep.angle) <= kPi) return {{at(0), sweep.angle}, {at(1)}};
    return {{at(0), sweep.angle / 2}, {at(0.5), sweep.angle / 2}, {at(1)}};
}

// The path has no elliptical pieces, so the edge becomes 64 chords with 65 points, evenly spaced
// in the parameter and not in the angle.
Path EllipseEdge(Groups edge) {
    constexpr int kChords = 64;
    const Sweep sweep(edge);
    const AcGeVector3d major = edge.Point(11).asVector();
    const double ratio = edge.Real(40, 1);
    // The file holds true angles, not the ellipse's parameters.
    const auto parameter = [ratio](double angle) {
        // The arctangent knows only one turn, so the remainder picks the equal angle nearest to
        // the one given. With a ratio of 0.5, 45 degrees become about 63.4. An end at 360 degrees
        // stays at 360 and does not fall back to 0, which would make the step zero.
        const double turn = std::atan2(std::sin(angle), ratio * std::cos(angle));
        return angle + std::remainder(turn - angle, kTwoPi);
    };
    const double first = parameter(sweep.start);
    const double step = (parameter(sweep.start + sweep.angle) - first) / kChords;
    Path path;
    for (int i = 0; i <= kChords; ++i) {
        const double t = first + step * i;
        path.push_back({edge.Point(10) + major * std::cos(t) + major.Left() * (ratio * std::sin(t))});
    }
    return path;
}

Path SplineEdge(Groups edge) {
    AcDbSpline spline;
    spline.degree = edge.Int(94, 3);
    spline.knots = ReadReals(edge, 40);
    spline.controlPoints = ReadPoints(edge, 10);
    spline.fitPoints = ReadPoints(edge, 11);
    spline.weights = ReadReals(edge, 42);
    // Weights pair with control points by position. If the counts differ the pairing is unknown,
    // and the curve is sampled without weights.
    if (spline.weights.size() != spline.controlPoints.size()) spline.weights.clear();
    return ToPath(spline.samplePoints());
}

// The first group is the 72 at which ReadLoop split the edges, and it holds the kind. An unknown
// kind gives an empty path, which adds nothing to the loop.
Path ReadEdge(Groups edge) {
    switch (edge.front().Int()) {
        case kLineEdge:
            return {{edge.Point(10)}, {edge.Point(11)}};
        case kArcEdge:
            return ArcEdge(edge);
        case kEllipseEdge:
            return EllipseEdge(edge);
        case kSplineEdge:
            return SplineEdge(edge);
        default:
            return {};
    }
}

Path ReadLoop(Groups loop) {
    Path path;
    if (loop.front().Int() & kPolylineLoop) {
        // Group 42 is the bulge, the tangent of a quarter of the arc's angle: a bulge of 1 is half
        // a circle, 0 a straight side.
        for (const Groups vertex : Runs(loop, 10))
            path.push_back({vertex.Point(10), 4 * std::atan(vertex.Real(42))});
        return path;
    }
    for (const Groups edge : Runs(loop, 72)) {
        const Path piece = ReadEdge(edge);
        // Where edges meet, the earlier of the two equal points goes, because the later one
        // carries the arc angle of the new edge. Two lines that share an end give three vertices.
        // Points that do not meet both stay, joined by a straight side.
        if (!path.empty() && !piece.empty() && path.back().point == piece.front().point) path.pop_back();
        path.insert(path.end(), piece.begin(), piece.end());
    }
    // A loop closes by itself, so a last point equal to the first would add a side of no length.
    if (path.size() > 1 && path.back().point == path.front().point) path.pop_back();
    return path;
}

void ReadHatch(AcDbHatch& hatch, const Source& in) {
    hatch.normal = in.Normal();
    hatch.elevation = in.Before(91).Real(30);
    // Without the cut at 75 the last loop would run on into the pattern groups behind it.
    for (const Groups loop : Runs(in.From(91).Before(75), 92)) {
        hatch.loops.push_back(ReadLoop(loop));
        // Edges have become path vertices by now, so each loop counts as a polyline whatever the
        // file said.
        hatch.loopTypes.push_back(loop.front().Int() | AcDbHatch::kPolyline);
    }
    // Types that a hatch without its own would write are read as none, so that it reads back as it was.
    const std::vector<int> read = std::exchange(hatch.loopTypes, {});
    // The hatch's own list is empty during this comparison, so loopTypeAt answers as for a hatch
    // without types. One difference is enough to keep the whole list.
    bool ownTypes = false;
    for (int i = 0; i < std::ssize(read); ++i)
        ownTypes = ownTypes || read[i] != hatch.loopTypeAt(i);
    if (ownTypes) hatch.loopTypes = read;
    hatch.setAssociative(in.Int(71) != 0);
    hatch.pattern.name = in.Text(kName, L"SOLID");
    if (in.Int(kFlags) != 0) return;

    const Groups pattern = in.From(75);
    hatch.patternAngle = ReadAngle(pattern, 52);
    hatch.patternScale = pattern.Real(41, 1);
    for (const Groups line : Runs(pattern, 53))
        hatch.pattern.lines.push_back(
            {ReadAngle(line, 53), {line.Real(43), line.Real(44)}, {line.Real(45), line.Real(46)}, ReadReals(line, 49)});
    // Lines in the file win over the known pattern of that name. Only a hatch that names a pattern
    // but holds no lines gets the known ones, placed with its scale and angle.
    const HatchPattern* known = hatch.pattern.lines.empty() ? FindHatchPattern(hatch.pattern.name) : nullptr;
    if (known) hatch.pattern = known->Placed(hatch.patternScale, hatch.patternAngle);
}

// Loops go out as polylines with bulges (72) that are closed (73), also those that were read as
// separate edges.
void WriteLoop(const Path& loop, int type, GroupWriter& out) {
    out.Int(92, type | kPolylineLoop);
    out.Listed("72|1|73|1");
    out.Int(93, std::ssize(loop));
    for (const PathVertex& vertex : loop) {
        out.Point2d(10, vertex.point.x, vertex.point.y);
        // The inverse of the reading in ReadLoop: a quarter circle gives a bulge of about 0.414.
        out.Real(42, std::tan(vertex.angle / 4));
    }
    out.Int(97, 0);
}

void WritePattern(const AcDbHatch& hatch, GroupWriter& out) {
    WriteAngle(out, 52, hatch.patternAngle);
    out.Real(41, hatch.patternScale);
    out.Int(77, 0);
    out.Int(78, std::ssize(hatch.pattern.lines));
    for (const PatternLine& line : hatch.pattern.lines) {
        // The angle comes first because ReadHatch starts a new line at each 53.
        WriteAngle(out, 53, line.angle);
        out.Real(43, line.base.x);
        out.Real(44, line.base.y);
        out.Real(45, line.offset.x);
        out.Real(46, line.offset.y);
        out.Int(79, std::ssize(line.dashes));
        for (const double dash : line.dashes)
            out.Real(49, dash);
    }
}

void WriteHatch(const AcDbHatch& hatch, Target& to) {
    to.out.Raw(kSubclass, "AcDbHatch");
    to.out.Point(10, {0, 0, hatch.elevation});
    to.out.Vector(kNormal, hatch.normal);
    to.out.Text(kName, hatch.isSolidFill() ? CString(L"SOLID") : hatch.pattern.name);
    to.out.Int(kFlags, hatch.isSolidFill());
    to.out.Int(71, hatch.associative());
    to.out.Int(91, std::ssize(hatch.loops));
    for (int i = 0; i < hatch.numLoops(); ++i)
        WriteLoop(hatch.loops[i], hatch.loopTypeAt(i), to.out);
    // The hatch object does not hold these two values, so they come from the record as it was
    // read, or from the defaults.
    to.out.Int(75, to.kept.Int(75));
    to.out.Int(76, to.kept.Int(76, 1));
    if (!hatch.isSolidFill()) WritePattern(hatch, to.out);
    to.out.Int(98, 0);
    if (hatch.isSolidFill()) to.out.Raw(to.kept.From(450));  // a gradient
}

// A triangle may lack the fourth corner, which then repeats the third.
std::array<AcGePoint3d, 4> ReadCorners(Groups in) {
    return {in.Point(10), in.Point(11), in.Point(12), in.Point(in.Find(13) ? 13 : 12)};
}

void ReadSolid(AcDbSolid& solid, const Source& in) {
    solid.normal = in.Normal();
    solid.thickness = in.Real(39);
    solid.corners = ReadCorners(in);
    // The file gives corners in the plane of the normal, so the normal must be read before this
    // step.
    for (AcGePoint3d& corner : solid.corners)
        corner = ToWorld(corner, solid.normal);
}

void WriteSolid(const AcDbSolid& solid, Target& to) {
    to.out.Raw(kSubclass, "AcDbTrace");
    for (int i = 0; i < 4; ++i)
        to.out.Point(10 + i, ToPlane(solid.corners[i], solid.normal));
    WriteThickness(to.out, solid.thickness);
    WriteNormal(to.out, solid.normal);
}

void ReadFace(AcDbFace& face, const Source& in) {
    face.corners = ReadCorners(in);
    face.hiddenEdges = in.Int(kFlags);
}

void WriteFace(const AcDbFace& face, Target& to) {
    to.out.Raw(kSubclass, "AcDbFace");
    for (int i = 0; i < 4; ++i)
        to.out.Point(10 + i, face.corners[i]);
    // The low four bits stand for one edge each. A missing group reads back as 0.
    if (face.hiddenEdges != 0) to.out.Int(kFlags, face.hiddenEdges & 0xF);
}

void ReadMesh(AcDbPolyFaceMesh& mesh, const Source& in) {
    for (const Record& record : in.followers) {
        const Groups vertex = record.Body();
        if (record.Type() != "VERTEX") continue;
        // A vertex with this bit is a position. One without it is a face of up to four vertex
        // numbers, counted from 1, where a missing number reads as 0.
        if (vertex.Int(kFlags) & kMeshVertex)
            mesh.vertices.push_back(vertex.Point(10));
        else
            mesh.faces.push_back({vertex.Int(71), vertex.Int(72), vertex.Int(73), vertex.Int(74)});
    }
}

void WriteMesh(const AcDbPolyFaceMesh& mesh, Target& to) {
    to.out.Listed("100|AcDbPolyFaceMesh|66|1");
    to.out.Point(10, {});
    to.out.Int(kFlags, kPolyFaceMesh);
    to.out.Int(71, std::ssize(mesh.vertices));
    to.out.Int(72, std::ssize(mesh.faces));
    for (const AcGePoint3d& vertex : mesh.vertices) {
        // Each vertex and face is a record of its own, handed over as separate text. Positions go
        // before faces, since faces refer to them by number.
        GroupWriter out;
        out.Listed("100|AcDbVertex|100|AcDbPolyFaceMeshVertex");
        out.Point(10, vertex);
        out.Int(kFlags, kOfPolyFace | kMeshVertex);
        to.vertices.push_back(std::move(out.text));
    }
    for (const auto& face : mesh.faces) {
        GroupWriter out;
        out.Raw(kSubclass, "AcDbFaceRecord");
        out.Point(10, {});
        out.Int(kFlags, kOfPolyFace);
        // A triangle {1, 2, 3, 0} writes 71 to 73 and no 74.
        for (int i = 0; i < 4; ++i)
            if (face[i] != 0) out.Int(71 + i, face[i]);
        to.vertices.push_back(std::move(out.text));
    }
}

}  // namespace

// The listed codes match the groups that the read functions take, so a change to one belongs with
// a change to the other.
std::vector<Codec> SurfaceCodecs() {
    constexpr bool kExact = true;
    return {
        MakeCodec("HATCH", ReadHatch, WriteHatch, {}),
        MakeCodec("SOLID", ReadSolid, WriteSolid, {10, 11, 12, 13, 39, 210}, kExact),
        MakeCodec("3DFACE", ReadFace, WriteFace, {10, 11, 12, 13, 70}, kExact),
        MakeCodec("POLYLINE", ReadMesh, WriteMesh, {}),
    };
}

}  // namespace dxf
