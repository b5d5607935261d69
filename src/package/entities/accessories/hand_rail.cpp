/*
 * Keeps a rail as a flat path at z = 0 plus one elevation for each vertex, and joins the two again
 * for drawing and transforming. Drawing first merges vertices that coincide in plan, then either
 * sweeps the cross-section along the raised path or offsets the path to both sides for the plan.
 * Methods that add or remove vertices change both lists together, since they are matched by index.
 */
#include "package/entities/accessories/hand_rail.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/mesh3d.h"
#include "package/services/layers.h"

bool TDbHandRail::IsValid() const {
    return DrawnNodes().size() >= 2 && width_ > 0;
}

CString TDbHandRail::GetDefaultLayer() const {
    return LAY_STAIR;
}

// The elevations are read before the path is flattened; the other way round they would all be 0.
void TDbHandRail::SetOutline(const TGGePoly2D& path) {
    path_ = path;
    path_.SetClosed(false);
    elevations_.clear();
    for (const PolyNode& node : path_.Nodes())
        elevations_.push_back(node.point.z);
    path_.SetElevation(0);
}

TGGePoly2D TDbHandRail::GetPath3d() const {
    TGGePoly2D path = path_;
    for (int i = 0; i < path.Length(); ++i)
        path[i].z = elevations_[i];
    return path;
}

void TDbHandRail::GetBaseline2d(TGGePoly2D& baseline) const {
    baseline = path_;
}

// Compares in plan only, so a rail that ends above its own start counts as closed here, while
// Draw() leaves it open.
bool TDbHandRail::IsBaselineClosed() const {
    return path_.Length() > 2 && path_[0].IsEqual2d(path_[path_.Length() - 1]);
}

void TDbHandRail::SetStyle(int style, AcDbObjectId /*section*/) {
    // An unknown style falls back to the parapet.
    style_ = style == kSquare || style == kRound ? style : kParapet;
}

// Consecutive vertices at one plan position become a single node. It keeps the first one's
// elevation but takes the bulge of the later one, whose segment is the one that really leaves the
// point. From (0, 0, 0), (0, 0, 500) and (1000, 0, 500) two nodes remain, the first at z = 0.
std::vector<PolyNode> TDbHandRail::DrawnNodes() const {
    std::vector<PolyNode> nodes;
    for (int i = 0; i < path_.Length(); ++i) {
        const AcGePoint3d point = path_[i].WithZ(elevations_[i]);
        if (!nodes.empty() && nodes.back().point.IsEqual2d(point)) {
            nodes.back().bulge = path_.GetBulge(i);
            continue;
        }
        nodes.push_back({point, path_.GetBulge(i)});
    }
    if (!nodes.empty()) nodes.back().bulge = 0;
    return nodes;
}

std::pair<double, double> TDbHandRail::Across() const {
    // The section's x runs to the right of the path: a rail on the left lies at negative x.
    switch (alignment_) {
        case kLeft:
            return {-width_, 0};
        case kRight:
            return {0, width_};
        default:
            return {-width_ / 2, width_ / 2};
    }
}

std::vector<AcGePoint3d> TDbHandRail::Section() const {
    const auto [left, right] = Across();
    if (style_ == kRound) {
        // The circle moves to the middle of the rail's width and down by half of it: by (-30, -30)
        // for a width of 60 on the left.
        std::vector<AcGePoint3d> circle = CircleSection(width_ / 2);
        for (AcGePoint3d& point : circle)
            point += AcGeVector3d((left + right) / 2, -width_ / 2);
        return circle;
    }
    // The section hangs down from y = 0, and Draw() raises the path by the height. With a height
    // of 900 and a thickness of 50, a parapet fills 0 to 900 above the vertices and a square rail
    // 850 to 900.
    const double depth = style_ == kParapet ? height_ : thickness_;
    return {{left, -depth}, {right, -depth}, {right, 0}, {left, 0}};
}

void TDbHandRail::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    std::vector<PolyNode> nodes = DrawnNodes();
    // A rail that comes back to its first point at the same height is a ring: it closes, mitred there, with no ends.
    const bool ring = nodes.size() > 3 && nodes.front().point == nodes.back().point;
    // The closing segment already leads back to the first node, so the repeated one would add a
    // segment without length.
    if (ring) nodes.pop_back();
    if (sink.Is3D()) {
        if (!has3D_) return;
        std::vector<PolyNode> top = nodes;
        for (PolyNode& node : top)
            node.point.z += height_;
        Mesh3d mesh;
        SweepOptions options;
        options.smooth = style_ == kRound;
        options.closedPath = ring;
        Sweep(mesh, Section(), top, options);
        for (const MeshFace& face : mesh.Faces())
            sink.Face(face.outline.points);
        return;
    }
    if (!has2D_) return;
    const TGGePoly2D plan = TGGePoly2D::FromNodes(nodes, ring);
    const auto [left, right] = Across();
    std::vector<TGGePoly2D> sides;
    for (const double across : {left, right}) {
        TGGePoly2D side = plan;
        side.SetElevation(0);
        // Offsets move to the left, and the section's x to the right.
        side.QuickOffset(-across);
        sides.push_back(side);
        sink.Polyline(ToPath(side), ring);
    }
    // A click between the two sides picks the rail.
    if (ring) {
        sink.PickArea({ToPath(sides[0]), ToPath(sides[1])});
        return;
    }
    // The outline for picking runs along one side and back along the other. The bulge at the turn
    // is cleared so that the end of the rail is straight.
    TGGePoly2D band = sides[0];
    TGGePoly2D back = sides[1];
    back.Reverse();
    band.Nodes().back().bulge = 0;
    for (const PolyNode& node : back.Nodes())
        band.AppendNode(node.point, node.bulge);
    band.SetClosed();
    sink.PickArea({ToPath(band)});
    sink.Line(sides[0][0], sides[1][0]);
    sink.Line(sides[0][sides[0].Length() - 1], sides[1][sides[1].Length() - 1]);
}

