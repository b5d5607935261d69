#include "host/db/surfaces.h"

#include "host/db/fields.h"
#include "host/db/plane.h"
#include "host/geometry/poly2d.h"

namespace {

void PatternFields(FieldVisitor& fields, std::vector<PatternLine>& lines) {
    std::size_t size = lines.size();
    if (!fields.BeginList("patternLines", size)) return;
    lines.resize(size);
    for (PatternLine& line : lines) {
        if (!fields.BeginRecord({})) continue;
        fields("angle", line.angle);
        fields("base", line.base);
        fields("offset", line.offset);
        fields("dashes", line.dashes);
        fields.End();
    }
    fields.End();
}

// In plan a face is only its edges, so that it hides nothing.
void DrawFacet(DrawSink& sink, const std::vector<AcGePoint3d>& corners, unsigned hiddenEdges) {
    if (sink.Is3D() && corners.size() >= 3) return sink.Face(corners, hiddenEdges);
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (!(hiddenEdges >> i & 1)) sink.Line(corners[i], corners[(i + 1) % corners.size()]);
}

}  // namespace

// ---- Hatch

std::vector<Path> AtElevation(std::vector<Path> loops, double z) {
    for (Path& loop : loops)
        for (PathVertex& vertex : loop)
            vertex.point.z = z;
    return loops;
}

void AcDbHatch::Draw(DrawSink& sink) const {
    EnterPlane(sink, normal);
    sink.Pattern(AtElevation(loops, elevation), pattern);
}

void AcDbHatch::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("loops", loops);
    fields("loopTypes", loopTypes);
    fields("associative", associative_);
    fields("normal", normal);
    fields("elevation", elevation);
    fields("pattern", pattern.name);
    fields("patternScale", patternScale);
    fields("patternAngle", patternAngle);
    PatternFields(fields, pattern.lines);
}

void AcDbHatch::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const PlaneMap map(normal, matrix);
    loops = AtElevation(std::move(loops), elevation);
    for (Path& loop : loops)
        loop = TransformedPath(loop, true, map.inPlane);
    elevation = (map.inPlane * AcGePoint3d(0, 0, elevation)).z;
    loops = AtElevation(std::move(loops), 0);
    normal = map.normal;
    pattern = pattern.Transformed(map.inPlane);
    patternScale *= map.scale;
    patternAngle = map.inPlane.MapAngle(patternAngle);
}

EntityList AcDbHatch::explode() const {
    EntityList parts;
    for (const Primitive& primitive : RecordPrimitives(*this, {ViewKind::Plan, false, {}})) {
        std::vector<AcGePoint3d> pairs;
        PatternSegments(primitive, pairs);
        for (std::size_t i = 0; i < pairs.size(); i += 2) {
            parts.push_back(std::make_unique<AcDbLine>(pairs[i], pairs[i + 1]));
            parts.back()->setPropertiesFrom(this);
        }
    }
    return parts;
}

bool AcDbHatch::setPattern(const CString& name, double scale, double angle) {
    const HatchPattern* known = FindHatchPattern(name);
    if (!known) return false;
    assertWriteEnabled();
    pattern = known->Placed(scale, angle);
    patternScale = scale;
    patternAngle = angle;
    return true;
}

void AcDbHatch::appendLoop(const TGGePoly2D& outline) {
    assertWriteEnabled();
    loops.push_back(ToPath(outline));
}

int AcDbHatch::loopTypeAt(int index) const {
    if (index < 0 || index >= numLoops()) return kDefault;
    if (index < std::ssize(loopTypes)) return loopTypes[index];
    return kPolyline | (index == 0 ? kExternal : kDefault);
}

void AcDbHatch::appendLoop(int type, const Path& loop) {
    assertWriteEnabled();
    while (std::ssize(loopTypes) < numLoops())
        loopTypes.push_back(loopTypeAt(static_cast<int>(loopTypes.size())));
    loops.push_back(loop);
    loopTypes.push_back(type | kPolyline);
}

bool AcDbHatch::removeLoopAt(int index) {
    if (index < 0 || index >= numLoops()) return false;
    assertWriteEnabled();
    loops.erase(loops.begin() + index);
    if (index < std::ssize(loopTypes)) loopTypes.erase(loopTypes.begin() + index);
    return true;
}

void AcDbHatch::setAssociative(bool associative) {
    assertWriteEnabled();
    associative_ = associative;
}

double AcDbHatch::getArea() const {
    std::vector<TGGePoly2D> outlines;
    for (const Path& loop : loops)
        if (loop.size() > 1) outlines.push_back(ToPoly2D(loop, true));
    double area = 0;
    for (const TGGePoly2D& outline : outlines) {
        const double own = outline.Area();
        bool isIsland = false;
        for (const TGGePoly2D& other : outlines)
            if (&other != &outline && other.Area() > own && other.IsRegionInclude(outline)) isIsland = !isIsland;
        area += isIsland ? -own : own;
    }
    return area;
}

// ---- Solid

void AcDbSolid::Draw(DrawSink& sink) const {
    EnterPlane(sink, normal);
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
    const Path outline{{toPlane * corners[0]}, {toPlane * corners[1]}, {toPlane * corners[3]}, {toPlane * corners[2]}};
    const double z = outline.front().point.z;
    if (sink.Is3D() && thickness != 0)
        sink.Prism({outline}, z, z + thickness);
    else
        sink.Fill({outline});
}

void AcDbSolid::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("corners", corners);
    fields("normal", normal);
    fields("thickness", thickness);
}

void AcDbSolid::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    for (AcGePoint3d& corner : corners)
        corner.transformBy(matrix);
    PlaneMap(normal, matrix).ApplyTo(*this);
}

// ---- Faces

void AcDbFace::Draw(DrawSink& sink) const {
    if (corners[2].distanceTo(corners[3]) > 0) return DrawFacet(sink, {corners.begin(), corners.end()}, hiddenEdges);
    // A triangle's closing edge is the fourth.
    DrawFacet(sink, {corners.begin(), corners.end() - 1}, (hiddenEdges & 0b011) | (hiddenEdges >> 1 & 0b100));
}

void AcDbFace::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("corners", corners);
    fields("hiddenEdges", hiddenEdges);
}

void AcDbFace::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    for (AcGePoint3d& corner : corners)
        corner.transformBy(matrix);
}

void AcDbPolyFaceMesh::Draw(DrawSink& sink) const {
    for (const auto& face : faces) {
        std::vector<AcGePoint3d> corners;
        unsigned hiddenEdges = 0;
        for (const std::int64_t number : face) {
            if (number == 0 || std::abs(number) > std::ssize(vertices)) continue;
            if (number < 0) hiddenEdges |= 1u << corners.size();
            corners.push_back(vertices[std::abs(number) - 1]);
        }
        DrawFacet(sink, corners, hiddenEdges);
    }
}

void AcDbPolyFaceMesh::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("vertices", vertices);
    fields("faces", faces);
}

void AcDbPolyFaceMesh::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    for (AcGePoint3d& vertex : vertices)
        vertex.transformBy(matrix);
}
