#include "package/entities/roofs/slope_roof.h"

#include <algorithm>
#include <map>
#include <numbers>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/layers.h"

namespace {

// Where the outline's corners of one edge lie after it was turned round: the angle goes with the edge, found by its
// middle, since a reversal renumbers the edges.
std::vector<double> AnglesFollowing(const TGGePoly2D& before, const std::vector<double>& angles,
                                    const TGGePoly2D& after) {
    std::vector<double> moved(angles.size(), angles.empty() ? 0 : angles.front());
    for (int edge = 0; edge < after.TotalSegments() && edge < static_cast<int>(moved.size()); ++edge) {
        const AcGePoint3d middle = after.Nth(edge).MidPoint();
        const int source = before.NearestSegment(middle);
        if (source >= 0 && source < static_cast<int>(angles.size())) moved[edge] = angles[source];
    }
    return moved;
}

}  // namespace

void TSlopeRoof::InitEqualSlope(const TGGePoly2D& outline, double angle) {
    outline_ = outline;
    outline_.SetClosed();
    angles_.assign(outline_.TotalSegments(), angle);
}

std::vector<RoofFace> TSlopeRoof::Faces() const {
    return SlopeRoofFaces(outline_, angles_);
}

void TSlopeRoof::DataFields(FieldVisitor& fields) {
    double elevation = GetElevation();
    fields("outline", outline_);
    fields("elevation", elevation);
    fields("angles", angles_);
    if (fields.IsLoading()) {
        outline_.SetClosed();
        outline_.SetElevation(elevation);
        angles_.resize(outline_.TotalSegments(), std::numbers::pi / 6);
    }
}

void TSlopeRoof::TransformData(const AcGeMatrix3d& matrix) {
    TGGePoly2D moved = outline_;
    moved.TransformBy(matrix);
    if (moved.PathArea() <= 0) {
        // Turning and moving keep the edges in their order.
        outline_ = moved;
        return;
    }
    // A mirror turns the outline anticlockwise: keep it clockwise, each angle with its edge.
    TGGePoly2D before = moved;
    moved.Reverse();
    angles_ = AnglesFollowing(before, angles_, moved);
    outline_ = moved;
}

std::vector<std::pair<AcGePoint3d, AcGePoint3d>> RoofInnerEdges(const std::vector<RoofFace>& faces,
                                                                const TGGePoly2D& outline) {
    const double tolerance = 1e-4;
    auto key = [](const AcGePoint3d& p) {
        return std::tuple(std::llround(p.x * 1e3), std::llround(p.y * 1e3), std::llround(p.z * 1e3));
    };
    std::map<std::pair<std::tuple<long long, long long, long long>, std::tuple<long long, long long, long long>>, int>
        seen;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> edges;
    for (const RoofFace& face : faces) {
        const std::size_t n = face.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const AcGePoint3d& a = face.points[i];
            const AcGePoint3d& b = face.points[(i + 1) % n];
            if (a.Distance2d(b) < tolerance) continue;  // upright, as the ends of a gable
            const AcGePoint3d middle = a + (b - a) / 2;
            if (outline.HitTestOnCurve(a.WithZ(outline[0].z), tolerance) &&
                outline.HitTestOnCurve(b.WithZ(outline[0].z), tolerance) &&
                outline.HitTestOnCurve(middle.WithZ(outline[0].z), tolerance))
                continue;
            auto ka = key(a), kb = key(b);
            if (kb < ka) std::swap(ka, kb);
            if (seen[{ka, kb}]++ > 0) continue;
            edges.emplace_back(a, b);
        }
    }
    return edges;
}

void TDbSlopeRoof::Draw(DrawSink& sink) const {
    const TGGePoly2D& outline = Outline();
    if (outline.Length() < 3) return;
    const std::vector<RoofFace> faces = Faces();
    if (sink.Is3D()) {
        for (const RoofFace& face : faces)
            sink.Face(face.points);
        // The underside, at the eave, closes the body: clockwise seen from above, so it faces down.
        sink.Face(outline.Points());
        return;
    }
    sink.Outline(outline, GetElevation());
    for (const auto& [from, to] : RoofInnerEdges(faces, outline))
        sink.Line(from, to);
}

void TDbSlopeRoof::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    DataFields(fields);
}

void TDbSlopeRoof::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    TransformData(matrix);
}

bool TDbSlopeRoof::IsValid() const {
    return !Faces().empty();
}

CString TDbSlopeRoof::GetDefaultLayer() const {
    return LAY_ROOF;
}
