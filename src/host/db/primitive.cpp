// What is derived from a primitive: its box, the strokes of its pattern, and entities that look like it.
#include <algorithm>

#include "host/db/surfaces.h"
#include "host/db/text.h"
#include "host/geometry/poly2d.h"
#include "host/geometry/triangulate.h"

namespace {

using Kind = Primitive::Kind;
using Ring = std::vector<AcGePoint3d>;

// Vertices alone are not enough for arcs: a half circle from (-1, 0) to (1, 0) also reaches 1 up
// or down, which only the segment's own extents show.
void AddPath(AcDbExtents& box, const Path& path, bool closed) {
    bool hasArcs = false;
    for (const PathVertex& vertex : path) {
        box.addPoint(vertex.point);
        hasArcs = hasArcs || vertex.angle != 0;
    }
    if (!hasArcs) return;
    for (const TGGeCurveSegment& segment : ToSegments(path, closed))
        box.addExt(segment.GetExtend());
}

std::vector<Path> AllLoops(const Primitive& primitive) {
    std::vector<Path> loops{primitive.path};
    loops.insert(loops.end(), primitive.loops.begin(), primitive.loops.end());
    return loops;
}

// Cuts one family of pattern lines to a region. Line k starts at base + k * offset.
class FamilyCutter {
public:
    // Keeps references to the line and the pairs, so both must outlive the cutter. The spacing is
    // the signed distance between neighbouring lines: an angle of 0 and an offset of (1, 2) give
    // 2. Negative dashes are gaps and count towards the period, so 3, -1 repeats every 4.
    FamilyCutter(const PatternLine& line, double z, std::vector<AcGePoint3d>& pairs, std::size_t limit)
        : line_(line),
          direction_(AcGeVector3d::FromAngle(line.angle)),
          spacing_(direction_.Cross2d(line.offset)),
          z_(z),
          pairs_(pairs),
          limit_(double(limit)) {
        for (const double dash : line.dashes)
            period_ += std::abs(dash);
    }

    bool Cut(const std::vector<Ring>& rings) {
        // An offset along the lines themselves gives no family to cut, which is no failure. The
        // negated test also catches a NaN.
        if (!(std::abs(spacing_) > 0)) return true;
        for (const Ring& ring : rings)
            for (std::size_t i = 0; i < ring.size(); ++i)
                if (!Cross(ring[i], ring[(i + 1) % ring.size()])) return false;
        // Sorting by line, then by distance, puts each line's crossings side by side, and each
        // pair bounds a stretch inside the region. With an outline crossed at 0 and 10 and a hole
        // at 4 and 6, the strokes are 0 to 4 and 6 to 10.
        std::sort(crossings_.begin(), crossings_.end());
        for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
            if (!Stroke(crossings_[i].first, crossings_[i].second, crossings_[i + 1].second)) return false;
        return true;
    }

private:
    double LineNumber(const AcGePoint3d& point) const { return direction_.Cross2d(point - line_.base) / spacing_; }
    AcGePoint3d Start(double k) const { return (line_.base + line_.offset * k).WithZ(z_); }

    // An edge counts from its lower end up to, but without, its upper one: so every line is crossed an even number of
    // times.
    bool Cross(const AcGePoint3d& a, const AcGePoint3d& b) {
        const double from = LineNumber(a);
        const double to = LineNumber(b);
        const double first = std::ceil(std::min(from, to));
        const double count = std::ceil(std::max(from, to)) - first;
        // Tested before the loop, in floating point, so that a huge or NaN count is refused before
        // it is used as a loop bound. Two crossings make one stroke, hence twice the limit.
        if (!(count + crossings_.size() <= 2 * limit_)) return false;
        for (int i = 0; i < count; ++i) {
            const double k = first + i;
            const AcGePoint3d point = a + (b - a) * ((k - from) / (to - from));
            // Distances run from the line's own start, so the dashes shift with the offset from
            // line to line.
            crossings_.emplace_back(k, direction_.Dot2d(point - Start(k)));
        }
        return true;
    }

