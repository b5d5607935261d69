/*
 * Samples roof heights along a line in plan. CollectRoofFaces breaks a roof entity into flat faces
 * and keeps those facing the way its type calls for; the list stores each with its plan outline
 * and box, and a box tree narrows the search. The height functions then look up the faces over a
 * point or cross their visible edges with the line. GetRoofProfileAlongLine joins both into one
 * ordered run of points from the line's start to its end.
 */
#include "module/roofs/roof_sampling.h"

#include <algorithm>
#include <memory>

#include "host/db/polygon_mesh.h"
#include "host/db/surfaces.h"
#include "package/entities/roofs/cusp_roof.h"
#include "package/entities/roofs/dual_slope_roof.h"
#include "package/entities/roofs/mount_roof.h"
#include "package/entities/roofs/slope_roof.h"
#include "package/services/config.h"
#include "package/services/model3d.h"

namespace {

// Faces whose normal has a smaller vertical part count as upright and are dropped for every kind
// of roof.
constexpr double kLevelNormal = 1e-6;
// A slope roof is sampled this far below its upper faces, in millimetres.
constexpr double kSlopeRoofDrop = 200;

enum class Keep { Downward, Upward, AnyNotUpright };

std::optional<Keep> KindOf(const AcDbEntity& entity) {
    if (TDbDualSlopeRoof::cast(&entity) || TDbCuspRoof::cast(&entity) || TDbMountRoof::cast(&entity))
        return Keep::Downward;
    if (TDbSlopeRoof::cast(&entity)) return Keep::Upward;
    if (AcDbPolyFaceMesh::cast(&entity) || AcDbPolygonMesh::cast(&entity) || AcDbFace::cast(&entity))
        return Keep::AnyNotUpright;
    // Other entities are no roofs here, and CollectRoofFaces leaves the list unchanged for them.
    return std::nullopt;
}

bool Keeps(Keep kind, double normalZ) {
    switch (kind) {
        case Keep::Downward:
            return normalZ <= -kLevelNormal;
        case Keep::Upward:
            return normalZ >= kLevelNormal;
        default:
            return std::abs(normalZ) >= kLevelNormal;
    }
}

TGGePoly2D PlanOf(const TGGe3DFace& face) {
    std::vector<AcGePoint3d> corners;
    for (const AcGePoint3d& corner : face.Outline())
        corners.push_back(corner.WithZ(0));
    return TGGePoly2D(corners, true);
}

// A point on the outline counts as covered, so one on an edge shared by two faces is found under
// both.
bool Covers(const TGGePoly2D& plan, const AcGePoint3d& point) {
    return plan.Encloses(point) || plan.HitTestOnCurve(point);
}

AcDbExtents PlanBox(const AcGePoint3d& a, const AcGePoint3d& b) {
    AcDbExtents box(a.WithZ(0), b.WithZ(0));
    // For a single point the box would have no size; growing it by the snap distance lets the
    // search still find faces that touch it.
    return box.Grown(KyvGeLib::_DIST_SNAP);
}

std::optional<AcGePoint3d> RoofPointOver(const TGGe3DFace& face, const AcGePoint3d& point) {
    // The first three corners set the plane; if they do not define one, there is no height.
    const auto plane = TGGePlane::Through(face.GetVertex(0), face.GetVertex(1), face.GetVertex(2));
    if (!plane) return std::nullopt;
    return plane->IntersectLine(point.WithZ(0), point.WithZ(1000));
}

// Where two plan segments meet, as the parameter along the second; none when they do not.
std::optional<double> Crossing(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d) {
    const AcGeVector3d r = b.WithZ(0) - a.WithZ(0), s = d.WithZ(0) - c.WithZ(0);
    // Zero for parallel segments, which are treated as not meeting. For a line from (0,0) to
    // (10,0) and an edge from (4,-2) to (4,6) it is 80, giving t = 0.4 along the line and u = 0.25
    // along the edge.
    const double denominator = r.Cross2d(s);
    if (std::abs(denominator) < 1e-12) return std::nullopt;
    const AcGeVector3d ac = c.WithZ(0) - a.WithZ(0);
    const double t = ac.Cross2d(s) / denominator;
    const double u = ac.Cross2d(r) / denominator;
    constexpr double kSlack = 1e-9;
    if (t < -kSlack || t > 1 + kSlack || u < -kSlack || u > 1 + kSlack) return std::nullopt;
    // The slack may let u lie slightly outside 0 to 1; clamping keeps the point on the edge.
    return std::clamp(u, 0.0, 1.0);
}

}  // namespace

// Faces, plans and boxes share one numbering, so they must grow together. Dropping the index makes
// the next search build a new one that includes this face.
void RoofFaceList::push_back(const TGGe3DFace& face) {
    faces_.push_back(face);
    plans_.push_back(PlanOf(face));
    boxes_.push_back(plans_.back().GetExtend());
    index_.reset();
}

// Returns candidates by box alone, so callers still make the exact test. The tree is built at the
// first search after a change, not for each added face.
std::vector<std::size_t> RoofFaceList::Near(const AcDbExtents& box) const {
    if (!index_) {
        std::vector<BoxTree::Item> items;
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            items.push_back({boxes_[i].Grown(KyvGeLib::_DIST_SNAP), i});
        index_.emplace(items);
    }
    std::vector<std::size_t> near;
    for (const BoxTree::Key key : index_->Query(box))
        near.push_back(static_cast<std::size_t>(key));
    // Ascending order makes the result independent of the tree: where faces overlap, the one added
    // first is met first.
    std::ranges::sort(near);
    return near;
}