void TDbHandRail::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("path", path_);
    fields("elevations", elevations_);
    fields.Positive("width", width_);
    fields("thickness", thickness_);
    fields.Positive("height", height_);
    fields("alignment", alignment_, int{kMiddle}, int{kRight});
    fields("has2D", has2D_);
    fields("has3D", has3D_);
    fields("style", style_, int{kParapet}, int{kRound});
    // One elevation a vertex: a file that gives another count is damaged.
    if (fields.IsLoading() && elevations_.size() != std::size_t(path_.Length())) {
        // Other methods index the elevations by vertex without a check, so the counts must agree
        // before anything else runs. Missing values become 0 and surplus ones are dropped.
        elevations_.resize(path_.Length(), 0.0);
        fields.Reset("elevations");
    }
}

void TDbHandRail::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // The matrix is applied to the path with its heights, and SetOutline() splits the result
    // again. The sizes follow the scale of the x axis alone.
    TGGePoly2D path = GetPath3d();
    path.TransformBy(matrix);
    const double scale = matrix.XAxis().length();
    width_ *= scale;
    thickness_ *= scale;
    height_ *= scale;
    SetOutline(path);
}

// Returns the vertex number counted from 1, because 0 means that nothing was hit; the other
// methods count vertices from 0.
int TDbHandRail::HitTestOnRail2d(const AcGePoint3d& point, double tolerance) const {
    for (int i = 0; i < path_.Length(); ++i)
        if (path_[i].Distance2d(point) <= tolerance) return i + 1;
    return 0;
}

double TDbHandRail::GetVertexElevation(int vertex) const {
    return vertex >= 0 && vertex < path_.Length() ? elevations_[vertex] : 0;
}

void TDbHandRail::SetVertexElevation(int vertex, double z) {
    if (vertex >= 0 && vertex < path_.Length()) elevations_[vertex] = z;
}

double TDbHandRail::GetVertexAngle(int vertex) const {
    // The angle belongs to the segment that starts at the vertex, so the last vertex has none.
    return vertex >= 0 && vertex + 1 < path_.Length() ? path_.GetBulge(vertex) : 0;
}

void TDbHandRail::SetVertexAngle(int vertex, double angle) {
    if (vertex >= 0 && vertex + 1 < path_.Length() && std::abs(angle) < kTwoPi) path_.SetBulge(vertex, angle);
}

// Splits the nearest segment without changing its shape; a point too far away, or on an end of
// that segment, is refused.
bool TDbHandRail::AddVertex(const AcGePoint3d& point, double tolerance) {
    const int segment = path_.NearestSegment(point.WithZ(0));
    if (segment < 0) return false;
    const TGGeCurveSegment curve = path_.Nth(segment);
    const AcGePoint3d on = curve.ClosestPoint(point.WithZ(0));
    if (on.Distance2d(point) > tolerance || on.IsEqual2d(curve.StartPoint()) || on.IsEqual2d(curve.EndPoint()))
        return false;
    // A point a quarter of the way along, between elevations 0 and 1000, gets 250. An arc of angle
    // 1.2 splits into 0.3 and 0.9.
    const double share = curve.PathDistance(on) / curve.GetLength();
    const double z = elevations_[segment] + (elevations_[segment + 1] - elevations_[segment]) * share;
    const double bulge = curve.GetBulge();
    auto& nodes = path_.Nodes();
    nodes[segment].bulge = bulge * share;
    nodes.insert(nodes.begin() + segment + 1, PolyNode{on, bulge * (1 - share)});
    elevations_.insert(elevations_.begin() + segment + 1, z);
    return true;
}

bool TDbHandRail::DeleteVertex(int vertex) {
    // At least two vertices must remain for a path.
    if (path_.Length() <= 2 || vertex < 0 || vertex >= path_.Length()) return false;
    auto& nodes = path_.Nodes();
    nodes.erase(nodes.begin() + vertex);
    elevations_.erase(elevations_.begin() + vertex);
    // The arc that led to the removed vertex does not fit the new, longer segment, so its
    // neighbours are joined by a straight line.
    if (vertex > 0) nodes[vertex - 1].bulge = 0;
    nodes.back().bulge = 0;
    return true;
}