    bool Stroke(double k, double from, double to) {
        const auto add = [&](double a, double b) {
            pairs_.push_back(Start(k) + direction_ * a);
            pairs_.push_back(Start(k) + direction_ * b);
        };
        // Without dashes, or with zeros only, the stretch is one unbroken stroke.
        if (!(period_ > 0)) {
            if (to > from) add(from, to);
            return pairs_.size() / 2 <= limit_;
        }
        // Starts with the repeat that holds `from`; floor does this for negative distances too.
        // With dashes 3, -1 and a stretch from 5 to 10, repeats 1 and 2 begin at 4 and 8 and give
        // strokes from 5 to 7 and from 8 to 10.
        const double first = std::floor(from / period_);
        const double repeats = std::floor(to / period_) - first + 1;
        if (!(repeats <= limit_)) return false;
        for (int i = 0; i < repeats; ++i) {
            double at = (first + i) * period_;
            for (const double dash : line_.dashes) {
                const double a = std::max(at, from);
                const double b = std::min(at + dash, to);
                // A dot becomes a pair of equal points if it lies in the stretch, ends included.
                // For a gap b falls below a, so nothing is added.
                if (dash == 0 ? a == b : a < b) add(a, b);
                at += std::abs(dash);
            }
        }
        return pairs_.size() / 2 <= limit_;
    }

    const PatternLine& line_;
    AcGeVector3d direction_;
    double spacing_;
    double z_;
    double period_ = 0;
    std::vector<std::pair<double, double>> crossings_;  // line number, and distance along that line
    std::vector<AcGePoint3d>& pairs_;
    double limit_;
};

// Picks the simplest entity that fits: a single curve, a circle, a 3D polyline for a path that
// leaves its level, and otherwise a flat polyline, which alone takes the width.
std::unique_ptr<AcDbEntity> PathEntity(const Primitive& primitive) {
    const Path& path = primitive.path;
    const auto segments = ToSegments(path, primitive.closed);
    if (primitive.width == 0 && segments.size() == 1) return MakeCurveEntity(segments.front());
    // Matches what CirclePath makes, also after a mirror has negated both angles. The exact
    // comparison holds because the angles are kPi itself, not a computed sum.
    const bool isCircle =
        primitive.closed && path.size() == 2 && std::abs(path[0].angle) == kPi && path[1].angle == path[0].angle;
    if (primitive.width == 0 && isCircle)
        return std::make_unique<AcDbCircle>(path[0].point.MidPoint(path[1].point),
                                            path[0].point.Distance2d(path[1].point) / 2);

    const AcDbExtents box = primitive.extents();
    if (box.maxPoint().z - box.minPoint().z > KyvGeLib::g_distZero) {
        auto spatial = std::make_unique<AcDb3dPolyline>();
        spatial->vertices = PathPoints(path, primitive.closed);
        spatial->closed = primitive.closed;
        return spatial;
    }
    auto flat = std::make_unique<AcDbPolyline>();
    flat->setPath(path, primitive.closed);
    flat->setConstantWidth(primitive.width);
    return flat;
}

std::unique_ptr<AcDbEntity> HatchEntity(const Primitive& primitive) {
    auto hatch = std::make_unique<AcDbHatch>();
    // The height goes into the elevation alone, taken from the first vertex, so the path must not
    // be empty.
    hatch->loops = AtElevation(AllLoops(primitive), 0);
    hatch->elevation = primitive.path.front().point.z;
    if (primitive.pattern) hatch->pattern = *primitive.pattern;
    return hatch;
}

std::unique_ptr<AcDbEntity> TextEntity(const TextRun& run) {
    auto text = std::make_unique<AcDbText>(run.origin, run.text, run.height, run.rotation);
    text->widthFactor = run.widthFactor;
    text->oblique = run.oblique;
    text->mirroredInY = run.mirrored;
    text->textStyle = run.style;
    return text;
}

// Sums the cross products of a fan from the first vertex, so that a collinear or concave corner
// does not spoil the direction. Fewer than three points, or points in line, give a zero vector.
AcGeVector3d FaceNormal(const Path& path) {
    AcGeVector3d sum;
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        sum += (path[i].point - path[0].point).crossProduct(path[i + 1].point - path[0].point);
    return sum.normal();
}

bool IsConvexQuad(const Path& path) {
    const AcGeVector3d normal = FaceNormal(path);
    for (std::size_t i = 0; i < 4; ++i) {
        const AcGePoint3d& corner = path[(i + 1) % 4].point;
        // A straight corner gives 0 and passes. The caller makes sure that there are four
        // vertices.
        if ((corner - path[i].point).crossProduct(path[(i + 2) % 4].point - corner).dotProduct(normal) < 0)
            return false;
    }
    return true;
}

bool IsShownEdge(const Primitive& face, const AcGePoint3d& a, const AcGePoint3d& b) {
    if (face.hiddenEdges == ~0u) return false;
    for (std::size_t loop = 0; loop <= face.loops.size(); ++loop) {
        const Path& path = loop == 0 ? face.path : face.loops[loop - 1];
        for (std::size_t i = 0; i < path.size(); ++i) {
            const AcGePoint3d& from = path[i].point;
            const AcGePoint3d& to = path[(i + 1) % path.size()].point;
            // The mask covers the first 32 edges of the outline; later ones and those of holes are
            // shown. The test of i comes first because a shift by 32 or more is undefined.
            if ((from == a && to == b) || (from == b && to == a))
                return loop > 0 || i >= 32 || !(face.hiddenEdges >> i & 1);
        }
    }
    // An edge that is on no loop is a cut made by the triangulation, and stays hidden.
    return false;
}

void AddFace(const Primitive& source, const std::array<AcGePoint3d, 4>& corners, EntityList& made) {
    auto face = std::make_unique<AcDbFace>();
    face->corners = corners;
    for (unsigned i = 0; i < 4; ++i)
        if (!IsShownEdge(source, corners[i], corners[(i + 1) % 4])) face->hiddenEdges |= 1u << i;
    made.push_back(std::move(face));
}

void AddFaces(const Primitive& face, EntityList& made) {
    const Path& path = face.path;
    if (face.loops.empty() && (path.size() == 3 || (path.size() == 4 && IsConvexQuad(path))))
        return AddFace(face, {path[0].point, path[1].point, path[2].point, path.back().point}, made);

    const AcGeVector3d normal = FaceNormal(path);
    if (normal.isZeroLength()) return;
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    TGGeRegion2D region(ToPoly2D(path, true));
    region.outline.TransformBy(toPlane);
    for (const Path& hole : face.loops)
        region.holes.emplace_back(ToPoly2D(hole, true)).TransformBy(toPlane);
    // Triangles are placed at the height of the first outline vertex over the plane, so a face
    // that is not quite flat is flattened to it.
    const auto place = [&](const AcGePoint3d& point) { return toWorld * point.WithZ(region.outline[0].z); };
    for (const auto& triangle : Trianglize(region))
        AddFace(face, {place(triangle.a), place(triangle.b), place(triangle.c), place(triangle.c)}, made);
}

}  // namespace