void CollectRoofFaces(AcDbObjectId id, RoofFaceList& faces) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    if (!entity) return;
    const std::optional<Keep> kind = KindOf(*entity);
    if (!kind) return;
    EntityList pieces;
    if (*kind == Keep::Upward) {
        // The drop is given in millimetres and scaled to the drawing's unit; at a factor of 0.001
        // it is 0.2.
        const double drop = kSlopeRoofDrop * DocGetUnitFactor();
        const AcGeMatrix3d lower = AcGeMatrix3d::translation({0, 0, -drop});
        KyvExport2::InitModel(*entity, TMasterProperties(), &lower, pieces);
    } else {
        KyvExport2::InitModel(*entity, TMasterProperties(), nullptr, pieces);
    }
    for (const auto& piece : pieces) {
        const auto* face = AcDbFace::cast(piece.get());
        if (!face) continue;
        TGGe3DFace kept(face->corners[0], face->corners[1], face->corners[2], face->corners[3]);
        // The hidden edges must be carried over, because the edge crossings skip them.
        kept.SetFlag(face->hiddenEdges);
        // Degenerate faces are ruled out before their normal is asked for.
        if (!kept.IsDegenerate() && Keeps(*kind, kept.Normal().z)) faces.push_back(kept);
    }
}

// Each end takes its height from the first face that covers it. In strict mode both ends must be
// found; otherwise one is enough.
std::optional<RoofHeights> GetRoofHeightsAtEnds(const RoofFaceList& faces, const TGGeLine& line, bool strict) {
    const AcGePoint3d s = line.StartPoint().WithZ(0), e = line.EndPoint().WithZ(0);
    std::optional<AcGePoint3d> start, end;
    for (const std::size_t i : faces.Near(PlanBox(s, s)))
        if (Covers(faces.Plan(i), s)) {
            start = RoofPointOver(faces[i], s);
            break;
        }
    for (const std::size_t i : faces.Near(PlanBox(e, e)))
        if (Covers(faces.Plan(i), e)) {
            end = RoofPointOver(faces[i], e);
            break;
        }
    if (start && end) return RoofHeights{*start, *end};
    if (strict || (!start && !end)) return std::nullopt;
    // The end without a roof takes the height of the other: a start found at 3000 puts the end at
    // 3000 as well.
    if (start) return RoofHeights{*start, e.WithZ(start->z)};
    return RoofHeights{s.WithZ(end->z), *end};
}

// Appends to the profile without clearing, sorting or removing repeats, which is left to the
// caller.
void CollectFaceEdgeCrossings(const RoofFaceList& faces, const TGGeLine& line, std::vector<AcGePoint3d>& profile) {
    for (const std::size_t i : faces.Near(PlanBox(line.StartPoint(), line.EndPoint()))) {
        const TGGe3DFace& face = faces[i];
        const std::vector<AcGePoint3d> corners = face.Outline();
        const std::size_t n = corners.size();
        for (std::size_t k = 0; k < n; ++k) {
            if (!face.IsEdgeVisible(static_cast<int>(k))) continue;
            const AcGePoint3d& a = corners[k];
            const AcGePoint3d& b = corners[(k + 1) % n];
            // The parameter runs along the edge, so the added point has the roof's height there
            // and not the line's.
            if (const auto u = Crossing(line.StartPoint(), line.EndPoint(), a, b)) profile.push_back(a + (b - a) * *u);
        }
    }
}

std::optional<std::vector<AcGePoint3d>> GetRoofProfileAlongLine(const RoofFaceList& faces, const TGGeLine& line) {
    std::vector<AcGePoint3d> crossings;
    CollectFaceEdgeCrossings(faces, line, crossings);
    // An edge shared by two faces yields the same point twice, so repeats are dropped before
    // sorting.
    std::vector<AcGePoint3d> profile;
    for (const AcGePoint3d& point : crossings)
        if (std::ranges::none_of(profile, [&](const AcGePoint3d& p) { return p.isEqualTo(point); }))
            profile.push_back(point);
    const AcGePoint3d s = line.StartPoint().WithZ(0);
    const AcGeVector3d along = line.EndPoint().WithZ(0) - s;
    // Orders by distance along the line in plan. Points over the same spot but at different
    // heights compare equal, and the stable sort keeps them in the order found.
    std::ranges::stable_sort(profile, {}, [&](const AcGePoint3d& p) { return (p.WithZ(0) - s).dotProduct(along); });
    // Strict, so a line with an end outside the roof gives no profile.
    const std::optional<RoofHeights> ends = GetRoofHeightsAtEnds(faces, line, true);
    if (!ends) return std::nullopt;
    // An end that coincides with a crossing is not repeated. With no crossings the start is
    // inserted here, so back() below has a point to read.
    if (profile.empty() || !profile.front().isEqualTo(ends->start)) profile.insert(profile.begin(), ends->start);
    if (!profile.back().isEqualTo(ends->end)) profile.push_back(ends->end);
    return profile;
}
