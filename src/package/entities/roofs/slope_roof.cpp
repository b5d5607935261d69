#include "package/entities/roofs/slope_roof.h"

#include <algorithm>
#include <numbers>
#include <set>
#include <tuple>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/box_tree.h"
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
    ForgetFaces();
}

const TSlopeRoof::Derived& TSlopeRoof::Built() const {
    if (!derived_) {
        auto derived = std::make_shared<Derived>();
        derived->faces = SlopeRoofFaces(outline_, angles_);
        derived->innerEdges = RoofInnerEdges(derived->faces, outline_);
        derived_ = std::move(derived);
    }
    return *derived_;
}

const std::vector<RoofFace>& TSlopeRoof::Faces() const {
    return Built().faces;
}

const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& TSlopeRoof::InnerEdges() const {
    return Built().innerEdges;
}

void TSlopeRoof::DataFields(FieldVisitor& fields) {
    double elevation = GetElevation();
    fields("outline", outline_);
    fields("elevation", elevation);
    fields("angles", angles_);
    if (fields.IsLoading()) {
        ForgetFaces();
        outline_.SetClosed();
        outline_.SetElevation(elevation);
        // One slope an edge: a file that gives another count is damaged.
        if (angles_.size() != std::size_t(outline_.TotalSegments())) {
            angles_.resize(outline_.TotalSegments(), std::numbers::pi / 6);
            fields.Reset("angles");
        }
    }
}

void TSlopeRoof::TransformData(const AcGeMatrix3d& matrix) {
    ForgetFaces();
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
    const double eave = outline.IsEmpty() ? 0 : outline[0].z;
    // Each point asks only the segments of the outline whose boxes hold it, so the roof costs its size once.
    const std::vector<TGGeCurveSegment> segments = outline.Segments();
    std::vector<BoxTree::Item> boxes;
    boxes.reserve(segments.size());
    for (const TGGeCurveSegment& segment : segments)
        boxes.push_back({segment.GetExtend().Grown(tolerance), boxes.size()});
    const BoxTree index(boxes);
    std::vector<BoxTree::Key> near;
    const auto onOutline = [&](const AcGePoint3d& point) {
        const AcGePoint3d flat = point.WithZ(eave);
        index.Query(AcDbExtents(flat, flat), near);
        return std::ranges::any_of(near, [&](BoxTree::Key k) { return segments[k].Contains(flat, tolerance); });
    };
    using Key = std::tuple<long long, long long, long long>;
    auto key = [](const AcGePoint3d& p) -> Key {
        return {std::llround(p.x * 1e3), std::llround(p.y * 1e3), std::llround(p.z * 1e3)};
    };
    std::set<std::pair<Key, Key>> seen;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> edges;
    for (const RoofFace& face : faces) {
        const std::size_t n = face.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const AcGePoint3d& a = face.points[i];
            const AcGePoint3d& b = face.points[(i + 1) % n];
            if (a.Distance2d(b) < tolerance) continue;  // upright, as the ends of a gable
            if (onOutline(a) && onOutline(b) && onOutline(a + (b - a) / 2)) continue;
            auto ka = key(a), kb = key(b);
            if (kb < ka) std::swap(ka, kb);
            if (!seen.insert({ka, kb}).second) continue;
            edges.emplace_back(a, b);
        }
    }
    return edges;
}

void TDbSlopeRoof::Draw(DrawSink& sink) const {
    const TGGePoly2D& outline = Outline();
    if (outline.Length() < 3) return;
    const std::vector<RoofFace>& faces = Faces();
    if (sink.Is3D()) {
        for (const RoofFace& face : faces)
            sink.Face(face.points);
        // The underside, at the eave, closes the body: clockwise seen from above, so it faces down.
        sink.Face(outline.Points());
        return;
    }
    sink.Outline(outline, GetElevation());
    for (const auto& [from, to] : InnerEdges())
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