AcDbExtents Primitive::extents() const {
    AcDbExtents box;
    AddPath(box, path, closed);
    for (const Path& loop : loops)
        AddPath(box, loop, true);
    return width > 0 ? box.Grown(width / 2) : box;
}

// True with no pairs means that there is nothing to draw; false means that the limit was passed,
// and the pairs are emptied so that no partial pattern is left. The limit holds for the strokes of
// all families together.
bool PatternSegments(const Primitive& primitive, std::vector<AcGePoint3d>& pairs, std::size_t limit) {
    pairs.clear();
    if (!primitive.pattern || primitive.path.empty()) return true;
    std::vector<Ring> rings;
    for (const Path& loop : AllLoops(primitive))
        rings.push_back(PathPoints(loop, true));
    for (const PatternLine& line : primitive.pattern->lines) {
        if (FamilyCutter(line, primitive.path.front().point.z, pairs, limit).Cut(rings)) continue;
        pairs.clear();
        return false;
    }
    return true;
}

EntityList ToEntities(const Primitive& primitive) {
    EntityList made;
    switch (primitive.kind) {
        case Kind::Path:
            made.push_back(PathEntity(primitive));
            break;
        case Kind::Fill:
        case Kind::Pattern:
            made.push_back(HatchEntity(primitive));
            break;
        case Kind::Face:
            AddFaces(primitive, made);
            break;
        case Kind::Text:
            made.push_back(TextEntity(primitive.text));
            break;
        case Kind::Point:
            made.push_back(std::make_unique<AcDbPoint>(primitive.path.front().point));
            break;
        case Kind::Mask:
        case Kind::PickArea:
            break;
    }
    // Set here for whatever the switch made, so the helpers above need not deal with layer, colour
    // and the like. The list may be empty, or hold several faces.
    for (const auto& entity : made) {
        entity->setLayer(primitive.declared.layer);
        entity->setColor(primitive.declared.color);
        entity->setLinetype(primitive.declared.linetype);
        entity->setLinetypeScale(primitive.declared.linetypeScale);
        entity->setLineWeight(primitive.declared.lineWeight);
        entity->setTransparency(primitive.declared.transparency);
    }
    return made;
}
