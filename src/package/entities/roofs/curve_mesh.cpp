/*
 * Sweeps a section along a path and draws the result as mesh faces in 3D or as its two outer lines
 * in plan. The path is kept in world coordinates by the base class, while the section, its base
 * point and the normal are kept here. Draw and Fields both work on the path in the plane of the
 * normal, so the two conversions have to stay in pairs.
 */
#include "package/entities/roofs/curve_mesh.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/mesh3d.h"

namespace {

// For the section's arcs only; the path's nodes go to Sweep with their bulges.
constexpr int kChordsPerArc = 16;

}  // namespace

bool TDbCurveMesh2::IsValid() const {
    return GetFollowedPath().TotalSegments() > 0 && shape_.TotalSegments() > 0;
}

CString TDbCurveMesh2::GetDefaultLayer() const {
    return {};
}

void TDbCurveMesh2::SetPath(const TGGePoly2D& path, const AcGeVector3d& normal) {
    SetFollowedPath(path);
    if (!normal.isZeroLength()) normal_ = normal.normal();
}

// The section is shifted so that its base point becomes the origin, the point that follows the
// path.
std::vector<AcGePoint3d> TDbCurveMesh2::SectionPoints() const {
    std::vector<AcGePoint3d> points;
    for (const AcGePoint3d& point : shape_.MapToPolygon(kChordsPerArc))
        points.push_back({point.x - base_.x, point.y - base_.y, 0});
    // Makes sure that an open section reaches its last vertex, without adding that point twice.
    if (!shape_.IsClosed() && !shape_.IsEmpty()) {
        const AcGePoint3d last = shape_[shape_.Length() - 1];
        if (points.empty() || !points.back().isEqualTo({last.x - base_.x, last.y - base_.y, 0}))
            points.push_back({last.x - base_.x, last.y - base_.y, 0});
    }
    return points;
}

void TDbCurveMesh2::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    DrawScope scope(sink);
    TGGePoly2D path = GetFollowedPath();
    // The path is taken into the plane and the sink's transform brings the drawing back, so the
    // sweep and the offsets below can treat a tilted path like a level one.
    if (!(normal_ == AcGeVector3d::kZAxis)) {
        sink.Transform(AcGeMatrix3d::planeToWorld(normal_));
        path.TransformBy(AcGeMatrix3d::worldToPlane(normal_));
    }
    const std::vector<AcGePoint3d> section = SectionPoints();
    if (sink.Is3D()) {
        Mesh3d mesh;
        SweepOptions options;
        options.closedSection = shape_.IsClosed();
        options.closedPath = path.IsClosed();
        Sweep(mesh, section, path.Nodes(), options);
        for (const MeshFace& face : mesh.Faces())
            sink.Face(face.outline.points);
        return;
    }
    // In plan: the path's two outermost parallels, where the section reaches furthest to either side.
    double left = 0, right = 0;
    // Both reaches start from 0, so the path itself counts: a section from x = 20 to 120 gives
    // lines at 0 and 120.
    for (const AcGePoint3d& point : section) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
    }
    std::vector<TGGePoly2D> sides;
    for (const double across : {left, right}) {
        TGGePoly2D side = path;
        // The offset has the opposite sign to the section's x: a reach of -50 is passed as 50.
        side.QuickOffset(-across);
        sink.Polyline(ToPath(side), side.IsClosed());
        sides.push_back(side);
    }
    if (path.IsClosed() || sides[0].IsEmpty()) return;
    sink.Line(sides[0][0], sides[1][0]);
    sink.Line(sides[0][sides[0].Length() - 1], sides[1][sides[1].Length() - 1]);
}

void TDbCurveMesh2::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    // Stored in the plane of the normal, where all its nodes share one elevation: a path drawn upright keeps its
    // height through files, copies and undo.
    const bool level = normal_ == AcGeVector3d::kZAxis;
    TGGePoly2D path = GetFollowedPath();
    if (!level) {
        path.TransformBy(AcGeMatrix3d::worldToPlane(normal_));
        SetFollowedPath(path);
    }
    BindingFields(fields);
    fields("normal", normal_);
    // Reading may have replaced the normal, so both the old and the new one are tested, and the
    // path is turned back with the new one. The normal must therefore be visited before this step.
    if (!level || !(normal_ == AcGeVector3d::kZAxis)) {
        path = GetFollowedPath();
        path.TransformBy(AcGeMatrix3d::planeToWorld(normal_));
        SetFollowedPath(path);
    }
    fields("shape", shape_);
    fields("shapeBase", base_);
}

void TDbCurveMesh2::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    FollowTransform(matrix);
    const AcGeVector3d turned = matrix * normal_;
    // Scaling changes the vector's length, so it is made a unit again; if it vanishes, the old
    // normal stays.
    if (!turned.isZeroLength()) normal_ = turned.normal();
}
